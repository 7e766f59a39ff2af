#include "app/PrintPreview.h"

#include <QAction>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QWidget>

namespace {

// Share of the screen's free area the preview covers, across and down.
constexpr double kScreenShare = 0.9;

// The preview's own toolbar action of that name, so that its buttons show the state chosen; null
// where the toolkit has none.
QAction* PreviewAction(QPrintPreviewDialog& preview, const char* name)
{
    return preview.findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace

void ArrangePrintPreview(QPrintPreviewDialog& preview, const QWidget* over, int pages)
{
    const QScreen* screen = over && over->screen() ? over->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect free = screen->availableGeometry();
        QRect placed(0, 0, static_cast<int>(kScreenShare * free.width()),
            static_cast<int>(kScreenShare * free.height()));
        placed.moveCenter(free.center());
        preview.setGeometry(placed);
    }
    auto* widget = preview.findChild<QPrintPreviewWidget*>();
    if (!widget)
        return;
    if (pages == 2) {
        if (QAction* facing = PreviewAction(preview, "facingModeAction"))
            facing->trigger();
        else
            widget->setViewMode(QPrintPreviewWidget::FacingPagesView);
    }
    if (QAction* fitWidth = PreviewAction(preview, "fitWidthAction"))
        fitWidth->trigger();
    else
        widget->fitToWidth();
}

int PreviewPagesShown(const QPrintPreviewDialog& preview)
{
    const auto* widget = preview.findChild<QPrintPreviewWidget*>();
    if (!widget || widget->viewMode() == QPrintPreviewWidget::AllPagesView)
        return 0;
    return widget->viewMode() == QPrintPreviewWidget::FacingPagesView ? 2 : 1;
}
