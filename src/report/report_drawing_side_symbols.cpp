#include <algorithm>
#include <cmath>
#include <deque>
#include <tuple>

#include "calc/checks/anchor_checks.h"
#include "platform/report_kit.h"
#include "report/report_build.h"
#include "report/report_drawing_parts.h"

// The part symbols inside the sections: the VX anchor with its bracket, the support with its
// suction holder, the upper rail, the lower pin and the lower rail. Each symbol is one list of
// lines in its own frame (u across the panel from the facing layer towards the load-bearing
// layer, v downwards along the height, both page units); the drawing and the section only decide
// how that frame lies on the page.

namespace {

// One symbol's frame at its anchor point. Section B mirrors u; the turned drawing turns the
// frame with the rest of the drawing.
struct SymbolFrame
{
    PanelDrawer& dr;
    int section;  // 1 A, 2 B
    PagePoint p;

    PagePoint At(float u, float v) const { return dr.Offset(p, section == 2 ? -u : u, v); }
    void Line(float u1, float v1, float u2, float v2, int width = 1) const
    {
        dr.Line(At(u1, v1), At(u2, v2), width);
    }
};

bool LeftEdge(int section)
{
    return section != 2;
}

float Insulation(const DesignModel& m, int section)
{
    return LeftEdge(section) ? m.InsulationThicknessLeft : m.InsulationThicknessRight;
}

int TableRow(int32_t index)
{
    return std::clamp(static_cast<int>(index), 1, 3);
}

// The sleeve point's facing-layer thickness of a fixing: 1 lower left, 2 lower right, 3 upper
// left, 4 upper right.
float SleeveLayer(const DesignModel& m, int level, int section)
{
    return m.SleeveLayerThickness[(level == 2 ? 2 : 0) + (LeftEdge(section) ? 1 : 2)];
}

}  // namespace

namespace {

// The VX anchor's shape in a section's symbol frame (page units): the stem's depth and the arm's
// ends, which the drawing and the arm's page segments share.
struct VXAnchorShape
{
    float stem = 0.0f, foot = 0.0f, drop = 0.0f, across = 0.0f, sine = 0.0f, cosine = 0.0f;
    float armLength = 0.0f, stirrup = 0.0f;
    float face = 0.0f;      // u of the load-bearing layer's face, one unit short
    float upperFix = 0.0f;  // v where the upper part is fixed
};

VXAnchorShape VXAnchorShapeOf(const PanelDrawer& dr, int section)
{
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    const int k = LoadPointVXType(m);
    const double angle = m.DetailDrawingAngle * m.Pi / 180.0;
    const bool left = LeftEdge(section);
    const float tV = left ? m.VXLayerThicknessLi : m.VXLayerThicknessRe;
    const float hx = left ? m.PlacedHxLi : m.PlacedHxRe;
    const bool parapet = m.AttikaPresent == 1;
    VXAnchorShape a;
    a.stem = m.VXBracketConstA[k];
    a.drop = m.VXBracketConstB[k];
    a.foot = m.VXBracketConstC[k];
    a.across = m.VXBracketConstD[k];
    a.armLength = m.VXDrawDimB[k];
    a.stirrup = m.StirrupLength[k];
    a.sine = static_cast<float>(std::sin(angle));
    a.cosine = static_cast<float>(std::cos(angle));
    a.face = (m.Vors + Insulation(m, section) - tV) * s - 1.0f;
    const float c = a.stem + a.drop;
    // The upper part rises from the arm to the load-bearing layer, where it is fixed at hx below
    // the layer's top: to its inner face without a parapet, into the parapet with one.
    a.upperFix = dr.Rotated() ? (parapet ? -hx * s - 1.0f : (4 - hx) * s) : (c - 4 - hx) * s - (parapet ? 1.0f : 0.0f);
    return a;
}

}  // namespace

