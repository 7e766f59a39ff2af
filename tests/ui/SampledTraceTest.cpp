// The trace polyline drawn per pixel column against the drawing it replaced: a line to every sample.
#include "graphs/SampledTrace.h"
#include "drawing/DrawingResources.h"
#include "platform/DeviceContext.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// The trace loop as it was: the pixel of every sample computed and a line drawn to it.
void ReferenceTrace(CDC& dc, const TraceScale& s, const std::vector<double>& samples)
{
    // Adds a half and cuts the fraction off, so 50.9 becomes 51. Values beyond the signed 16-bit
    // range are held at its ends before the cast, because converting a double that does not fit an
    // int is undefined.
    const auto pixel = [](double value) {
        const double p = value + 0.5;
        // Written as a negated comparison so that NaN, which compares false with everything, also
        // ends up at -32768 instead of reaching the cast.
        if (!(p > -32768.0))
            return -32768;
        if (p > 32767.0)
            return 32767;
        return static_cast<int>(p);
    };
    for (size_t i = 0; i < samples.size(); ++i) {
        // Samples are 0.01 time units apart. At 1200 / 110 pixels per unit, sample 100 lies 10.9
        // pixels right of an edge at 40 and lands on column 51.
        const int x = pixel(s.left + s.scaleX * (0.01 * static_cast<double>(i)));
        // Rows grow downwards, so the height above vMin is subtracted from the bottom. On the
        // muscle scale below, a value of 0 gives 480 - 146.7, row 333.
        const int y = pixel(s.bottom - s.scaleY * (samples[i] - s.vMin));
        if (i == 0)
            dc.MoveTo(x, y);
        dc.LineTo(x, y);
    }
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// Traces of n samples: a charging curve, noise that crosses rows within a column, steps, and
// values far off the plot.
std::vector<double> Charging(int n)
{
    std::vector<double> v(n);
    // The first tenth is flat at 0, then the curve rises towards 80 with a time constant of 0.2 n.
    // For 1100 samples that is 110 flat ones and about 50.6 at sample 330. With n = 5 the integer
    // division gives 0 and there is no flat part.
    for (int i = 0; i < n; ++i)
        v[i] = i < n / 10 ? 0.0 : 80.0 * (1.0 - std::exp(-(i - n / 10) / (0.2 * n)));
    return v;
}
std::vector<double> Noise(int n)
{
    std::vector<double> v(n);
    // A fixed start value gives the same noise on every run; the unsigned multiplication below may
    // wrap freely.
    unsigned r = 12345;
    for (int i = 0; i < n; ++i) {
        r = r * 1103515245u + 12345u;
        // The shift binds tighter than the mask, so this takes eight bits from the middle of r,
        // giving whole values from -100 to 155.
        v[i] = static_cast<int>(r >> 16 & 0xff) - 100.0;
    }
    return v;
}
std::vector<double> Extremes(int n)
{
    const double values[] = { 1e300, -1e300, kInf, -kInf, std::nan(""), 40, 1e6, -3e5, 0 };
    std::vector<double> v(n);
    // Each value is held for 7 samples. At about 9 samples per column on the muscle scale, the
    // jumps also fall inside columns, not just between them.
    for (int i = 0; i < n; ++i)
        v[i] = values[(i / 7) % 9];
    return v;
}

struct TraceCase {
    const char* name;
    std::vector<double> samples;
    TraceScale scale;
    int width, height;
    int penWidth;
};

// The order matters: the test of dotted and exclusive-or pens picks its case by index.
std::vector<TraceCase> Cases()
{
    // Scales as the scope panes set them: plot width / time span, plot height / value span.
    const TraceScale muscle { 40, 480, 1200.0 / 110, 440.0 / 150, -50 };
    // About 61 of 11000 samples share each column here.
    const TraceScale narrow { 10, 90, 180.0 / 110, 80.0 / 150, -50 };
    // Successive samples are about 2.2 columns apart, so some columns hold no sample.
    const TraceScale wide { 5, 290, 2400.0 / 11, 280.0 / 120, -20 };
    // A negative time scale: x starts at 390 and falls to about 40.
    const TraceScale reversed { 390, 190, -350.0 / 11, 180.0 / 200, -100 };
    // With a time scale of 0 all samples fall on column 100.
    const TraceScale oneColumn { 100, 150, 0.0, 1.0, 0 };
    const TraceScale upsideDown { 40, 20, 1200.0 / 110, -440.0 / 150, -50 };
    // Finite values all land on the bottom row, but infinity times 0 is NaN, which the reference
    // sends to row -32768.
    const TraceScale flat { 40, 240, 1200.0 / 110, 0.0, -50 };
    // The product overflows to infinity for most values, while -1e300 minus vMin is exactly 0 and
    // stays on the bottom row.
    const TraceScale huge { 40, 240, 1200.0 / 110, 1e300, -1e300 };
    return {
        { "one sample", { 12.0 }, muscle, 1300, 500, 1 },
        { "two samples", { 0.0, 70.0 }, muscle, 1300, 500, 1 },
        { "five samples", Charging(5), wide, 2500, 300, 1 },
        { "nerve charging, more columns than samples", Charging(1100), wide, 2500, 300, 1 },
        { "muscle charging, more samples than columns", Charging(11000), muscle, 1300, 500, 1 },
        { "muscle charging on a narrow plot", Charging(11000), narrow, 200, 100, 1 },
        { "noise", Noise(11000), muscle, 1300, 500, 1 },
        { "noise, time running backwards", Noise(1100), reversed, 400, 200, 1 },
        { "every sample in one column", Noise(300), oneColumn, 300, 300, 1 },
        { "values far off the plot", Extremes(11000), muscle, 1300, 500, 1 },
        { "noise with a printer's wide pen", Noise(11000), narrow, 200, 100, 3 },
        { "noise on an upside-down value axis", Noise(11000), upsideDown, 1300, 500, 1 },
        { "values far off the plot on a flat value axis", Extremes(11000), flat, 1300, 500, 1 },
        { "values far off the plot on an overflowing scale", Extremes(11000), huge, 1300, 500, 1 },
    };
}

QImage Draw(const TraceCase& c, bool reference, const CPen& pen, int rop = CDC::R2_COPYPEN)
{
    QImage image(c.width, c.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc(&image);
    // A shifted origin makes a drawing that ignores it differ from the reference.
    dc.SetViewportOrg(3, 2);
    dc.SelectObject(&pen);
    dc.SetROP2(rop);
    if (reference)
        ReferenceTrace(dc, c.scale, c.samples);
    else
        DrawSampledTrace(dc, c.scale, c.samples.data(), static_cast<int>(c.samples.size()));
    return image;
}

void ExpectSamePixels(const QImage& actual, const QImage& expected, const std::string& what)
{
    // The sizes must agree before rows are read through raw pointers. A failure leaves only this
    // function, so the caller goes on with its next case.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const QRgb* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x)
            differing += a[x] != e[x];
    }
    EXPECT_EQ(differing, 0) << what;
}

} // namespace

