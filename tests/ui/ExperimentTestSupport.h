#pragma once
// Shared set-up of the experiment screen and preparation pane tests: a new experiment record, a view
// with an off-screen surface, the three screens on it, and helpers to paint and animate a pane.
#include "app/VellamonView.h"
#include "experiments/MeasurementScreen.h"
#include "framework/ClientDC.h"
#include "platform/DeviceContext.h"
#include "preparation/PreparationPane.h"
#include "record/VellamonDoc.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <functional>
#include <memory>

// A view of the given size on a new record.
class ExperimentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_doc.OnNewDocument();
        m_view = std::make_unique<CVellamonView>(&m_doc);
        m_view->resize(1000, 600);
    }

    // Paints the pane on the view's surface into (0, 0, w - 1, h - 1); the view is resized to w x h
    // first, so the animation draws where the pane is.
    static CRect PaintPane(CVellamonView& view, CPreparationPane& pane, int w, int h)
    {
        view.resize(w, h);
        const CRect rect { 0, 0, w - 1, h - 1 };
        CClientDC dc(&view);
        pane.DrawIn(dc, rect);
        return rect;
    }

    // A full painting of the pane in rect on a fresh image of the view's size.
    static QImage FullPaint(CPreparationPane& pane, const CRect& rect, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        CDC dc(&image);
        pane.DrawIn(dc, rect);
        return image;
    }

    // Runs ticks until the electrode stops or limit ticks have passed; returns the ticks run.
    static int TicksUntilStopped(CPreparationPane& pane, int limit = 5000)
    {
        int ticks = 0;
        while (pane.m_motion != CPreparationPane::kStopped && ticks < limit) {
            pane.OnTimer(CVellamonView::kTimerId);
            ++ticks;
        }
        return ticks;
    }

    CVellamonDoc m_doc;
    std::unique_ptr<CVellamonView> m_view;
};

// An image of w x h filled with colour.
inline QImage FilledImage(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Pixels of box that differ between two images.
inline int DifferingPixels(const QImage& a, const QImage& b, const QRect& box)
{
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++count;
    return count;
}

// Pixels of colour inside box.
inline int CountColour(const QImage& image, const QRect& box, QColor colour)
{
    int count = 0;
    const QRect inside = box.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.pixel(x, y) == colour.rgb())
                ++count;
    return count;
}

// True when the text drawn in colour with font at (x, y), centred at the top, on black, shows in
// image at the same pixels.
inline ::testing::AssertionResult TextShownAt(
    const QImage& image, const CFont& font, int x, int y, const QString& text, QColor colour)
{
    QImage reference = FilledImage(image.width(), image.height(), Qt::black);
    if (CDC::IsScreenImage(image))
        CDC::MarkAsScreenImage(reference); // smoothed text, as on the window
    {
        CDC dc(&reference);
        dc.SelectObject(&font);
        dc.SetTextColor(colour);
        dc.SetBkMode(CDC::TRANSPARENT);
        dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
        dc.TextOut(x, y, text);
    }
    int inked = 0;
    for (int py = 0; py < reference.height(); ++py)
        for (int px = 0; px < reference.width(); ++px) {
            if (reference.pixel(px, py) != qRgb(0, 0, 0)) {
                ++inked;
                if (reference.pixel(px, py) != image.pixel(px, py))
                    return ::testing::AssertionFailure()
                        << "\"" << text.toStdString() << "\" differs at (" << px << ", " << py << ")";
            }
        }
    if (inked == 0)
        return ::testing::AssertionFailure() << "reference text is empty";
    return ::testing::AssertionSuccess();
}

// The pane's 9 pt Arial for the device of an image, at the text scale of a drawing on it.
inline CFont PaneTextFont(QImage& image, double textScale = 1.0)
{
    CDC dc(&image);
    dc.SetTextScale(textScale);
    CFont font;
    font.CreatePointFont(QStringLiteral("Arial"), 9, dc.FontResolution(CDC::LOGPIXELSY));
    return font;
}
