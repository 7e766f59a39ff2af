#pragma once
// The width of a text in a font on a device, remembered: measuring a text shapes it, and the screens
// measure the same labels and numbers on every paint.
class QFont;
class QPaintDevice;
class QString;

int TextWidth(const QFont& font, const QPaintDevice* device, const QString& text);
