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
// A fixing memo's text as the quantity list and the report take it: without the blanks and control
// characters around it, joined to one line.
JoinedLines JoinFixingMemo(std::string_view text);

// The six fastening places in the order of FixingText: the suffix of their parts ("LiOb"), and the
// form and memo that hold their fixing means to the building.
struct FixingPlace
{
    const char* suffix;
    const char* form;  // the form's object name; its class name is "T" and this
    const char* memo;
    bool middle;       // there only while the corner plate is on
};
extern const FixingPlace kFixingPlaces[6];
