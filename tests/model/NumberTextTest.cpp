// Numbers typed into the dialogs' fields: a decimal point or a decimal comma, as the data-entry
// editor reads them, whatever the desktop's language.
#include "platform/core/NumberText.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

struct TypedCase {
    const char* name;
    const char* text;
    bool read;
    double value;
};

const TypedCase kTypedCases[] = {
    { "decimal point", "2.228", true, 2.228 },
    { "decimal comma", "2,228", true, 2.228 },
    { "negative with a comma", "-0,5", true, -0.5 },
    { "blanks around", "  12,5 ", true, 12.5 },
    { "exponent", "2.5e1", true, 25 },
    { "exponent with a comma", "1,5e3", true, 1500 },
    { "whole number", "20", true, 20 },
    { "comma as group separator", "1,234.5", false, 0 },
    { "point as group separator", "1.234,5", false, 0 },
    { "two commas", "1,2,3", false, 0 },
    { "blank inside", "1 000", false, 0 },
    { "text", "abc", false, 0 },
    { "number and text", "12abc", false, 0 },
    { "empty", "", false, 0 },
    { "not a number", "nan", false, 0 },
    { "infinity", "-inf", false, 0 },
    { "beyond a double", "1e400", false, 0 },
    { "only a comma", ",", false, 0 },
};

} // namespace

class TypedNumberTest : public testing::TestWithParam<TypedCase> { };

TEST_P(TypedNumberTest, ReadsAPointOrACommaAndNothingElse)
{
    // A German desktop changes nothing: both forms are read the same everywhere.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    double value = -99;
    const bool read = ParseTypedNumber(QString::fromLatin1(GetParam().text), value);
    QLocale::setDefault(previous);
    EXPECT_EQ(read, GetParam().read);
    EXPECT_EQ(value, GetParam().read ? GetParam().value : -99); // untouched when refused
}

INSTANTIATE_TEST_SUITE_P(Texts, TypedNumberTest, testing::ValuesIn(kTypedCases), NameOfCase());
