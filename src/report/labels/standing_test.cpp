// Whether a label stands clear where it stands, untied, judged before the lines about it are
// gathered: most labels do, and gathering every line within reach of all its places, with how far
// the label keeps from each, took the search longer than weighing the place. The answer is the
// place test's (PlaceSearch::Clear) for that place, or "not known", where the search then gathers
// the lines and weighs the place as any other.

#include <algorithm>

#include "report/labels/clearance.h"
#include "report/labels/place_search.h"

namespace labels {

bool PlaceSearch::ClearWhereItStands() const
{
    const Extent box = ExtentOf(start_);
    // A line meets the label where it comes within its keep of it; no line keeps more than this.
    double most = std::max({0.0, pass_.lineClear, kOthersTickClear});
    for (const ReportObject* arm : pass_.page.armLines) {
        const double keep = Keep(Kind::Number, Kind::Line) + arm->penWidth / 2.0 + 0.05;
        if (keep != keep)
            return false;
        most = std::max(most, keep);
    }
    const bool lineMeets = AnyLineMeetsWhereItStands(Grown(box, most), [&](const ReportObject& o, size_t i) {
        const Near n = NearOf(i);
        const Extent k = Grown(box, n.keep);
        return !(n.bounds.right < k.left || k.right < n.bounds.left || n.bounds.bottom < k.top || k.bottom < n.bounds.top) &&
               LineMeets(o, k);
    });
    if (lineMeets || !InItsBand(start_) || OnRing(box, pass_.lineClear) || OnAPinBox(box))
        return false;
    // its own line close by: whether another line runs nearer is weighed with every line about it
    const Extent k = Grown(box, Keep(Kind::Number, Kind::Line));
    const bool ownClose = AnyLineMeetsWhereItStands(k, [&](const ReportObject& o, size_t) {
        return Own(o) && !(Bounds(o).right < k.left || k.right < Bounds(o).left || Bounds(o).bottom < k.top ||
                           k.bottom < Bounds(o).top) &&
               LineMeets(o, k);
    });
    if (ownClose)
        return false;
    return std::none_of(others_.begin(), others_.end(),
                        [&](const Other& o) { return Covers(start_, o.box, readsAcross_, row_ * kTextsApartRows); });
}

// Whether a line of those the search would gather (the page's visible lines within its region, and
// the leaders this pass drew) whose bounds meet `around` passes `meets`.
bool PlaceSearch::AnyLineMeetsWhereItStands(const Extent& around,
                                            const std::function<bool(const ReportObject&, size_t)>& meets) const
{
    const LabelPass::Lines& page = pass_.pageLines;
    if (page.index.Any(around, [&](size_t k) {
            const size_t i = page.objects[k];
            return Within(page.index.Box(k)) && meets(pass_.objects[i], i);
        }))
        return true;
    for (size_t i = pass_.leadersFrom; i < pass_.objects.size(); ++i) {
        const ReportObject& o = pass_.objects[i];
        if (Visible(o) && Within(Bounds(o)) && meets(o, i))
            return true;
    }
    return false;
}

}  // namespace labels
