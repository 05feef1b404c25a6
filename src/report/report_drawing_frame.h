#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/design_model.h"

// The panel drawings of the calculation report: what both drawings share before anything is
// drawn (scale, origin, transform), and the values the overview works out once per report for
// the rotated drawing and the tables to read later (pin positions, corner-plate joint, opening
// edges). Everything here is plain computation on the design model.

enum class DrawingOrientation
{
    Overview,  // unrotated, at the top of page 1
    Rotated,   // turned by 90 degrees anticlockwise, on a page of its own at the end
};

// A model's item count as a loop bound: at least 0 and at most the slots its tables hold.
int ClampCount(int32_t count, int limit);

struct PagePoint
{
    float x = 0.0f;
    float y = 0.0f;
};

// Ten openings of each kind give up to 60 edges per axis; the lists are numbered from 1.
constexpr int kOpeningEdgeSlots = 61;
using OpeningEdgeList = std::array<float, kOpeningEdgeSlots>;

// How the openings' heights part between the two chains either side of the panel: the left half
// of the openings and the right; where the longer chain's numbers are shortest; where the edges
// of different openings that lie close go to different chains (see heights_parting).
enum class HeightsParting { Halves, ByNumbers, ByClusters };

// The extents of one opening as the collector gathered them (cm).
struct OpeningExtent
{
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
};

// The edges of every opening, in collection order (rectangular, then round, then polygonal
// openings), sorted, and reduced to the distinct values of the dimension chains.
struct OpeningEdges
{
    int32_t OpeningCount = 0;   // openings collected
    OpeningEdgeList OpeningEdgesX{};  // [1..2*OpeningCount], two per opening
    OpeningEdgeList OpeningEdgesY{};
    OpeningEdgeList SortedEdgesX{};   // [1..2*OpeningCount], ascending, equal values kept
    OpeningEdgeList SortedEdgesY{};
    OpeningEdgeList EdgeChainX{};     // [1..EdgeChainCountX], distinct, ascending
    OpeningEdgeList EdgeChainY{};
    int32_t EdgeChainCountX = 0;
    int32_t EdgeChainCountY = 0;
};

// The edges of opening i, counted from 0 in collection order.
OpeningExtent EdgesOfOpening(const OpeningEdges& edges, int i);

// Gathers the edges of all openings of the model. With no opening each chain holds one entry, 0.
void CollectOpeningEdges(const DesignModel& m, OpeningEdges& edges);

// The distinct x positions of the pin loads the chain dimensions, as the overview sorts them: the
// rows the forces take (LoadRowApplied) within the panel's length. A row the plate model left out
// is not drawn; one the single-span system takes off the length stands without a dimension.
constexpr int kPinSlots = kLoadRowSlots;
struct PinMarks
{
    std::array<float, kPinSlots> PinSortedX{};  // [1..number of rows on the chain], ascending
    std::array<float, kPinSlots> PinMarkX{};    // [1..PinMarkCount], distinct, ascending
    int32_t PinMarkCount = 0;
};

bool PinLoadOnChain(const DesignModel& m, int row);
void ComputePinMarks(const DesignModel& m, PinMarks& marks);

// Where the corner plate joins part 1 of the element: the points on the plate's side of part 1
// are drawn moved by the facing-layer thickness, and the joint line runs between two of them.
struct CornerJoint
{
    float CornerJointX = 0.0f;      // cm
    float CornerJointShift = 0.0f;  // cm
    int32_t CornerJointFrom = 0;    // point indices in part 1
    int32_t CornerJointTo = 0;
};

void ComputeCornerJoint(const DesignModel& m, CornerJoint& joint);

// Where a point of a part's outline stands along the length as the drawing draws it (cm): at the
// corner plate (`plate`), the points on the plate's side stand out by the facing layer.
inline float PartPointX(const CornerJoint& joint, bool plate, float x)
{
    return plate && x == joint.CornerJointX ? x + joint.CornerJointShift : x;
}

// The drawing state that the drawing frame sets up: orientation, scale and top offset. The page
// position of the model origin and the extents live in the model (DrawingOriginX/Y,
// DrawingExtentX/Y), where the element drawers and the page kit read them.
struct DrawingFrame
{
    DrawingOrientation Orientation = DrawingOrientation::Overview;
    float DrawingScale = 0.0f;   // page units per cm
    float DrawingTop = 0.0f;     // top offset of the drawing on its page
    // whether the overview keeps room for a second row of the openings' x edges' chain between
    // it and the fixings' line (see ChainLevelsAt), as it does once that chain left a number
    // unread without it (see DrawPanel); the turned drawing leaves it as the overview set it
    bool OpeningEdgesSecondRow = false;
    // and a row more towards the overall length line beyond it, as it keeps once that chain left a
    // number unread in its second row too
    bool OpeningEdgesRowBelow = false;
};

