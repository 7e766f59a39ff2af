#include "platform/core/ArgumentText.h"

namespace {

constexpr char16_t kEscapeBase = 0xDC00; // + byte, for bytes 0x80..0xFF that are not UTF-8

// Length of the valid UTF-8 sequence at p[0 .. n), or 0 when it is not one; code is its code point.
int Utf8SequenceLength(const unsigned char* p, int n, char32_t& code)
{
    const unsigned char b = p[0];
    int length = 0;
    unsigned minimum = 0;
    code = b;
    if (b < 0x80)
        return 1;
    if ((b & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
        code = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        code = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        code = b & 0x07;
    } else {
        return 0;
    }
    if (length > n)
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (p[k] & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < minimum || code > 0x10FFFF || surrogate ? 0 : length;
}

bool IsEscape(QChar c)
{
    return c.unicode() >= kEscapeBase + 0x80 && c.unicode() <= kEscapeBase + 0xFF;
}

} // namespace

QString DecodeArgument(const QByteArray& bytes)
{
    // Each code point is taken as it is: the toolkit's decoders drop a byte-order mark (U+FEFF) at
    // the start of each piece they are given, and so would name another file.
    QString text;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const int n = static_cast<int>(bytes.size());
    for (int i = 0; i < n;) {
        char32_t code = 0;
        const int length = Utf8SequenceLength(p + i, n - i, code);
        if (length == 0) {
            text += QChar(static_cast<char16_t>(kEscapeBase + p[i]));
            ++i;
        } else {
            text += QChar::fromUcs4(code);
            i += length;
        }
    }
    return text;
}

QByteArray EncodeArgument(const QString& text)
{
    QByteArray bytes;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !IsEscape(text[i]))
            continue;
        bytes += QStringView(text).mid(start, i - start).toUtf8();
        if (i < text.size())
            bytes += static_cast<char>(text[i].unicode() - kEscapeBase);
        start = i + 1;
    }
    return bytes;
}

QString DisplayArgument(const QString& text)
{
    QString shown = text;
    for (QChar& c : shown) {
        if (IsEscape(c))
            c = QChar::ReplacementCharacter;
    }
    return shown;
}

QString EscapedArgument(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (IsEscape(c))
            escaped += QStringLiteral("\\x")
                + QString::number(c.unicode() - kEscapeBase, 16)
                      .toUpper()
                      .rightJustified(2, QLatin1Char('0'));
        else if (c == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\\");
        else
            escaped += c;
    }
    return escaped;
}

QString LeftBytes(const QString& text, qsizetype bytes)
{
    QString kept = text.left(bytes);
    while (EncodeArgument(kept).size() > bytes || (!kept.isEmpty() && kept.back().isHighSurrogate()))
        kept.chop(1);
    return kept;
}
