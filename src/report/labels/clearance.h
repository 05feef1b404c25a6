#pragma once

// How far each kind of thing on a drawing keeps from each other kind (page units): one table, read
// by every step that places a number, a leader, a marker or a text of the drawings.

namespace labels {

enum class Kind
{
    Number,       // a dimension's number
    MarkNumber,   // the number of a mark in the panel (the centre of gravity's), on its last try
    Leader,       // a short line that ties a number to its segment
    MarkLeader,   // a mark's number's leader, among the anchors' stirrups
    Marker,       // a part's numbered marker (a lime disc)
    Title,        // a drawing's title, a section letter, a load's name in a section
    SectionText,  // what a section writes or draws beside a VX anchor's arm (a pin's loads and depth)
    Legend,       // the turned drawing's legend
    Line,         // a line of the drawing
    EndMark,      // another dimension line's end mark: its tick
    Ring,         // the circle of a part's symbol
    Text,         // another text of the page
    ArmBar,       // the thick bar of a VX anchor's arm in a section, 3 units wide
    Stirrup,      // the thin stirrup that hangs from that bar
    Arrow,        // a section's cut arrow
    Box,          // a pin load's dotted box, filled: what lies under it is hidden, over it reads on its fill
};

struct Clearance
{
    Kind a, b;
    double keep;
};

constexpr Clearance kClearances[] = {
    // closer to a line than a unit a number reads as standing on it
    {Kind::Number, Kind::Line, 1.0},
    {Kind::Number, Kind::Ring, 1.0},
    // a number under a pin load's box loses its digits, one on its dotted edge reads as struck through
    {Kind::Number, Kind::Box, 1.0},
    // beside another dimension line's end mark a number reads as that line's
    {Kind::Number, Kind::EndMark, 2.5},
    // a mark's number that found no place a unit clear stands half a unit clear
    {Kind::MarkNumber, Kind::Line, 0.5},
    // a leader that runs closer to a text than a unit reads as a stroke of it
    {Kind::Leader, Kind::Text, 1.0},
    // and starts or ends this far off the edge of the number it ties
    {Kind::Leader, Kind::Number, 1.5},
    // a leader through a pin load's box reads as one of its edges
    {Kind::Leader, Kind::Box, 1.0},
    // two leaders closer than half a unit merge
    {Kind::Leader, Kind::Leader, 0.5},
    // a mark's number's leader running along a stirrup closer than this merges with it
    {Kind::MarkLeader, Kind::Line, 1.5},
    // a marker keeps a unit clear of every line, text and shape (a pin load's box among them); its
    // leader half a unit of another marker
    {Kind::Marker, Kind::Line, 1.0},
    {Kind::Leader, Kind::Marker, 0.5},
    // the drawings' own texts keep clear of the lines by a unit and a half
    {Kind::Title, Kind::Line, 1.5},
    // a section letter stands beyond its arrow's point, where its printed line ends
    {Kind::Title, Kind::Arrow, 2.0},
    // what a section writes or draws beside the arm keeps a unit clear of the bar's edge and of the
    // thin upper part, two of the stirrup
    {Kind::SectionText, Kind::ArmBar, 2.5},
    {Kind::SectionText, Kind::Stirrup, 2.0},
    // the legend stands clear of everything drawn below the element
    {Kind::Legend, Kind::Line, 3.0},
};

// How far a thing of kind a keeps from one of kind b.
consteval double Keep(Kind a, Kind b)
{
    for (const Clearance& c : kClearances)
        if ((c.a == a && c.b == b) || (c.a == b && c.b == a))
            return c.keep;
    throw "no clearance between these kinds";
}

// Two numbers in one line of text read as the numbers of two segments with about two blanks
// between them: half their height.
constexpr double kTextsApartRows = 0.5;

// The space between two rows of numbers of one chain.
constexpr float kRowSpace = 4.0f;

// A leader the eye follows at once is no longer than a few text heights.
constexpr double kLongestLeader = 40.0;

// How far a number keeps from another dimension line's end mark (see the table).
constexpr double kOthersTickClear = Keep(Kind::Number, Kind::EndMark);

}  // namespace labels
