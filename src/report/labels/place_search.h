#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "report/labels/box_index.h"
#include "report/labels/geometry.h"
#include "report/labels/label_pass.h"

// One label's search for its place: where it stands, then the nearest clear candidate within
// reach of it (see CandidateGrid for the candidates and their costs). A place is clear where the
// number keeps its clearance from every line, text and ring about it (the obstacles, gathered
// once for all its places), stands where a number of its line may stand (its band: in the
// drawing's room, out of the panel and the sections, on its chain's side of the overall lines,
// nearer its own line than another) and, off its segment, is tied to it by a leader that reads
// (see leaders.cpp).
// Most labels stand clear where they stand: that is known from the page's lines by where they
// stand (LabelPass::pageLines) before the lines about the label are gathered (standing_test.cpp);
// a label that must look further gathers them once (surroundings.cpp), and its leaders are weighed
// against those about them only (NearIndex), its places against the lines of their row.

namespace labels {

class CandidateGrid;

// A label settles where it stands, or in the nearest clear place within `widen` times its usual
// reach (or, with `only`, the first clear one of those places).
Settled SettleLabel(LabelPass& pass, size_t index, double widen, const Places* only);

class PlaceSearch
{
public:
    PlaceSearch(LabelPass& pass, size_t index, LabelPass::Texts::iterator self, double widen);
    Settled Settle(const Places* only);

    // A line within reach of the label's places, and what it is to the label, worked out once
    // for all its places: how far the label keeps from it, and whether its leader may cross it.
    struct Near
    {
        const ReportObject* line;
        Extent bounds;
        double keep;
        bool leaderMayCross;
        bool movable;  // a leader this pass drew
        size_t object;
        bool itsOwn;
        // an end mark across its own line, of its chain: a spread number's leader, which
        // slants down to its segment past the ends of others, may cross it
        bool chainEnd;
    };
    // Another text within reach.
    struct Other
    {
        const ReportObject* text;
        ReportRect box;
        bool movable;      // moved by this pass
        ReportRect first;  // where it first stood
        bool asideLater;   // a marker's number that stands aside of the leaders later
    };
    // The leader that ties the label at a place, and how it reads.
    struct Tie
    {
        bool tied = false;
        PagePoint a, c;
        PlaceIs is = PlaceIs::Clear;
    };
    // a black tick across the label's line of text: where it stands along and how far it reaches
    struct Tick
    {
        double at, from, to;
    };

private:
    // --- the obstacles (surroundings.cpp)
    void GatherBand();
    void GatherTwins();
    void GatherNear();
    void GatherLines();
    Near NearOf(size_t object) const;
    bool Parallel(const ReportObject& o, double& at, double& from, double& to) const;
    bool Own(const ReportObject& o) const;
    bool MergesWithOwn(const ReportObject& o, const std::optional<Tick>& tick) const;
    std::optional<Tick> TickOf(const ReportObject& o) const;
    static bool EndsLine(const Tick& k, double lineFrom, double lineTo, double line);
    bool OthersEnd(const ReportObject& o) const;
    bool ChainEnd(const ReportObject& o) const;
    bool Within(const Extent& e) const;
    ReportRect Moved(double along, double across) const;

    // --- whether it stands clear where it stands, before the lines about it are gathered
    // (standing_test.cpp)
    bool ClearWhereItStands() const;
    bool AnyLineMeetsWhereItStands(const Extent& around, const std::function<bool(const ReportObject&, size_t)>& meets) const;

    // --- whether a place is clear (place_test.cpp)
    // The lines that reach a row of candidates across, in the order of where they start along it,
    // and the most any of them keeps: those that start further along than a place's far end by
    // that much cannot come near it.
    struct RowLines
    {
        std::vector<const Near*> lines;
        double mostKeep = 0.0;
    };
    PlaceIs Clear(const ReportRect& r, bool moving, bool asAtFirst = false, const RowLines* ofRow = nullptr,
                  bool spreadTie = false);
    bool ReadsAsATwins(const ReportRect& r) const;
    bool InItsBand(const ReportRect& r) const;
    bool OwnLineCloseToAnother(const Extent& box) const;
    bool OnRing(const Extent& box, double keep) const;
    bool OnAPinBox(const Extent& box) const;

    // --- its leader (leaders.cpp)
    bool LeaderAt(const ReportRect& r, PagePoint& a, PagePoint& c, double inward = 1.0) const;
    bool ThroughRing(PagePoint a, PagePoint c) const;
    bool ThroughAPinBox(PagePoint a, PagePoint c) const;
    bool CrossesFixed(PagePoint a, PagePoint c) const;
    bool TieAt(const ReportRect& r, PagePoint& a, PagePoint& c) const;
    bool OffABarsEnd(PagePoint a, PagePoint c) const;
    PlaceIs LeaderIs(PagePoint a, PagePoint c, const Extent& box, bool asAtFirst, bool spreadTie, bool pastMarkers = false) const;
    Tie TieOf(const ReportRect& r, bool asAtFirst, bool spreadTie = false) const;

    // --- the search (place_search.cpp)
    Settled SettleAt(const ReportRect& r);
    const RowLines* LinesOfRow(const CandidateGrid& grid, size_t k);
    Settled NoPlace(Places blockedByMoved);

    LabelPass& pass_;
    const size_t index_;
    const DimensionLabel& l_;
    ReportObject& memo_;
    const LabelPass::Texts::iterator self_;
    const double widen_;
    // the label where it stands
    const ReportRect start_;
    const double rowGap_;
    const bool readsAcross_;
    const double length_, row_, side_;
    // what may come in its way
    std::vector<Extent> keepOut_;
    std::vector<const DimensionLabel*> rivals_;
    std::vector<std::pair<double, double>> fences_, sideFences_;
    struct Twin
    {
        const DimensionLabel* label;
        double middle;  // across, of its own number where it stands
    };
    std::vector<Twin> twins_;
    // the ends of the other dimension lines across the label's line of text, by where they stand
    // along it (an end mark of one of them is found among the few ends about it)
    std::vector<std::pair<double, const DimensionLabel*>> crossingEnds_;
    // the dimensions on the label's own line, a spread number's chain
    std::vector<const DimensionLabel*> chainMates_;
    double reach_ = 0.0;
    Extent region_{};
    std::vector<Other> others_;
    std::vector<const Ring*> ringsNear_;
    std::vector<const Extent*> pinBoxesNear_;
    bool linesGathered_ = false;
    std::vector<Near> near_;
    std::vector<const Near*> ownNear_;
    // near_ by where its lines stand, made when a leader is first weighed (see NearIndex)
    const BoxIndex& NearIndex() const;
    mutable std::optional<BoxIndex> nearIndex_;
    // the lines that reach each row of candidates across, found when the row is first weighed
    std::vector<RowLines> rowLines_;
    std::vector<char> rowLinesFound_;
};

}  // namespace labels
