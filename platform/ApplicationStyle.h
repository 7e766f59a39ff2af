#pragma once
// The program's style: the toolkit's own, except that the arrow icons of the menu bar's and the
// toolbars' overflow buttons are made only when first drawn. Every menu bar and toolbar asks for
// them when it is built, and making them reads nine pictures through the image plugins, which
// loads every plugin; the buttons show only when a window is too narrow for its menus or tools.
#include <QProxyStyle>

class CApplicationStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Over base, which it takes over.
    explicit CApplicationStyle(QStyle* base);

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
};
