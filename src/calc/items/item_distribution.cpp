/*
 * Computes sizes, positions and depths of openings and reinforcements and writes them into the
 * model's parallel arrays, slots 1 to the kind's count. The Distribute functions derive everything
 * from the element's dimensions and then refresh the editor through a hook. The FillIn functions
 * take size and depth from the caller, compute only the spacing, and leave the refresh to the
 * caller. The depth functions at the end store nothing; they return values for the caller to keep.
 */
#include "calc/items/item_distribution.h"

#include <algorithm>
#include <cmath>

#include "calc/geometry/round_openings.h"
#include "calc/items/item_edits.h"
#include "model/design_model.h"

namespace {

// Whole centimetres, cut toward zero.
float Trunc(double value)
{
    return static_cast<float>(std::trunc(value));
}

// The room the even placement spreads the items over.
double PlacementBound(const DesignModel& m)
{
    // The smaller of length and height serves both directions, so one number gives the widths as
    // well as the heights.
    const double length = std::min(m.LengthBetweenOverhangs, m.Lges);
    const double height = std::min(m.Holi, m.DerivedOutlineCoords[3]);
    return std::min(length, height);
}

// The count is also the last slot written, so limiting it to kMaxItems keeps the loops inside the
// arrays; a negative count becomes 0 and places nothing.
int CountOf(int count)
{
    return std::clamp(count, 0, kMaxItems);
}

void ShowItems(DesignModel& m)
{
    // The hook may be unset; the placement then still stands in the model, only without a refresh.
    if (ItemHooks().ShowItemsInEdits)
        ItemHooks().ShowItemsInEdits(m);
}

// Left edge of item i of the rectangles' and polygons' even placement with step s: the middle of
// the i-th of N double steps, less half a step.
float EvenX(int i, double s)
{
    // Equals (2i - 1.5) * s. With s = 50 the items start at 25, 125 and 225, so items 50 wide
    // leave gaps of 50.
    return Trunc(i * s + (i - 1) * s - s / 2.0);
}

}  // namespace

void DistributeRectOpenings(DesignModel& m)
{
    const int n = CountOf(m.RectOpeningCount);
    if (n == 0)
        return;
    const double b = PlacementBound(m);
    // Each item gets two steps, one for itself and one for the gap: b = 300 and n = 3 give s = 50,
    // and the last item ends at 275.
    const double s = Trunc(b / (2.0 * n));
    for (int i = 1; i <= n; ++i) {
        m.AL[i] = static_cast<float>(s);
        m.AX[i] = EvenX(i, s);
        m.AY[i] = Trunc(b / 3.0);
        m.AH[i] = Trunc(b / 3.0);
        m.ALage[i] = 0.0f;
        // Position 0 with the full Vors is the same depth OpeningDepthFromLage gives for 0.
        m.ADicke[i] = m.Vors;
    }
    ShowItems(m);
}

void DistributeReinforcements(DesignModel& m)
{
    const int n = CountOf(m.ReinforcementCount);
    if (n == 0)
        return;
    const double b = PlacementBound(m);
    const double s = Trunc(b / (2.0 * n));
    for (int i = 1; i <= n; ++i) {
        m.VerL[i] = static_cast<float>(s);
        m.VerX[i] = EvenX(i, s);
        m.VerY[i] = Trunc(b / 3.0);
        m.VerH[i] = Trunc(b / 3.0);
        // Vors is also where ReinforcementDepthFromLage puts every positive position.
        m.VerLage[i] = m.Vors;
        m.VerDicke[i] = m.Damm / 2.0f;
    }
    ShowItems(m);
}

