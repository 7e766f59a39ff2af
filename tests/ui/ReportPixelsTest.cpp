// The nerve fibre report's pixels, on the window and on a printed page, against pictures of the
// same reports kept in tests/data/reports. The pictures depend on the fonts a machine resolves
// "Arial" and "Symbol" to; fonts.txt beside them names the ones they were drawn with, and a machine
// with others skips the comparison. With VELLAMON_WRITE_REPORT_PICTURES=<folder> the test writes
// its pictures (and fonts.txt) there instead of comparing. On any machine the same reports are also
// compared with their drawing without the drawing's shortcuts (every character drawn and measured
// by itself, the whole background filled).
#include "ReportTestSupport.h"
#include "UiTestSupport.h"
#include "ViewTestSupport.h"
#include "app/VellamonView.h"
#include "framework/Screen.h"
#include "platform/ForBenchmarks.h"
#include "platform/GdiObjects.h"
#include "support/CaseNames.h"
#include "support/SystemForTests.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QRawFont>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct ReportPicture {
    const char* name;
    int points;
    bool printed;
    int scrollRows; // scrolled down by this many lines first (on the window)
};

void PrintTo(const ReportPicture& picture, std::ostream* out)
{
    *out << picture.name;
}

const ReportPicture kPictures[] = {
    { "no points on the window", 0, false, 0 },
    { "8 points on the window", 8, false, 0 },
    { "100 points on the window", 100, false, 0 },
    { "100 points on the window scrolled", 100, false, 40 },
    { "no points on a printed page", 0, true, 0 },
    { "8 points on a printed page", 8, true, 0 },
    { "100 points on a printed page", 100, true, 0 },
};

QString PictureFolder()
{
    return QStringLiteral(VELLAMON_TEST_DATA "/reports");
}

// Qt's version and the faces the report's fonts resolve to on this machine, one line each.
QByteArray ResolvedFonts()
{
    QByteArray lines = QByteArray("Qt ") + qVersion() + "\n";
    // The faces the program draws with for the report's font names, not what the system's
    // font configuration would pick for them.
    for (const char* family : { "Arial", "Symbol" }) {
        const QRawFont raw = QRawFont::fromFont(QFont(CFont::ResolveFace(QString::fromLatin1(family))));
        lines
            += QByteArray(family) + " = " + raw.familyName().toUtf8() + " " + raw.styleName().toUtf8() + "\n";
    }
    return lines;
}

// The pixels that differ between two images of one size, and where the first one lies.
::testing::AssertionResult Identical(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << "sizes differ";
    int differing = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y) && differing++ == 0)
                first = { x, y };
        }
    }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << differing << " pixels differ, the first at " << first.x() << ", " << first.y();
}

QString FileName(const ReportPicture& picture)
{
    return QString::fromStdString(CaseName(picture.name)) + QStringLiteral(".png");
}

class ReportPixelsTest : public ::testing::TestWithParam<ReportPicture> {
protected:
    void TearDown() override { ForBenchmarks::SetDrawingShortcuts(true); }

    QImage Draw(const ReportPicture& picture) { return Draw(picture, m_doc, m_view); }
    static QImage Draw(const ReportPicture& picture, CVellamonDoc& doc, CVellamonView& view)
    {
        StartView(doc, view, { 1920, 1080 });
        doc.m_options.computerId = 7;
        FillPlot(doc.m_nervePlot, picture.points, picture.points > 0);
        view.SwitchToScreen(kNerveReportScreen);
        if (picture.printed)
            return view.RenderPrintedPicture().convertToFormat(QImage::Format_RGB32);
        view.grab();
        auto* screen = view.m_screens[kNerveReportScreen];
        for (int i = 0; i < picture.scrollRows; ++i)
            screen->OnVScroll(SB_LINEDOWN, 0, screen->scrollBar());
        return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    ScopedDialogAnswers m_answers;
    CVellamonDoc m_doc;
    CVellamonView m_view { &m_doc };
};

TEST_P(ReportPixelsTest, SameAsTheKeptPicture)
{
    const ReportPicture& picture = GetParam();
    // A picture of the window holds the report's buttons, whose labels the system's font engine
    // places; a printed page has none.
    if (!picture.printed)
        SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::FreeTypeHinting));
    const QImage drawn = Draw(picture);
    const QByteArray out = qgetenv("VELLAMON_WRITE_REPORT_PICTURES");
    if (!out.isEmpty()) {
        const QDir folder(QString::fromLocal8Bit(out));
        ASSERT_TRUE(drawn.save(folder.filePath(FileName(picture))));
        QFile fonts(folder.filePath(QStringLiteral("fonts.txt")));
        ASSERT_TRUE(fonts.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fonts.write(ResolvedFonts());
        return;
    }
    QFile fonts(PictureFolder() + QStringLiteral("/fonts.txt"));
    ASSERT_TRUE(fonts.open(QIODevice::ReadOnly));
    if (fonts.readAll() != ResolvedFonts())
        GTEST_SKIP() << "the kept pictures were drawn with other fonts than this machine's";
    const QImage kept = QImage(PictureFolder() + QLatin1Char('/') + FileName(picture))
                            .convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(Identical(drawn, kept));
}

TEST_P(ReportPixelsTest, SameAsDrawnWithoutShortcuts)
{
    const ReportPicture& picture = GetParam();
    const QImage drawn = Draw(picture);
    ForBenchmarks::SetDrawingShortcuts(false);
    CVellamonDoc doc;
    CVellamonView view(&doc);
    const QImage before = Draw(picture, doc, view);
    ForBenchmarks::SetDrawingShortcuts(true);
    EXPECT_TRUE(Identical(drawn, before));
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportPixelsTest, ::testing::ValuesIn(kPictures), NameOfCase());

} // namespace
