// Numbers typed into a cell and columns pasted from a spreadsheet or a text file.
#include "dataentry/PointText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <ostream>
#include <vector>

namespace {

// Feeds tables of texts and numbers through ParsePointNumber, ParsePastedPoints and
// PointNumberText. Number cases turn one text into one double, paste cases turn a whole text into
// a flat list of values or a refusal message, and the last group writes a double as text and reads
// it back. Each table row is a struct handed to a parameterized test by GetParam, so the cases
// share no state and can run in any order.
struct NumberCase {
    // Also becomes the last part of the gtest name, so it must be unique within its table and hold
    // only letters, digits and underscores.
    const char* name;
    // gtest finds this by argument-dependent lookup and prints the case name in a failure; without
    // it the struct would be shown as raw bytes.
    friend void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.name; }
    const char* text;
    bool decimalComma;
    bool ok;
    double value;
};

class PointNumberTest : public ::testing::TestWithParam<NumberCase> { };

TEST_P(PointNumberTest, ReadsOnlyFiniteNumbers)
{
    const NumberCase& c = GetParam();
    // The sentinel shows whether a refused text leaves the output alone: "abc" must return false
    // and keep -123, while "1.5" must overwrite it.
    double value = -123;
    EXPECT_EQ(ParsePointNumber(QString::fromUtf8(c.text), c.decimalComma, value), c.ok);
    EXPECT_EQ(value, c.ok ? c.value : -123);
}

