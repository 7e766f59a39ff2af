#pragma once
// The Print Preview window: large enough to read a page, and its pages as wide as it allows.
class QPrintPreviewDialog;
class QWidget;

// Places the preview over most of the screen that `over` is on, centred, showing one page or
// (pages = 2) two facing pages, fitted to the window's width.
void ArrangePrintPreview(QPrintPreviewDialog& preview, const QWidget* over, int pages);

// The pages the preview shows side by side (1 or 2), or 0 when it shows the overview of all pages.
int PreviewPagesShown(const QPrintPreviewDialog& preview);
