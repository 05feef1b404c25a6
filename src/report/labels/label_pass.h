#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/report_kit.h"
#include "report/report_drawing_frame.h"
#include "report/labels/geometry.h"
#include "report/labels/label_engine.h"
#include "report/labels/box_index.h"

// The state of the pass that keeps every number of a drawing clear of the page's lines, texts and
// symbols (KeepLabelsClearOfLines): one object owns it, and each step of the pass reads and moves
// the numbers through it.

namespace labels {

// Where a label found no clear place: whether a place would have been clear had the labels moved
// before it in this pass stood where they first stood, without their leaders, or none would.
enum class Settled { Here, Nowhere, NowhereWhateverMoved };

// A place is clear, or blocked, or blocked only by what this pass moved.
enum class PlaceIs { Clear, Blocked, BlockedByMoved };

// The places a label weighed, each with its cost.
using Places = std::vector<std::pair<int, ReportRect>>;

// The circle of a part's symbol (a fixing's ring, a bolt).
struct Ring
{
    double cx, cy, r;
};

// A leader the pass drew, with the label it ties.
struct Leader
{
    size_t owner;
    PagePoint a, c;
};

class LabelPass
{
public:
    explicit LabelPass(const LabelPage& page);

    using Texts = std::vector<std::pair<const ReportObject*, ReportRect>>;

    // Where a label's number shows (texts.end() for one that shows nothing).
    Texts::iterator TextOf(const ReportObject* memo);
    // The label whose number the text is (labels.size() for none).
    size_t LabelOf(const ReportObject* text) const;
    void DrawLeader(size_t owner, PagePoint a, PagePoint c);
    // Takes the leaders off the page but those of the labels `keep` says, and draws those again in order.
    void KeepLeaders(const std::function<bool(size_t owner)>& keep);
    // How many labels have no place yet.
    size_t Placeless() const;

    // What a try of the numbers' places changes, to go back to where it leaves more of them
    // without a place.
    struct State
    {
        std::vector<ReportObject> leaderObjects;
        std::vector<Leader> leaders;
        Texts texts;
        std::vector<char> textMoved;
        std::vector<Settled> settled;
        std::vector<std::pair<float, float>> places;
    };
    State Saved() const;
    void Restore(const State& s);

    const LabelPage& page;
    std::deque<ReportObject>& objects;
    // every text of the page where it shows, kept up to date as labels move; which of them this
    // pass moved, and where they first stood
    Texts texts;
    std::vector<char> textMoved;
    std::vector<ReportRect> firstBoxes;
    // (a mark's number may turn to read along its mark's other arm, see LookTurned)
    std::vector<DimensionLabel> labels;
    // each label's number as plain text (the numbers' texts do not change in the pass)
    std::vector<std::string> plainTexts;
    // where each label first stood
    std::vector<std::pair<double, double>> firstPlaces;
    // where the first line of a label of two lines stood when its second line was set beside it:
    // the second follows it from there once every label stands (FollowSecondLines)
    std::vector<std::pair<double, double>> secondLineFrom;
    // the leaders drawn by this pass, from here on
    const size_t leadersFrom;
    // the page's visible lines before them (their places among the objects), by where they stand
    struct Lines
    {
        std::vector<size_t> objects;
        BoxIndex index;
    };
    const Lines pageLines;
    std::vector<Ring> rings;
    std::vector<Extent> pinBoxes;
    std::vector<const ReportObject*> markersAside;
    std::vector<Leader> leaders;
    // for a label that found no place: the places only what moved before it blocked (by cost),
    // and the labels that blocked the nearest of them that would be clear without them
    std::vector<Places> placesOf;
    std::vector<std::vector<size_t>> blockersOf;
    std::vector<Settled> settled;
    // the numbers that took their place only as the others made way (see MakeWay)
    std::vector<char> madeWayFor;
    // whether a leader may run to the very end of its segment (see PlaceSearch::TieOf)
    bool toEnds = false;
    // whether a label also keeps out of the places where it reads as another segment's of the
    // same number, once every label stands and is tied where it will
    bool twinsToo = false;
    // how far a label keeps from the lines about it, but its own, the anchors' arms and other
    // dimensions' end marks (see Clearance)
    double lineClear;
};

}  // namespace labels