VXAnchorArm VXAnchorArmOf(PanelDrawer& dr, int section, PagePoint p)
{
    const VXAnchorShape a = VXAnchorShapeOf(dr, section);
    const SymbolFrame f{dr, section, p};
    const float s = dr.Scale();
    const float O = a.across, L = a.armLength, sn = a.sine, cs = a.cosine, c = a.stem + a.drop;
    VXAnchorArm arm;
    // The overview's section B draws the arm a little shorter at its far end.
    if (!dr.Rotated() && section == 2) {
        arm.barFrom = f.At((O - 2 * sn) * s + 1.0f, (c - 2 * cs) * s);
        arm.barTo = f.At((O - (L - 6) * sn) * s - 1.0f, (c + (L - 2) * cs) * s);
    } else {
        arm.barFrom = f.At((O + 2 * sn) * s, (c - 2 * cs) * s);
        arm.barTo = f.At((O - (L - 2) * sn) * s, (c + (L - 2) * cs) * s);
    }
    arm.upperFrom = f.At(a.face, a.upperFix);
    arm.upperTo = f.At(O * s, c * s);
    const float stirrupU = (O - (L - 4) * sn) * s, stirrupV = (c + (L - 4) * cs) * s;
    arm.stirrupFrom = f.At(stirrupU, stirrupV);
    arm.stirrupTo = f.At(stirrupU, stirrupV + a.stirrup * s);
    return arm;
}

PagePoint VXAnchorSymbolPoint(PanelDrawer& dr, int section, float baseline, float direction, float hAnchorTop)
{
    const DesignModel& m = dr.m;
    const bool left = LeftEdge(section);
    const float h = hAnchorTop + (left ? m.VXLiY : m.VXReY) * dr.Scale();
    const float t = baseline + direction * (left ? m.VXLayerThicknessLi : m.VXLayerThicknessRe) * dr.Scale();
    return dr.Rotated() ? PagePoint{h, t} : PagePoint{t, h};
}

void DrawVXAnchorSymbol(PanelDrawer& dr, int section, PagePoint p)
{
    const SymbolFrame f{dr, section, p};
    const float s = dr.Scale();
    const VXAnchorShape a = VXAnchorShapeOf(dr, section);
    const float S = a.stem, F = a.foot;
    const float sn = a.sine, cs = a.cosine, w = a.face, r = a.upperFix;
    const bool parapet = dr.m.AttikaPresent == 1;

    f.Line(0, 0, 0, S * s);
    f.Line(0, S * s, -F * sn * s, (S + F * cs) * s);
    const VXAnchorArm arm = VXAnchorArmOf(dr, section, p);
    const std::deque<ReportObject>& objects = dr.b.ReportPageRef->objects;
    for (const auto& [from, to, width] : {std::tuple{arm.stirrupFrom, arm.stirrupTo, 1}, {arm.barFrom, arm.barTo, 3},
                                         {arm.upperFrom, arm.upperTo, 1}}) {
        dr.Line(from, to, width);
        dr.d.ArmLines.push_back(&objects.back());
    }
    if (!parapet) {
        f.Line(w, r - 8 * s, w, r);
        f.Line(w - 2 * s, r - 4 * s, w + 6 * s, r - 4 * s);
    } else {
        f.Line(w, r, w + 8 * s + (dr.Rotated() ? 0.0f : 1.0f), r);
        f.Line(w + 5.28f * s, r - 2 * s, w + 5.28f * s, r + 6 * s);
    }
}

void DrawSuctionHolder(PanelDrawer& dr, int section, int level, PagePoint p)
{
    if (level != 1 && level != 2)
        return;
    const DesignModel& m = dr.m;
    const SymbolFrame f{dr, section, p};
    const float s = dr.Scale();
    const float D1 = m.AnchorSymbolDims[1], D2 = m.AnchorSymbolDims[2], D3 = m.AnchorSymbolDims[3];
    // hanging from the lower fixing, rising above the upper one
    const float g = level == 1 ? 1.0f : -1.0f;
    f.Line(-D3 * s, 0, 0, 0);
    f.Line(-D3 * s, 0, -D3 * s, g * D2 * s);
    f.Line(0, 0, 0, g * D2 * s);
    f.Line(-D3 * s, g * D2 * s, 0, g * D2 * s);
    const PagePoint centre = f.At(D1 / 2 * s, g * (D2 - 2 * D1) * s);
    DrawCircle(dr.b, 0, D1 * s, centre.x, centre.y);
    f.Line(-3 * D1 * s, g * D2 / 2 * s, (9 - 3 * D1) * s, g * D2 / 2 * s);
    f.Line(-2 * D1 * s, (g * D2 / 2 - D1) * s, -2 * D1 * s, (g * D2 / 2 + D1) * s, 2);
}

