#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/fe/plate_fe.h"
#include "platform/report_kit.h"
#include "report/report_build.h"
#include "report/report_drawing_parts.h"
#include "report/labels/clearance.h"

// The sections through the left (A) and right (B) edge beside the front view: the facing layer
// with its head and foot, the load-bearing layer, the openings the elevation found at the edge,
// the reinforcements and the first pin of the edge's half.

namespace {

// One section's axes: heights run along page y in the overview and along page x in the turned
// drawing; depths from the facing layer's outer face run away from the front view.
struct SideAxes
{
    PanelDrawer& dr;
    float origin = 0.0f;    // page coordinate of height 0
    float baseline = 0.0f;  // page coordinate of depth 0
    float direction = 1.0f; // sign of increasing depth on the page
    TColor pen = clBlack;

    float H(float height) const { return origin - height * dr.Scale(); }
    PagePoint At(float h, float depth) const
    {
        const float t = baseline + direction * depth * dr.Scale();
        return dr.Rotated() ? PagePoint{h, t} : PagePoint{t, h};
    }
    // A line along the height axis at a depth, and one along the depth axis at a height coordinate.
    void Along(float depth, float h1, float h2, int style = 1, TColor colour = 0xFFFFFFFFu) const
    {
        dr.Line(At(h1, depth), At(h2, depth), 1, style, colour == 0xFFFFFFFFu ? pen : colour);
    }
    void Across(float h, float d1, float d2, int style = 1, TColor colour = 0xFFFFFFFFu) const
    {
        dr.Line(At(h, d1), At(h, d2), 1, style, colour == 0xFFFFFFFFu ? pen : colour);
    }
};

struct EdgeData
{
    bool left = true;
    int k = 1;                 // index of the edge's lower fixing in the per-edge tables
    float bottomLevel = 0.0f;  // cm
    float topLevel = 0.0f;
    float topStep = 0.0f;
    float rise = 0.0f;  // how far the section reaches above the top edge at the anchor (cm)
    float insulation = 0.0f;
    double mountingAngle = 0.0;
    float anchorLayer = 0.0f;
    float parapetStep = 0.0f;
    float bracketWidth = 0.0f;   // the anchor's distance below the top edge, br
    float bracketHeight = 0.0f;  // hx
    float upperSleeve = 0.0f;    // the upper fixing's distance below the top edge
    float lowerSleeve = 0.0f;    // the lower fixing's distance above the bottom edge
    PagePoint anchor, lowerFixing, upperFixing;  // model points (cm)
    int count = 0;
    const float* bottom = nullptr;  // cm, entries 1..count
    const float* top = nullptr;
    const float* x1 = nullptr;
    const float* x2 = nullptr;
    const float* layer = nullptr;
    const float* depth = nullptr;
    const int32_t* cut = nullptr;
    const int32_t* atEdge = nullptr;
};

EdgeData EdgeOf(const DesignModel& m, bool left)
{
    // the field of the left edge or its twin of the right edge
    auto pick = [left]<typename T>(const T& li, const T& re) -> const T& { return left ? li : re; };
    EdgeData e;
    e.left = left;
    e.k = left ? 1 : 2;
    e.bottomLevel = pick(m.BottomEdgeAtSleeveLi, m.BottomEdgeAtSleeveRe);
    e.topLevel = pick(m.TopEdgeAtAnchorLi, m.TopEdgeAtAnchorRe);
    e.topStep = pick(m.TopEdgeStepLi, m.TopEdgeStepRe);
    // The section reaches up to the upper fixing where the top edge rises towards it.
    e.rise = e.topStep < 0.0f ? -e.topStep : 0.0f;
    e.insulation = pick(m.InsulationThicknessLeft, m.InsulationThicknessRight);
    e.mountingAngle = pick(m.MountingAngleLi, m.MountingAngleRe);
    e.anchorLayer = pick(m.VXLayerThicknessLi, m.VXLayerThicknessRe);
    e.parapetStep = pick(m.VXTopEdgeStepLi, m.VXTopEdgeStepRe);
    e.bracketWidth = pick(m.VXLiY, m.VXReY);
    e.bracketHeight = std::fabs(pick(m.PlacedHxLi, m.PlacedHxRe));
    e.upperSleeve = pick(m.HulsObLiY, m.HulsObReY);
    e.lowerSleeve = pick(m.HulsUnLiY, m.HulsUnReY);
    e.anchor = {pick(m.VXAbsXLi, m.VXAbsXRe), pick(m.VXAbsYLi, m.VXAbsYRe)};
    e.lowerFixing = {m.SleeveAbsX[e.k], m.SleeveAbsY[e.k]};
    e.upperFixing = {m.SleeveAbsX[e.k + 2], m.SleeveAbsY[e.k + 2]};
    e.count = ClampCount(pick(m.SectionAOpeningCount, m.SectionBOpeningCount), 10);
    e.bottom = pick(m.SectionAOpeningBottom, m.SectionBOpeningBottom)[0];
    e.top = pick(m.SectionAOpeningTop, m.SectionBOpeningTop)[0];
    e.x1 = pick(m.SectionAOpeningX1, m.SectionBOpeningX1);
    e.x2 = pick(m.SectionAOpeningX2, m.SectionBOpeningX2);
    e.layer = pick(m.SectionAOpeningLayer, m.SectionBOpeningLayer);
    e.depth = pick(m.SectionAOpeningDepth, m.SectionBOpeningDepth);
    e.cut = pick(m.SectionAOpeningCut, m.SectionBOpeningCut);
    e.atEdge = pick(m.SectionAOpeningAtEdge, m.SectionBOpeningAtEdge);
    return e;
}

void DrawOpening(const SideAxes& ax, const DesignModel& m, const EdgeData& e, int k, float hBottom, float hTop)
{
    const float s = ax.dr.Scale();
    const float bottomY = e.bottom[k], topY = e.top[k];
    const float rb = ax.H(bottomY), rt = ax.H(topY);
    const bool cut = e.cut[k] == 1;
    const bool reaches = e.atEdge[k] == 1;
    const int style = cut ? 1 : 2;
    const float lage = e.layer[k], dicke = e.depth[k];
    // a point lies inward of the opening when it is farther from this edge than the whole opening
    auto inward = [&](const PagePoint& p) { return e.left ? p.x > e.x2[k] : p.x < e.x1[k]; };
    const bool lowerHeld = reaches && inward(e.lowerFixing) && e.lowerFixing.y < topY;
    const bool upperHeld = reaches && ((inward(e.upperFixing) && e.upperFixing.y > bottomY) ||
                                       (inward(e.anchor) && e.anchor.y > bottomY));
    auto beside = [&](const PagePoint& p) { return inward(p) && bottomY <= p.y && p.y <= topY; };
    const bool fixingBeside = beside(e.lowerFixing) || beside(e.upperFixing);
    const float v = m.Vors, fell = m.Fell, felb = m.Felb * s;

    if (rb < hBottom) {
        ax.Across(rb, 0, v, style);
        if (m.DetailBottom == 1.0f) {
            ax.Across(rb, v, v + fell, style);
            ax.Along(v + fell, rb, rb + felb, style);
            ax.Across(rb + felb, v, v + fell, style);
            if (cut && !lowerHeld)
                ax.Along(v, rb, rb + felb, 1, clWhite);
        }
    } else if (reaches && !lowerHeld) {
        ax.Across(hBottom, 0, v, 1, clWhite);
    }
    if (rt > hTop) {
        ax.Across(rt, 0, v, style);
        if (fell > 0.0f) {
            ax.Across(rt, v, v + fell, style);
            ax.Along(v + fell, rt - felb, rt, style);
            ax.Across(rt - felb, v, v + fell, style);
            if (cut && !upperHeld)
                ax.Along(v, rt - felb, rt, 1, clWhite);
        }
    } else if (reaches && !upperHeld) {
        ax.Across(hTop, 0, v, 1, clWhite);
    }
    if (lage > 0.0f) {
        ax.Along(lage, rt, rb, style);
        if (!lowerHeld)
            ax.Across(rb, 0, lage, 1, clWhite);
        if (!upperHeld)
            ax.Across(rt, 0, lage, 1, clWhite);
    }
    if (cut && reaches && (lage == 0.0f || dicke == v) && !fixingBeside)
        ax.Along(0, rt, rb, 1, clWhite);
    if (lage + dicke != v) {
        ax.Along(lage + dicke, rt, rb, style);
        if (!lowerHeld)
            ax.Across(rb, lage + dicke, v, 1, clWhite);
        if (!upperHeld)
            ax.Across(rt, lage + dicke, v, 1, clWhite);
    }
    if (cut && reaches && (lage < 0.0f || lage + dicke == v) && !fixingBeside)
        ax.Along(v, rt, rb, 1, clWhite);
}

// How far the load-bearing layer reaches above the element's top edge (cm).
float BearingOverhang(const DesignModel& m, const EdgeData& e)
{
    if (m.AttikaPresent == 1)
        return e.parapetStep;
    const double tangent = std::tan(e.mountingAngle * m.Pi / 180.0);
    const double v = (static_cast<double>(m.Vors) + e.insulation - e.anchorLayer) / tangent;
    // A bracket at 0 degrees has no inclined run: the layer then keeps the least overhang.
    const float least = static_cast<float>(m.DrawingMargins[11]);
    if (tangent == 0.0 || !std::isfinite(v))
        return least;
    return least > v ? least : static_cast<float>(v);
}

// An arrow of LoadSymbolSize along the page x from its tail at (x, y): towards larger x when
// `forward` is set, else towards smaller x.
void DrawLoadArrowH(PanelDrawer& dr, bool forward, float x, float y)
{
    const float l = dr.m.LoadSymbolSize * dr.Scale();
    const float h = 0.5f * (0.33f * l);
    const float tip = forward ? x + l : x - l;
    const float base = forward ? tip - h : tip + h;
    DrawLine(dr.b, 1, 1, clBlack, std::min(x, tip), y, l, 0);
    DrawLine(dr.b, 1, 1, clBlack, base, y - h, tip - base, h);
    DrawLine(dr.b, 1, 1, clBlack, base, y + h, tip - base, -h);
    DrawLine(dr.b, 1, 1, clBlack, base, y - h, 0, 2 * h);
}

// An arrow of LoadSymbolSize along the page y with its shaft from y - L to y: its tip at y when
// `down` is set, else at y - L.
void DrawLoadArrowV(PanelDrawer& dr, bool down, float x, float y)
{
    const float l = dr.m.LoadSymbolSize * dr.Scale();
    const float h = 0.5f * (0.33f * l);
    const float tip = down ? y : y - l;
    const float base = down ? tip - h : tip + h;
    DrawLine(dr.b, 1, 1, clBlack, x, y - l, 0, l);
    DrawLine(dr.b, 1, 1, clBlack, x - h, base, h, tip - base);
    DrawLine(dr.b, 1, 1, clBlack, x + h, base, -h, tip - base);
    DrawLine(dr.b, 1, 1, clBlack, x - h, base, 2 * h, 0);
}

void LoadLabel(PanelDrawer& dr, float left, float top, const std::string& text)
{
    dr.d.LoadNotes.push_back(&DrawRotatedText(dr.b, 5, 1, left, top, 0, text));
}

// Table rows as a label lists them: consecutive runs as "1-20", the rest separated by commas.
std::string RowList(const std::vector<int>& rows)
{
    std::string text;
    for (size_t i = 0; i < rows.size();) {
        size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        if (!text.empty())
            text += ',';
        text += std::to_string(rows[i]);
        if (j > i)
            text += '-' + std::to_string(rows[j]);
        i = j + 1;
    }
    return text;
}

// The labels of one kind of load in one section. Loads whose labels would print on top of each
// other share one label listing their rows, placed where the first of them puts its own.
class LoadLabels
{
public:
    struct Box
    {
        float left = 0.0f, top = 0.0f, width = 0.0f, height = 0.0f;
        bool Meets(const Box& o) const
        {
            return left < o.left + o.width && o.left < left + width && top < o.top + o.height && o.top < top + height;
        }
    };
    // The top left of a label from the load's spot on the page and the text's size.
    using Place = std::function<PagePoint(float spot, const ReportTextSize& size)>;

