#pragma once
// Shared set-up of the graph and results panel tests: a new experiment record, a view with an
// off-screen surface, and text comparison against a reference drawing.
#include "app/VellamonView.h"
#include "framework/ClientDC.h"
#include "platform/DeviceContext.h"
#include "record/VellamonDoc.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>

class GraphsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_doc.OnNewDocument();
        m_view = std::make_unique<CVellamonView>(&m_doc);
        m_view->resize(800, 600);
    }

    CVellamonDoc m_doc;
    std::unique_ptr<CVellamonView> m_view;
};

inline QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The pane's 9 pt Arial (vertical: the upward caption font) for the device of dc.
inline CFont PaneFont(CDC& dc, bool vertical = false)
{
    CFont font;
    font.CreatePointFont(
        QStringLiteral("Arial"), 9, dc.GetDeviceCaps(vertical ? CDC::LOGPIXELSX : CDC::LOGPIXELSY), vertical);
    return font;
}

// True when image shows text drawn in black with the pane's font at (x, y) with the alignment: the
// text's pixels and the white around them match a reference drawing on a white image.
inline ::testing::AssertionResult TextDrawnAt(
    const QImage& image, int x, int y, unsigned align, const QString& text, bool vertical = false)
{
    QImage reference = WhiteImage(image.width(), image.height());
    if (CDC::IsScreenImage(image))
        CDC::MarkAsScreenImage(reference); // smoothed text, as on the window
    {
        CDC dc(&reference);
        const CFont font = PaneFont(dc, vertical);
        dc.SelectObject(&font);
        dc.SetTextAlign(align);
        dc.TextOut(x, y, text);
    }
    QRect box;
    for (int py = 0; py < reference.height(); ++py)
        for (int px = 0; px < reference.width(); ++px)
            if (reference.pixel(px, py) != qRgb(255, 255, 255))
                box |= QRect(px, py, 1, 1);
    if (box.isEmpty())
        return ::testing::AssertionFailure() << "reference text \"" << text.toStdString() << "\" is empty";
    box = box.adjusted(-1, -1, 1, 1).intersected(reference.rect());
    for (int py = box.top(); py <= box.bottom(); ++py)
        for (int px = box.left(); px <= box.right(); ++px)
            if (qGray(reference.pixel(px, py)) != qGray(image.pixel(px, py)))
                return ::testing::AssertionFailure()
                    << "\"" << text.toStdString() << "\" differs at (" << px << ", " << py << ")";
    return ::testing::AssertionSuccess();
}

// Pixels that differ between two images of the same size.
inline int CountDifferences(const QImage& a, const QImage& b, QRect* box = nullptr)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++count;
                if (box)
                    *box |= QRect(x, y, 1, 1);
            }
    return count;
}
