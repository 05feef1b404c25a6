#pragma once

#include <stdexcept>
#include <string>

// Numbers as the user reads and types them. The decimal separator is the user's locale's; the GUI
// sets it once at start-up from the system locale, tests set it explicitly.

char DecimalSeparator();
void SetDecimalSeparator(char separator);

// Fixed-point text: the value rounded to `precision` significant digits, shown with `digits`
// decimals; exponent form when the integer part needs more than `precision` digits.
std::string FormatFixed(double value, int precision, int digits);

// General text: up to 15 significant digits, trailing zeros dropped.
std::string FormatGeneral(double value);

// Text to number with the locale's separator. TextToFloat throws ConvertError carrying the
// classic conversion message for a text that is not a number.
class ConvertError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
double TextToFloat(const std::string& text);
bool TryTextToFloat(const std::string& text, double& value);