void DistributeRoundOpenings(DesignModel& m)
{
    const int n = CountOf(m.RoundOpeningCount);
    if (n == 0)
        return;
    const double b = PlacementBound(m);
    const double s = Trunc(b / (n + 1.0));
    for (int i = 1; i <= n; ++i) {
        m.ARD[i] = static_cast<float>(s);
        // Successive positions differ by 2 * s, twice the diameter.
        m.ARX[i] = static_cast<float>((2 * i - 1) * s);
        m.ARY[i] = Trunc(b / 2.0);
        m.ARA[i] = 0.0f;
        m.ARE[i] = 360.0f;
        m.RoundOpeningFullCircle[i] = 1;
        m.ARLage[i] = 0.0f;
        m.ARDicke[i] = m.Vors;
    }
    // Must follow the loop, since it works on the round openings just stored.
    PolygonizeRoundOpenings(m);
    ShowItems(m);
}

void DistributePolygonOpenings(DesignModel& m)
{
    const int n = CountOf(m.PolygonOpeningCount);
    if (n == 0)
        return;
    // Not PlacementBound: this limit uses Hoeh and ignores LengthBetweenOverhangs.
    // FillInPolygonOpenings repeats the formula, so change both together or the spacings drift
    // apart.
    const double b = std::min<double>(m.Lges, std::min(m.Holi, m.Hoeh));
    const double w = Trunc(b / (n + 1.0));
    const double h = Trunc(b / 3.0);
    // A rectangle w wide and h high with its upper corners cut off.
    const float shapeX[6] = {0.0f, 0.0f, Trunc(0.25 * w), Trunc(0.75 * w), float(w), float(w)};
    // With w = 100 and h = 100 the points run (0,0), (0,80), (25,100), (75,100), (100,80),
    // (100,0).
    const float shapeY[6] = {0.0f, Trunc(0.8 * h), float(h), float(h), Trunc(0.8 * h), 0.0f};
    for (int i = 1; i <= n; ++i) {
        m.APX[i] = EvenX(i, w);
        m.APY[i] = static_cast<float>(h);
        m.PolygonPointCount[i] = 6;
        for (int j = 1; j <= 6; ++j) {
            m.PolygonPointX[i][j] = shapeX[j - 1];
            m.PolygonPointY[i][j] = shapeY[j - 1];
        }
        m.APLage[i] = 0.0f;
        m.APDicke[i] = m.Vors;
    }
    ShowItems(m);
}

void DistributeItemsOfKindToAdd(DesignModel& m)
{
    switch (m.ItemKindToAdd) {
    case 1: DistributeRectOpenings(m); break;
    case 2: DistributeRoundOpenings(m); break;
    case 3: DistributePolygonOpenings(m); break;
    case 4: DistributeReinforcements(m); break;
    default: break;
    }
}

float FillInGap(const DesignModel& m, int count, float size, float firstX)
{
    // Avoids dividing by zero, and means a single item is never refused by the callers' test for a
    // negative gap.
    if (count <= 1)
        return 0.0f;
    // For Lges = 600 and three items of 100 from 30 on: (600 - 300 - 30 - 20) / 2 = 125, which
    // puts them at 30, 255 and 480, the last ending at 580.
    return static_cast<float>((static_cast<double>(m.Lges) - static_cast<double>(size) * count - firstX - 20.0) /
                              (count - 1));
}

namespace {

bool FillInRects(DesignModel& m, int count, const RectFillIn& v, float* x, float* y, float* l, float* h,
                 float* lage, float* dicke, float* show)
{
    const int n = CountOf(count);
    const float gap = FillInGap(m, n, v.Length, v.X);
    // Tested before the first write, so a refusal leaves the arrays as they were.
    if (gap < 0.0f)
        return false;
    for (int i = 1; i <= n; ++i) {
        l[i] = v.Length;
        // Builds on the slot stored in the previous pass, so the loop must run upward. Cutting to
        // whole centimetres at each step can only pull later items with positive positions to the
        // left, never past the 20 cm margin.
        x[i] = i == 1 ? v.X : Trunc(static_cast<double>(x[i - 1]) + l[i - 1] + gap);
        h[i] = v.Height;
        y[i] = v.Y;
        lage[i] = v.Lage;
        dicke[i] = v.Dicke;
        show[i] = 1.0f;
    }
    return true;
}

}  // namespace

