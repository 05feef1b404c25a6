#pragma once

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

// The first rows in which two lists of lines differ, one per line as "#row "a" / "b"", so that a
// failed comparison of whole files or reports says where they part without printing all of them.
inline std::string FirstDifferingLines(const std::vector<std::string>& a, const std::vector<std::string>& b,
                                       int most)
{
    std::ostringstream out;
    int shown = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) && shown < most; ++i) {
        const std::string x = i < a.size() ? a[i] : "<none>";
        const std::string y = i < b.size() ? b[i] : "<none>";
        if (x != y) {
            out << "\n  #" << i << " \"" << x << "\" / \"" << y << "\"";
            ++shown;
        }
    }
    return out.str();
}