TEST(SampledTrace, PerColumnGivesThePixelsOfALineToEverySample)
{
    for (const TraceCase& c : Cases()) {
        const CPen pen(CPen::Style::Solid, c.penWidth, Qt::black);
        const QImage expected = Draw(c, true, pen);
        ExpectSamePixels(Draw(c, false, pen), expected, c.name);
        // Two drawings that both left the image white would compare equal, so the reference must
        // also differ from a blank image.
        QImage blank(expected.size(), expected.format());
        blank.fill(Qt::white);
        if (c.samples.size() > 1) { // a single sample is a line of no length
            EXPECT_NE(expected, blank) << c.name;
        }
    }
}

// A dotted pen or an exclusive-or pen depends on every line drawn; those still get every sample.
TEST(SampledTrace, DottedAndExclusiveOrPensDrawEverySample)
{
    // Case 7 is the noise with time running backwards.
    const TraceCase c = Cases()[7];
    ExpectSamePixels(Draw(c, false, penGrayDot), Draw(c, true, penGrayDot), "dotted");
    const CPen pen(CPen::Style::Solid, 1, Qt::black);
    // Under this mode a black line turns white to black, and a second line over the same pixel
    // turns it white again, so the number of times a pixel is covered shows in the result.
    ExpectSamePixels(
        Draw(c, false, pen, CDC::R2_NOTXORPEN), Draw(c, true, pen, CDC::R2_NOTXORPEN), "not-xor");
}

TEST(SampledTrace, NoSamplesDrawNothing)
{
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc(&image);
    // With this scale a sample of 0 would land on column 0, row 40, the pixel checked below. The
    // null pointer is allowed because the count is 0.
    DrawSampledTrace(dc, { 0, 40, 1, 1, 0 }, nullptr, 0);
    EXPECT_EQ(image.pixel(0, 40), QColor(Qt::white).rgb());
}
