#include "calc/fe/fe_dump.h"

#include <charconv>
#include <cmath>
#include <limits>

std::string FormatDumpGeneral(double v)
{
    // The "%g" form with "." whatever C locale the GUI has set.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

std::string FormatDumpTruncated(double v, int q, int32_t* truncated)
{
    const double scale = std::pow(10.0, q);
    // The product in extended precision: 0.29 (a little below it as a double) times 1000 must
    // truncate to 289, where a product rounded to a double would read 290.
    const long double scaled = std::trunc(static_cast<long double>(v) * static_cast<long double>(scale));
    if (!(std::fabs(scaled) <= static_cast<long double>(std::numeric_limits<int32_t>::max()))) {
        if (truncated)
            *truncated = 0;
        return FormatDumpGeneral(v);
    }
    const int32_t m = int32_t(scaled);
    if (truncated)
        *truncated = m;
    return FormatDumpGeneral(double(m) / scale);
}

bool FeDump::Open(const std::string& path)
{
    file_.open(path, std::ios::binary | std::ios::trunc);
    failed_ = !file_.is_open();
    return !failed_;
}

void FeDump::Close()
{
    if (file_.is_open()) {
        file_.close();
        failed_ = failed_ || file_.fail();
    }
}

FeDump& FeDump::Text(const std::string& utf8)
{
    if (!Writing())
        return *this;
    std::string bytes;
    bytes.reserve(utf8.size());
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
        bytes.push_back(static_cast<char>(code & 0xFFu));
        i += std::size_t(length);
    }
    file_ << bytes;
    return *this;
}

FeDump& FeDump::Blanks(int count)
{
    if (Writing() && count > 0)
        file_ << std::string(std::size_t(count), ' ');
    return *this;
}

FeDump& FeDump::Int(int32_t value)
{
    if (Writing())
        file_ << value;
    return *this;
}

FeDump& FeDump::General(double value)
{
    if (Writing())
        file_ << FormatDumpGeneral(value);
    return *this;
}

int32_t FeDump::Truncated(double value, int q)
{
    int32_t m = 0;
    const std::string text = FormatDumpTruncated(value, q, &m);
    if (Writing())
        file_ << text;
    return m;
}

FeDump& FeDump::NewLine()
{
    // Buffered: a run writes thousands of lines, and the file is complete when the run closes it.
    if (Writing()) {
        file_ << "\r\n";
        failed_ = file_.fail();
    }
    return *this;
}