    LoadLabels(std::string prefix, Place place) : prefix_(std::move(prefix)), place_(std::move(place)) {}

    void Add(int row, float spot)
    {
        const Box own = BoxOf({{row}, spot});
        for (Group& g : groups_)
            if (BoxOf(g).Meets(own)) {
                g.rows.push_back(row);
                Settle();
                return;
            }
        groups_.push_back({{row}, spot});
    }

    void Draw(PanelDrawer& dr) const
    {
        for (const Group& g : groups_) {
            const Box box = BoxOf(g);
            LoadLabel(dr, box.left, box.top, Text(g));
        }
    }

private:
    struct Group
    {
        std::vector<int> rows;
        float spot = 0.0f;
    };
    std::string Text(const Group& g) const { return prefix_ + RowList(g.rows); }
    // The box of the label's memo as the drawing's text makes it.
    Box BoxOf(const Group& g) const
    {
        const ReportTextSize size = MeasureDrawingText(5, Text(g));
        const PagePoint at = place_(g.spot, size);
        return {at.x, at.y, size.width + 10.0f, size.height + 2.0f};
    }
    // A label grown by a row may reach a later one: those join too, until none meet.
    void Settle()
    {
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t a = 0; a < groups_.size() && !merged; ++a)
                for (size_t b = a + 1; b < groups_.size() && !merged; ++b)
                    if (BoxOf(groups_[a]).Meets(BoxOf(groups_[b]))) {
                        auto& rows = groups_[a].rows;
                        rows.insert(rows.end(), groups_[b].rows.begin(), groups_[b].rows.end());
                        std::sort(rows.begin(), rows.end());
                        groups_.erase(groups_.begin() + static_cast<std::ptrdiff_t>(b));
                        merged = true;
                    }
        }
    }

    std::string prefix_;
    Place place_;
    std::vector<Group> groups_;
};