// Sets SideViewAllowance, DrawingExtentX, DrawingExtentY and the scale for a box of the given
// size (page units).
void ComputeDrawingScale(DesignModel& m, DrawingFrame& frame, float boxWidth, float boxHeight);

struct ChainLevels;

// Where the turned drawing's sections stand on its page: the outer face of section A's facing layer
// this far above the foot of the drawing's box, that of section B this far down the page at least
// (and below the page header).
constexpr float kTurnedSectionAFromFoot = 40.0f;
constexpr float kTurnedSectionBTop = 110.0f;

// Scale, top offset and origin of a drawing in the given orientation, in the room the report gives
// it: `width` along the element's length, `height` along its height (page units); a `maxScale`
// above 0 caps the scale, for a drawing that has to shrink to stay on its sheet. The turned
// drawing keeps the room its height chains take at `levels` (those the overview set) between
// either end of the panel and the section there, where those are given.
void PlaceDrawing(DesignModel& m, DrawingFrame& frame, DrawingOrientation orientation, int32_t width, int32_t height,
                  float maxScale = 0.0f, const ChainLevels* levels = nullptr);

// The page point of a model point (cm, y upwards) in the frame's orientation.
PagePoint ToPage(const DesignModel& m, const DrawingFrame& frame, float x, float y);

// A page offset (dx, dy) of the overview as the frame's orientation draws it.
PagePoint TurnOffset(const DrawingFrame& frame, float dx, float dy);

// How far above the element the pins' chain runs (cm) where the scale leaves its numbers room.
constexpr float kPinChainLevel = 45.0f;

// Distances of the dimension chains from the element (cm), set by the overview's chains and read
// by the fixing dimensions, the legend and the rotated drawing.
struct ChainLevels
{
    float LengthChainLevel[3] = {85.0f, 60.0f, 35.0f};
    float FixingDimensionLevel = 40.0f;
    float HeightChainLevel[2] = {60.0f, 40.0f};
    // how far above the element the pins' chain runs
    float PinChainLevel = kPinChainLevel;
    // where both drawings draw each VX anchor's distances along the length [side 1, 2]: how far
    // below the element's foot their line runs (cm; less than 0 in the panel)
    float VXDistanceLevel[3] = {};
};

// How far below a VX anchor's point the overview draws its distances along the length, where the
// panel leaves them room (page units).
constexpr float kVXDistanceDrop = 45.0f;

// The levels of the chains at a drawing scale: those above where they leave each chain's numbers
// room enough on the page between its line and the next, else further out, so that on a long panel,
// drawn small, the numbers below the element stay clear of the next chain's line and its end marks
// (see report_drawing_chains.cpp).
// With `openingEdgesSecondRow`, a chain of the openings' x edges crowded past its two rows keeps
// room for its second row on the panel's side of its line too; with `openingEdgesRowBelow`, a row
// more towards the overall length line beyond it. With `topLineOut` (page units), the top
// fixings' line runs that much further off the top edge, and the chains beyond it with it.
ChainLevels ChainLevelsAt(const DesignModel& m, float scale, bool openingEdgesSecondRow = false,
                          bool openingEdgesRowBelow = false, float topLineOut = 0.0f);

// How far a height chain beside the panel keeps from the panel and from the next chain (page
// units): a row for its turned numbers and their gap.
float HeightChainRowAcross();

// The room the overview keeps between the panel and section A (page units): for the height chains
// beside the panel and their numbers, and the section's own texts.
float RoomLeftOfThePanel(const ChainLevels& levels, float scale);


struct ReportObject;

