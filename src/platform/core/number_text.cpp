#include "platform/core/number_text.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "platform/core/file_messages.h"

namespace {

std::atomic<char> separator{'.'};

// A value rounded to a number of decimal digits: 0.d1d2d3… × 10^exponent. No digits means zero;
// the digits carry no trailing zeros.
struct DecimalDigits
{
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Significant digits of a positive finite value, written by to_chars, which is exact for any
// count and independent of the C locale (a GUI's setlocale must not change our texts).
void SignificantDigits(double magnitude, int count, std::string& digits, int& exponent)
{
    char buffer[1024];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::scientific, count - 1);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = text.find('e');
    digits.clear();
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            digits += text[i];
    int power = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), power);
    exponent = power + 1;
}

// Rounds to at most `precision` significant digits and at most `decimals` places after the
// separator, halves away from zero, on the exact decimal value of the double.
DecimalDigits RoundDecimal(double value, int precision, int decimals)
{
    DecimalDigits result;
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0)
        return result;

    // 40 digits decide every case but a tail that reads exactly "5000…": that may be a true
    // half or a printed one, so only then the exact expansion (at most 767 digits) is used.
    constexpr int quickDigits = 40;
    constexpr int exactDigits = 780;
    std::string digits;
    int exponent = 0;
    SignificantDigits(magnitude, quickDigits, digits, exponent);
    auto keptCount = [&] { return static_cast<int>(std::min<long>(precision, long(exponent) + decimals)); };
    int keep = keptCount();
    if (keep < 0)
        return result;
    if (digits[size_t(keep)] == '5'
        && digits.find_first_not_of('0', size_t(keep) + 1) == std::string::npos) {
        SignificantDigits(magnitude, exactDigits, digits, exponent);
        keep = keptCount();
        if (keep < 0)
            return result;
    }
    const bool roundUp = digits[size_t(keep)] >= '5';
    digits.resize(size_t(keep));
    if (roundUp) {
        int i = keep - 1;
        while (i >= 0 && digits[size_t(i)] == '9') {
            digits[size_t(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++digits[size_t(i)];
        } else {
            digits.insert(digits.begin(), '1');
            ++exponent;
        }
    }
    const size_t last = digits.find_last_not_of('0');
    digits.resize(last == std::string::npos ? 0 : last + 1);
    if (digits.empty())
        return result;  // rounded to zero: no sign, so -0.001 never reads "-0,00"
    result.negative = std::signbit(value);
    result.digits = std::move(digits);
    result.exponent = exponent;
    return result;
}

char DigitAt(const DecimalDigits& d, int index)
{
    return index >= 0 && index < int(d.digits.size()) ? d.digits[size_t(index)] : '0';
}

std::string NonFiniteText(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// The general form: plain digits while the exponent allows, else d,ddddE±x with at least
// `exponentDigits` exponent digits (no plus sign, as in the classic format).
std::string GeneralText(const DecimalDigits& d, int precision, int exponentDigits)
{
    if (d.digits.empty())
        return "0";
    std::string text = d.negative ? "-" : "";
    const int count = int(d.digits.size());
    if (d.exponent > precision || d.exponent < -3) {
        text += d.digits[0];
        if (count > 1) {
            text += DecimalSeparator();
            text.append(d.digits, 1);
        }
        text += 'E';
        int power = d.exponent - 1;
        if (power < 0) {
            text += '-';
            power = -power;
        }
        std::string powerText = std::to_string(power);
        if (int(powerText.size()) < exponentDigits)
            powerText.insert(0, size_t(exponentDigits) - powerText.size(), '0');
        return text + powerText;
    }
    if (d.exponent > 0) {
        for (int i = 0; i < d.exponent; ++i)
            text += DigitAt(d, i);
    } else {
        text += '0';
    }
    const int integerDigits = std::max(d.exponent, 0);
    if (count > integerDigits) {
        text += DecimalSeparator();
        for (int i = d.exponent; i < count; ++i)
            text += DigitAt(d, i);
    }
    return text;
}

// Whether a plain number text ("-12.5e-3" form) stands for a magnitude below one: the decimal
// order of its first significant digit plus its exponent decides, not the exponent's sign alone
// ("0.000…1" has none, "1000…0e-5" may still be huge).
bool BelowOne(const std::string& plain)
{
    const size_t e = plain.find('e');
    const std::string_view mantissa(plain.data(), e == std::string::npos ? plain.size() : e);
    const size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos)
        return true;
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    // The value lies in [10^(order - 1), 10^order) before the exponent.
    long long order = first < point ? static_cast<long long>(point - first)
                                    : -static_cast<long long>(first - point - 1);
    if (e != std::string::npos) {
        size_t i = e + 1;
        const bool negative = i < plain.size() && plain[i] == '-';
        if (negative)
            ++i;
        long long exponent = 0;
        for (; i < plain.size(); ++i)
            exponent = std::min(exponent * 10 + (plain[i] - '0'), 1'000'000'000'000LL);
        order += negative ? -exponent : exponent;
    }
    return order <= 0;
}

}  // namespace

