#include "model/numeric_input.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/message_box.h"
#include "platform/core/number_text.h"
#include "platform/core/quoted_text.h"
#include "model/design_model.h"
#include "model/design_model_hooks.h"
#include "model/text_language.h"

namespace {

// Leading and trailing blanks and control characters are no part of a typed number.
std::string Trimmed(const std::string& text)
{
    auto isBlank = [](unsigned char c) { return c <= ' ' || c == 0x7F; };
    size_t first = 0;
    size_t last = text.size();
    while (first < last && isBlank(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && isBlank(static_cast<unsigned char>(text[last - 1])))
        --last;
    return text.substr(first, last - first);
}

// Length of the UTF-8 sequence that starts with `lead`, so that a character typed outside ASCII
// is examined whole.
size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// Calls `visit` with each character of `text` as a string; stops when it returns false.
template <typename Visit>
void ForEachCharacter(const std::string& text, Visit visit)
{
    size_t i = 0;
    while (i < text.size()) {
        const size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        if (!visit(text.substr(i, n)))
            return;
        i += n;
    }
}

bool IsSeparator(char c)
{
    return c == '.' || c == ',';
}

bool English(const DesignModel& m)
{
    return InEnglish(m);
}

void ShowInputError(const DesignModel& m, const std::string& text)
{
    ShowMessageBox(text, English(m) ? "Error" : "Fehler", MsgButtons::Ok, MsgIcon::Error);
}

void CheckExpressionBrackets(DesignModel& m)
{
    std::string expression = m.FilterWorkText.substr(1);
    int opening = 0;
    int closing = 0;
    for (char& c : expression) {
        if (c == '(' || c == '[')
            ++opening;
        else if (c == ')' || c == ']')
            ++closing;
        else if (c == ',')
            c = '.';
    }
    m.FilterWorkText = expression;
    if (opening != closing)
        ShowInputError(m, English(m) ? "The brackets of the expression do not match."
                                     : "Die Klammern des Ausdrucks stimmen nicht überein.");
}

// Strict integer conversion: optional sign, then digits only.
bool TryTextToInt(const std::string& text, int& value)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return false;
    long long result = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        result = result * 10 + (text[i] - '0');
        if (result > 2147483648LL)
            return false;
    }
    result = negative ? -result : result;
    if (result > 2147483647LL)
        return false;
    value = static_cast<int>(result);
    return true;
}