// The value label of a dimension as drawn: whether it stands beside its span because it did not
// fit there, and its dimension line: the page coordinate across the label's line of text (y for a
// text read along page x, x for a turned one) and the line's ends along it.
struct DimensionLabel
{
    ReportObject* memo = nullptr;
    bool aside = false;
    float line = 0.0f;
    float from = 0.0f;
    float to = 0.0f;
    // a label of an overall dimension: the other labels of its group keep to their side of its line
    bool overall = false;
    // a label that may not cross its own line to find room, as the pins' chain keeps its numbers
    // away from the fixings' dimensions on the element's side
    bool farSideOnly = false;
    // how far the label first stood off its line (page units), before anything moved it; a label
    // set further off stands in a second row and is tied to its segment by a leader
    float rowGap = -1.0f;
    // a label spread along its crowded chain, tied to its segment from the edge facing its line
    // where it stands off its segment's middle
    bool spread = false;
    // a label of a chain whose other side, towards the panel, is free of other dimensions: a
    // crowded chain may set its numbers there too
    bool bothSides = false;
    // the number of a mark in the panel (the centre of gravity's cross), no dimension's: where it
    // finds no place a unit clear of every line it may stand half a unit clear beside its mark, or
    // turn to read along the mark's other arm
    bool mark = false;
    // the second line of a number of two lines (the centre of gravity's y under its x): one label
    // with the first line, it stands beside it, a line further across, wherever the first moves
    ReportObject* secondLine = nullptr;
    // a number of an openings' chain, which may give way to the note on the openings' table: 1 of
    // the chain of their x edges along the length, 2 of the chain of their heights (on the left),
    // 3 of the heights' chain on the right where they are split in two (0: of none)
    int openingChain = 0;
    // a number of an openings' chain that spreads along its line in both its rows, past either end
    // as far as they are free, tied to its segment: the x edges' chain's last resort before it
    // gives way to the note, and a split heights chain's on the turned drawing
    bool spreadsPastEnds = false;
    // the number of a top fixing's distance to the top edge on the upright drawing: 1 + the
    // fixing's place (0: of none); where it finds no clear place the drawing is drawn again with it
    // beyond the top edge (see TopFixingNumberBeyond)
    int topFixing = 0;
};

// How far off its line a dimension's number over its segment may stand and still read as that
// line's without a leader (page units): a row, the number's height across its line, and a unit,
// as far off as the row next to its first stands. Further off, a reader cannot tell which segment
// it belongs to: the label placement ties it to its segment by a leader there, and the drawings'
// layout checks ask the same of every page.
constexpr double FarthestUntiedGap(double row)
{
    return row + 1.0;
}

// A box on the page (page units).
struct PageBox
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// What of a drawing no number of another dimension may enter: the panel's outline with its
// openings, and the two sections (A, B), each where its lines are.
struct DrawingBoxes
{
    PageBox Panel;
    PageBox Sections[2];
    // beyond where the right overall height line runs, where a free outline has none but an
    // openings' heights chain stands on the right: its numbers keep within it as within a line
    PageBox BeyondRightChains;
};

