#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

#include "platform/report_kit.h"
#include "report/report_drawing_frame.h"
#include "report/labels/clearance.h"

// How a dimension's number finds its place on a drawing: the label placement engine.
//
// The drawing code draws every dimension line with its number where the number first belongs (over
// the middle of its segment, or set beside a segment too short for it) and registers it as a
// DimensionLabel: the text, its line, the line's ends, and what may be asked of it. Once the
// drawing stands, it hands the engine its numbers and what else is on the page, and the engine
// moves the numbers and draws their leaders.
//
// A number finds its place as a cartographic label does:
//  - Candidates: the places it may take, each with a cost (candidates.h): where it stands; in rows
//    further off its line, then across it; whole units along its line either way; for a chain's
//    numbers also its second row, the row across the line, a place beside its ticks, or its place
//    in a row spread along the line. A place off its segment is tied to it by a leader (leaders.cpp).
//  - Obstacles: what stands on the page (surroundings.cpp): the lines, the other texts, the parts'
//    rings, the pin loads' filled boxes (no number and no leader under or on one), the panel and
//    the sections, the page's header and footer (the drawing's room), the overall lines it must not
//    pass, the other dimension lines it must not stand nearer to.
//  - Clearances: one table says how far each kind of thing keeps from each other kind (clearance.h).
//  - One search (place_search.cpp): the nearest clear candidate, in the order of cost.
//  - The order of placing, a short list of named steps, each on the page as the step before left
//    it: the numbers of each chain kept apart (SeparateDimensionLabels, chain_rows.cpp), the
//    fixings' line spread (SpreadCrowdedFixingsLine, fixings_line.cpp), every number kept clear of
//    the page (KeepLabelsClearOfLines: its steps in placement_steps.h, in keep_clear.cpp: each
//    number where it stands or at its nearest clear candidate; those that found none take their
//    place first as the others make way; a wider reach, a smaller clearance, a mark's number
//    turned), and last the parts' markers (KeepMarkersClear, markers.cpp).

