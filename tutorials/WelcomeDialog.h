#pragma once
// The welcome box: the nerve fibre set-up, "Welcome to" and "Vellamon for Windows", and the
// program's credits, on a pale yellow box without a caption bar. "Close" or Escape closes it.
#include "platform/Dialog.h"

#include <QImage>
#include <QSize>

class CDC;

class CWelcomeDialog : public CDialog {
    Q_OBJECT
public:
    static constexpr int kPictureId = 1003;

    explicit CWelcomeDialog(QWidget* owner);
    ~CWelcomeDialog() override;

    // The five credit lines.
    static const QStringList& Credits();
    // Paints the box's background and texts into dc for a client area of the given size.
    void Render(CDC& dc, QSize client) const;
    // The smallest client size, from the template's, at which the texts fit beside the picture.
    QSize SizeForText(QSize minimum) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