bool FillInRectOpenings(DesignModel& m, const RectFillIn& v)
{
    return FillInRects(m, m.RectOpeningCount, v, m.AX, m.AY, m.AL, m.AH, m.ALage, m.ADicke, m.AShowDims);
}

bool FillInReinforcements(DesignModel& m, const RectFillIn& v)
{
    return FillInRects(m, m.ReinforcementCount, v, m.VerX, m.VerY, m.VerL, m.VerH, m.VerLage, m.VerDicke,
                       m.VerShowDims);
}

bool FillInRoundOpenings(DesignModel& m, const RoundFillIn& v)
{
    const int n = CountOf(m.RoundOpeningCount);
    const float gap = FillInGap(m, n, v.Diameter, v.X);
    if (gap < 0.0f)
        return false;
    for (int i = 1; i <= n; ++i) {
        m.ARD[i] = v.Diameter;
        m.ARX[i] = i == 1 ? v.X : Trunc(static_cast<double>(m.ARX[i - 1]) + m.ARD[i - 1] + gap);
        m.ARY[i] = v.Y;
        m.ARA[i] = v.StartAngle;
        m.ARE[i] = v.EndAngle;
        m.ARLage[i] = v.Lage;
        m.ARDicke[i] = v.Dicke;
        m.ARShowDims[i] = 1.0f;
        // Needs both angles of this slot, so it comes after they are stored.
        ApplyFullCircleRule(m, i);
    }
    return true;
}

void FillInPolygonOpenings(DesignModel& m, float firstX, float y, float lage, float dicke)
{
    const int n = CountOf(m.PolygonOpeningCount);
    const double b = std::min<double>(m.Lges, std::min(m.Holi, m.Hoeh));
    // With one item the step is never used, as the first takes firstX.
    const double d = n > 1 ? Trunc(b / (n + 1.0)) : 0.0;
    for (int e = 1; e <= n; ++e) {
        // Later items ignore firstX: with b = 300 and n = 2 the step is 100 and the second stands
        // at 250 wherever the first is.
        m.APX[e] = e == 1 ? firstX : EvenX(e, d);
        m.APY[e] = y;
        m.APLage[e] = lage;
        m.APDicke[e] = dicke;
        m.APShowDims[e] = 1.0f;
    }
}

void ApplyFullCircleRule(DesignModel& m, int k)
{
    // The difference counts, not the angles themselves: 90 to 450 is a full circle, 350 to 10 is
    // not.
    m.RoundOpeningFullCircle[k] = static_cast<double>(m.ARE[k]) - m.ARA[k] >= 360.0 ? 1 : 0;
}

Depth OpeningDepthFromLage(const DesignModel& m, float lage)
{
    Depth d;
    // With Vors = 8, a position of 3 leaves an extent of 5, and a position of 10 becomes 8 with
    // extent 0.
    d.Lage = std::min(lage, m.Vors);
    d.Dicke = m.Vors - d.Lage;
    return d;
}

float OpeningDickeWithin(const DesignModel& m, float lage, float dicke)
{
    // Expects a position already limited to Vors, otherwise the result turns negative. With Vors =
    // 8 and position 3, an extent of 7 is cut to 5 while 4 stays.
    return lage + dicke > m.Vors ? m.Vors - lage : dicke;
}

Depth ReinforcementDepthFromLage(const DesignModel& m, float lage, float dicke)
{
    // Position -4 stays and forces thickness 4; position 3 becomes Vors and keeps the given
    // thickness; 0 keeps both.
    Depth d{lage, dicke};
    if (lage < 0.0f)
        d.Dicke = std::fabs(lage);
    // Against the inner face of the facing layer, or standing out of the outer face.
    if (lage > 0.0f)
        d.Lage = m.Vors;
    return d;
}

float ReinforcementDickeOf(float lage, float dicke)
{
    // Same rule as in ReinforcementDepthFromLage, so a typed thickness cannot part from a negative
    // position. Otherwise only the sign is dropped.
    if (lage < 0.0f)
        return std::fabs(lage);
    return std::fabs(dicke);
}
