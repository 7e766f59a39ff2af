#pragma once
// A pane of the current screen as a place for the keyboard focus: an invisible widget over the
// pane's area (the mouse passes through it to the view, nothing is drawn), reached with Tab. Its
// accessible object reads the pane's name, description and text; Up, Down, Page Up, Page Down and
// Ctrl+Home, Ctrl+End move a reading point through the text line by line (a screen reader speaks
// the line), and keys the screen uses while the pane has the focus (the oscilloscope's keyboard
// cursor) go to the screen first (the view's filter of its controls sees them before this).
#include "framework/ScreenAccessibility.h"

#include <QWidget>

class CPaneFocus : public QWidget {
    Q_OBJECT
public:
    CPaneFocus(QWidget* view, int index);

    // The pane's index in the screen's AccessiblePanes.
    int index() const { return m_index; }
    const AccessiblePane& pane() const { return m_pane; }
    // The pane as the screen describes it now: the widget covers its area, and a changed name,
    // description or text is told to assistive technology.
    void SetPane(const AccessiblePane& pane);
    // The whole text (the lines, or the description when the pane has none).
    QString Text() const;
    // Character offset of the reading point (the start of its line).
    int caretOffset() const;
    int caretLine() const { return m_line; }
    // Moves the reading point to line (clamped) and tells assistive technology.
    void MoveToLine(int line);
    // True for the keys that move the reading point.
    static bool IsReadingKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList Lines() const;

    int m_index;
    AccessiblePane m_pane;
    int m_line = 0;
};

// Makes Qt describe every CPaneFocus by its pane (once per process).
void InstallPaneFocusAccessibility();