// The arm of the edge's VX anchor as its section draws it, when the edge has one.
std::optional<VXAnchorArm> SectionArm(PanelDrawer& dr, const EdgeData& e, const SideAxes& ax)
{
    if ((e.left ? dr.m.VXPresentLi : dr.m.VXPresentRe) != 1)
        return std::nullopt;
    const int section = e.left ? 1 : 2;
    return VXAnchorArmOf(dr, section, VXAnchorSymbolPoint(dr, section, ax.baseline, ax.direction, ax.H(e.topLevel)));
}

// The bar is drawn 3 units wide: what the section writes or draws beside the arm keeps a unit
// clear of its edge, and of the thin upper part.
constexpr double kArmClear = labels::Keep(labels::Kind::SectionText, labels::Kind::ArmBar);

bool MeetsTheArm(const VXAnchorArm& arm, const ReportRect& box)
{
    return SegmentMeetsBox(arm.barFrom, arm.barTo, box, kArmClear) ||
           SegmentMeetsBox(arm.upperFrom, arm.upperTo, box, kArmClear);
}

// The additional loads of the edge's half in front of and above the section (overview only).
void DrawAdditionalLoads(PanelDrawer& dr, const EdgeData& e, const SideAxes& ax, float hBottom, float hTop)
{
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    const float half = m.Lges / 2.0f;
    auto inHalf = [&](float x) { return e.left ? x <= half : x > half; };
    const float l = m.LoadSymbolSize * s;
    const std::optional<VXAnchorArm> arm = SectionArm(dr, e, ax);
    // How far a horizontal arrow from `tail` at y stands back from the outer face, along its own
    // line: where the anchor's bar ends just inside the face at the load's height, the arrow's
    // tip (or tail) would touch it.
    auto standBack = [&](float tail, bool forward, float y) {
        const float h = 0.5f * (0.33f * l);
        float back = 0.0f;
        while (arm && back < l + 2.0f * static_cast<float>(kArmClear)) {
            const float from = tail - ax.direction * back, left = forward ? from : from - l;
            if (!MeetsTheArm(*arm, ReportRect{left, y - h, l, 2.0f * h}))
                break;
            back += 0.25f;
        }
        return back;
    };
    // a horizontal load's label stands above its arrow, outside the outer face
    LoadLabels horizontal("Zh", [&](float y, const ReportTextSize& size) {
        return PagePoint{e.left ? ax.baseline - size.width - 4.0f : ax.baseline + 2.0f, y - size.height - 3.0f};
    });
    for (int i = 1; i <= ClampCount(m.AddLoadHorCount, kLoadRowSlots - 1); ++i) {
        // a load the forces leave out is not drawn
        if (!inHalf(m.AddLoadHor[1][i]) || !LoadRowApplied(m, PointLoadTable::HorizontalLoads, i))
            continue;
        const float y = hBottom - m.AddLoadHor[2][i] * s;
        // a pushing load ends on the outer face, a pulling one starts there
        const bool pushing = m.AddLoadHor[3][i] >= 0.0f;
        const bool forward = pushing == e.left;
        const float tail = pushing ? ax.baseline - ax.direction * l : ax.baseline;
        DrawLoadArrowH(dr, forward, tail - ax.direction * standBack(tail, forward, y), y);
        horizontal.Add(i, y);
    }
    horizontal.Draw(dr);
    // a vertical load's label stands centred above its arrow
    LoadLabels vertical("Zv", [&](float x, const ReportTextSize& size) {
        return PagePoint{x - size.width / 2.0f - 2.0f, hTop - (l + size.height) - 1.0f};
    });
    for (int i = 1; i <= ClampCount(m.AddLoadVertCount, kLoadRowSlots - 1); ++i) {
        if (!inHalf(m.AddLoadVert[1][i]) || !LoadRowApplied(m, PointLoadTable::VerticalLoads, i))
            continue;
        const float x = ax.At(hTop, m.AddLoadVert[2][i]).x;
        DrawLoadArrowV(dr, m.AddLoadVert[3][i] >= 0.0f, x, hTop);
        vertical.Add(i, x);
    }
    vertical.Draw(dr);
}