bool FitsFloat(double value)
{
    return std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

// The value as the edit shows it: formatted and read back. False when the shown text no longer
// fits a float field (a value at the float limit rounded up).
bool ReadBackShown(double value, const NumericEditFormat& format, double& shown)
{
    const std::string text = FormatFixed(value, format.Precision, format.Digits);
    return TryTextToFloat(text, shown) && FitsFloat(shown);
}

// Moves a shown value one step of the edit's display grid up or down. The grid is decimal: one
// unit of the last decimal, or coarser where the significant digits run out (1234,6 with five
// digits), so the step grows until the shown text moves.
double StepShown(double shown, const NumericEditFormat& format, bool up)
{
    double step = std::pow(10.0, -std::clamp(format.Digits, 0, 18));
    for (int i = 0; i < 64; ++i, step *= 10.0) {
        double moved = shown;
        if (!ReadBackShown(up ? shown + step : shown - step, format, moved))
            return shown;
        if (up ? moved > shown : moved < shown)
            return moved;
    }
    return shown;
}

// Clamps an already rounded value into the edit's bounds so that the result is itself a value
// the edit shows: a bound that falls between two shown values gives the nearest shown value
// inside (a minimum of 0,001 with two decimals gives 0,01, a maximum of 2,5 without decimals 2).
// When the bounds cross, the upper one wins. Bounds are compared as the float field holds them.
double ClampShown(double rounded, const NumericEditFormat& format)
{
    const float lower = std::isnan(format.Min) ? -std::numeric_limits<float>::infinity() : format.Min;
    const float upper = std::isnan(format.Max) ? std::numeric_limits<float>::infinity() : format.Max;
    auto below = [lower](double v) { return static_cast<float>(v) < lower; };
    auto above = [upper](double v) { return static_cast<float>(v) > upper; };

    double value = rounded;
    if (below(value))
        value = lower;
    if (above(value))
        value = upper;
    if (value == rounded)
        return rounded;

    double shown = value;
    if (!ReadBackShown(value, format, shown))
        shown = value;
    for (int i = 0; i < 4 && above(shown); ++i)
        shown = StepShown(shown, format, false);
    if (lower <= upper) {
        for (int i = 0; i < 4 && below(shown); ++i)
            shown = StepShown(shown, format, true);
        // No shown value lies between the bounds: the upper bound wins.
        for (int i = 0; i < 4 && above(shown); ++i)
            shown = StepShown(shown, format, false);
    }
    return shown;
}

// True when the filter drops a character of the typed text: one that no number has and that
// means nothing else ("*" hides the dimension). An expression is not filtered.
bool FilterDropsCharacters(const std::string& typed)
{
    if (typed.rfind('=') == 0)
        return false;
    return typed.find_first_not_of("0123456789-,.*") != std::string::npos;
}

// True when a character that no number has stands between the digits of the typed text ("1e3",
// "6a0", "12 500"): what is left when it is dropped is another number than the one typed, so the
// text is no number the box can read. Characters before or after the number ("12 cm") are dropped.
bool FilterSplitsNumber(const std::string& typed)
{
    if (typed.rfind('=') == 0)
        return false;
    const size_t first = typed.find_first_of("0123456789");
    const size_t last = typed.find_last_of("0123456789");
    if (first == std::string::npos || first == last)
        return false;
    return typed.find_first_not_of("0123456789-,.", first) < last;
}

// Why a typed text was refused although it held digits.
enum class Refusal
{
    None,
    SplitNumber,  // characters that no number has between its digits
    AtOrBelow,    // a number at or below what the box can mean
    AtOrAbove,    // a number at or above what the box can mean
};

// What the message list says about a commit of a typed text, in the window's language (Chinese
// shows the English lines): what the filter read from it, that it held no number, or that its
// number lay beyond a bound. Only a box that the user leaves speaks; the program's own commits
// (a load replaying a position) are named where they happen.
void TellCommit(DesignModel& m, const std::string& input, const NumericCommit& commit, double read,
                double rounded, const NumericEditFormat& format, bool signDropped = false,
                Refusal refusal = Refusal::None)
{
    const DesignModelHooks& hooks = ModelHooks();
    if ((!hooks.LeftBoxCaption && format.Caption.empty()) || !hooks.AddMessageLine || commit.Status == CommitStatus::ConversionError)
        return;
    const std::string typed = Trimmed(input);
    const bool dropped = FilterDropsCharacters(typed);
    // An emptied box keeps its value: said as every other input the box does not take.
    const bool emptied = typed.empty() && commit.Status == CommitStatus::KeptOldValue && !commit.Text.empty();
    if (!dropped && !emptied && !commit.Limited && !signDropped && refusal == Refusal::None)
        return;
    const std::string caption = format.Caption.empty() ? hooks.LeftBoxCaption(m, input) : format.Caption;
    if (caption.empty())
        return;
    const bool english = English(m);
    const std::string excerpt = QuotedExcerpt(typed);
    const std::string quoted = english ? "\"" + excerpt + "\"" : "„" + excerpt + "“";
    if (refusal != Refusal::None) {
        const std::string why =
            refusal == Refusal::SplitNumber ? (english ? " is no number as written" : " ist so keine Zahl")
            : refusal == Refusal::AtOrBelow
                ? (english ? " is not possible, the value must be more than "
                           : " ist nicht möglich, der Wert muss größer sein als ") +
                      FormatFixed(format.RefusedAtOrBelow, format.Precision, format.Digits)
                : (english ? " is not possible, the value must be less than "
                           : " ist nicht möglich, der Wert muss kleiner sein als ") +
                      FormatFixed(format.RefusedAtOrAbove, format.Precision, format.Digits);
        const std::string stays = format.KeepsOldValue ? (english ? "; the value stays " : "; der Wert bleibt ")
                                                       : (english ? "; read as " : "; gelesen als ");
        hooks.AddMessageLine(m, caption + ": " + quoted + why + stays + commit.Text + (format.KeepsOldValue ? "." : ""));
        return;
    }
    if (commit.Status == CommitStatus::KeptOldValue) {
        if (emptied)
            hooks.AddMessageLine(m, english ? caption + ": the box is empty; the value stays " + commit.Text + "."
                                            : caption + ": das Feld ist leer; der Wert bleibt " + commit.Text + ".");
        else if (dropped && format.KeepsOldValue)
            hooks.AddMessageLine(m, english ? caption + ": " + quoted + " holds no number; the value stays " +
                                                  commit.Text + "."
                                            : caption + ": " + quoted + " enthält keine Zahl; der Wert bleibt " +
                                                  commit.Text + ".");
        else if (dropped)
            hooks.AddMessageLine(m, english ? caption + ": " + quoted + " holds no number; read as " + commit.Text
                                            : caption + ": " + quoted + " enthält keine Zahl; gelesen als " +
                                                  commit.Text);
        return;
    }
    if (dropped || signDropped) {
        // A length or a thickness has no direction: its box reads a typed minus away, and says so.
        const std::string shown = FormatFixed(read, format.Precision, format.Digits);
        const char* how = signDropped ? (english ? " read without its sign as " : " ohne Vorzeichen gelesen als ")
                                      : (english ? " read as " : " gelesen als ");
        hooks.AddMessageLine(m, caption + ": " + quoted + how + shown);
    }
    if (commit.Limited)
        TellInputLimited(m, input, commit.Text, commit.Value > rounded, caption);
}

}  // namespace

