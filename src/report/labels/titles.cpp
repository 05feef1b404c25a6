// The texts a drawing writes of its own (its titles and section letters, the names of the loads in
// the sections) moved clear of what else stands on the page (see KeepTitlesClear).

#include "report/labels/label_engine.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "report/labels/candidates.h"
#include "report/labels/clearance.h"
#include "report/labels/geometry.h"
#include "report/report_drawing_parts.h"

namespace labels {

namespace {

constexpr double kClear = Keep(Kind::Title, Kind::Line);

// The rows either side of each dimension line that lies in the panel, along its segment, as deep
// as its number across and a unit more: the numbers of these lines may stand nowhere but in the
// panel (it is no place for the others'), and where one finds its first row taken it crosses its
// line. A text moved in among them keeps out of those rows: a section's letter, moved off the
// fixings' numbers below the panel, stood under the fixings' line between the fixing and the
// panel's end, and that stretch's number, over a round opening above the line, found no place.
std::vector<Extent> NumberRows(const TitlesPage& page)
{
    const PageBox& panel = page.boxes.Panel;
    const double clear = Keep(Kind::Number, Kind::Line);
    std::vector<Extent> rows;
    if (!(panel.right > panel.left))
        return rows;
    for (const DimensionLabel& l : page.labels) {
        const bool readsAcross = ReadsAcross(l);
        const double x0 = readsAcross ? l.from : l.line, x1 = readsAcross ? l.to : l.line;
        const double y0 = readsAcross ? l.line : l.from, y1 = readsAcross ? l.line : l.to;
        if (!(panel.left - kTouch < x0 && x1 < panel.right + kTouch && panel.top - kTouch < y0 && y1 < panel.bottom + kTouch))
            continue;
        const ReportRect box = MemoTextBox(*l.memo);
        const double deep = (readsAcross ? box.height : box.width) + clear;
        rows.push_back(readsAcross ? Extent{x0, y0 - deep, x1, y1 + deep} : Extent{x0 - deep, y0, x1 + deep, y1});
    }
    return rows;
}

// One text and what stands within reach of its places.
class Title
{
public:
    Title(const TitlesPage& page, ReportObject* text, const std::vector<std::pair<PagePoint, PagePoint>>& leaders,
          const std::vector<Extent>& numberRows);
    // Gathers what stands within `within` of its places, each with where it shows, once for all
    // the places tried: whether it is part of an anchor's arm, which a text keeps the full
    // clearance of wherever it goes, and whether it is a dimension's number.
    void CollectNear(double within);
    // Whether the text moved by (dx, dy) keeps `clear` from what stands about it (numbers left out
    // where they `yield`).
    bool ClearAt(double dx, double dy, double clear, bool yield) const;
    // The nearest offset within `within` where it keeps `clear`.
    std::optional<std::pair<int, int>> NearestClear(double clear, bool yield, double within) const;

private:
    struct Near
    {
        const ReportObject* o;
        PageBox shown;
        bool arm;
        bool number;
    };
    const TitlesPage& page_;
    ReportObject* const text_;
    const ReportRect home_;
    // The leaders the numbers spread along their chains will be tied by count as lines already:
    // the drawing's title moved clear of the pins' numbers into the room between the row and the
    // line beside the chain's start, where a number spread past that end then found its leader
    // crossed and stood untied, away from its segment.
    const std::vector<std::pair<PagePoint, PagePoint>>& leaders_;
    std::vector<Near> near_;
    // the rows beside the panel's own dimension lines, where their numbers stand (see NumberRows)
    std::vector<Extent> numberRows_;
};

Title::Title(const TitlesPage& page, ReportObject* text, const std::vector<std::pair<PagePoint, PagePoint>>& leaders,
             const std::vector<Extent>& numberRows)
    : page_(page), text_(text), home_(MemoTextBox(*text)), leaders_(leaders)
{
    for (const Extent& row : numberRows)
        if (!Overlap(ExtentOf(home_), row))
            numberRows_.push_back(row);
}

void Title::CollectNear(double within)
{
    const double around = within + kClear + 2.0;
    const PageBox region{float(home_.left - around), float(home_.top - around), float(home_.left + home_.width + around),
                         float(home_.top + home_.height + around)};
    near_.clear();
    for (size_t i = page_.drawingFrom; i < page_.objects.size(); ++i) {
        const ReportObject& o = page_.objects[i];
        const std::optional<PageBox> e = &o == text_ ? std::nullopt : ShownBox(o);
        if (!e || !(e->left <= region.right && region.left <= e->right && e->top <= region.bottom && region.top <= e->bottom))
            continue;
        const bool arm = std::find(page_.armLines.begin(), page_.armLines.end(), &o) != page_.armLines.end();
        const bool number =
            std::any_of(page_.labels.begin(), page_.labels.end(), [&](const DimensionLabel& l) { return l.memo == &o; });
        near_.push_back({&o, *e, arm, number});
    }
}

bool Title::ClearAt(double dx, double dy, double clear, bool yield) const
{
    const ReportRect r{home_.left + dx, home_.top + dy, home_.width, home_.height};
    const PageBox& room = page_.room;
    if (r.left < room.left || r.top < room.top || r.left + r.width > room.right || r.top + r.height > room.bottom)
        return false;
    if (std::any_of(numberRows_.begin(), numberRows_.end(), [&](const Extent& row) { return Overlap(ExtentOf(r), row); }))
        return false;
    if (!yield && std::any_of(leaders_.begin(), leaders_.end(),
                              [&](const auto& leader) { return SegmentMeetsBox(leader.first, leader.second, r, clear); }))
        return false;
    return std::none_of(near_.begin(), near_.end(), [&](const Near& n) {
        if (yield && n.number)
            return false;
        const ReportObject* o = n.o;
        const double keep = n.arm ? std::max(clear, kClear) : clear;
        if (o->kind == ReportObjectKind::Line) {
            const PagePoint a{float(o->left), float(o->top)}, c{float(o->left + o->width), float(o->top + o->height)};
            const double reach = o->penWidth > 1.0 ? keep + o->penWidth / 2.0 : keep;
            // a line wholly beside the box grown by its reach, by more than any rounding, misses it
            constexpr double kBeyondRounding = 1e-6;
            const double by = reach + kBeyondRounding;
            if (std::max(a.x, c.x) < r.left - by || r.left + r.width + by < std::min(a.x, c.x) ||
                std::max(a.y, c.y) < r.top - by || r.top + r.height + by < std::min(a.y, c.y))
                return false;
            return SegmentMeetsBox(a, c, r, reach);
        }
        const PageBox& e = n.shown;
        // A dimension's number keeps about two blanks from a text in line with it along its line
        // of text, as the label pass sets it (half its height): closer, it reads as part of that
        // text, and the label pass finds its place taken, looks for another and, finding none,
        // stays untied a row off its line.
        double alongX = clear, alongY = clear;
        if (n.number && clear >= kClear) {
            const bool readsAcross = o->rotation == 0 || o->rotation == 180;
            (readsAcross ? alongX : alongY) = std::max(clear, (readsAcross ? e.bottom - e.top : e.right - e.left) / 2.0);
        }
        return e.left < r.left + r.width + alongX && r.left - alongX < e.right && e.top < r.top + r.height + alongY &&
               r.top - alongY < e.bottom;
    });
}

std::optional<std::pair<int, int>> Title::NearestClear(double clear, bool yield, double within) const
{
    std::optional<std::pair<int, int>> found;
    OffsetsNearestFirst(int(std::floor(within)), [&](int dx, int dy) {
        if (!ClearAt(dx, dy, clear, yield))
            return false;
        found = std::pair{dx, dy};
        return true;
    });
    return found;
}

}  // namespace

int KeepTitlesClear(const TitlesPage& page, const std::vector<ReportObject*>& texts, double reach, double leastClear,
                    bool numbersYield)
{
    constexpr double kFarthest = double(kFarthestOffset);
    reach = std::min(reach, kFarthest);
    // Where no place within reach keeps even `leastClear`, the nearest within twice the reach that
    // keeps it: in the narrow section of a low facing layer before a tall load-bearing one, a
    // load's name above its arrows stood on that layer's face, and room clear of it began just
    // past the reach.
    const double lastReach = std::min(2.0 * reach, kFarthest);
    std::vector<std::pair<PagePoint, PagePoint>> leaders;
    for (const DimensionLabel& l : page.labels) {
        PagePoint a, c;
        if (SpreadLeader(l, MemoTextBox(*l.memo), a, c))
            leaders.push_back({a, c});
    }
    const std::vector<Extent> numberRows = NumberRows(page);
    int blocked = 0;
    for (ReportObject* text : texts) {
        Title title(page, text, leaders, numberRows);
        title.CollectNear(reach);
        std::optional<std::pair<int, int>> found = title.NearestClear(kClear, false, reach);
        if (!found) {
            ++blocked;
            if (leastClear < kClear)
                found = title.NearestClear(leastClear, false, reach);
            if (!found && numbersYield) {
                found = title.NearestClear(kClear, true, reach);
                if (!found && leastClear < kClear)
                    found = title.NearestClear(leastClear, true, reach);
            }
            if (!found && lastReach > reach) {
                title.CollectNear(lastReach);
                found = title.NearestClear(std::min(leastClear, kClear), numbersYield, lastReach);
            }
            if (!found)
                continue;
        }
        text->left += found->first;
        text->top += found->second;
    }
    return blocked;
}

}  // namespace labels
