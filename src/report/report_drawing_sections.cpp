#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "report/report_build.h"
#include "report/report_drawing_parts.h"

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
    float bottomLevel = 0.0f;  // cm
    float topLevel = 0.0f;
    float topStep = 0.0f;
    float insulation = 0.0f;
    double mountingAngle = 0.0;
    float anchorLayer = 0.0f;
    float parapetStep = 0.0f;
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
    EdgeData e;
    e.left = left;
    if (left) {
        e.bottomLevel = m.BottomEdgeAtSleeveLi;
        e.topLevel = m.TopEdgeAtAnchorLi;
        e.topStep = m.TopEdgeStepLi;
        e.insulation = m.InsulationThicknessLeft;
        e.mountingAngle = m.MountingAngleLi;
        e.anchorLayer = m.VXLayerThicknessLi;
        e.parapetStep = m.VXTopEdgeStepLi;
        e.anchor = {m.VXAbsXLi, m.VXAbsYLi};
        e.lowerFixing = {m.SleeveAbsX[1], m.SleeveAbsY[1]};
        e.upperFixing = {m.SleeveAbsX[3], m.SleeveAbsY[3]};
        e.count = std::clamp(static_cast<int>(m.SectionAOpeningCount), 0, 10);
        e.bottom = m.SectionAOpeningBottom[0];
        e.top = m.SectionAOpeningTop[0];
        e.x1 = m.SectionAOpeningX1;
        e.x2 = m.SectionAOpeningX2;
        e.layer = m.SectionAOpeningLayer;
        e.depth = m.SectionAOpeningDepth;
        e.cut = m.SectionAOpeningCut;
        e.atEdge = m.SectionAOpeningAtEdge;
    } else {
        e.bottomLevel = m.BottomEdgeAtSleeveRe;
        e.topLevel = m.TopEdgeAtAnchorRe;
        e.topStep = m.TopEdgeStepRe;
        e.insulation = m.InsulationThicknessRight;
        e.mountingAngle = m.MountingAngleRe;
        e.anchorLayer = m.VXLayerThicknessRe;
        e.parapetStep = m.VXTopEdgeStepRe;
        e.anchor = {m.VXAbsXRe, m.VXAbsYRe};
        e.lowerFixing = {m.SleeveAbsX[2], m.SleeveAbsY[2]};
        e.upperFixing = {m.SleeveAbsX[4], m.SleeveAbsY[4]};
        e.count = std::clamp(static_cast<int>(m.SectionBOpeningCount), 0, 10);
        e.bottom = m.SectionBOpeningBottom[0];
        e.top = m.SectionBOpeningTop[0];
        e.x1 = m.SectionBOpeningX1;
        e.x2 = m.SectionBOpeningX2;
        e.layer = m.SectionBOpeningLayer;
        e.depth = m.SectionBOpeningDepth;
        e.cut = m.SectionBOpeningCut;
        e.atEdge = m.SectionBOpeningAtEdge;
    }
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
    DrawRotatedText(dr.b, 5, 1, left, top, 0, text);
}

// The additional loads of the edge's half in front of and above the section (overview only).
void DrawAdditionalLoads(PanelDrawer& dr, const EdgeData& e, const SideAxes& ax, float hBottom, float hTop)
{
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    const float half = m.Lges / 2.0f;
    auto inHalf = [&](float x) { return e.left ? x <= half : x > half; };
    const float l = m.LoadSymbolSize * s;
    for (int i = 1; i <= std::clamp(static_cast<int>(m.AddLoadHorCount), 0, kLoadRowSlots - 1); ++i) {
        if (!inHalf(m.AddLoadHor[1][i]))
            continue;
        const float y = hBottom - m.AddLoadHor[2][i] * s;
        // a pushing load ends on the outer face, a pulling one starts there
        if (m.AddLoadHor[3][i] >= 0.0f)
            DrawLoadArrowH(dr, e.left, ax.baseline - ax.direction * l, y);
        else
            DrawLoadArrowH(dr, !e.left, ax.baseline, y);
        const std::string text = "Zh" + std::to_string(i);
        const ReportTextSize size = MeasureDrawingText(5, text);
        LoadLabel(dr, e.left ? ax.baseline - size.width - 4.0f : ax.baseline + 2.0f, y - size.height - 3.0f, text);
    }
    for (int i = 1; i <= std::clamp(static_cast<int>(m.AddLoadVertCount), 0, kLoadRowSlots - 1); ++i) {
        if (!inHalf(m.AddLoadVert[1][i]))
            continue;
        const float x = ax.At(hTop, m.AddLoadVert[2][i]).x;
        DrawLoadArrowV(dr, m.AddLoadVert[3][i] >= 0.0f, x, hTop);
        const std::string text = "Zv" + std::to_string(i);
        const ReportTextSize size = MeasureDrawingText(5, text);
        LoadLabel(dr, x - size.width / 2.0f - 2.0f, hTop - (l + size.height) - 1.0f, text);
    }
}

