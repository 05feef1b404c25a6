#pragma once

#include <cstdint>
#include <fstream>
#include <string>

// The text record "Ber-Ergebnisse.txt" of a plate-model run, for people who want to check the
// intermediate numbers: 8-bit text, CR LF line ends, "." as the decimal point.

// v times 10^q truncated toward zero to a 32-bit integer m, written as m / 10^q in the stream's
// default format (six significant digits, exponent form outside 1e-4 .. 1e6). A value whose scaled
// magnitude does not fit 32 bits is written unscaled. `truncated` receives m (0 for such a value).
std::string FormatDumpTruncated(double v, int q, int32_t* truncated = nullptr);
// A 64-bit value in the stream's default format.
std::string FormatDumpGeneral(double v);

class FeDump
{
public:
    // Creates or empties the file; false when it cannot be written (then every write is dropped).
    bool Open(const std::string& path);
    void Close();
    bool Failed() const { return failed_; }
    // While suspended every write is dropped.
    void Suspend(bool suspended) { suspended_ = suspended; }

    // Texts are UTF-8 in the program; the file takes the low byte of each character.
    FeDump& Text(const std::string& utf8);
    FeDump& Blanks(int count);
    FeDump& Int(int32_t value);
    FeDump& General(double value);
    // Writes FormatDumpTruncated and returns m.
    int32_t Truncated(double value, int q);
    FeDump& NewLine();

private:
    void Flush();
    std::ofstream file_;
    std::string pending_;  // bytes not yet handed to the file
    bool failed_ = true;
    bool suspended_ = false;
    bool Writing() const { return !failed_ && !suspended_; }
};
