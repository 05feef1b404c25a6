#include "model/numeric_input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/message_box.h"
#include "platform/core/number_text.h"
#include "model/design_model.h"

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
    return m.Language != 0;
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

}  // namespace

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
        return result;
    }

    double typed = 0.0;
    try {
        typed = TextToFloat(m.SanitisedInputText);
    } catch (const ConvertError& error) {
        // A text such as 5- or 1,2,3 passes the filter but is no number: the handler stops before
        // its store and the edit keeps what the user typed.
        ShowInputError(m, error.what());
        result.Status = CommitStatus::ConversionError;
        result.Value = oldValue;
        result.Text = input;
        return result;
    }

    const double clamped = std::clamp(typed, static_cast<double>(format.Min),
                                      static_cast<double>(format.Max));
    result.Status = CommitStatus::Accepted;
    result.Text = FormatFixed(clamped, format.Precision, format.Digits);
    double shown = clamped;
    if (TryTextToFloat(result.Text, shown) && std::isfinite(shown))
        result.Value = shown;
    else
        result.Value = clamped;
    return result;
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