// The thicknesses of the facing layer, the insulation gap and the pin or rail depth below the
// section.
void DrawThicknessDimensions(PanelDrawer& dr, const EdgeData& e, const SideAxes& ax, float hBottom)
{
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    const int k = e.left ? 1 : 2;
    const float ins = e.insulation;
    struct Span
    {
        float from, to, level;
        bool gap;
    };
    std::vector<Span> spans;
    const float first = dr.Rotated() ? 55.0f : dr.d.Levels.HeightChainLevel[0];
    spans.push_back({0, m.Vors, first, false});
    spans.push_back({m.Vors, m.Vors + ins, first, true});
    if (m.VerAnkTypUn[k] == 2 || m.VerAnkTypUn[k] == 3)
        spans.push_back({0, m.DornZ[k], dr.Rotated() ? 20.0f : 30.0f, false});
    for (const Span& sp : spans) {
        const float value = sp.to - sp.from;
        const std::string text = DimensionLabelText(m, value);
        const ReportTextSize size = MeasureDrawingText(5, text);
        const float h = hBottom + sp.level * s;
        const PagePoint a = ax.At(h, sp.from), c = ax.At(h, sp.to);
        const bool fits = value * s > size.width + 4.0f;
        const float gapEdge = dr.Rotated() ? ax.At(h, m.Vors + ins).y : ax.At(h, m.Vors + ins).x;
        if (!dr.Rotated()) {
            DrawDimensionEndsH(dr.b, 1, std::min(a.x, c.x), h, std::max(a.x, c.x));
            float left = (a.x + c.x) / 2.0f - (size.width + 4.0f) / 2.0f;
            if (!fits) {
                if (sp.gap)
                    left = e.left ? gapEdge + 2.0f : gapEdge - (size.width + 4.0f);
                else
                    left = e.left ? ax.baseline - (size.width + 4.0f) : ax.baseline + 2.0f;
            }
            DrawRotatedText(dr.b, 5, 0, left, h - (size.height + 3.0f), 0, text);
        } else {
            DrawDimensionEndsV(dr.b, 0, h, std::max(a.y, c.y), std::min(a.y, c.y));
            float top = (a.y + c.y) / 2.0f - (size.width + 4.0f) / 2.0f - 8.0f;
            if (!fits) {
                if (sp.gap)
                    top = gapEdge + (e.left ? -25.0f : -5.0f);
                else
                    top = ax.baseline + (e.left ? -5.0f : -25.0f);
            }
            DrawRotatedText(dr.b, 5, 0, h - (size.height + 3.0f) - 1.0f, top, 90, text);
        }
    }
}

void DrawSideView(PanelDrawer& dr, const EdgeData& e, SideAxes& ax, float hBottom, float hTop)
{
    DesignModel& m = dr.m;
    const float s = dr.Scale();
    const float top = dr.d.Frame.DrawingTop;
    const std::string& title = m.UiText[e.left ? 2898 : 2899];
    if (dr.Rotated())
        DrawRotatedText(dr.b, 9, 1, top + 10.0f, e.left ? ax.baseline - 40.0f : ax.baseline, 90, title);
    else
        DrawRotatedText(dr.b, 9, 1, e.left ? ax.baseline - 20.0f : ax.baseline - 50.0f, top + 10.0f, 0, title);

    ax.pen = m.FacingLayerPenColor;
    const float v = m.Vors;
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
    for (int i = 1; i <= std::clamp(static_cast<int>(m.ReinforcementCount), 0, kMaxItems); ++i) {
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

    for (int r = 1; r <= std::clamp(static_cast<int>(m.PinLoadCount), 0, kLoadRowSlots - 1); ++r) {
        const float x = m.PinLoad[1][r];
        if (e.left ? !(x <= half) : !(x > half))
            continue;
        const float depth = m.LoadSymbolDims[0];
        const float length = m.LoadSymbolDims[1] * s;
        const PagePoint a = ax.At(ax.H(m.PinLoad[2][r]), v / 2.0f - depth / 2.0f);
        const PagePoint c = ax.At(ax.H(m.PinLoad[2][r]) + length, v / 2.0f + depth / 2.0f);
        DrawFrameRect(dr.b, 0, 2, std::fabs(c.y - a.y), std::fabs(c.x - a.x), std::min(a.x, c.x), std::min(a.y, c.y));
        if (!dr.Rotated()) {
            // each force points towards the load-bearing layer when positive
            const float hy = ax.H(m.PinLoad[2][r]);
            const float px = ax.At(hy, v / 2.0f).x;
            for (int column = 3; column <= 5; ++column) {
                const float force = m.PinLoad[column][r];
                if (force != 0.0f)
                    DrawLoadArrowH(dr, (force > 0.0f) == e.left, px, hy - 2.0f);
            }
            const ReportTextSize size = MeasureDrawingText(5, "V");
            LoadLabel(dr, px - size.width / 2.0f - 2.0f, hy - size.height - 3.0f, "V");
        }
        break;
    }
    if (!dr.Rotated())
        DrawAdditionalLoads(dr, e, ax, hBottom, hTop);
    DrawThicknessDimensions(dr, e, ax, hBottom);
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
        // The section reaches up to the upper fixing where the top edge rises towards it.
        const float rise = e.topStep < 0.0f ? -e.topStep : 0.0f;
        const float hBottom = ax.H(e.bottomLevel);
        const float hTop = ax.H(e.topLevel + rise);
        if (rotated) {
            ax.baseline = left ? static_cast<float>(dr.b.ReportDrawingWidth) - 40.0f : 110.0f;
            ax.direction = left ? -1.0f : 1.0f;
        } else {
            const int32_t* dm = m.DrawingMargins;
            ax.baseline = left ? 1.5f * static_cast<float>(dm[8])
                               : m.DrawingOriginX + (1.5f * static_cast<float>(dm[1]) + m.Lges) * s +
                                     (static_cast<float>(dm[8]) + m.Bges + m.InsulationThicknessRight + m.Vors) * s;
            ax.direction = left ? 1.0f : -1.0f;
        }
        DrawSideView(dr, e, ax, hBottom, hTop);
    }
}
