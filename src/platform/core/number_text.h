#pragma once

#include <stdexcept>
#include <string>

// Numbers as the user reads and types them. The decimal separator is the user's locale's; the GUI
// sets it once at start-up from the system locale, tests set it explicitly.

char DecimalSeparator();
void SetDecimalSeparator(char separator);

// Fixed-point text: the value rounded to `precision` significant digits (halves away from zero),
// shown with `digits` decimals; exponent form when the integer part needs more than `precision`
// digits, as the classic format writes it: 123456,7 with precision 5 and 2 digits reads
// "1,2346E05" (significant digits without trailing zeros, at least `digits` exponent digits).
// A value that rounds to zero has no minus sign.
std::string FormatFixed(double value, int precision, int digits);

// General text: up to 15 significant digits, trailing zeros dropped; exponent form ("1E15",
// "1,5E-5") below 0,0001 and from 1E15 on.
std::string FormatGeneral(double value);
// The general text of a 32-bit value: the shortest number that reads back as the same float, so
// that 612.3f prints "612,3" and not the fifteen digits of its widened double.
std::string FormatGeneralFloat(float value);

// Text to number with the locale's separator (the other separator is refused; blanks around the
// number, a sign and an exponent are accepted). TextToFloat throws ConvertError carrying the
// classic conversion message "'<text>' ist kein gültiger Gleitkommawert" in the user's language.
class ConvertError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
double TextToFloat(const std::string& text);
bool TryTextToFloat(const std::string& text, double& value);

// Project files hold every number with the comma as decimal separator, whatever the locale under
// which they were written, so that a file opens under any locale. NumberTextWithComma gives a text
// that is a number in the user's locale with the comma as separator (other texts stay as they
// are); NumberTextFromFile gives a number written with either separator in the user's locale
// (other texts stay as they are).
std::string NumberTextWithComma(const std::string& text);
std::string NumberTextFromFile(const std::string& text);
