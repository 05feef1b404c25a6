#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What a damaged project file still holds. A flipped bit, a zero byte or a cut-off end damages the
// position it falls into and no other: every position element that stands whole in the text can be
// taken over into a new file, byte for byte.
//
// The text is searched for the start tags of positions (an element with "Name" and "PosStk"), not
// walked element by element, so that a damaged stretch (an end tag that no longer closes its
// element, a quote that no longer ends its value) is passed over to the next position. A position
// is whole when its element ends as it began, parses on its own, carries a valid name and number of
// pieces and its name is not taken by an earlier whole one. Nothing after the root's end tag is a
// position of the project, and a file whose root is another element holds none.

struct WholePosition
{
    size_t offset = 0;
    size_t length = 0;
    std::string name;  // "Name"
};

struct ProjectRescue
{
    std::vector<WholePosition> whole;
    // What does not read whole: the names of the positions whose start tags stand in damaged
    // stretches, or, for a damaged stretch that names none, an empty name at its first byte.
    std::vector<std::pair<size_t, std::string>> damaged;
};

ProjectRescue FindWholePositions(std::string_view text);

// A new project file's text that holds the whole positions of `rescue`, in their order, each byte
// for byte as `text` holds it.
std::string RescuedProjectText(std::string_view text, const ProjectRescue& rescue);
