// The project file reader on any bytes: it never crashes, accepts only a project whose every
// position has a name and a number of pieces that a project file can hold, with no name twice, and
// refuses anything else with a message that names the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "project/project_file_format.h"

namespace {
void Require(bool condition)
{
    if (!condition)
        std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string source = "fuzz.vx2";
    std::vector<PositionEntry> positions;
    std::string error;
    if (ParsePositionEntries(text, source, positions, &error)) {
        Require(!positions.empty());
        std::set<std::string> names;
        for (const PositionEntry& position : positions) {
            Require(IsValidPositionName(position.name) && IsValidPieceCount(position.pieces));
            Require(names.insert(position.name).second);
        }
    } else {
        Require(positions.empty() || error.size() > source.size());
        Require(error.compare(0, source.size(), source) == 0);
    }
    return 0;
}