// With decimalComma set a point still works, so "1.5" and "2,5" both read; without it "2,5" is
// refused. A comma is not a thousands separator either way it is tried here: "1,000.5" fails.
// "1e400" lies above the largest double, about 1.8e308, and is refused instead of becoming
// infinity.
INSTANTIATE_TEST_SUITE_P(Cells, PointNumberTest,
    ::testing::Values(NumberCase { "Plain", "1.5", true, true, 1.5 },
        NumberCase { "Blanks", "  -0.25 ", true, true, -0.25 },
        NumberCase { "Exponent", "2e-1", true, true, 0.2 },
        NumberCase { "DecimalComma", "2,5", true, true, 2.5 },
        NumberCase { "CommaNotDecimal", "2,5", false, false, 0 },
        NumberCase { "CommaAndPoint", "1,000.5", true, false, 0 },
        NumberCase { "Text", "abc", true, false, 0 }, NumberCase { "Empty", "", true, false, 0 },
        NumberCase { "NotANumber", "nan", true, false, 0 }, NumberCase { "Infinity", "inf", true, false, 0 },
        NumberCase { "Overflow", "1e400", true, false, 0 },
        NumberCase { "TwoNumbers", "1 2", true, false, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

struct PasteCase {
    const char* name;
    friend void PrintTo(const PasteCase& c, std::ostream* out) { *out << c.name; }
    const char* text;
    int columns; // 0 when refused
    // Row after row in one flat list: the lines "0 TAB 50" and "1 TAB 25" give 0, 50, 1, 25.
    std::vector<double> values;
    const char* error; // start of the refusal
    // The default lets a table row stop after the error text and still mean two columns.
    PasteTarget target = PasteTarget::TwoColumns;
};

class PasteTest : public ::testing::TestWithParam<PasteCase> { };

TEST_P(PasteTest, ReadsColumnsOrRefusesTheWholeText)
{
    const PasteCase& c = GetParam();
    const PastedPoints pasted = ParsePastedPoints(QString::fromUtf8(c.text), c.target);
    // A refused case ends inside this branch, because columns and values are expected only of a
    // text that was read. Just the start of the message is compared, so a row may quote no more
    // than the line number and the reason.
    if (c.columns == 0) {
        EXPECT_FALSE(pasted.ok());
        EXPECT_TRUE(pasted.error.startsWith(QString::fromUtf8(c.error))) << pasted.error.toStdString();
        return;
    }
    ASSERT_TRUE(pasted.ok()) << pasted.error.toStdString();
    EXPECT_EQ(pasted.columns, c.columns);
    EXPECT_EQ(pasted.values, c.values);
}

INSTANTIATE_TEST_SUITE_P(Texts, PasteTest,
    ::testing::Values(PasteCase { "Tabs", "0\t50\n1\t25\n", 2, { 0, 50, 1, 25 }, "" },
        PasteCase { "TabsWithDecimalCommas", "0,5\t40,2\r\n1\t25\r\n", 2, { 0.5, 40.2, 1, 25 }, "" },
        PasteCase { "Semicolons", "0,5;40\n2;12,5", 2, { 0.5, 40, 2, 12.5 }, "" },
        PasteCase { "Commas", "0.5, 40\n2,12.5\n", 2, { 0.5, 40, 2, 12.5 }, "" },
        PasteCase { "Blanks", "  0.5   40\n2 12.5 ", 2, { 0.5, 40, 2, 12.5 }, "" },
        PasteCase { "BlanksWithDecimalCommas", "0,5 40,5\n2 12,5", 2, { 0.5, 40.5, 2, 12.5 }, "" },
        PasteCase { "HeadingAndBlankLines", "x, mm\tV, mV\n\n0\t50\n\n1\t25\n", 2, { 0, 50, 1, 25 }, "" },
        PasteCase { "TrailingSeparators", "0\t50\t\n1\t25\t\n", 2, { 0, 50, 1, 25 }, "" },
        PasteCase { "OneColumn", "50\n25\n12,5\n", 1, { 50, 25, 12.5 }, "" },
        // The first line is the zero point, typed with a blank, above lines copied with tabs.
        PasteCase { "FirstLineSeparatedOtherwise", "0 25\n0.2\t22.0\n0.4\t19.4", 2,
            { 0, 25, 0.2, 22, 0.4, 19.4 }, "" },
        PasteCase {
            "DecimalCommasIntoOneColumn", "7,3\n4,4\n2,7", 1, { 7.3, 4.4, 2.7 }, "", PasteTarget::OneColumn },
        PasteCase { "CommasIntoTwoColumns", "7,3\n4,4\n2,7", 2, { 7, 3, 4, 4, 2, 7 }, "" },
        PasteCase { "CommasAmongTwoColumnLines", "0,25\n0.2,22.0\n", 2, { 0, 25, 0.2, 22 }, "",
            PasteTarget::OneColumn },
        PasteCase {
            "CommaBesideBlankSeparates", "0, 5\n1 , 2.5", 2, { 0, 5, 1, 2.5 }, "", PasteTarget::OneColumn },
        PasteCase { "TwoCommas", "0,2,22\n", 0, {}, "Line 1 of the pasted text has more than two columns" },
        PasteCase { "OneColumnThenTwo", "\n50\n0\t25\n", 0, {},
            "Line 3 of the pasted text has two numbers, but line 2 has one. Paste either one column or "
            "two." },
        PasteCase {
            "HalfRow", "0\t50\n1\t\n2\t12\n", 0, {}, "Line 2 of the pasted text has only one number" },
        PasteCase { "MissingX", "0\t50\n\t25\n", 0, {}, "Line 2 of the pasted text has only one number" },
        PasteCase { "NotANumber", "0\t50\n1\tnan\n", 0, {}, "Line 2 of the pasted text holds \"nan\"" },
        PasteCase {
            "TextInside", "0\t50\nhello\tworld\n", 0, {}, "Line 2 of the pasted text holds \"hello\"" },
        PasteCase { "ThreeColumns", "1\t0\t50\n", 0, {}, "Line 1 of the pasted text has more than two" },
        PasteCase { "OnlyText", "hello", 0, {}, "The pasted text holds no numbers." },
        PasteCase { "RowsOfSeparatorsOnly", "0;50\n;\n,\n\t \n1;25", 2, { 0, 50, 1, 25 }, "" },
        PasteCase { "HeadingAndSeparatorsOnly", "x\n,\n", 0, {}, "The pasted text holds no numbers." },
        PasteCase { "Nothing", "", 0, {}, "The pasted text holds no numbers." }),
    [](const auto& info) { return std::string(info.param.name); });

struct RowLimitCase {
    const char* name;
    friend void PrintTo(const RowLimitCase& c, std::ostream* out) { *out << c.name; }
    int rows; // lines "0.5<TAB>40"
    const char* after; // text after them
    bool tooMany;
    const char* error; // start of the refusal, empty when read
};

class RowLimitTest : public ::testing::TestWithParam<RowLimitCase> { };

TEST_P(RowLimitTest, StopsReadingAtTheRowAfterTheLimit)
{
    const RowLimitCase& c = GetParam();
    const QString text = QStringLiteral("0.5\t40\n").repeated(c.rows) + QString::fromUtf8(c.after);
    // The limit of 100 is passed in so that the cases stay small.
    const PastedPoints pasted = ParsePastedPoints(text, PasteTarget::TwoColumns, 100);
    // Checked for refusals too, since a bad line within the limit must be refused without being
    // reported as too many rows.
    EXPECT_EQ(pasted.tooManyRows, c.tooMany);
    if (*c.error == 0) {
        ASSERT_TRUE(pasted.ok()) << pasted.error.toStdString();
        EXPECT_EQ(pasted.rows(), c.rows);
    } else {
        EXPECT_TRUE(pasted.error.startsWith(QString::fromUtf8(c.error))) << pasted.error.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, RowLimitTest,
    ::testing::Values(RowLimitCase { "AtTheLimit", 100, "\n\n", false, "" },
        RowLimitCase { "OneOver", 100, "1\t2", true, "The pasted text has more than 100 points." },
        RowLimitCase {
            "BadLineBeyondTheLimit", 100, "hello", true, "The pasted text has more than 100 points." },
        RowLimitCase {
            "BadLineWithinTheLimit", 50, "hello\n1\t2\n", false, "Line 51 of the pasted text holds" }),
    [](const auto& info) { return std::string(info.param.name); });

struct NumberTextCase {
    const char* name;
    friend void PrintTo(const NumberTextCase& c, std::ostream* out) { *out << c.name; }
    double value;
};

class NumberTextTest : public ::testing::TestWithParam<NumberTextCase> { };

TEST_P(NumberTextTest, ReadsBackBitForBit)
{
    const double value = GetParam().value;
    // Starts at a value that no case uses, so a parse that left it untouched could not pass by
    // chance.
    double back = 1;
    // Read with decimalComma off, so the written text has to use a point.
    ASSERT_TRUE(ParsePointNumber(PointNumberText(value), false, back))
        << PointNumberText(value).toStdString();
    // Compares bytes because == treats -0.0 and 0.0 as equal and would miss a lost sign.
    EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << PointNumberText(value).toStdString();
}

// A third has no short decimal form and needs enough digits to come back exact. The large integer
// is above 2^53, so the literal itself is already rounded, to 123456789012345680, and that double
// must return.
INSTANTIATE_TEST_SUITE_P(Values, NumberTextTest,
    ::testing::Values(NumberTextCase { "NegativeZero", -0.0 }, NumberTextCase { "Zero", 0.0 },
        NumberTextCase { "Tenth", 0.1 }, NumberTextCase { "Third", -1.0 / 3.0 },
        NumberTextCase { "SmallestSubnormal", std::numeric_limits<double>::denorm_min() },
        NumberTextCase { "Largest", std::numeric_limits<double>::max() },
        NumberTextCase { "LargeInteger", 123456789012345678.0 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
