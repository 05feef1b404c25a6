/*
 * Checks the way from typed text to a stored number. The filters take NormalizedText and leave the
 * cleaned text, its length and a star flag in the model; the commit functions take a typed text
 * and the old value and return a status and a value, for decimal numbers also the text to show and
 * whether to hide the dimension. The decimal separator, the message box handler and the hooks are
 * shared state, so the fixture or the test itself puts them back. Number format, language and
 * separator have to be set before the call that depends on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/message_box.h"
#include "platform/core/number_text.h"
#include "model/design_model.h"
#include "model/design_model_hooks.h"
#include "model/numeric_input.h"

namespace {

// Sets the decimal separator and records the message boxes for the length of a test.
class NumericInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Setup only remembers the separator; a test whose result depends on it sets its own.
        savedSeparator_ = DecimalSeparator();
        // The handler captures the fixture, so TearDown has to take it out before the fixture is
        // destroyed. Installing a handler hands back the previous one, which is kept for that
        // purpose.
        savedHandler_ = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes_.push_back(request);
            return MsgAnswer::Ok;
        });
    }
    void TearDown() override
    {
        SetDecimalSeparator(savedSeparator_);
        SetMessageBoxHandler(savedHandler_);
    }

    std::unique_ptr<DesignModel> model_ = std::make_unique<DesignModel>();
    std::vector<MessageBoxRequest> boxes_;

private:
    char savedSeparator_ = ',';
    MessageBoxHandler savedHandler_;
};

// Converts a text written with "," into the text under `separator`.
std::string WithSeparator(std::string text, char separator)
{
    for (char& c : text)
        if (c == ',')
            c = separator;
    return text;
}

TEST_F(NumericInputTest, FilterNumericTextUnderBothSeparators)
{
    struct Case
    {
        const char* input;
        const char* text;  // SanitisedInputText, written with ","
        // Counts the characters kept from the input, not a zero put in front: ".5" becomes "0,5"
        // with length 2. A text without a digit has length 0 even when something is left of it, as
        // with "-" or ",".
        float length;
        // 1 when the input holds a star, which itself never reaches the text: "2*" gives "2" and
        // 1.
        float star;
        bool errorBox;
        const char* lastCharacter;  // NormalizedText after the call ("" = not checked)
    };
    // The preset (the old value as text) is "7,25"; expressions leave it.
    const Case cases[] = {
        {"12.5", "12,5", 4, 0, false, "5"},
        {"12,5", "12,5", 4, 0, false, "5"},
        {"  12 cm ", "12", 2, 0, false, "m"},
        {"\t3\n", "3", 1, 0, false, "3"},
        {"abc", "", 0, 0, false, "c"},
        {"-", "-", 0, 0, false, "-"},
        {"x-", "-", 0, 0, false, "-"},
        {"-x", "-", 0, 0, false, "x"},
        {",", "0,", 0, 0, false, ","},
        {".", "0,", 0, 0, false, "."},
        {".5", "0,5", 2, 0, false, "5"},
        {"-,5", "-0,5", 3, 0, false, "5"},
        {"+5", "5", 1, 0, false, "5"},
        {"1e3", "13", 2, 0, false, "3"},
        {"5-", "5-", 2, 0, false, "-"},
        {"1,2.3", "1,2,3", 5, 0, false, "3"},
        {"2*", "2", 1, 1, false, "*"},
        {"*", "", 0, 1, false, "*"},
        {"12,5 m\xC2\xB2", "12,5", 4, 0, false, "\xC2\xB2"},
        {"==5", "5", 1, 0, false, "5"},
        {"=(1+2", "7,25", 0, 0, true, ""},
        {"=(1+2)", "7,25", 0, 0, false, ""},
        {"=[2*(3,5+4)]", "7,25", 0, 0, false, ""},
        {"  =(1+2]]", "7,25", 0, 0, true, ""},
        {"=", "7,25", 0, 0, false, ""},
    };
    // The input may use comma or point under either separator; the cleaned text comes out with the
    // one that is set.
    for (const char separator : {',', '.'}) {
        SetDecimalSeparator(separator);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("input '") + c.input + "', separator '" + separator + "'");
            // The boxes gather over the whole fixture, so they are emptied before each case to
            // make the count below belong to it alone.
            boxes_.clear();
            DesignModel& m = *model_;
            m.InputHasStar = 1.0f;  // left over from an earlier input
            // Written under the current separator because an expression leaves this text alone,
            // and the comparison below converts the expected text in the same way.
            m.SanitisedInputText = WithSeparator("7,25", separator);
            m.NormalizedText = c.input;
            FilterNumericText(m);
            EXPECT_EQ(m.SanitisedInputText, WithSeparator(c.text, separator));
            EXPECT_EQ(m.SanitisedInputLength, c.length);
            EXPECT_EQ(m.InputHasStar, c.star);
            // Fatal on purpose: the next check reads the first box, which must exist.
            ASSERT_EQ(boxes_.size(), c.errorBox ? 1u : 0u);
            if (c.errorBox) {
                EXPECT_EQ(boxes_[0].icon, MsgIcon::Error);
            }
            if (*c.lastCharacter != '\0') {
                EXPECT_EQ(m.NormalizedText, c.lastCharacter);
            }
        }
    }
}

TEST_F(NumericInputTest, ExpressionIsRewrittenButNotEvaluated)
{
    SetDecimalSeparator(',');
    model_->NormalizedText = " =(1,5+2)*3 ";
    model_->SanitisedInputText = "4,00";
    FilterNumericText(*model_);
    // The equals sign and the outer blanks are gone, and the comma has become a point although the
    // separator is a comma. The cleaned text still holds the old value.
    EXPECT_EQ(model_->FilterWorkText, "(1.5+2)*3");
    EXPECT_EQ(model_->SanitisedInputText, "4,00");
}

TEST_F(NumericInputTest, FilterIntegerTextStopsAtTheFirstSeparator)
{
    struct Case
    {
        const char* input;
        const char* text;
        float length;
        float star;
    };
    // Reading ends at the separator, so the star in "1,2*" is not seen and ",5" yields nothing.
    // The filter does not judge the result: "5-5" passes through here and fails only when it is
    // committed.
    const Case cases[] = {
        {"12,7", "12", 2, 0}, {"12.7", "12", 2, 0}, {" 7 ", "7", 1, 0},   {"-3", "-3", 2, 0},
        {"-", "-", 0, 0},     {"", "", 0, 0},       {"ab9", "9", 1, 0},   {"4*", "4", 1, 1},
        {"1,2*", "1", 1, 0},  {",5", "", 0, 0},     {"5-5", "5-5", 3, 0},
    };
    for (const char separator : {',', '.'}) {
        SetDecimalSeparator(separator);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("input '") + c.input + "', separator '" + separator + "'");
            model_->NormalizedText = c.input;
            FilterIntegerText(*model_);
            EXPECT_EQ(model_->SanitisedInputText, c.text);
            EXPECT_EQ(model_->SanitisedInputLength, c.length);
            EXPECT_EQ(model_->InputHasStar, c.star);
        }
    }
    // The boxes are not cleared between the cases, so this one check covers them all under both
    // separators.
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(NumericInputTest, FiltersLeaveTheUnitFactorAlone)
{
    model_->UnitFactor = 2.54f;
    model_->NormalizedText = "123456";
    FilterNumericText(*model_);
    FilterIntegerText(*model_);
    EXPECT_EQ(model_->UnitFactor, 2.54f);
}

TEST_F(NumericInputTest, SetLengthUnitFactorKeepsTheFactorForAnUnknownUnit)
{
    // The order of the rows matters: 7 and 0 are unknown units and must leave the 91.44 that the
    // row for unit 6 has set.
    const struct
    {
        int unit;
        float factor;
    } cases[] = {{1, 0.1f}, {2, 1.0f}, {3, 100.0f}, {4, 2.54f}, {5, 30.48f}, {6, 91.44f},
                 {7, 91.44f}, {0, 91.44f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        model_->LengthUnit = c.unit;
        SetLengthUnitFactor(*model_);
        EXPECT_EQ(model_->UnitFactor, c.factor);
    }
}

TEST_F(NumericInputTest, CommitNumericTextKeepsTheOldValueOnUnusableInput)
{
    struct Case
    {
        const char* input;
        CommitStatus status;
        double value;
        const char* text;
        bool hide;
        size_t boxes;
    };
    // The old value is 300 and the bounds are 0 and 1500, so "2000" ends at 1500 and "-5" at 0. A
    // star hides the dimension even where no number comes with it: "*" keeps 300 and still hides.
    // Input without a usable number is kept back quietly, except for the unclosed bracket and the
    // texts that fail to convert, which each raise a box.
    const Case cases[] = {
        {"450", CommitStatus::Accepted, 450.0, "450,00", false, 0},
        {"450.5", CommitStatus::Accepted, 450.5, "450,50", false, 0},
        {"1,23456", CommitStatus::Accepted, 1.23, "1,23", false, 0},  // stored as shown
        {"2000", CommitStatus::Accepted, 1500.0, "1500,00", false, 0},
        {"-5", CommitStatus::Accepted, 0.0, "0,00", false, 0},
        {"12*", CommitStatus::Accepted, 12.0, "12,00", true, 0},
        {"", CommitStatus::KeptOldValue, 300.0, "300,00", false, 0},
        {"abc", CommitStatus::KeptOldValue, 300.0, "300,00", false, 0},
        {"*", CommitStatus::KeptOldValue, 300.0, "300,00", true, 0},
        {"=(1+2", CommitStatus::KeptOldValue, 300.0, "300,00", false, 1},
        {"=(1+2)", CommitStatus::KeptOldValue, 300.0, "300,00", false, 0},
        // No number: the box shows the value kept again, the one a calculation takes.
        {"5-", CommitStatus::ConversionError, 300.0, "300,00", false, 1},
        {"1,2,3", CommitStatus::ConversionError, 300.0, "300,00", false, 1},
    };
    SetDecimalSeparator(',');
    // Precision and digits go into the model first, because ModelNumberFormat builds the format
    // from it.
    model_->NumberPrecision = 5;
    model_->NumberDigits = 2;
    const NumericEditFormat format = ModelNumberFormat(*model_, 0.0f, 1500.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        boxes_.clear();
        const NumericCommit result = CommitNumericText(*model_, 300.0, c.input, format);
        EXPECT_EQ(result.Status, c.status);
        EXPECT_NEAR(result.Value, c.value, 1e-9);
        EXPECT_EQ(result.Text, c.text);
        EXPECT_EQ(result.HideDimension, c.hide);
        EXPECT_EQ(boxes_.size(), c.boxes);
    }
}

TEST_F(NumericInputTest, CommitNumericTextWritesBackWithTheLocaleSeparator)
{
    SetDecimalSeparator('.');
    // The typed comma is understood although the separator is a point; the text written back uses
    // the point.
    const NumericCommit result = CommitNumericText(*model_, 1.0, "12,5", NumericEditFormat{});
    EXPECT_EQ(result.Status, CommitStatus::Accepted);
    EXPECT_EQ(result.Text, "12.50");
    EXPECT_NEAR(result.Value, 12.5, 1e-9);
}

// What a commit must give: a value the edit shows and reads back, inside the bounds as the float
// field holds them (the upper bound where they cross).
void ExpectStoredAsShown(const NumericCommit& result, const NumericEditFormat& format)
{
    // A fatal check in a helper ends only the helper; the calling test goes on with its next line.
    ASSERT_EQ(result.Status, CommitStatus::Accepted);
    EXPECT_EQ(FormatFixed(result.Value, format.Precision, format.Digits), result.Text);
    // Compared for exact equality: the value must be the very number that the shown text reads
    // back as, not one rounded separately.
    EXPECT_EQ(TextToFloat(result.Text), result.Value);
    // The model keeps such values in float fields, so the narrowed value has to be finite and show
    // the same text as well.
    const float stored = static_cast<float>(result.Value);
    EXPECT_TRUE(std::isfinite(stored));
    EXPECT_EQ(FormatFixed(stored, format.Precision, format.Digits), result.Text);
    // Only the upper bound is checked here, since the lower one cannot hold when the bounds cross
    // or when no shown value lies between them.
    EXPECT_LE(stored, format.Max);
}

TEST_F(NumericInputTest, CommitNumericTextRoundsBeforeItClamps)
{
    struct Case
    {
        float min;
        float max;
        int digits;
        const char* input;
        const char* text;
    };
    // With no decimals and a maximum of 2.5, the input 3 must end at 2: clamping to 2.5 first and
    // rounding afterwards could show 3, above the bound. The minimum works the other way round, as
    // 0.001 with two decimals needs 0,01, because 0,00 would lie below it. The bound 0.3f is about
    // 0.300000012 as a float, so a typed 0,3 would count as too small if it were compared as a
    // double.
    const Case cases[] = {
        {0.001f, 1000.0f, 2, "0", "0,01"},  // a minimum that protects a division holds
        {0.001f, 1000.0f, 2, "0,004", "0,01"},
        {0.001f, 1000.0f, 2, "0,006", "0,01"},
        {0.001f, 1000.0f, 2, "0,014", "0,01"},
        {0.0f, 2.5f, 0, "3", "2"},  // not 3, above the maximum
        {0.0f, 2.5f, 0, "2,6", "2"},
        {0.0f, 2.5f, 0, "2,4", "2"},
        {0.0f, 2.5f, 1, "2,56", "2,5"},
        {0.3f, 10.0f, 2, "0,3", "0,30"},  // the bound as the float field holds it
        {0.3f, 10.0f, 2, "0,1", "0,30"},
        {0.0f, 1500.0f, 2, "1499,999", "1500,00"},
        {-2.5f, 0.0f, 0, "-3", "-2"},
        {1.05f, 1.06f, 1, "1", "1,0"},  // no shown value between the bounds: the upper one wins
        {8.0f, 30.0f, 1, "12,34", "12,3"},
        {8.0f, 30.0f, 1, "4", "8,0"},
    };
    SetDecimalSeparator(',');
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " in [" + std::to_string(c.min) + ", " +
                     std::to_string(c.max) + "] with " + std::to_string(c.digits) + " decimals");
        // Precision keeps its default here; the cases vary only bounds and decimals.
        NumericEditFormat format;
        format.Min = c.min;
        format.Max = c.max;
        format.Digits = c.digits;
        boxes_.clear();
        const NumericCommit result = CommitNumericText(*model_, 5.0, c.input, format);
        EXPECT_EQ(result.Text, c.text);
        ExpectStoredAsShown(result, format);
        EXPECT_TRUE(boxes_.empty());
    }
}

TEST_F(NumericInputTest, CommitNumericTextUpperBoundWinsWhenBoundsCross)
{
    struct Case
    {
        float min;
        float max;
        int digits;
        const char* input;
        const char* text;
    };
    // No value can satisfy both bounds, so each input ends at the upper one, cut to what can be
    // shown: 100 and 2.5 without decimals give 2, not 3.
    const Case cases[] = {
        {100.0f, 40.0f, 2, "70", "40,00"},  {100.0f, 40.0f, 2, "10", "40,00"},
        {100.0f, 40.0f, 2, "500", "40,00"}, {100.0f, 2.5f, 0, "50", "2"},
        {3.0f, -1.0f, 1, "-7", "-1,0"},
    };
    SetDecimalSeparator(',');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        NumericEditFormat format;
        format.Min = c.min;
        format.Max = c.max;
        format.Digits = c.digits;
        const NumericCommit result = CommitNumericText(*model_, 5.0, c.input, format);
        EXPECT_EQ(result.Text, c.text);
        ExpectStoredAsShown(result, format);
    }
}

TEST_F(NumericInputTest, CommitNumericTextRefusesANumberBeyondFloatRange)
{
    // A 1 followed by 39 zeros, that is 1e39, while the largest float is about 3.4028e38.
    const std::string fortyDigits = "1" + std::string(39, '0');
    struct Case
    {
        std::string input;
        int precision;
        CommitStatus status;
        const char* text;  // the edit's text afterwards ("" = the old value's)
    };
    // The long number in the fourth and fifth rows is the largest float itself. Five digits round
    // it down to 3,4028E38, which fits; eight digits round it up to 3,4028235E38, which is beyond
    // it and refused. The number after that would also show as 3,4028E38 with five digits, yet is
    // refused because it is too large itself.
    const Case cases[] = {
        {fortyDigits, 5, CommitStatus::ConversionError, ""},
        {"-" + fortyDigits, 5, CommitStatus::ConversionError, ""},
        {"1e39", 5, CommitStatus::KeptOldValue, ""},  // no number as written: refused, not 139
        {"340282346638528859811704183484516925440", 5, CommitStatus::Accepted, "3,4028E38"},
        {"340282346638528859811704183484516925440", 8, CommitStatus::ConversionError, ""},
        {"340282356779733661637539395458142568448", 5, CommitStatus::ConversionError, ""},
        {"99999" + std::string(34, '0'), 5, CommitStatus::ConversionError, ""},
    };
    SetDecimalSeparator(',');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input + " with precision " + std::to_string(c.precision));
        boxes_.clear();
        NumericEditFormat format;
        format.Precision = c.precision;
        const NumericCommit result = CommitNumericText(*model_, 5.0, c.input, format);
        ASSERT_EQ(result.Status, c.status);
        if (c.status == CommitStatus::Accepted) {
            EXPECT_EQ(result.Text, c.text);
            ExpectStoredAsShown(result, format);
            EXPECT_TRUE(boxes_.empty());
        } else if (c.status == CommitStatus::KeptOldValue) {
            EXPECT_EQ(result.Value, 5.0);
            EXPECT_TRUE(boxes_.empty());
        } else {
            EXPECT_EQ(result.Value, 5.0);
            // After a refusal the edit shows the old value again, formatted like any other, so
            // text and value still agree.
            EXPECT_EQ(result.Text, FormatFixed(5.0, format.Precision, format.Digits));
            ASSERT_EQ(boxes_.size(), 1u);
            EXPECT_EQ(boxes_[0].icon, MsgIcon::Error);
            EXPECT_NE(boxes_[0].text.find("ist kein gültiger Gleitkommawert"), std::string::npos);
        }
    }
}

TEST_F(NumericInputTest, CommitNumericTextStoresAShownValueInsideTheBoundsForGeneratedInputs)
{
    // A fixed seed repeats the same inputs on every run with the same library, so a failure can be
    // reproduced.
    std::mt19937 random(2411);
    std::uniform_int_distribution<int> digitCount(1, 42);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> decimals(0, 4);
    std::uniform_real_distribution<float> bound(-50.0f, 50.0f);
    SetDecimalSeparator(',');
    for (int run = 0; run < 3000; ++run) {
        // Every third input is negative.
        std::string input = run % 3 == 0 ? "-" : "";
        const int count = digitCount(random);
        for (int i = 0; i < count; ++i)
            input += static_cast<char>('0' + digit(random));
        // Every second input gets a separator before its last three digits, or before all of them
        // if there are fewer: "12345" becomes "12,345" and "-12" becomes "-,12".
        if (run % 2 == 0)
            input.insert(input.size() - static_cast<size_t>(std::min(count, 3)), ",");
        NumericEditFormat format;
        format.Min = bound(random);
        // Every fifth run has no upper bound. In the others both bounds are drawn independently,
        // so they may cross.
        format.Max = run % 5 == 0 ? std::numeric_limits<float>::infinity() : bound(random);
        format.Digits = decimals(random);
        SCOPED_TRACE(input + " in [" + std::to_string(format.Min) + ", " +
                     std::to_string(format.Max) + "] with " + std::to_string(format.Digits) +
                     " decimals");
        const NumericCommit result = CommitNumericText(*model_, 1.0, input, format);
        if (result.Status == CommitStatus::ConversionError) {
            // Up to 42 digits can exceed the float range, and that is the one accepted reason for
            // a refusal. The factor 0.9 leaves room for numbers near the limit.
            EXPECT_GT(std::fabs(TextToFloat(input)),
                      static_cast<double>(std::numeric_limits<float>::max()) * 0.9);
            continue;
        }
        ExpectStoredAsShown(result, format);
        // Inside the bounds whenever a shown value lies between them.
        const double step = std::pow(10.0, -format.Digits);
        // An interval at least one step wide contains a value that can be shown, so the lower
        // bound must hold too. With one decimal, 1.02 to 1.12 contains 1.1. The limit on the
        // maximum leaves out the runs with an infinite bound.
        if (format.Min <= format.Max && format.Max - format.Min >= step && format.Max < 1e5f) {
            EXPECT_GE(static_cast<float>(result.Value), format.Min);
        }
        // Ends at the first failing run instead of repeating the report for up to 3000 inputs.
        if (HasFailure())
            return;
    }
}

// A commit says in one line of the message list what it read when the filter dropped characters
// of the typed text, that the text held no number, or which bound it used instead; a text taken as
// typed says nothing, and neither does a commit that no box is being left with (the program's own).
TEST_F(NumericInputTest, CommitNumericTextNamesWhatItReadOrUsedInTheMessageList)
{
    struct Case
    {
        int language;
        const char* caption;  // of the box being left; empty for the program's own commit
        const char* input;
        std::vector<std::string> lines;
        int fallback = 0;  // the language of the texts Chinese has none of its own for
    };
    // Where the foreign characters stand decides: after the digits, as in "12 cm", they are
    // dropped and the reading is reported, while between digits, as in "1e3", the number is
    // refused. The filter alone would make 13 of that. Outer blanks and a star cause no line.
    const Case cases[] = {
        {0, "Länge", "450", {}},
        {0, "Länge", " 450 ", {}},
        {0, "Länge", "450.5", {}},
        {0, "Länge", "12*", {}},
        // An emptied box keeps its value and says so.
        {0, "Länge", "", {"Länge: das Feld ist leer; der Wert bleibt 300,00."}},
        {1, "Length", "", {"Length: the box is empty; the value stays 300,00."}},
        {0, "Länge", "=(1+2)", {}},
        {0, "Länge", "5-", {}},  // the error box says it
        // A character that no number has between the digits leaves another number than typed.
        {0, "Länge", "6a0", {"Länge: „6a0“ ist so keine Zahl; der Wert bleibt 300,00."}},
        {0, "Länge", "1e3", {"Länge: „1e3“ ist so keine Zahl; der Wert bleibt 300,00."}},
        {0, "Länge", "12 cm", {"Länge: „12 cm“ gelesen als 12,00"}},
        {0, "Länge", "abc", {"Länge: „abc“ enthält keine Zahl; der Wert bleibt 300,00."}},
        {0, "Länge", "2000", {"Länge: „2000“ ist größer als erlaubt; verwendet wird 1500,00."}},
        {0, "Länge", "-5", {"Länge: „-5“ ist kleiner als erlaubt; verwendet wird 0,00."}},
        {0, "Länge", "2x000", {"Länge: „2x000“ ist so keine Zahl; der Wert bleibt 300,00."}},
        {1, "Length", "6a0", {"Length: \"6a0\" is no number as written; the value stays 300,00."}},
        {1, "Length", "abc", {"Length: \"abc\" holds no number; the value stays 300,00."}},
        {1, "Length", "2000", {"Length: \"2000\" is more than allowed; 1500,00 is used."}},
        // Chinese has no texts of its own here: the whole line in the language before it.
        {2, "Length", "-5", {"Length: \"-5\" is less than allowed; 0,00 is used."}, 1},
        {2, "Länge", "-5", {"Länge: „-5“ ist kleiner als erlaubt; verwendet wird 0,00."}, 0},
        {0, "", "6a0", {}},
        {0, "", "2000", {}},
    };
    const DesignModelHooks saved = ModelHooks();
    std::string caption;
    std::vector<std::string> lines;
    // Both hooks capture locals by reference. The loop changes the caption between calls, and the
    // hooks must be restored before these locals go out of scope; the check in the loop is not
    // fatal, so that line is always reached.
    ModelHooks().LeftBoxCaption = [&caption](const DesignModel&, const std::string&) { return caption; };
    ModelHooks().AddMessageLine = [&lines](DesignModel&, const std::string& line) { lines.push_back(line); };
    SetDecimalSeparator(',');
    model_->NumberPrecision = 5;
    model_->NumberDigits = 2;
    const NumericEditFormat format = ModelNumberFormat(*model_, 0.0f, 1500.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " " + c.input);
        model_->Language = c.language;
        model_->ReportLanguage = c.fallback;
        caption = c.caption;
        // Emptied for each case, so that a line from the case before cannot stand in for a missing
        // one.
        lines.clear();
        CommitNumericText(*model_, 300.0, c.input, format);
        EXPECT_EQ(lines, c.lines);
    }
    ModelHooks() = saved;
}

TEST_F(NumericInputTest, CommitIntegerTextForTheCountDialog)
{
    const struct
    {
        const char* input;
        CommitStatus status;
        // Unlike the decimal commit, an empty text or a lone "-" is accepted here and gives the
        // minimum of 1 instead of the old value 3. "12,7" is read as 12 and held at 10; "5-5" gets
        // through the filter, fails to convert and keeps 3.
        int value;
    } cases[] = {{"", CommitStatus::Accepted, 1},   {"12,7", CommitStatus::Accepted, 10},
                 {"0", CommitStatus::Accepted, 1},  {"4", CommitStatus::Accepted, 4},
                 {"-", CommitStatus::Accepted, 1},  {"5-5", CommitStatus::ConversionError, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        boxes_.clear();
        const IntegerCommit result = CommitIntegerText(*model_, 3, c.input, 1, 10);
        EXPECT_EQ(result.Status, c.status);
        EXPECT_EQ(result.Value, c.value);
        EXPECT_EQ(boxes_.size(), c.status == CommitStatus::ConversionError ? 1u : 0u);
    }
}

}  // namespace