void TellInputLimited(DesignModel& m, const std::string& input, const std::string& used, bool below,
                      const std::string& boxCaption)
{
    const DesignModelHooks& hooks = ModelHooks();
    if (!hooks.AddMessageLine || (boxCaption.empty() && !hooks.LeftBoxCaption))
        return;
    const std::string caption = boxCaption.empty() ? hooks.LeftBoxCaption(m, input) : boxCaption;
    if (caption.empty())
        return;
    const bool english = English(m);
    const std::string excerpt = QuotedExcerpt(Trimmed(input));
    const std::string quoted = english ? "\"" + excerpt + "\"" : "„" + excerpt + "“";
    if (english)
        hooks.AddMessageLine(m, caption + ": " + quoted + (below ? " is less" : " is more") + " than allowed; " +
                                    used + " is used.");
    else
        hooks.AddMessageLine(m, caption + ": " + quoted + (below ? " ist kleiner" : " ist größer") +
                                    " als erlaubt; verwendet wird " + used + ".");
}

void FilterNumericText(DesignModel& m)
{
    m.FilterWorkText = Trimmed(m.NormalizedText);

    const size_t lastEquals = m.FilterWorkText.rfind('=');
    if (lastEquals == 0) {
        // An expression is checked but not evaluated. The results are cleared rather than left
        // from the previous input, so that a "*" typed earlier cannot hide a dimension now; the
        // caller keeps its old value either way.
        CheckExpressionBrackets(m);
        m.InputHasStar = 0.0f;
        m.SanitisedInputLength = 0.0f;
    } else {
        m.SanitisedInputText.clear();
        m.InputHasStar = 0.0f;
        m.SanitisedInputLength = 1.0f;
        ForEachCharacter(m.FilterWorkText, [&m](const std::string& character) {
            m.NormalizedText = character;
            const char c = character.size() == 1 ? character[0] : '\0';
            if (c == '*')
                m.InputHasStar = 1.0f;
            else if (c == '-' || c == ',')
                m.SanitisedInputText += c;
            else if (c == '.')
                m.SanitisedInputText += ',';
            else if (c >= '0' && c <= '9')
                m.SanitisedInputText += c;
            return true;
        });
        m.SanitisedInputLength = static_cast<float>(m.SanitisedInputText.size());
        if (m.SanitisedInputText.size() == 1 &&
            (m.SanitisedInputText[0] == '-' || IsSeparator(m.SanitisedInputText[0])))
            m.SanitisedInputLength = 0.0f;  // a lone sign or separator is no number
    }
    NormalizeNumberText(m);
}