char DecimalSeparator()
{
    return separator.load();
}

void SetDecimalSeparator(char newSeparator)
{
    separator.store(newSeparator);
}

std::string FormatFixed(double value, int precision, int digits)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    precision = std::clamp(precision, 2, 18);
    digits = std::clamp(digits, 0, 18);
    const DecimalDigits d = RoundDecimal(value, precision, digits);
    // More integer digits than the precision allows: the exponent form says what the
    // fixed form could not show truthfully.
    if (d.exponent > precision)
        return GeneralText(d, precision, std::min(digits, 4));

    std::string text = d.negative ? "-" : "";
    if (d.exponent > 0) {
        for (int i = 0; i < d.exponent; ++i)
            text += DigitAt(d, i);
    } else {
        text += '0';
    }
    if (digits > 0) {
        text += DecimalSeparator();
        for (int i = 0; i < digits; ++i)
            text += DigitAt(d, d.exponent + i);
    }
    return text;
}

std::string FormatGeneral(double value)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    constexpr int generalPrecision = 15;
    return GeneralText(RoundDecimal(value, generalPrecision, 9999), generalPrecision, 0);
}

std::string FormatGeneralFloat(float value)
{
    if (!std::isfinite(value))
        return FormatGeneral(value);
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    return FormatGeneral(std::strtod(std::string(digits, written.ptr).c_str(), nullptr));
}

bool TryTextToFloat(const std::string& text, double& value)
{
    // Accepted: blanks, sign, digits with the locale's separator, exponent; nothing else (the
    // other separator and thousands marks are refused, as the user's locale defines the number).
    const char sep = DecimalSeparator();
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    std::string plain;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            plain += '-';
        ++i;
    }
    int mantissaDigits = 0;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    while (i < n && isDigit(text[i])) {
        plain += text[i++];
        ++mantissaDigits;
    }
    if (i < n && text[i] == sep) {
        plain += '.';
        ++i;
        while (i < n && isDigit(text[i])) {
            plain += text[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            if (text[i] == '-')
                plain += '-';
            ++i;
        }
        int exponentDigits = 0;
        while (i < n && isDigit(text[i])) {
            plain += text[i++];
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return false;

    if (plain.size() > 1 && plain[0] == '-' && plain[1] == '.')
        plain.insert(1, "0");
    else if (plain[0] == '.')
        plain.insert(0, "0");
    double parsed = 0.0;
    const char* first = plain.data();
    const char* last = first + plain.size();
    const auto result = std::from_chars(first, last, parsed);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small for a double reads as zero; too large is no usable number.
        if (!BelowOne(plain))
            return false;
        parsed = plain[0] == '-' ? -0.0 : 0.0;
    } else if (result.ec != std::errc() || result.ptr != last) {
        return false;
    }
    value = parsed;
    return true;
}

double TextToFloat(const std::string& text)
{
    double value = 0.0;
    if (!TryTextToFloat(text, value))
        throw ConvertError(FileTextOf(FileText::NotAFloatingPoint, {text}));
    return value;
}

namespace {
// The text with its one `from` character replaced by `to`; nothing when it holds none or several.
bool SwapSeparator(const std::string& text, char from, char to, std::string& swapped)
{
    const size_t at = text.find(from);
    if (at == std::string::npos || text.find(from, at + 1) != std::string::npos)
        return false;
    swapped = text;
    swapped[at] = to;
    return true;
}
}  // namespace

std::string NumberTextWithComma(const std::string& text)
{
    const char sep = DecimalSeparator();
    double value = 0.0;
    std::string swapped;
    if (sep == ',' || !SwapSeparator(text, sep, ',', swapped) || !TryTextToFloat(text, value))
        return text;
    return swapped;
}

std::string NumberTextFromFile(const std::string& text)
{
    const char sep = DecimalSeparator();
    const char other = sep == ',' ? '.' : ',';
    double value = 0.0;
    std::string swapped;
    if (!SwapSeparator(text, other, sep, swapped) || !TryTextToFloat(swapped, value))
        return text;
    return swapped;
}
