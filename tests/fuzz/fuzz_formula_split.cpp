// libFuzzer target: the formula text splitter and line drawing on arbitrary bytes and widths.
// The first byte chooses the width (-128 .. 127 times 3 pixels); the rest is the text.
#include "drawing/FormulaText.h"
#include "platform/DeviceContext.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdint>
#include <cstdlib>

namespace {

// Splits each input's text with SplitFormulaLines, aborts unless the lines put back together cover
// it, then draws shorter inputs with DrawFormulaText and tests the result against the line count.
// The image and fonts are built once in LLVMFuzzerInitialize and shared by every run, so that has
// to come first.
struct Fixture {
    QImage image { 160, 120, QImage::Format_RGB32 };
    CFont font;
    CFont symbol;
    Fixture()
    {
        font.CreatePointFont(QStringLiteral("Arial"), 10, 96);
        symbol.CreatePointFont(QStringLiteral("Symbol"), 10, 96);
    }
};

Fixture* g_fixture = nullptr;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // QGuiApplication reads this variable while it is constructed, so it has to be set before.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    g_fixture = new Fixture;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 2048)
        return 0;
    const int width = static_cast<int8_t>(data[0]) * 3;
    const QByteArray text(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    CDC dc(&g_fixture->image);
    dc.SelectObject(&g_fixture->font);
    const CRect rect { 5, 5, 5 + width, 115 };
    const FormulaLines split = SplitFormulaLines(dc, text, rect);

    // The lines walk the text in order, at most one separator dropped between them.
    const qsizetype zero = text.indexOf('\0');
    // The walk ends at the first zero byte: for "a\0b" the lines must cover just "a".
    const QByteArray body = zero < 0 ? text : text.left(zero);
    Check(!split.lines.empty() && split.lines.size() == split.hardBreaks.size());
    qsizetype pos = 0;
    for (size_t i = 0; i < split.lines.size(); ++i) {
        const QByteArray& line = split.lines[i];
        Check(line.size() <= kFormulaMaxLine);
        Check(body.mid(pos, line.size()) == line);
        pos += line.size();
        if (i + 1 < split.lines.size()) {
            Check(pos < body.size());
            const char sep = body.at(pos);
            // A break with no separator is a cut between two kept characters, and the line before
            // it must not be empty, so pos advances at every break. For "ab cd" split in two, pos
            // goes 2, 3, 5.
            if (sep == ' ' || sep == '\n' || sep == '\r')
                ++pos;
            else
                Check(!line.isEmpty());
        }
    }
    Check(pos == body.size());
    Check(split.hardBreaks.back());

    if (size < 256) {
        const int result = DrawFormulaText(dc, text, rect, data[0] % 4, &g_fixture->symbol);
        // With a single line the second range is empty, so only -1 passes.
        Check(result == -1 || (result > 0 && result < static_cast<int>(split.lines.size())));
    }
    return 0;
}