void NormalizeNumberText(DesignModel& m)
{
    std::string& text = m.SanitisedInputText;
    if (!text.empty() && IsSeparator(text[0]))
        text.insert(0, "0");
    if (text.size() >= 2 && IsSeparator(text[1]) && (text[0] == '+' || text[0] == '-'))
        text.insert(1, "0");
    const char separator = DecimalSeparator();
    const char otherSeparator = separator == ',' ? '.' : ',';
    std::replace(text.begin(), text.end(), otherSeparator, separator);
}

void FilterIntegerText(DesignModel& m)
{
    m.FilterWorkText = Trimmed(m.NormalizedText);
    m.SanitisedInputText.clear();
    m.InputHasStar = 0.0f;
    m.SanitisedInputLength = 1.0f;
    ForEachCharacter(m.FilterWorkText, [&m](const std::string& character) {
        m.NormalizedText = character;
        const char c = character.size() == 1 ? character[0] : '\0';
        if (c == '*')
            m.InputHasStar = 1.0f;
        else if (c == '-' || (c >= '0' && c <= '9'))
            m.SanitisedInputText += c;
        return !IsSeparator(c);  // the fractional part is cut off
    });
    m.SanitisedInputLength = static_cast<float>(m.SanitisedInputText.size());
    if (m.SanitisedInputText == "-")
        m.SanitisedInputLength = 0.0f;
}

void SetLengthUnitFactor(DesignModel& m)
{
    switch (m.LengthUnit) {
    case 1: m.UnitFactor = 0.1f; break;
    case 2: m.UnitFactor = 1.0f; break;
    case 3: m.UnitFactor = 100.0f; break;
    case 4: m.UnitFactor = 2.54f; break;
    case 5: m.UnitFactor = 30.48f; break;
    case 6: m.UnitFactor = 91.44f; break;
    default: break;
    }
}

NumericEditFormat ModelNumberFormat(const DesignModel& m, float min, float max, int extraPrecision,
                                    int extraDigits)
{
    NumericEditFormat format;
    format.Min = min;
    format.Max = max;
    format.Precision = m.NumberPrecision + extraPrecision;
    format.Digits = m.NumberDigits + extraDigits;
    return format;
}