// A dimension across the thickness from depth `from` to `to` at the height coordinate h. Its number
// is centred on the line where it fits, else it goes aside: `aside` gives its left in the overview
// and its top in the turned drawing from the number's size.
template <typename Aside>
DimensionLabel DrawThicknessSpan(PanelDrawer& dr, const SideAxes& ax, float from, float to, float h, int variant,
                                 Aside aside)
{
    const float value = to - from;
    const std::string text = DimensionLabelText(dr.m, value);
    const ReportTextSize size = MeasureDrawingText(5, text);
    const PagePoint a = ax.At(h, from), c = ax.At(h, to);
    const bool fits = value * dr.Scale() > size.width + 4.0f;
    if (!dr.Rotated()) {
        DrawDimensionEndsH(dr.b, variant, std::min(a.x, c.x), h, std::max(a.x, c.x));
        const float left = fits ? (a.x + c.x) / 2.0f - (size.width + 4.0f) / 2.0f : aside(size);
        return {&DrawRotatedText(dr.b, 5, 0, left, h - (size.height + 3.0f), 0, text), !fits, h, std::min(a.x, c.x),
                std::max(a.x, c.x)};
    }
    DrawDimensionEndsV(dr.b, variant, h, std::max(a.y, c.y), std::min(a.y, c.y));
    const float top = fits ? (a.y + c.y) / 2.0f - (size.width + 4.0f) / 2.0f - 8.0f : aside(size);
    return {&DrawRotatedText(dr.b, 5, 0, h - (size.height + 3.0f) - 1.0f, top, 90, text), !fits, h, std::min(a.y, c.y),
            std::max(a.y, c.y)};
}

// The height coordinate (page) of the dimension of the lower pin's or rail's depth from the outer
// face, where the section draws one.
std::optional<float> LowerPinDepthLevel(const PanelDrawer& dr, const EdgeData& e, float hBottom)
{
    if (dr.m.VerAnkTypUn[e.k] != 2 && dr.m.VerAnkTypUn[e.k] != 3)
        return std::nullopt;
    return hBottom + (dr.Rotated() ? 20.0f : 30.0f) * dr.Scale();
}

// The thicknesses of the facing layer, the insulation gap and the pin or rail depth below the
// section; their labels join `labels`.
void DrawThicknessDimensions(PanelDrawer& dr, const EdgeData& e, const SideAxes& ax, float hBottom,
                             std::vector<DimensionLabel>& labels)
{
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    const bool turned = dr.Rotated();
    const int variant = turned ? 0 : 1;
    // A number that does not fit goes outside the facing layer's outer face or beyond the gap.
    auto beside = [&](float depth, bool outer) {
        const PagePoint p = ax.At(hBottom, depth);
        const bool ahead = e.left == outer;
        return [turned, p, ahead](const ReportTextSize& size) {
            if (turned)
                return p.y + (ahead ? -5.0f : -25.0f);
            return ahead ? p.x - (size.width + 4.0f) : p.x + 2.0f;
        };
    };
    const float first = hBottom + (turned ? 55.0f : dr.d.Levels.HeightChainLevel[0]) * s;
    const float ins = e.insulation;
    labels.push_back(DrawThicknessSpan(dr, ax, 0, m.Vors, first, variant, beside(0, true)));
    labels.push_back(DrawThicknessSpan(dr, ax, m.Vors, m.Vors + ins, first, variant, beside(m.Vors + ins, false)));
    if (const std::optional<float> pinLevel = LowerPinDepthLevel(dr, e, hBottom))
        labels.push_back(DrawThicknessSpan(dr, ax, 0, m.DornZ[e.k], *pinLevel, variant, beside(0, true)));
}

// The line of a dimension along the height at a depth, over the height coordinates h1 < h2, and
// what its number needs: text, size and the line's page coordinate across the height.
struct HeightLabel
{
    std::string text;
    float tw = 0.0f, th = 0.0f;
    float line = 0.0f;
    float h1 = 0.0f, h2 = 0.0f;
};

HeightLabel DrawHeightSpan(PanelDrawer& dr, const SideAxes& ax, float depth, float h1, float h2, int variant,
                           const std::string& text)
{
    const ReportTextSize size = MeasureDrawingText(5, text);
    HeightLabel l{text, size.width, size.height, 0.0f, h1, h2};
    if (dr.Rotated()) {
        l.line = ax.At(h1, depth).y;
        DrawDimensionEndsH(dr.b, variant, h1, l.line, h2);
    } else {
        l.line = ax.At(h1, depth).x;
        DrawDimensionEndsV(dr.b, variant, l.line, h2, h1);
    }
    return l;
}

// How deep a number of the drawings' size reads across when turned by 90: the room it takes
// across the line it stands beside.
float TurnedNumberDepth(const std::string& text)
{
    const ReportTextSize size = MeasureDrawingText(5, text);
    ReportObject memo = ReportMemoObject(text, 0.0, 0.0, size.height + 10.0f, size.width + 10.0f);
    memo.fontSize = 5;
    memo.rotation = 90;
    memo.wordWrap = false;
    return static_cast<float>(MemoTextBox(memo).width);
}

// Where the numbers along the height go in each drawing.
struct HeightDimensionPlaces
{
    PanelDrawer& dr;
    const EdgeData& e;
    const SideAxes& ax;
    float hTop, hBottom, hAnchor;
    float front, back;  // depths of the lines in front of the facing layer and behind the load-bearing layer
    int frontVariant, backVariant;
    std::vector<DimensionLabel>& labels;
};

