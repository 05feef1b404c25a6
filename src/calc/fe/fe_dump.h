#pragma once

#include <cstdint>
#include <string>

#include "platform/core/atomic_file.h"

// The text record "Ber-Ergebnisse.txt" of a plate-model run, for people who want to check the
// intermediate numbers: 8-bit text, CR LF line ends, "." as the decimal point. It is written as
// every file beside the project: completely or not at all, never through a link at its name.

// v times 10^q truncated toward zero to a 32-bit integer m, written as m / 10^q in the stream's
// default format (six significant digits, exponent form outside 1e-4 .. 1e6). A value whose scaled
// magnitude does not fit 32 bits is written unscaled. `truncated` receives m (0 for such a value).
std::string FormatDumpTruncated(double v, int q, int32_t* truncated = nullptr);
// A 64-bit value in the stream's default format.
std::string FormatDumpGeneral(double v);

class FeDump
{
public:
    // Starts the file anew; false when it cannot be written (then every write is dropped), with
    // the reason in Error(). The file is replaced when it is closed.
    bool Open(const std::string& path);
    void Close();
    bool Failed() const { return failed_; }
    const std::string& Error() const { return error_; }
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
    AtomicFileWrite file_;
    std::string error_;
    std::string pending_;  // bytes not yet handed to the file
    bool failed_ = true;
    bool suspended_ = false;
    bool Writing() const { return !failed_ && !suspended_; }
};
