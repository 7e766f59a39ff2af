#pragma once
// Names given to the program as bytes (the command line and file names on Linux) carried as text:
// bytes that are not valid UTF-8 travel as the code points U+DC80..U+DCFF, so EncodeArgument gives
// the exact bytes back and a file with any name can be named.
#include <QByteArray>
#include <QString>

// An argument's bytes as text: UTF-8, with each byte that is not part of valid UTF-8 as U+DC80 + (byte -
// 0x80).
QString DecodeArgument(const QByteArray& bytes);
// The exact bytes of a decoded argument.
QByteArray EncodeArgument(const QString& text);
// The argument as a person reads it: bytes that are not UTF-8 shown as U+FFFD.
QString DisplayArgument(const QString& text);
// The argument written so that different byte strings stay different texts: each byte that is not
// UTF-8 as \xHH (two capital hexadecimal digits) and each backslash doubled.
QString EscapedArgument(const QString& text);
// The longest start of text whose bytes (EncodeArgument's) are at most bytes long, cut between
// characters.
QString LeftBytes(const QString& text, qsizetype bytes);