// The turned drawing: the parapet step, "br=" and "hx=", numbers reading from the bottom of the
// sheet below their lines, as all labels of the turned drawing's horizontal lines.
void DrawHeightDimensionsRotated(const HeightDimensionPlaces& p)
{
    const DesignModel& m = p.dr.m;
    const float s = p.dr.Scale();
    const float step = p.e.parapetStep, br = p.e.bracketWidth, hx = p.e.bracketHeight;
    const float hTop = p.hTop, hAnchor = p.hAnchor;
    // a number that fits its span stands in its middle, else beyond one of its ends (`leftAside`)
    auto place = [&](const HeightLabel& l, float leftAside) {
        const bool fits = l.h2 - l.h1 > l.tw + 3.0f;
        const float left = fits ? (l.h1 + l.h2) / 2.0f - (l.tw + 4.0f) / 2.0f : leftAside;
        ReportObject& memo = DrawRotatedText(p.dr.b, 5, 0, left, l.line + 2.0f, 0, l.text);
        p.labels.push_back({&memo, !fits, l.line, l.h1, l.h2});
    };
    if (m.AttikaPresent == 1 && step > 0.0f) {
        const HeightLabel l = DrawHeightSpan(p.dr, p.ax, p.front, hTop - step * s, hTop, p.frontVariant,
                                             DimensionLabelText(m, step));
        place(l, l.h1 - (l.tw + 4.0f));
    }
    if (m.AttikaPresent == 1 && step < 0.0f) {
        const float drop = -step;
        const HeightLabel l = DrawHeightSpan(p.dr, p.ax, p.back, hTop, hTop + drop * s, p.backVariant,
                                             DimensionLabelText(m, drop));
        place(l, l.h1 - (l.tw + 4.0f));
    }
    {
        const HeightLabel l = DrawHeightSpan(p.dr, p.ax, p.front, hTop, hAnchor, p.frontVariant,
                                             "br=" + DimensionLabelText(m, br));
        place(l, l.h2 + 4.0f);
    }
    {
        const HeightLabel l = DrawHeightSpan(p.dr, p.ax, p.back, hAnchor - hx * s, hAnchor, p.backVariant,
                                             "hx=" + DimensionLabelText(m, hx));
        place(l, l.h2 + 4.0f);
    }
}

// The overview: the parapet step, "br=", "hx=" and the sleeves' heights, numbers turned by 90.
void DrawHeightDimensionsOverview(const HeightDimensionPlaces& p)
{
    const DesignModel& m = p.dr.m;
    const float s = p.dr.Scale();
    const bool a = p.e.left;
    const float step = p.e.parapetStep, br = p.e.bracketWidth, hx = p.e.bracketHeight;
    const float upper = p.e.upperSleeve, lower = p.e.lowerSleeve;
    const float hTop = p.hTop, hBottom = p.hBottom, hAnchor = p.hAnchor;
    // a number that fits its span stands beside it, else beyond one of its ends
    auto place = [&](const HeightLabel& l, float left, bool fits, float topFits, float topAside) {
        ReportObject& memo = DrawRotatedText(p.dr.b, 5, 0, left, fits ? topFits : topAside, 90, l.text);
        p.labels.push_back({&memo, !fits, l.line, l.h1, l.h2});
    };
    // the left of a number standing in front of its line
    auto before = [](const HeightLabel& l) { return l.line - (l.th + 4.0f) - 2.0f; };
    // In section A the fixings' numbers stand between their line and br's, 30 cm further out: drawn
    // small, that leaves too little room for a number beside br's end ticks. The numbers then come
    // nearer their own line (2 units off its ticks) and br's line runs out only by what is still
    // lacking, so that they stay 2.5 units off br's ticks and nearer their own line than br's.
    float brDepth = -50.0f;
    float fixingsGap = 0.0f;  // from a fixing's number to its line; 0 where it stands as usual
    if (a && s > 0.0f) {
        const float th = MeasureDrawingText(5, DimensionLabelText(m, upper)).height;
        float depth = TurnedNumberDepth(DimensionLabelText(m, upper));
        if (m.VerAnkTypUn[p.e.k] == 1)
            depth = std::max(depth, TurnedNumberDepth(DimensionLabelText(m, lower)));
        const float tick = std::trunc(10.0f * s);
        const float usualGap = th + 5.0f - depth;
        const float room = (p.front - brDepth) * s;
        const float brClear = tick + 2.5f;
        if (room < usualGap + depth + brClear || room <= 2.0f * usualGap + depth) {
            const float leastGap = std::min(usualGap, 0.5f * tick + 2.0f);
            fixingsGap = std::clamp(std::min(room - depth - brClear, (room - depth) / 2.0f - 0.25f), leastGap, usualGap);
            const float needed = std::max({room, fixingsGap + depth + brClear, 2.0f * fixingsGap + depth + 0.5f});
            brDepth = p.front - needed / s;
        }
    }
    // a fixing's number in front of its line, nearer it where the room is short
    auto beforeFixing = [&](const HeightLabel& l) {
        if (fixingsGap <= 0.0f)
            return before(l);
        return l.line - fixingsGap - TurnedNumberDepth(l.text) - 1.0f;
    };
    if (m.AttikaPresent == 1 && step > 0.0f) {
        const HeightLabel l = DrawHeightSpan(p.dr, p.ax, p.front, hTop - step * s, hTop, p.frontVariant,
                                             DimensionLabelText(m, step));
        place(l, before(l), step * s > l.tw, hTop - step / 2.0f * s - l.tw - 4.0f, hTop - step * s - (l.th + 4.0f) - 2.0f);
    }
    if (m.AttikaPresent == 1 && step < 0.0f) {
        const float drop = -step;
        const HeightLabel l = DrawHeightSpan(p.dr, p.ax, p.back, hTop, hTop + drop * s, p.backVariant,
                                             DimensionLabelText(m, drop));
        place(l, a ? l.line + 3.0f : l.line - l.tw, drop * s > l.tw, hTop + drop / 2.0f * s - l.tw - 4.0f,
              hTop - (l.th + 4.0f) - 2.0f);
    }
    {
        const HeightLabel l = DrawHeightSpan(p.dr, p.ax, brDepth, hTop, hAnchor, p.frontVariant,
                                             "br=" + DimensionLabelText(m, br));
        const float top = hAnchor - br / 2.0f * s - l.tw;
        place(l, a ? before(l) : l.line + 2.0f, true, top, top);
    }
    {
        const HeightLabel l = DrawHeightSpan(p.dr, p.ax, p.back, hAnchor - hx * s, hAnchor, p.backVariant,
                                             "hx=" + DimensionLabelText(m, hx));
        place(l, a ? l.line + 3.0f : l.line - (l.th + 4.0f) - 3.0f, hx * s > l.tw, hAnchor - hx / 2.0f * s - l.tw + 3.0f,
              hAnchor - hx / 2.0f * s - l.tw / 2.0f - 10.0f);
    }
    {
        const HeightLabel l = DrawHeightSpan(p.dr, p.ax, p.front, hTop, hTop + upper * s, p.frontVariant,
                                             DimensionLabelText(m, upper));
        place(l, beforeFixing(l), upper * s > l.tw, hTop + upper / 2.0f * s - l.tw - 4.0f, hTop + upper * s - l.tw + 4.0f);
    }
    if (m.VerAnkTypUn[p.e.k] == 1) {
        const HeightLabel l = DrawHeightSpan(p.dr, p.ax, p.front, hBottom - lower * s, hBottom, p.frontVariant,
                                             DimensionLabelText(m, lower));
        const float aside = a ? hBottom - lower * s - l.tw + 2.0f : hBottom - lower * s - 2.0f * l.tw;
        place(l, beforeFixing(l), lower * s > l.tw, hBottom - lower / 2.0f * s - l.tw - 4.0f, aside);
    }
}

