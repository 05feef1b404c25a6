#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/message_box.h"
#include "platform/core/number_text.h"
#include "model/design_model.h"
#include "model/numeric_input.h"

namespace {

// Sets the decimal separator and records the message boxes for the length of a test.
class NumericInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedSeparator_ = DecimalSeparator();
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
        float length;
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
    for (const char separator : {',', '.'}) {
        SetDecimalSeparator(separator);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("input '") + c.input + "', separator '" + separator + "'");
            boxes_.clear();
            DesignModel& m = *model_;
            m.InputHasStar = 1.0f;  // left over from an earlier input
            m.SanitisedInputText = WithSeparator("7,25", separator);
            m.NormalizedText = c.input;
            FilterNumericText(m);
            EXPECT_EQ(m.SanitisedInputText, WithSeparator(c.text, separator));
            EXPECT_EQ(m.SanitisedInputLength, c.length);
            EXPECT_EQ(m.InputHasStar, c.star);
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
        {"5-", CommitStatus::ConversionError, 300.0, "5-", false, 1},
        {"1,2,3", CommitStatus::ConversionError, 300.0, "1,2,3", false, 1},
    };
    SetDecimalSeparator(',');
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
    const NumericCommit result = CommitNumericText(*model_, 1.0, "12,5", NumericEditFormat{});
    EXPECT_EQ(result.Status, CommitStatus::Accepted);
    EXPECT_EQ(result.Text, "12.50");
    EXPECT_NEAR(result.Value, 12.5, 1e-9);
}

TEST_F(NumericInputTest, CommitIntegerTextForTheCountDialog)
{
    const struct
    {
        const char* input;
        CommitStatus status;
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
