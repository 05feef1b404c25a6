#include "calc/fe/fe_dump.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Powers of ten up to 10^22 are exact doubles.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Room for any number the record writes.
constexpr std::size_t kNumberRoom = 32;

// The "%g" form with "." whatever C locale the GUI has set.
char* WriteGeneral(char* out, double v)
{
    return std::to_chars(out, out + kNumberRoom, v, std::chars_format::general, 6).ptr;
}

// trunc(v 10^q) of the product rounded to 64 significant bits, the way the record has always
// truncated: 0.29 (a little below it as a double) times 1000 reads 289, where a product rounded
// to a double would read 290. The product is taken exactly as p + e; only where p is a whole
// number and e pulls it toward zero does the 64-bit rounding decide between p and the next whole
// number toward zero.
double TruncatedProduct(double v, double scale)
{
    const double p = v * scale;
    const double t = std::trunc(p);
    if (t != p || p == 0.0 || !std::isfinite(p))
        return t;
    const double e = std::fma(v, scale, -p);
    if (e == 0.0 || (e > 0.0) == (p > 0.0))
        return p;
    // Below a power of two the product lies in the binade under p, whose 64-bit spacing is half.
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(p), &exponent);
    const double halfSpacing = std::ldexp(1.0, exponent - (fraction == 0.5 ? 66 : 65));
    return std::fabs(e) <= halfSpacing ? p : p - std::copysign(1.0, p);
}

char* WriteTruncated(char* out, double v, int q, int32_t& truncated)
{
    const double scale = kPowersOfTen[std::clamp(q, 0, int(std::size(kPowersOfTen)) - 1)];
    const double scaled = TruncatedProduct(v, scale);
    if (!(std::fabs(scaled) <= double(std::numeric_limits<int32_t>::max()))) {
        truncated = 0;
        return WriteGeneral(out, v);
    }
    truncated = int32_t(scaled);
    return WriteGeneral(out, double(truncated) / scale);
}

// Bytes gathered before they go to the file.
constexpr std::size_t kFlushSize = 1 << 16;

}  // namespace

std::string FormatDumpGeneral(double v)
{
    char buffer[kNumberRoom];
    return std::string(buffer, WriteGeneral(buffer, v));
}

std::string FormatDumpTruncated(double v, int q, int32_t* truncated)
{
    char buffer[kNumberRoom];
    int32_t m = 0;
    char* end = WriteTruncated(buffer, v, q, m);
    if (truncated)
        *truncated = m;
    return std::string(buffer, end);
}

bool FeDump::Open(const std::string& path)
{
    pending_.clear();
    pending_.reserve(kFlushSize + 256);
    error_.clear();
    failed_ = !file_.Begin(path, &error_);
    return !failed_;
}

void FeDump::Flush()
{
    if (!failed_ && !pending_.empty())
        failed_ = !file_.Add(pending_, &error_);
    pending_.clear();
}

void FeDump::Close()
{
    Flush();
    if (!failed_)
        failed_ = !file_.Commit(&error_);
    file_.Abandon();
}

FeDump& FeDump::Text(const std::string& utf8)
{
    if (!Writing())
        return *this;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        uint32_t code = c;
        int length = 1;
        if (c >= 0xF0 && i + 3 < utf8.size()) {
            code = ((c & 0x07u) << 18) | ((uint32_t(utf8[i + 1]) & 0x3Fu) << 12) | ((uint32_t(utf8[i + 2]) & 0x3Fu) << 6) | (uint32_t(utf8[i + 3]) & 0x3Fu);
            length = 4;
        } else if (c >= 0xE0 && i + 2 < utf8.size()) {
            code = ((c & 0x0Fu) << 12) | ((uint32_t(utf8[i + 1]) & 0x3Fu) << 6) | (uint32_t(utf8[i + 2]) & 0x3Fu);
            length = 3;
        } else if (c >= 0xC0 && i + 1 < utf8.size()) {
            code = ((c & 0x1Fu) << 6) | (uint32_t(utf8[i + 1]) & 0x3Fu);
            length = 2;
        }
        pending_.push_back(static_cast<char>(code & 0xFFu));
        i += std::size_t(length);
    }
    return *this;
}

FeDump& FeDump::Blanks(int count)
{
    if (Writing() && count > 0)
        pending_.append(std::size_t(count), ' ');
    return *this;
}

FeDump& FeDump::Int(int32_t value)
{
    if (Writing()) {
        char buffer[kNumberRoom];
        pending_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    }
    return *this;
}

FeDump& FeDump::General(double value)
{
    if (Writing()) {
        char buffer[kNumberRoom];
        pending_.append(buffer, WriteGeneral(buffer, value));
    }
    return *this;
}

int32_t FeDump::Truncated(double value, int q)
{
    int32_t m = 0;
    char buffer[kNumberRoom];
    char* end = WriteTruncated(buffer, value, q, m);
    if (Writing())
        pending_.append(buffer, end);
    return m;
}

FeDump& FeDump::NewLine()
{
    // Gathered: a run writes thousands of lines, and the file is complete when the run closes it.
    if (Writing()) {
        pending_.append("\r\n");
        if (pending_.size() >= kFlushSize)
            Flush();
    }
    return *this;
}