void DrawSupportSymbol(PanelDrawer& dr, int section, int level, PagePoint p)
{
    const DesignModel& m = dr.m;
    const SymbolFrame f{dr, section, p};
    const float s = dr.Scale();
    const float D0 = m.AnchorSymbolDims[0], D1 = m.AnchorSymbolDims[1];
    const int bolt = TableRow(m.BoltSizeIndex);
    const float BD = m.BoltDiameter[bolt];
    const float SL = m.Type1ValueA[bolt][TableRow(m.ChosenSupportVariant[level == 2 ? 2 : 1])];
    const float U = (m.Vors + Insulation(m, section) - SleeveLayer(m, level, section)) * s;
    const float h = D0 / 2 * s, r = BD / 2 * s, d = D1 * s;

    // the plate at the anchor point
    f.Line(-d, -h, 0, -h);
    f.Line(-d, -h, -d, h);
    f.Line(-d, h, 0, h);
    f.Line(0, -h, 0, h);
    // the sleeve into the facing layer
    f.Line(-(D1 + SL) * s, -r, -d, -r);
    f.Line(-(D1 + SL) * s, -r, -(D1 + SL) * s, r);
    f.Line(-(D1 + SL) * s, r, -d, r);
    // the screw across the gap
    f.Line(0, -r, U - d, -r);
    f.Line(U - d, -r, U - d, r);
    f.Line(0, r, U - d, r);
    // the end plate against the load-bearing layer; section B draws it on the screw's side
    const float e = r + d;
    const float near = section == 2 ? U - 2 * d : U - d, far = section == 2 ? U - d : U;
    const float edge = section == 2 ? U - 2 * d : U;
    f.Line(near, -e, far, -e);
    f.Line(U - d, -e, U - d, e);
    f.Line(near, e, far, e);
    f.Line(edge, -e, edge, e);

    const int negative = level == 1 ? m.NegativeForceUn[LeftEdge(section) ? 1 : 2]
                                    : m.NegativeForceOb[LeftEdge(section) ? 1 : 2];
    if (negative == 1)
        DrawSuctionHolder(dr, section, level, f.At(U - 2 * d, level == 1 ? -e : e));
}

void DrawUpperRailSymbol(PanelDrawer& dr, int section, PagePoint p)
{
    const DesignModel& m = dr.m;
    const SymbolFrame f{dr, section, p};
    const float s = dr.Scale();
    const float ins = Insulation(m, section);
    auto line = [&](float u1, float v1, float u2, float v2, int width = 1) {
        f.Line(u1 * s, v1 * s, u2 * s, v2 * s, width);
    };
    // the rail at the facing layer's inner face with its two anchors
    line(-1.7f, -7.5f, 0, -7.5f);
    line(-1.7f, -7.5f, -1.7f, 7.5f);
    line(0, -7.5f, 0, 7.5f);
    line(-1.7f, 7.5f, 0, 7.5f);
    line(-6.7f, -5, -1.7f, -5);
    line(-6.7f, -6, -6.7f, -4);
    line(-6.7f, 5, -1.7f, 5);
    line(-6.7f, 4, -6.7f, 6);
    line(0, 0, ins, 0);
    // At or above the top of the load-bearing layer the fixing reaches into the parapet.
    const float height = dr.Rotated() ? p.x : p.y;
    const float bearingTop = LeftEdge(section) ? dr.d.SideViewBearingTopA : dr.d.SideViewBearingTopB;
    if (m.AttikaPresent == 1 && height <= bearingTop) {
        line(ins - 1, 0, ins + 11, 0);
        line(ins + 6.92f, -2.64f, ins + 6.92f, 5.36f);
        line(ins + 5.92f, -1, ins + 7.92f, -1, 2);
    } else {
        line(ins - 1, -6, ins - 1, 0);
        line(ins - 2.98f, -4, ins + 3.02f, -4);
        line(ins - 2, -5, ins - 2, -3);
    }
}

