#pragma once
// The application's style with a clearly visible keyboard-focus frame on push buttons: a
// two-pixel frame in the highlight colour inside the button's edge.
#include <QProxyStyle>

class CFocusFrameStyle : public QProxyStyle {
    Q_OBJECT
public:
    // One shared instance, owned by the application object.
    static CFocusFrameStyle* Instance();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override;

private:
    CFocusFrameStyle() = default;
};