// Everything the two panel drawings of one report keep between them.
struct ReportDrawingState
{
    DrawingFrame Frame;
    PinMarks Pins;
    CornerJoint Joint;
    OpeningEdges Edges;
    ChainLevels Levels;
    // Page coordinate (height axis) of the top end of the load-bearing layer in each section.
    float SideViewBearingTopA = 0.0f;
    float SideViewBearingTopB = 0.0f;
    // Page coordinate (depth axis) of the facing layer's outer face in each section: where the
    // section stands, moved in where its dimensions in front would leave the drawing's room.
    float SideViewFaceA = 0.0f;
    float SideViewFaceB = 0.0f;
    // The value labels of the drawing being made, with their dimension lines, kept clear of the
    // drawing's lines once it is complete.
    std::vector<DimensionLabel> Labels;
    // the labels of the dimension chains among them, kept apart once the drawing's other
    // dimensions are drawn
    size_t ChainLabelsFrom = 0;
    size_t ChainLabelsTo = 0;
    // The titles of the drawing being made (the front view's, the sections') and its section
    // letters, kept clear of its lines once it is complete.
    std::vector<ReportObject*> Titles;
    // The titles of the views among them, on their line across the drawing's box: the views move
    // up to them (turned: towards them) where the drawing leaves room in its box.
    std::vector<ReportObject*> ViewTitles;
    // How far page 1's drawing moved up in its box to its titles (page units), as last drawn.
    float OverviewRaised = 0.0f;
    // The names of the loads in the sections ("V" at a pin, "Zh", "Zv"), kept clear of its lines
    // near where they were set once it is complete.
    std::vector<ReportObject*> LoadNotes;
    // The lines of the VX anchors' arms in the sections (the thick bar, the upper part, the
    // stirrup), which the numbers keep further clear of than of thin lines.
    std::vector<const ReportObject*> ArmLines;
    // How much further off the top edge (page units) the top fixing's distance along the length
    // runs on each side (1 left, 2 right) and the corner fixing's to the plate's joint (0) in the
    // drawing being made: beyond the number of a VX anchor's distance to the top edge, set there
    // under it.
    float TopFixingLineBeyond[3] = {};
    // Whether the overview as last drawn left the number of a top fixing's distance to the top edge
    // (0 the corner fixing's, 1 left, 2 right) with no clear place, and whether the overview being
    // drawn sets that number beyond the top edge instead, its line along the length further off
    // to leave it room: the overview is drawn again so once where one found none. Set at the fixing,
    // where its segment has no room for it, the number had only the places about the fixing, which
    // on a shallow gable drawn small a line of the panel just under the fixing and a round opening
    // below it left too short.
    bool TopFixingNumberUnplaced[3] = {false, false, false};
    bool TopFixingNumberBeyond[3] = {false, false, false};
    // How much further off the top edge (page units) the top fixings' line runs for such a number
    // where only the chains beyond it (the pins', the gable's) stand in the way of the line's own
    // number, as the overview being drawn finds it, and how much further off those chains run
    // with it in the overview being drawn: the overview is drawn again so once. A row beyond the
    // line where it first ran, the pins' chain left it no room to move off, and the number stayed
    // at the fixing, on the corner of an opening beside it.
    float TopChainsShort = 0.0f;
    float TopChainsOut = 0.0f;
    // Where each VX anchor's distance to the top edge (1 left, 2 right) stands along the length
    // in the drawing being made (cm): its line, and its number where that stands on its segment;
    // from > to where none is drawn.
    float VXTopDistanceFrom[3] = {};
    float VXTopDistanceTo[3] = {};
    // Where its number is set beside its line beyond the top edge, the stretch between the two
    // (cm): another line there would stand nearer to that number than its own. From > to where
    // the number stands on its segment or none is drawn.
    float VXTopNumberGapFrom[3] = {};
    float VXTopNumberGapTo[3] = {};
    // The boxes of the overview [0] and of the turned drawing [1].
    DrawingBoxes Boxes[2];
    // Places of numbers of the drawing being made that would stand clear there but that they lie
    // past the drawing's room: the drawing is drawn again smaller to bring them into it.
    std::vector<PageBox> PlacesPastTheRoom;
    // The largest scale the overview was drawn at where it had to be drawn smaller than its box
    // allows to keep out of the header; 0 where it was not (see PlaceDrawing's maxScale).
    float OverviewScaleLimit = 0.0f;
    // Whether the drawing being made left a number of an openings' chain (the x edges' [0], the
    // heights' on the left [1], on the right [2]) where it does not read: with no clear place,
    // spread off its segment with no place where it is tied to it, or nearer another dimension
    // line than its own. The drawing is drawn again with the heights' one chain split in two, one
    // either side of the panel, and where a chain still does not read, with it given way to the
    // note on the openings' table, as each drawing (the overview [0], the turned one [1]) then
    // draws them ([drawing], [drawing][chain]).
    bool OpeningChainUnread[3] = {false, false, false};
    bool OpeningHeightsSplit[2] = {false, false};
    bool OpeningChainAsNote[2][3] = {{false, false, false}, {false, false, false}};
    // How much farther out than its level the overview's overall height line runs left of the
    // panel [0] and right of it [1] (page units), as the overview was last drawn, and how much the
    // drawing being made found it short there: a crowded height chain's number spread between it
    // and the chain's own line stood nearer it, or a chain of the openings' heights needed a row
    // beyond its line (see DrawPanel).
    float OverallHeightLineOut[2] = {0.0f, 0.0f};
    float OverallHeightLineShort[2] = {0.0f, 0.0f};
    // Whether the overview's split heights chain left of the panel [0], right of it [1] has its
    // row beyond: the overall height line there a row further out. A chain takes it once it left a
    // number unread, or before it is drawn where its numbers are longer than its two rows hold.
    bool OpeningHeightsRowBeyond[2] = {false, false};
    // Whether the x edges' chain of the overview [0] (that left a number unread in its second row
    // too) or of the turned drawing [1] spreads its numbers along its line past either end, tied
    // to their segments by leaders, before it gives way to the note.
    bool OpeningEdgesSpread[2] = {false, false};
    // Whether the split heights chain left of the panel [side 0], right of it [1] spreads its
    // numbers past its foot as well as past its top, as far as its rows are free, on the turned
    // drawing [1] (the overview's [0] stay false): a chain that left a number unread there takes
    // it before it gives way to the note.
    bool OpeningHeightsSpread[2][2] = {{false, false}, {false, false}};
    // How the split heights chains of the overview [0], the turned drawing [1] part their openings
    // (see AddSplitHeightsChains), and whether, as the drawing was last drawn, parting them by their
    // numbers [.][0], by their clusters [.][1] differs from the partings tried before it and leaves
    // both chains room to read: a split chain that left a number unread after its other remedies
    // takes them before it gives way to the note.
    HeightsParting OpeningHeightsParting[2] = {HeightsParting::Halves, HeightsParting::Halves};
    bool OpeningHeightsPartingMayRead[2][2] = {{false, false}, {false, false}};
};
