#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/report_kit.h"

// A fingerprint of every object of a report's pages as it is drawn: kind, place, size, text and
// its font, line and fill, pictures' pixels; coordinates by their bits, so that a change of the
// last bit of a drawn value shows. Object names are left out: they only count objects made.
namespace report_hash {

class Hash
{
public:
    void Bytes(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= bytes[i];
            value_ *= 0x100000001b3ull;
        }
    }
    template <class T>
    void Plain(T v)
    {
        Bytes(&v, sizeof v);
    }
    void Text(const std::string& s)
    {
        Plain(s.size());
        Bytes(s.data(), s.size());
    }
    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

inline void AddObject(Hash& h, const ReportObject& o)
{
    h.Plain(int(o.kind));
    for (double v : {o.left, o.top, o.width, o.height}) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        h.Plain(bits);
    }
    h.Text(o.text);
    h.Plain(o.html), h.Plain(o.expandVariables), h.Plain(o.wordWrap);
    h.Text(o.fontName);
    h.Plain(o.fontSize), h.Plain(o.bold), h.Plain(o.fontColor), h.Plain(int(o.align)), h.Plain(o.rotation);
    std::uint64_t pen;
    std::memcpy(&pen, &o.penWidth, sizeof pen);
    h.Plain(pen), h.Plain(int(o.lineStyle)), h.Plain(o.lineColor);
    h.Plain(int(o.shape)), h.Plain(o.fillColor), h.Plain(o.stretch);
    h.Plain(o.image.width()), h.Plain(o.image.height());
    if (!o.image.isNull())
        h.Bytes(o.image.constBits(), std::size_t(o.image.sizeInBytes()));
}

// One fingerprint per page, in page order, the page's own objects and its bands' (with the bands'
// places) alike, as "p1:hex p2:hex ...".
inline std::string PageHashes(const ReportDocument& document)
{
    std::string out;
    int n = 0;
    for (const ReportPage& page : document.pages) {
        Hash h;
        for (const ReportBand& band : page.bands) {
            h.Plain(int(band.kind));
            for (double v : {band.left, band.top, band.width, band.height})
                h.Plain(v);
            for (const ReportObject& o : band.objects)
                AddObject(h, o);
        }
        h.Plain(-1);
        for (const ReportObject& o : page.objects)
            AddObject(h, o);
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%sp%d:%016llx", n ? " " : "", n + 1, (unsigned long long)h.Value());
        out += buffer;
        ++n;
    }
    return out;
}

}  // namespace report_hash