void DrawLowerPinSymbol(PanelDrawer& dr, PagePoint p)
{
    const DesignModel& m = dr.m;
    // symmetric across the panel: one frame serves both sections
    const SymbolFrame f{dr, 1, p};
    const float s = dr.Scale();
    const int size = TableRow(m.PinSizeIndex);
    const float r = m.PinDiameter[size] / 2 * s, h = m.AnchorageType2Length[size] / 2 * s;
    f.Line(-r, -h, -r, 0);
    f.Line(r, -h, r, 0);
    f.Line(-r, -h, r, -h);
    f.Line(-r, 0, -r, h);
    f.Line(r, 0, r, h);
    f.Line(-r, h, r, h);
    // the sleeve around the upper half
    f.Line(-r - 1, -h - 1, -r - 1, 0);
    f.Line(r + 1, -h - 1, r + 1, 0);
    f.Line(-r - 1, -h - 1, r + 1, -h - 1);
}

void DrawLowerRailSymbol(PanelDrawer& dr, int side, PagePoint p)
{
    const DesignModel& m = dr.m;
    const SymbolFrame f{dr, side, p};
    const float s = dr.Scale();
    const float Z = m.DornZ[LeftEdge(side) ? 1 : 2];
    const float G = (m.Vors + Insulation(m, side) - Z) * s;
    // the rail's profile above the point and its anchor
    f.Line(-1.9f * s, -1.7f * s, -1.9f * s, 0);
    f.Line(1.9f * s, -1.7f * s, 1.9f * s, 0);
    f.Line(-1.9f * s, -1.7f * s, 1.9f * s, -1.7f * s);
    f.Line(-1.9f * s, 0, 1.9f * s, 0);
    f.Line(0, -6.7f * s, 0, -1.7f * s);
    f.Line(-s, -6.7f * s, s, -6.7f * s, 2);
    // the bolt to the load-bearing layer and its plate; the right edge's bolt stops a centimetre
    // short of the layer's face
    const bool right = side == 2;
    f.Line(-(0.33f * m.Vors + (right ? 1.0f : 0.0f)) * s, 0, right ? G - s : G, 0);
    f.Line(G - s, 0, G - s, 6 * s);
    f.Line(0, 0, 0, 1.98f * s);
    f.Line(G - (right ? 3.72f : 3.64f) * s, 3 * s, G + (right ? 4.28f : 4.36f) * s, 3 * s);
}

void DrawSideSymbols(PanelDrawer& dr, int section, float baseline, float direction, float hAnchorTop, float hBottom)
{
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    const bool left = LeftEdge(section);
    const int k = left ? 1 : 2;
    auto at = [&](float h, float depth) {
        const float t = baseline + direction * depth * s;
        return dr.Rotated() ? PagePoint{h, t} : PagePoint{t, h};
    };

    if ((left ? m.VXPresentLi : m.VXPresentRe) == 1)
        DrawVXAnchorSymbol(dr, section, VXAnchorSymbolPoint(dr, section, baseline, direction, hAnchorTop));
    // The upper fixing hangs below the top edge at its sleeve, which lies the step lower than at
    // the anchor (higher when the step is negative).
    const float step = left ? m.TopEdgeStepLi : m.TopEdgeStepRe;
    const float hUpper = hAnchorTop + (step + (left ? m.HulsObLiY : m.HulsObReY)) * s;
    const PagePoint upper = at(hUpper, SleeveLayer(m, 2, section));
    if (m.VerAnkTypOb[k] == 1)
        DrawSupportSymbol(dr, section, 2, upper);
    else if (m.VerAnkTypOb[k] == 2)
        DrawUpperRailSymbol(dr, section, upper);
    const float hLower = hBottom - (left ? m.HulsUnLiY : m.HulsUnReY) * s;
    if (m.VerAnkTypUn[k] == 1)
        DrawSupportSymbol(dr, section, 1, at(hLower, SleeveLayer(m, 1, section)));
    else if (m.VerAnkTypUn[k] == 2)
        DrawLowerPinSymbol(dr, at(hLower, m.DornZ[k]));
    else if (m.VerAnkTypUn[k] == 3)
        DrawLowerRailSymbol(dr, section, at(hLower, m.DornZ[k]));
}