NumericCommit CommitNumericText(DesignModel& m, double oldValue, const std::string& input,
                                const NumericEditFormat& format)
{
    NumericCommit result;
    const std::string oldText = FormatFixed(oldValue, format.Precision, format.Digits);
    m.SanitisedInputText = oldText;
    m.NormalizedText = input;
    FilterNumericText(m);
    result.HideDimension = m.InputHasStar == 1.0f;

    if (m.SanitisedInputLength == 0.0f) {
        result.Status = CommitStatus::KeptOldValue;
        result.Value = oldValue;
        result.Text = oldText;
        result.Changed = result.HideDimension;
        TellCommit(m, input, result, oldValue, oldValue, format);
        return result;
    }

    // A text that no number is, or what would be read from it another one than typed: the box
    // keeps its value, and the list or the error box says so.
    const auto refuse = [&](Refusal refusal) {
        result.Status = CommitStatus::KeptOldValue;
        result.Value = oldValue;
        result.Text = oldText;
        result.Changed = false;
        TellCommit(m, input, result, oldValue, oldValue, format, false, refusal);
        return result;
    };
    if (FilterSplitsNumber(Trimmed(input)))
        return refuse(Refusal::SplitNumber);

    // The error box quotes the text as it was typed, not as the filter turned it.
    const std::string refusedText = English(m) ? "'" + Trimmed(input) + "' is not a valid floating point value"
                                               : "'" + Trimmed(input) + "' ist kein gültiger Gleitkommawert";
    double typed = 0.0;
    try {
        typed = TextToFloat(m.SanitisedInputText);
    } catch (const ConvertError&) {
        // A text such as 5- or 1,2,3 passes the filter but is no number: the handler stops before
        // its store and the edit keeps what the user typed.
        ShowInputError(m, refusedText);
        result.Status = CommitStatus::ConversionError;
        result.Value = oldValue;
        result.Text = oldText;
        return result;
    }

    const bool signDropped = format.Positive && typed < 0.0;
    if (format.Positive)
        typed = std::fabs(typed);
    // A float field cannot hold more than this; storing it would make the value infinite.
    double rounded = typed;
    if (!FitsFloat(typed) || !ReadBackShown(typed, format, rounded)) {
        ShowInputError(m, refusedText);
        result.Status = CommitStatus::ConversionError;
        result.Value = oldValue;
        result.Text = oldText;
        return result;
    }
    if (static_cast<float>(rounded) <= format.RefusedAtOrBelow)
        return refuse(Refusal::AtOrBelow);
    if (static_cast<float>(rounded) >= format.RefusedAtOrAbove)
        return refuse(Refusal::AtOrAbove);

    result.Status = CommitStatus::Accepted;
    result.Value = ClampShown(rounded, format);
    result.Limited = result.Value != rounded;
    result.Text = FormatFixed(result.Value, format.Precision, format.Digits);
    // Within the bounds the wind edits keep the number as typed, not its rounding.
    if (format.StoreTyped && static_cast<float>(typed) >= format.Min && static_cast<float>(typed) <= format.Max)
        result.Value = typed;
    result.Changed = static_cast<float>(result.Value) != static_cast<float>(oldValue) || result.HideDimension;
    TellCommit(m, input, result, typed, rounded, format, signDropped);
    return result;
}

void TellFacingThicknessLimited(const DesignModel& m, const std::string& shown)
{
    const std::string min = FormatGeneral(kFacingThicknessMin);
    const std::string max = FormatGeneral(kFacingThicknessMax);
    ShowMessageBox(English(m) ? "The facing layer is " + min + " to " + max + " cm thick; " + shown + " cm is used."
                              : "Die Vorsatzschicht ist " + min + " bis " + max + " cm stark; verwendet wird " +
                                    shown + " cm.",
                   "Korvesta", MsgButtons::Ok, MsgIcon::Warning);
}

IntegerCommit CommitIntegerText(DesignModel& m, int oldValue, const std::string& input, int min,
                                int max)
{
    IntegerCommit result;
    m.NormalizedText = input;
    FilterIntegerText(m);
    int typed = 0;
    if (m.SanitisedInputLength != 0.0f && !m.SanitisedInputText.empty()) {
        if (!TryTextToInt(m.SanitisedInputText, typed)) {
            ShowInputError(m, "'" + m.SanitisedInputText +
                                  (English(m) ? "' is not a valid integer value"
                                              : "' ist kein gültiger ganzzahliger Wert"));
            result.Status = CommitStatus::ConversionError;
            result.Value = oldValue;
            result.Text = input;
            return result;
        }
    }
    // Nothing usable counts as 0, which the lower limit then raises.
    result.Status = CommitStatus::Accepted;
    result.Value = std::clamp(typed, min, max);
    result.Text = std::to_string(result.Value);
    return result;
}
