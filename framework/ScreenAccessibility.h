#pragma once
// What a screen tells the keyboard and assistive technology: the accessible name and description
// of its push buttons, the Tab order of the buttons, and the panes it shows.
#include "platform/Geometry.h"

#include <QString>
#include <QStringList>

class QPushButton;
class QWidget;

// A pane as assistive technology sees it: a named area of the screen with a description of what
// it shows now and its text, line by line, as a screen reader reads it.
struct AccessiblePane {
    QString name;
    QString description;
    CRect rect; // in the view's client coordinates
    QStringList lines; // none: the description says it all
};

// What the button's command does, as its accessible description (its name is its caption).
void DescribeScreenButton(QPushButton* button, int commandId);
// What the command of a screen button does (empty for an unknown id).
QString ScreenCommandDescription(int commandId);
// Tab visits the visible push buttons on parent top to bottom, then left to right, then the other
// visible controls Tab reaches (the panes), in the same order.
void OrderTabsByPosition(QWidget* parent);
