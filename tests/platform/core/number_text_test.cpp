#include "platform/core/number_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Texts below are written with '.' for the separator of the locale and '~' for the other one;
// every case runs under a comma and under a point locale.
std::string UnderSeparator(std::string text, char separator)
{
    const char other = separator == ',' ? '.' : ',';
    for (char& c : text) {
        if (c == '.')
            c = separator;
        else if (c == '~')
            c = other;
    }
    return text;
}

class NumberTextTest : public ::testing::TestWithParam<char>
{
protected:
    void SetUp() override
    {
        saved_ = DecimalSeparator();
        SetDecimalSeparator(GetParam());
    }
    void TearDown() override { SetDecimalSeparator(saved_); }
    std::string Local(const char* text) const { return UnderSeparator(text, GetParam()); }

private:
    char saved_ = '.';
};

TEST_P(NumberTextTest, FormatFixedRoundsToPrecisionThenPadsDecimals)
{
    struct Case
    {
        double value;
        int precision;
        int digits;
        const char* expected;
    };
    const Case cases[] = {
        {1234.56, 5, 2, "1234.60"},       // rounded at the fifth significant digit, then padded
        {1234.56, 6, 2, "1234.56"},
        {1234.56, 6, 1, "1234.6"},
        {25.0, 5, 2, "25.00"},
        {12.0, 6, 1, "12.0"},
        {98765.4, 5, 2, "98765.00"},
        {0.125, 5, 2, "0.13"},            // an exact half goes away from zero
        {-0.125, 5, 2, "-0.13"},
        {2.5, 5, 0, "3"},
        {1.005, 5, 2, "1.00"},            // the double lies below the half
        {0.006, 5, 2, "0.01"},
        {0.000123, 5, 2, "0.00"},
        {double(12.3f), 5, 2, "12.30"},
        {-1234.56, 5, 2, "-1234.60"},
        {-0.78, 6, 1, "-0.8"},
        {0.0, 5, 2, "0.00"},
        {-0.0, 5, 2, "0.00"},
        {-0.001, 5, 2, "0.00"},           // rounds to zero: no minus sign
        {-0.005, 5, 2, "-0.01"},
        {123456.7, 5, 2, "1.2346E05"},    // integer part needs more than P digits: exponent form
        {123456.7, 6, 1, "123457.0"},
        {99999.6, 5, 2, "1E05"},          // rounding carries into a sixth integer digit
        {1000000.0, 6, 2, "1E06"},
        {-2345678.0, 6, 1, "-2.34568E6"},
        {1234.0, 8, 0, "1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " P " << c.precision << " D " << c.digits);
        EXPECT_EQ(FormatFixed(c.value, c.precision, c.digits), Local(c.expected));
    }
}

TEST_P(NumberTextTest, FormatGeneralShowsFifteenDigitsWithoutTrailingZeros)
{
    struct Case
    {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {600.0, "600"},
        {2.5, "2.5"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {double(12.3f), "12.3000001907349"},   // a float widened shows its binary value
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {123456789012345678.0, "1.23456789012346E17"},
        {0.0001, "0.0001"},
        {0.000015, "1.5E-5"},
        {0.0, "0"},
        {-0.0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FormatGeneral(c.value), Local(c.expected));
    }
}

// A float32 length of 612.3 printed as "612.299987792969" in reports.
TEST_P(NumberTextTest, FloatGeneralTextIsNotWidenedToFifteenDigits)
{
    struct Case
    {
        float value;
        const char* expected;
    };
    const Case cases[] = {
        {612.3f, "612.3"}, {12.3f, "12.3"}, {600.0f, "600"}, {2.5f, "2.5"}, {-0.1f, "-0.1"},
        {1.0f / 3.0f, "0.33333334"}, {16777217.0f, "16777216"}, {1e-5f, "1E-5"}, {0.0f, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string text = FormatGeneralFloat(c.value);
        EXPECT_EQ(text, Local(c.expected));
        // It reads back as the same float.
        EXPECT_EQ(float(TextToFloat(text)), c.value);
    }
}

TEST_P(NumberTextTest, TextToFloatAcceptsOnlyTheLocaleNumberForm)
{
    struct Good
    {
        const char* text;
        double value;
    };
    const Good good[] = {
        {"12.5", 12.5},  {" 12.5 ", 12.5}, {"-0.5", -0.5}, {"+3", 3.0},   {".5", 0.5},
        {"-.5", -0.5},   {"5.", 5.0},      {"1.5E3", 1500.0}, {"1e-2", 0.01}, {"007", 7.0},
    };
    for (const Good& g : good) {
        const std::string text = Local(g.text);
        SCOPED_TRACE(text);
        double value = -1.0;
        EXPECT_TRUE(TryTextToFloat(text, value));
        EXPECT_DOUBLE_EQ(value, g.value);
        EXPECT_DOUBLE_EQ(TextToFloat(text), g.value);
    }

    const char* bad[] = {"", " ", "abc", "1.2.3", "5-", "--5", "12~5", "1 2", "E5", "1E", "-", ".",
                         "1e400", "0x10", "inf", "1.5kN"};
    for (const char* b : bad) {
        const std::string text = Local(b);
        SCOPED_TRACE(text);
        double value = 42.0;
        EXPECT_FALSE(TryTextToFloat(text, value));
        EXPECT_EQ(value, 42.0);
        try {
            TextToFloat(text);
            ADD_FAILURE() << "no ConvertError";
        } catch (const ConvertError& error) {
            EXPECT_EQ(std::string(error.what()), "'" + text + "' ist kein gültiger Gleitkommawert");
        }
    }
}

TEST_P(NumberTextTest, TextBeyondTheDoubleRangeIsZeroWhenTinyAndRefusedWhenHuge)
{
    const std::string zeros(400, '0');
    const std::string tiny[] = {"1e-400", "-1e-400", "0." + zeros + "1", "0." + zeros + "1e5"};
    for (const std::string& t : tiny) {
        const std::string text = Local(t.c_str());
        SCOPED_TRACE(text);
        double value = 42.0;
        EXPECT_TRUE(TryTextToFloat(text, value));
        EXPECT_EQ(value, 0.0);
    }
    const std::string huge[] = {"1e400", "1" + zeros, "1" + zeros + "e-50", "-1" + zeros + "e-10", "0.1e999999999999999999"};
    for (const std::string& h : huge) {
        const std::string text = Local(h.c_str());
        SCOPED_TRACE(text);
        double value = 42.0;
        EXPECT_FALSE(TryTextToFloat(text, value));
        EXPECT_EQ(value, 42.0);
    }
}

TEST_P(NumberTextTest, FixedTextReadsBackAsTheRoundedValue)
{
    // A committed input is stored as its shown text reads back.
    const double values[] = {1234.56, 0.125, -17.035, 99.995, 3.14159};
    for (double v : values) {
        SCOPED_TRACE(v);
        const std::string text = FormatFixed(v, 5, 2);
        EXPECT_EQ(FormatFixed(TextToFloat(text), 5, 2), text);
    }
}

TEST_P(NumberTextTest, ProjectFileNumbersUseTheCommaAndReadBackUnderEitherSeparator)
{
    // '.' is the locale's separator, '~' the other one; the file column is literal.
    struct Case
    {
        const char* shown;     // as the user's locale shows it
        const char* file;      // as the project file holds it
    };
    const Case cases[] = {
        {"85.0", "85,0"}, {"-12.5", "-12,5"}, {"7", "7"}, {"1.5E-5", "1,5E-5"}, {"", ""},
        {"Haus", "Haus"}, {"a.b", nullptr}, {"1.2.3", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const std::string shown = Local(c.shown);
        const std::string file = c.file ? std::string(c.file) : shown;
        EXPECT_EQ(NumberTextWithComma(shown), file);
        EXPECT_EQ(NumberTextFromFile(file), shown);
    }
    // A file written under the other locale reads as well: a point number too.
    EXPECT_EQ(NumberTextFromFile("3.5"), Local("3.5"));
    EXPECT_EQ(NumberTextFromFile("3,5"), Local("3.5"));
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, NumberTextTest, ::testing::Values(',', '.'),
                         [](const auto& info) { return info.param == ',' ? "Comma" : "Point"; });

TEST(NumberTextDefaults, SeparatorIsAPointUntilTheLocaleSetsIt)
{
    EXPECT_EQ(DecimalSeparator(), '.');
}

}  // namespace
