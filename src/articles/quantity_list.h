#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct DesignModel;

// The mounting parts of the calculated position: after every calculation the anchors, upper
// parts, fixings, pins, support bolts, channels and ties that the chosen anchor system needs are
// written into the model's MountingParts (designation, description in the current language,
// pieces for one panel), together with the fixing texts and the mortar sleeve that the report
// prints. Choices the model does not hold (upper-part types, fixing memos, channel variants) are
// read from the anchor panel and the corner-plate dialog through Forms().
void BuildQuantityList(DesignModel& m);

// A fixing memo as one line: up to five line breaks (CR-LF, LF or CR) become one blank each, a
// sixth and later break stays; `count` is 1 plus the breaks that at least two characters follow.
struct JoinedLines
{
    std::string text;
    int32_t count = 1;
};
JoinedLines JoinFixingLines(std::string_view text);