// The dimensions along the height: in front of the facing layer those measured from the top
// edge, behind the load-bearing layer the falling parapet and the bracket's height.
void DrawHeightDimensions(PanelDrawer& dr, const EdgeData& e, const SideAxes& ax, float hBottom, float hTop,
                          std::vector<DimensionLabel>& labels)
{
    const DesignModel& m = dr.m;
    const bool turned = dr.Rotated();
    const HeightDimensionPlaces p{dr,
                                  e,
                                  ax,
                                  hTop,
                                  hBottom,
                                  hTop + (e.bracketWidth + e.rise) * dr.Scale(),
                                  -20.0f,
                                  m.Vors + e.insulation + m.Bges + (turned ? 15.0f : 20.0f),
                                  e.left ? 1 : 0,
                                  e.left ? 0 : 1,
                                  labels};
    if (turned)
        DrawHeightDimensionsRotated(p);
    else
        DrawHeightDimensionsOverview(p);
}

// What the section writes beside a pin (its load arrows and "V", or its depth) is drawn first and
// then, where any of it comes near the VX anchor's arm, moved along the height beyond the arm and
// the pin, on the side away from the arm; a "V" that then stands on the stirrup hanging from the
// arm goes beside the arrows. `first` is the first page object of that group, `pin0`
// and `pin1` the pin's ends along the height (page); `label` follows the move when given.
void KeepPinNotesClearOfTheArm(PanelDrawer& dr, const EdgeData& e, const SideAxes& ax, size_t first, float pin0,
                               float pin1, DimensionLabel* label)
{
    const std::optional<VXAnchorArm> found = SectionArm(dr, e, ax);
    if (!found)
        return;
    const VXAnchorArm& arm = *found;
    constexpr double kStirrupClear = labels::Keep(labels::Kind::SectionText, labels::Kind::Stirrup);
    const bool turned = dr.Rotated();
    auto along = [turned](PagePoint p) { return turned ? p.x : p.y; };
    std::deque<ReportObject>& objects = dr.b.ReportPageRef->objects;
    // how near the notes come to the arm and to the stirrup, and their extent along the height
    auto look = [&](bool& armMeets, bool& stirrupMeets, double& g0, double& g1) {
        g0 = 1e30;
        g1 = -1e30;
        armMeets = stirrupMeets = false;
        for (size_t i = first; i < objects.size(); ++i) {
            const ReportObject& o = objects[i];
            const ReportRect box = o.kind == ReportObjectKind::Memo
                                       ? MemoTextBox(o)
                                       : ReportRect{std::min(o.left, o.left + o.width), std::min(o.top, o.top + o.height),
                                                    std::fabs(o.width), std::fabs(o.height)};
            armMeets = armMeets || MeetsTheArm(arm, box);
            stirrupMeets = stirrupMeets || SegmentMeetsBox(arm.stirrupFrom, arm.stirrupTo, box, kStirrupClear);
            g0 = std::min(g0, turned ? box.left : box.top);
            g1 = std::max(g1, turned ? box.left + box.width : box.top + box.height);
        }
    };
    auto move = [&](double shift) {
        for (size_t i = first; i < objects.size(); ++i)
            (turned ? objects[i].left : objects[i].top) += shift;
        if (label != nullptr)
            label->line += static_cast<float>(shift);
    };
    bool armMeets = false, stirrupMeets = false;
    double g0 = 0.0, g1 = 0.0;
    look(armMeets, stirrupMeets, g0, g1);
    if (armMeets) {
        const float a0 = std::min({along(arm.barFrom), along(arm.barTo), along(arm.upperFrom), along(arm.upperTo)});
        const float a1 = std::max({along(arm.barFrom), along(arm.barTo), along(arm.upperFrom), along(arm.upperTo)});
        move((a0 + a1) / 2.0 < (g0 + g1) / 2.0 ? std::max(a1 + kArmClear, pin1 + 2.0) - g0
                                               : std::min(a0 - kArmClear, pin0 - 2.0) - g1);
        look(armMeets, stirrupMeets, g0, g1);
    }
    // The stirrup hangs from the bar through the pin's place, where the arrows cross it: a "V" on
    // it goes beside the arrows' outer end, away from the panel.
    if (!stirrupMeets || turned)
        return;
    double outer0 = 1e30, outer1 = -1e30;
    ReportObject* v = nullptr;
    for (size_t i = first; i < objects.size(); ++i) {
        ReportObject& o = objects[i];
        if (o.kind == ReportObjectKind::Memo) {
            if (SegmentMeetsBox(arm.stirrupFrom, arm.stirrupTo, MemoTextBox(o), kStirrupClear))
                v = &o;
            continue;
        }
        outer0 = std::min({outer0, o.left, o.left + o.width});
        outer1 = std::max({outer1, o.left, o.left + o.width});
    }
    if (v == nullptr || outer0 > outer1)
        return;
    const ReportRect box = MemoTextBox(*v);
    v->left += e.left ? outer0 - kStirrupClear - (box.left + box.width) : outer1 + kStirrupClear - box.left;
}

