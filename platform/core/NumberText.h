#pragma once
// Reading a number a person typed into a dialog's field, as the data-entry editor reads its cells:
// the C locale's form ("2.228", "-0.5", "1e3") or the same with a decimal comma ("2,228"), whatever
// the desktop's language.
#include <QString>

// A finite number, surrounding blanks allowed and no group separators; a single comma in a text
// without a point stands for the decimal point. False for anything else.
bool ParseTypedNumber(const QString& text, double& value);