namespace labels {

// Labels of one group of dimensions (a drawing's chains, one section) kept apart: where a label
// would cover one placed before it, or run into it in one line with less than about two blanks
// between, it goes one text height further off its line, into a second row, if it stands clear
// there and no other line of the group is as near to it as its own; else it stays for the
// drawing's last pass. Each label's first distance from its line is noted (rowGap).
// Labels on their spans are placed first, in drawing order, then those set beside their spans; a
// label that covers nothing stays where it is.
// A chain whose numbers still run together in one row, however they alternate, takes them in its
// first row, spread along its line as little as it takes, and, where they then run past its ends,
// every other one in the row across its line clear of the ticks (`tickReach` across the line);
// each that stands off its segment's middle is tied to it by a leader (see KeepLabelsClearOfLines).
// The lines of `others` (labels of other dimensions, drawn before) count as the group's own
// when a label is weighed against the lines near it. The pins' chain spreads in one row where one
// of its second row stands on another text or line of the page, and past either end as far as
// its row is clear of them (`texts`, `lines`: the boxes of what else stands on the page, where
// they are known; `titles`: the drawing's titles among the texts, which move clear of the numbers
// once these stand). With `room` (the drawing's room, whose edges stand among `lines`), a pins'
// number on its own ticks whose only clear place, just clear of them on its side, lies past the
// room's edge leaves that place in `pastTheRoom`, for the drawing to be drawn smaller. No number
// takes a second row in one of `keepOut` (the panel, the sections) unless its segment lies there.
void SeparateDimensionLabels(std::vector<DimensionLabel>& labels, float tickReach = 0.0f,
                             const std::vector<DimensionLabel>& others = {}, const std::vector<ReportRect>& texts = {},
                             const std::vector<ReportRect>& lines = {}, const std::vector<ReportRect>& titles = {},
                             const PageBox* room = nullptr, std::vector<PageBox>* pastTheRoom = nullptr,
                             const std::vector<PageBox>& keepOut = {});
// A number spread along its crowded chain off the middle of its segment is tied to it from the
// edge that faces the line, between the line and its row, where no other number of the row
// stands: from its own middle (a) to its segment's (c), so that no two leaders cross. `r`: where
// it stands. Returns whether it needs that leader.
bool SpreadLeader(const DimensionLabel& l, const ReportRect& r, PagePoint& a, PagePoint& c);

// What the drawing hands the pass: its page's objects (the pass draws its leaders there), its
// numbers, where no number may stand (the panel, the sections, past the drawing's room), the
// lines of the anchors' arms, which numbers keep further clear of, and how a leader is drawn.
struct LabelPage
{
    std::deque<ReportObject>& objects;
    const std::vector<DimensionLabel>& labels;
    DrawingBoxes boxes;
    PageBox room;
    const std::vector<const ReportObject*>& armLines;
    // whether a shape is a dimension line's grey end disc, which goes with its ticks
    std::function<bool(const ReportObject&)> isEndDisc;
    std::function<void(PagePoint, PagePoint)> drawLine;
};

// What the drawing learns of its numbers once they stand: whether a number of an openings' chain
// (the x edges' [0], the heights' [1], the heights' on the right [2]) does not read (the chain
// splits or gives way to the note on the openings' table), how far the overview's overall
// height line on each side lacks for the numbers beside it, and whether the number of a top
// fixing's distance to the top edge on the overview (the corner fixing's [0], left [1], right [2])
// found no clear place (it goes beyond the top edge).
struct PlacedNumbers
{
    bool openingChainUnread[3] = {false, false, false};
    float overallHeightLineShort[2] = {0.0f, 0.0f};
    bool topFixingUnplaced[3] = {false, false, false};
};

// Every label the drawing registered moved, where a line of the page other than its own dimension
// line comes within a unit of it or it covers another text, to the nearest clear place beside its
// segment: nudged off its line, then along its line of text, then further off it, and across its
// own line last; never past an overall line, never into the panel or a section (unless its
// dimension lies there), and never where another dimension line runs as near to it as its own.
// A label moved off its segment or into a second row gets a short leader to it. A label that finds
// no clear place where one would be clear but for labels moved before it takes that place first,
// and those labels settle again round it. A mark's number (the centre of gravity's) with no clear
// place looks again half a unit clear of the lines, then turned to read along the mark's other arm.
// A number of two lines (the centre of gravity's x over its y) is one label: both lines are
// weighed as one box, turn together, and stand together where it settles.
PlacedNumbers KeepLabelsClearOfLines(const LabelPage& page, bool overview);


// The fixings' line of a drawing and what stands about it (see SpreadCrowdedFixingsLine).
struct FixingsLinePage
{
    const std::deque<ReportObject>& objects;
    std::vector<DimensionLabel>& labels;
    // where the line runs across, whether its numbers read along x, how far its ticks reach
    double line;
    bool readsAcross;
    double tickReach;
    // the drawing's titles and section letters, which move clear of the numbers once these stand
    const std::vector<ReportObject*>& titles;
    DrawingBoxes boxes;
    PageBox room;
    std::function<bool(const ReportObject&)> isEndDisc;
};

// The lower fixings' distances to the panel's ends, the rails' and the pins' run along one line
// below the panel (beside it on the turned drawing), drawn by each part on its own: where the
// numbers of neighbouring parts run together, set over their segments or beside them, they spread
// along that line as the numbers of a crowded chain spread, each group that runs together in one
// row just clear of the end marks' ticks, in the order of their segments, as little apart as it
// takes to read, and tied by short leaders to the segments they stand beside (see SpreadLeader).
// What stands in that row stays where it is (a section's cut mark, a part's symbol, the other
// numbers): the group then stands in the free stretches of the row either side of it, each
// number in order. Where no such places tie every number within a leader's reach, they stay
// for the label pass as they stood.
void SpreadCrowdedFixingsLine(const FixingsLinePage& page);

// The markers of a drawing's page: its objects [from, to) (the drawing's from `from` on).
struct MarkersPage
{
    std::deque<ReportObject>& objects;
    size_t from, to;
    std::function<void(PagePoint, PagePoint)> drawLine;
};

// The numbered markers of the parts (a lime disc with its number) among the objects [from, to)
// of the page, each moved to the nearest place clear of every line, text and shape of the drawing
// (objects from `from` on) where it stands on one, and tied to its first place by a short leader.
void KeepMarkersClear(const MarkersPage& page);

// The page of a drawing's own texts: its objects (the drawing's from `drawingFrom` on), its room,
// its numbers (which find their places after these texts), the lines of the anchors' arms and the
// drawing's boxes (the panel's, whose own dimension lines' numbers need their rows).
struct TitlesPage
{
    std::deque<ReportObject>& objects;
    size_t drawingFrom;
    PageBox room;
    const std::vector<DimensionLabel>& labels;
    const std::vector<const ReportObject*>& armLines;
    DrawingBoxes boxes;
};

// Texts the drawing registered (its titles and section letters; the names of the loads in the
// sections) each moved, where a line of the drawing comes within a unit and a half of it (a thick
// line by as much more as it is wider), it covers another text or shape, or it leaves the
// drawing's room, to the nearest place clear of all of them within `reach`, and out of the rows
// beside the panel's own dimension lines, where their numbers must stand: the sections' lines
// touched their titles on a tall panel, a fixing's dimension line ran through a section letter,
// a pin's "V" stood on the facing layer's face or on its own arrows. Where no place within reach
// keeps that clearance, the nearest that keeps `leastClear` (where it is smaller) is taken rather
// than one a line runs through: a load's name stayed on the dimension lines of a crowded section.
// The lines of an anchor's arm keep the full clearance even then: a pin's "V" went onto the end
// of the stirrup. Where `numbersYield` and no place within reach keeps even `leastClear`, the
// dimensions' numbers, which find their own places after these texts (tied to their segments by a
// leader where they must move), give way to the text by the same two clearances: in the small
// sections of a long panel those numbers filled the room beside the loads' arrows, and a load's
// name stayed on their lines, on a pin's "V" or by the anchor's arm.
// Returns how many found no place clear by a unit and a half.
constexpr double kTitleClearOfLines = Keep(Kind::Title, Kind::Line);
int KeepTitlesClear(const TitlesPage& page, const std::vector<ReportObject*>& texts, double reach,
                    double leastClear = kTitleClearOfLines, bool numbersYield = false);

}  // namespace labels