void DrawSideView(PanelDrawer& dr, const EdgeData& e, SideAxes& ax, float hBottom, float hTop)
{
    DesignModel& m = dr.m;
    const float s = dr.Scale();
    const float top = dr.d.Frame.DrawingTop;
    const std::string& title = m.UiText[e.left ? 2898 : 2899];
    dr.d.Titles.push_back(
        dr.Rotated() ? &DrawRotatedText(dr.b, 9, 1, top + 10.0f, e.left ? ax.baseline - 40.0f : ax.baseline, 90, title)
                     : &DrawRotatedText(dr.b, 9, 1, e.left ? ax.baseline - 20.0f : ax.baseline - 50.0f, top + 10.0f, 0,
                                        title));
    dr.d.ViewTitles.push_back(dr.d.Titles.back());

    ax.pen = m.FacingLayerPenColor;
    const float v = m.Vors;
    const size_t sectionFrom = dr.b.ReportPageRef->objects.size();
    ax.Along(0, hTop, hBottom);
    float innerEnd = hBottom;
    if (m.Vuvb > v) {
        ax.Across(hBottom, 0, m.Vuvb);
        ax.Along(m.Vuvb, hBottom - m.Vuvo * s, hBottom);
        ax.Across(hBottom - m.Vuvo * s, v, m.Vuvb);
        innerEnd = hBottom - m.Vuvo * s;
    } else {
        ax.Across(hBottom, 0, v);
    }
    float innerStart = hTop;
    if (m.Vovb > v) {
        ax.Across(hTop, 0, m.Vovb);
        ax.Along(m.Vovb, hTop, hTop + m.Vovo * s);
        ax.Across(hTop + m.Vovo * s, v, m.Vovb);
        innerStart = hTop + m.Vovo * s;
    } else {
        ax.Across(hTop, 0, v);
    }
    ax.Along(v, innerStart, innerEnd);

    ax.pen = m.LoadBearingPenColor;
    const float over = BearingOverhang(m, e);
    const float face = v + e.insulation;
    const float bearingTop = hTop - over * s;
    const float bearingBottom = hBottom + static_cast<float>(m.DrawingMargins[10]) * s;
    ax.Along(face, bearingTop, bearingBottom);
    ax.Along(face + m.Bges, bearingTop, bearingBottom);
    if (m.AttikaPresent == 1)
        ax.Across(bearingTop, face, face + m.Bges);
    (e.left ? dr.d.SideViewBearingTopA : dr.d.SideViewBearingTopB) = bearingTop;

    ax.pen = m.FacingLayerPenColor;
    for (int k = 1; k <= e.count; ++k)
        DrawOpening(ax, m, e, k, hBottom, hTop);

    const float half = m.Lges / 2.0f;
    for (int i = 1; i <= ClampCount(m.ReinforcementCount, kMaxItems); ++i) {
        const float centre = m.VerX[i] + m.VerL[i] / 2.0f;
        if (e.left ? !(centre < half) : !(centre >= half))
            continue;
        const float d1 = m.VerLage[i], d2 = m.VerLage[i] + m.VerDicke[i];
        const float h1 = ax.H(m.VerY[i] + m.VerH[i]), h2 = ax.H(m.VerY[i]);
        ax.Along(d1, h1, h2);
        ax.Across(h1, d1, d2);
        ax.Along(d2, h1, h2);
        ax.Across(h2, d1, d2);
    }

    dr.d.Boxes[dr.Rotated() ? 1 : 0].Sections[e.left ? 0 : 1] = LinesBox(*dr.b.ReportPageRef, sectionFrom);

    std::vector<DimensionLabel> labels;
    for (int r = 1; r <= ClampCount(m.PinLoadCount, kLoadRowSlots - 1); ++r) {
        const float x = m.PinLoad[1][r];
        if ((e.left ? !(x <= half) : !(x > half)) || !LoadRowApplied(m, PointLoadTable::PinLoads, r))
            continue;
        const float depth = m.LoadSymbolDims[0];
        const float length = m.LoadSymbolDims[1] * s;
        const PagePoint a = ax.At(ax.H(m.PinLoad[2][r]), v / 2.0f - depth / 2.0f);
        const PagePoint c = ax.At(ax.H(m.PinLoad[2][r]) + length, v / 2.0f + depth / 2.0f);
        DrawFrameRect(dr.b, 0, 2, std::fabs(c.y - a.y), std::fabs(c.x - a.x), std::min(a.x, c.x), std::min(a.y, c.y));
        const float hy = ax.H(m.PinLoad[2][r]);
        const size_t notes = dr.b.ReportPageRef->objects.size();
        if (!dr.Rotated()) {
            // each force points towards the load-bearing layer when positive
            const float px = ax.At(hy, v / 2.0f).x;
            for (int column = 3; column <= 5; ++column) {
                const float force = m.PinLoad[column][r];
                if (force != 0.0f)
                    DrawLoadArrowH(dr, (force > 0.0f) == e.left, px, hy - 2.0f);
            }
            const ReportTextSize size = MeasureDrawingText(5, "V");
            LoadLabel(dr, px - size.width / 2.0f - 2.0f, hy - size.height - 3.0f, "V");
            KeepPinNotesClearOfTheArm(dr, e, ax, notes, hy, hy + length, nullptr);
        } else if (!e.left) {
            // the turned section B gives the pin's depth beside it
            const float h = hy - 20.0f * s;
            const float middle = ax.At(h, v / 2.0f).y;
            labels.push_back(
                DrawThicknessSpan(dr, ax, 0, v / 2.0f, h, 1, [middle](const ReportTextSize&) { return middle - 5.0f; }));
            KeepPinNotesClearOfTheArm(dr, e, ax, notes, hy, hy + length, &labels.back());
            // Sent past the arm to beside the lower pin's depth dimension of the same span, its
            // number would contend with that one's for the one place beside the span, and say
            // nothing more: the lower pin's dimension gives the depth.
            const std::optional<float> pinLevel = LowerPinDepthLevel(dr, e, hBottom);
            const std::string depthText = DimensionLabelText(m, v / 2.0f);
            if (pinLevel && DimensionLabelText(m, m.DornZ[e.k]) == depthText &&
                std::fabs(labels.back().line - *pinLevel) < MeasureDrawingText(5, depthText).height + 3.0f) {
                std::deque<ReportObject>& objects = dr.b.ReportPageRef->objects;
                objects.erase(objects.begin() + std::ptrdiff_t(notes), objects.end());
                labels.pop_back();
            }
        }
        break;
    }
    if (!dr.Rotated())
        DrawAdditionalLoads(dr, e, ax, hBottom, hTop);
    DrawThicknessDimensions(dr, e, ax, hBottom, labels);
    DrawHeightDimensions(dr, e, ax, hBottom, hTop, labels);
    // The numbers of one section keep apart as those of the chains do.
    labels::SeparateDimensionLabels(labels);
    dr.d.Labels.insert(dr.d.Labels.end(), labels.begin(), labels.end());
}

}  // namespace

void DrawSections(PanelDrawer& dr)
{
    DesignModel& m = dr.m;
    const float s = dr.Scale();
    const bool rotated = dr.Rotated();
    for (const bool left : {true, false}) {
        const EdgeData e = EdgeOf(m, left);
        SideAxes ax{dr};
        ax.origin = rotated ? m.DrawingOriginX : m.DrawingOriginY;
        const float hBottom = ax.H(e.bottomLevel);
        const float hTop = ax.H(e.topLevel + e.rise);
        if (rotated) {
            // Section B stands at the top of the sheet: the dimension in front of its facing layer
            // (20 cm off it) and its end marks' ticks (10 cm across) stay below the page header
            // however large the scale.
            const ReportBand* header = dr.b.ReportPageRef->Band(ReportBandKind::PageHeader);
            const float headerFoot = header ? static_cast<float>(header->top + header->height) : 0.0f;
            ax.baseline = left ? static_cast<float>(dr.b.ReportDrawingWidth) - kTurnedSectionAFromFoot
                               : std::max(kTurnedSectionBTop, headerFoot + 3.0f + 30.0f * s);
            ax.direction = left ? -1.0f : 1.0f;
        } else {
            const int32_t* dm = m.DrawingMargins;
            // section A keeps the room the front view leaves it at every scale (see
            // SideViewAllowance), clear of the front view's height chains on a long panel;
            // section B stands out by as much as the right overall height line does, where the
            // openings' heights chain on the right took the row beyond (see DrawPanel): left where
            // it stood, it took that row's room from the chain's numbers again
            ax.baseline = left ? 1.5f * static_cast<float>(dm[8]) * s
                               : m.DrawingOriginX + (1.5f * static_cast<float>(dm[1]) + m.Lges) * s +
                                     (static_cast<float>(dm[8]) + m.Bges + m.InsulationThicknessRight + m.Vors) * s +
                                     dr.d.OverallHeightLineOut[1];
            ax.direction = left ? 1.0f : -1.0f;
        }
        // A section whose dimensions in front of the facing layer would reach past the drawing's
        // room (a short panel's "br=" left of the printable area on page 1, the turned section
        // B's ticks in the page header) is drawn again moved in by as much.
        std::deque<ReportObject>& objects = dr.b.ReportPageRef->objects;
        const size_t from = objects.size(), labels = dr.d.Labels.size(), titles = dr.d.Titles.size();
        const size_t viewTitles = dr.d.ViewTitles.size();
        const size_t notes = dr.d.LoadNotes.size(), arms = dr.d.ArmLines.size();
        for (int attempt = 0; attempt < 2; ++attempt) {
            DrawSideView(dr, e, ax, hBottom, hTop);
            DrawSideSymbols(dr, left ? 1 : 2, ax.baseline, ax.direction, hTop + e.rise * s, hBottom);
            const PageBox box = ObjectsBox(objects, from, objects.size());
            const PageBox room = DrawingRoom(dr.b, rotated ? DrawingOrientation::Rotated : DrawingOrientation::Overview);
            // the sections that stand at a fixed place on the page, by their side facing away from
            // the panel (page 1's section B moves with the panel and shrinks with the drawing)
            float shift = 0.0f;
            if (rotated)
                shift = left ? -std::max(0.0f, box.bottom - room.bottom) : std::max(0.0f, room.top - box.top);
            else if (left)
                shift = std::max(0.0f, room.left - box.left);
            if (attempt > 0 || shift == 0.0f)
                break;
            objects.erase(objects.begin() + std::ptrdiff_t(from), objects.end());
            dr.d.Labels.resize(labels);
            dr.d.Titles.resize(titles);
            dr.d.ViewTitles.resize(viewTitles);
            dr.d.LoadNotes.resize(notes);
            dr.d.ArmLines.resize(arms);
            ax.baseline += shift + (shift > 0.0f ? 1.0f : -1.0f);
        }
        (left ? dr.d.SideViewFaceA : dr.d.SideViewFaceB) = ax.baseline;
    }
}
