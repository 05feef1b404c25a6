#include "view2d/hidden_zones.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "calc/geometry/rect_opening_clipping.h"
#include "view2d/drawing_pixels.h"

namespace {

constexpr int kMaxZoneSets = 21;
constexpr float kHidden = 0.0f;      // the side is a hidden edge and is drawn
constexpr float kNotDrawn = -1.0f;

struct ZonePoint
{
    float x;
    float y;
};

// Adds a quadrilateral with the zone's extra thickness; `drawn` names the one side (1..4, from
// point k to the next) that is a hidden edge. Refused once the slots are full.
void AddZoneSet(DesignModel& m, float depth, const ZonePoint (&p)[4], int drawn)
{
    if (m.EdgePieceCount < 0)
        m.EdgePieceCount = 0;
    if (m.EdgePieceCount >= kMaxZoneSets)
        return;
    const int n = ++m.EdgePieceCount;
    m.EdgePieceThickness[n][0] = depth;
    for (int k = 0; k < 4; ++k) {
        m.EdgePieceX[n][k] = p[k].x;
        m.EdgePieceY[n][k] = p[k].y;
        m.EdgePiecePenUp[n][k] = k + 1 == drawn ? kHidden : kNotDrawn;
    }
}

int OpeningCount(const DesignModel& m)
{
    return std::clamp(m.RectOpeningCount, 0, kMaxItems);
}

float FacingX(DesignModel& m, int n, int k)
{
    return RectOpeningFacingX(m)[n][k];
}
float FacingY(DesignModel& m, int n, int k)
{
    return RectOpeningFacingY(m)[n][k];
}
bool OnFacingEdge(DesignModel& m, int n, int side)
{
    return RectOpeningFacingDimMark(m)[n][side] == kDimensionLeftOut;
}

// A vertical hidden line at x = lineX between the outer edge at x = edgeX, broken at the openings
// that lie on that edge. bottomAt / topAt give the zone's lower and upper end at an x.
struct ReturnZone
{
    float edgeX;
    float lineX;
    float depth;
    float rb;        // the zone's bottom above the bottom edge
    float topAtEdge;  // the zone's top at the outer edge
    float topAtLine;  // and at the hidden line
    float bottomAtEdge;
    float bottomAtLine;
    int edgeCounter;
    int edgeSide;    // facing mark of the openings' side on this edge (1 left, 4 right)
    bool left;
};

void AddReturnPiece(DesignModel& m, const ReturnZone& z, float lowerEdge, float lowerLine, float upperEdge,
                    float upperLine)
{
    if (z.left) {
        AddZoneSet(m, z.depth, {{z.edgeX, lowerEdge}, {z.edgeX, upperEdge}, {z.lineX, upperLine}, {z.lineX, lowerLine}},
                   3);
    } else {
        AddZoneSet(m, z.depth, {{z.lineX, lowerLine}, {z.lineX, upperLine}, {z.edgeX, upperEdge}, {z.edgeX, lowerEdge}},
                   1);
    }
}

void BuildReturnZone(DesignModel& m, const ReturnZone& z)
{
    if (z.edgeCounter == 0) {
        AddReturnPiece(m, z, z.bottomAtEdge, z.bottomAtLine, z.topAtEdge, z.topAtLine);
        return;
    }
    bool first = true;
    float previousTop = 0.0f;
    for (int n = 1; n <= OpeningCount(m); ++n) {
        if (m.RectOpeningInFacing[n] != 1 || !OnFacingEdge(m, n, z.edgeSide))
            continue;
        const int bottomPoint = z.left ? 0 : 4;
        const int topPoint = z.left ? 1 : 3;
        const float bottom = FacingY(m, n, bottomPoint);
        if (first) {
            if (bottom > z.rb)
                AddReturnPiece(m, z, z.bottomAtEdge, z.bottomAtLine, bottom, bottom);
        } else if (bottom > previousTop) {
            AddReturnPiece(m, z, previousTop, previousTop, bottom, bottom);
        }
        previousTop = FacingY(m, n, topPoint);
        first = false;
    }
    if (!first && z.topAtEdge > previousTop && previousTop != 0.0f)
        AddReturnPiece(m, z, previousTop, previousTop, z.topAtEdge, z.topAtLine);
}

// The bottom edge's height at an x.
float BottomAt(const DesignModel& m, float x)
{
    return x * m.OutlineSlopes[1];
}

// The zone along a sloped top or bottom edge between x = from and x = to: edgeAt gives the edge's
// height at an x, `offset` the zone's extent measured vertically (negative below the edge).
template <typename EdgeAt>
void AddEdgePiece(DesignModel& m, float depth, float from, float to, EdgeAt edgeAt, float offset, bool top)
{
    const float a = edgeAt(from);
    const float b = edgeAt(to);
    if (top) {
        // P1 lowered, P2 on the edge, P3 on the edge, P4 lowered: the side P4 -> P1 is drawn; on a
        // roof so steep that its height over the roof's cosine reaches below the panel, no lower
        // than the bottom edge
        AddZoneSet(m, depth,
                   {{from, std::max(a - offset, BottomAt(m, from))}, {from, a}, {to, b}, {to, std::max(b - offset, BottomAt(m, to))}},
                   4);
    } else {
        // P1 on the edge, P2 raised, P3 raised, P4 on the edge: the side P2 -> P3 is drawn
        AddZoneSet(m, depth, {{from, a}, {from, a + offset}, {to, b + offset}, {to, b}}, 2);
    }
}

// Pieces of an edge zone from `from` to `to`, broken at the openings on that edge: each opening
// takes out its stretch from its left to its right end, in item order.
template <typename OnEdge, typename EdgeAt>
void AddBrokenEdgePieces(DesignModel& m, float depth, float from, float to, OnEdge onEdge, EdgeAt edgeAt,
                         float offset, bool top)
{
    float start = from;
    for (int n = 1; n <= OpeningCount(m); ++n) {
        if (m.RectOpeningInFacing[n] != 1 || !onEdge(n))
            continue;
        const float openingLeft = FacingX(m, n, 0);
        const float openingRight = FacingX(m, n, 4);
        if (openingRight <= from || openingLeft >= to)
            continue;
        if (openingLeft > start)
            AddEdgePiece(m, depth, start, openingLeft, edgeAt, offset, top);
        start = std::max(start, openingRight);
    }
    if (start < to)
        AddEdgePiece(m, depth, start, to, edgeAt, offset, top);
}

float Cosine(double angle)
{
    return static_cast<float>(std::cos(angle));
}

// A roof shorter than this has no zone of its own.
constexpr float kNoLength = 0.01f;

// How far the projection's zone reaches down, measured vertically, under the gable's left or right
// roof: its height over the roof's cosine. A roof of no length (the ridge at the panel's end) has
// no slope of its own: the outline keeps the one it had before the ridge came there (12.6 from a
// rise of 63 cm typed while the ridge stood 5 cm short of the end), and the zone under it reached
// 3 m below the panel, a hidden line through the drawing's chains into the report's text. It
// reaches down by the projection's height.
float RoofDrop(const DesignModel& m, bool right)
{
    const float length = right ? m.Lges - m.Fiabv : m.Fiabv;
    if (m.GableInVS == 1.0f && !(length > kNoLength))
        return m.Vovo;
    return m.Vovo / Cosine(right ? m.TopRightEdgeAngle : m.TopLeftEdgeAngle);
}

// The projection's zone under a gable (roofs from `left` up to `ridge` and down to `right`) where
// a roof is too steep for the zone to drop straight down from it: its height over the roof's
// cosine took the outer end below the panel (750 cm below a roof 1 cm long and 50 cm high), a
// hidden line through the page and a zone of that size in the panel's weight. Each roof's zone is
// then the projection's strip along it: its lower line the roof moved inward, square to it, by the
// projection's height, and a steep roof's strip ends square to it at its outer end. The two lower
// lines meet under the ridge. A roof of no length has no zone. False, adding nothing, where
// neither roof is that steep: each zone drops straight down.
bool AddSteepGableProjection(DesignModel& m, float depth, ZonePoint left, ZonePoint ridge, ZonePoint right,
                             float leftDrop, float rightDrop)
{
    const bool leftRoof = ridge.x - left.x > kNoLength, rightRoof = right.x - ridge.x > kNoLength;
    const bool steepLeft = leftRoof && left.y - leftDrop < BottomAt(m, left.x);
    const bool steepRight = rightRoof && right.y - rightDrop < BottomAt(m, right.x);
    if (!steepLeft && !steepRight)
        return false;
    const float band = m.Vovo;
    // each roof's normal into the panel, from its direction from the left
    auto inward = [](ZonePoint a, ZonePoint b) {
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        return ZonePoint{(b.y - a.y) / length, -(b.x - a.x) / length};
    };
    auto moved = [&](ZonePoint p, ZonePoint n) { return ZonePoint{p.x + band * n.x, p.y + band * n.y}; };
    const ZonePoint nl = leftRoof ? inward(left, ridge) : ZonePoint{0.0f, 0.0f};
    const ZonePoint nr = rightRoof ? inward(ridge, right) : ZonePoint{0.0f, 0.0f};
    ZonePoint under{ridge.x, ridge.y - band};
    if (leftRoof && rightRoof) {
        // where the two lower lines cross (a roof's direction is its normal turned back)
        const ZonePoint dl{-nl.y, nl.x}, dr{-nr.y, nr.x};
        const ZonePoint a = moved(left, nl), b = moved(ridge, nr);
        const float cross = dl.x * dr.y - dl.y * dr.x;
        if (std::fabs(cross) > 1e-6f) {
            const float t = ((b.x - a.x) * dr.y - (b.y - a.y) * dr.x) / cross;
            under = {std::clamp(a.x + t * dl.x, left.x, right.x), a.y + t * dl.y};
        }
    } else {
        under = moved(ridge, leftRoof ? nl : nr);
    }
    under.y = std::max(under.y, BottomAt(m, under.x));
    if (leftRoof)
        AddZoneSet(m, depth, {steepLeft ? moved(left, nl) : ZonePoint{left.x, left.y - leftDrop}, left, ridge, under}, 4);
    if (rightRoof)
        AddZoneSet(m, depth, {under, ridge, right, steepRight ? moved(right, nr) : ZonePoint{right.x, right.y - rightDrop}}, 4);
    return true;
}

bool OnTopEdge(DesignModel& m, int n)
{
    return OnFacingEdge(m, n, 3) || FacingX(m, n, 1) != FacingX(m, n, 2);
}

bool OnBottomEdge(DesignModel& m, int n)
{
    return OnFacingEdge(m, n, 5) || FacingX(m, n, 0) != FacingX(m, n, 5);
}

}  // namespace

void ClearZoneSets(DesignModel& m)
{
    m.EdgePieceCount = 0;
    std::memset(m.EdgePieceX, 0, sizeof(m.EdgePieceX));
    std::memset(m.EdgePieceY, 0, sizeof(m.EdgePieceY));
    std::memset(m.EdgePieceThickness, 0, sizeof(m.EdgePieceThickness));
    std::memset(m.EdgePiecePenUp, 0, sizeof(m.EdgePiecePenUp));
}

void BuildLeftReturnZones(DesignModel& m)
{
    const float* s = m.OutlineSlopes;
    const float rb = m.Vuvb > m.Vors && m.Vuvb >= m.Umbl ? m.Vuvo / Cosine(m.BottomEdgeAngle) : 0.0f;
    const float st = m.Vovb > m.Vors && m.Vovb >= m.Umbl ? m.Vovo / Cosine(m.TopLeftEdgeAngle) : 0.0f;
    const float top = m.DerivedOutlineCoords[3] - st;
    ReturnZone z{};
    z.edgeX = 0.0f;
    z.lineX = m.Vorl;
    z.depth = m.Umbl - m.Vors;
    z.rb = rb;
    z.topAtEdge = top;
    z.topAtLine = top + m.Vorl * s[0];
    z.bottomAtEdge = rb;
    z.bottomAtLine = rb + m.Vorl * s[1];
    z.edgeCounter = m.RectCutCountFacingLeft;
    z.edgeSide = 1;
    z.left = true;
    BuildReturnZone(m, z);
}

void BuildRightReturnZones(DesignModel& m)
{
    const float* s = m.OutlineSlopes;
    const float rb = m.Vuvb > m.Vors && m.Vuvb >= m.Umbr ? m.Vuvo / Cosine(m.BottomEdgeAngle) : 0.0f;
    const float st = m.Vovb > m.Vors && m.Vovb >= m.Umbr ? m.Vovo / Cosine(m.TopRightEdgeAngle) : 0.0f;
    // The mirror image of the left return: its top follows the top edge at the right end and its
    // bottom the bottom edge, both measured from the element's own corners.
    const float top = m.DerivedOutlineCoords[7] - st;
    const float lineX = m.Lges - m.Vorr;
    ReturnZone z{};
    z.edgeX = m.Lges;
    z.lineX = lineX;
    z.depth = m.Umbr - m.Vors;
    z.rb = rb;
    z.topAtEdge = top;
    z.topAtLine = top + m.Vorr * s[2];
    z.bottomAtEdge = m.Lges * s[1] + rb;
    z.bottomAtLine = lineX * s[1] + rb;
    z.edgeCounter = m.RectCutCountFacingRight;
    z.edgeSide = 4;
    z.left = false;
    BuildReturnZone(m, z);
}

void BuildProjectionZones(DesignModel& m)
{
    const float* s = m.OutlineSlopes;
    const float q = m.CornerReturnLeft == 1.0f && m.Vovb <= m.Umbl ? m.Vorl : 0.0f;
    const float r = m.CornerReturnRight == 1.0f && m.Vovb <= m.Umbr ? m.Vorr : 0.0f;
    const float depth = m.Vovb - m.Vors;
    const float A = m.DerivedOutlineCoords[3];
    const float E = m.DerivedOutlineCoords[7];
    const float ridgeY = A + m.Ubom;
    const bool gable = m.GableInVS == 1.0f;
    const float leftDrop = RoofDrop(m, false);
    const float rightDrop = RoofDrop(m, true);
    auto leftRoof = [&](float x) { return A + x * s[0]; };

    if (m.RectCutCountFacingTopLeft == 0 && m.RectCutCountFacingTopRight == 0) {
        if (!gable) {
            // one straight line parallel to the top edge, each end lowered across its own slope
            const ZonePoint p2{q, leftRoof(q)};
            const ZonePoint p3{m.Lges - r, E + r * s[2]};
            AddZoneSet(m, depth, {{p2.x, p2.y - leftDrop}, p2, p3, {p3.x, p3.y - rightDrop}}, 4);
            return;
        }
        const ZonePoint ridge{m.Fiabv, ridgeY};
        const ZonePoint p2{q, leftRoof(q)};
        const ZonePoint p3{m.Lges - r, E + r * s[2]};
        if (AddSteepGableProjection(m, depth, p2, ridge, p3, leftDrop, rightDrop))
            return;
        const ZonePoint ridgeLowLeft{m.Fiabv, ridgeY - leftDrop};
        AddZoneSet(m, depth, {{p2.x, p2.y - leftDrop}, p2, ridge, ridgeLowLeft}, 4);
        AddZoneSet(m, depth, {ridgeLowLeft, ridge, p3, {p3.x, p3.y - rightDrop}}, 4);
        return;
    }
    const float leftEnd = gable ? m.Fiabv : m.Lges - r;
    AddBrokenEdgePieces(
        m, depth, q, leftEnd, [&](int n) { return OnTopEdge(m, n); }, leftRoof, leftDrop, true);
    if (gable)
        BuildGableProjectionZones(m);
}

void BuildGableProjectionZones(DesignModel& m)
{
    const float r = m.CornerReturnRight == 1.0f && m.Vovb <= m.Umbr ? m.Vorr : 0.0f;
    const float ridgeY = m.DerivedOutlineCoords[3] + m.Ubom;
    auto rightRoof = [&](float x) { return ridgeY - (x - m.Fiabv) * m.OutlineSlopes[2]; };
    AddBrokenEdgePieces(
        m, m.Vovb - m.Vors, m.Fiabv, m.Lges - r, [&](int n) { return OnTopEdge(m, n); }, rightRoof,
        RoofDrop(m, true), true);
}

void BuildThickeningZones(DesignModel& m)
{
    const float q = m.CornerReturnLeft == 1.0f && m.Vuvb <= m.Umbl ? m.Vorl : 0.0f;
    const float r = m.CornerReturnRight == 1.0f && m.Vuvb <= m.Umbr ? m.Vorr : 0.0f;
    const float depth = m.Vuvb - m.Vors;
    const float rise = m.Vuvo / Cosine(m.BottomEdgeAngle);
    auto bottom = [&](float x) { return x * m.OutlineSlopes[1]; };
    if (m.RectCutCountFacingBottom == 0) {
        AddEdgePiece(m, depth, q, m.Lges - r, bottom, rise, false);
        return;
    }
    AddBrokenEdgePieces(
        m, depth, q, m.Lges - r, [&](int n) { return OnBottomEdge(m, n); }, bottom, rise, false);
}

void BuildZoneSets(DesignModel& m)
{
    if (m.PolygonOutlineMode != 0)
        return;
    if (m.CornerReturnLeft == 1.0f)
        BuildLeftReturnZones(m);
    if (m.Vovb > m.Vors)
        BuildProjectionZones(m);
    if (m.CornerReturnRight == 1.0f)
        BuildRightReturnZones(m);
    if (m.Vuvb > m.Vors)
        BuildThickeningZones(m);
}

void DrawHiddenOutlineLines(DesignModel& m, Canvas& c)
{
    const int count = std::clamp(m.EdgePieceCount, 0, kMaxZoneSets);
    for (int n = 1; n <= count; ++n) {
        MoveToPixel(c, FrontPixelX(m, m.EdgePieceX[n][0]), FrontPixelY(m, m.EdgePieceY[n][0]));
        for (int k = 1; k < 4; ++k) {
            const float x = FrontPixelX(m, m.EdgePieceX[n][k]);
            const float y = FrontPixelY(m, m.EdgePieceY[n][k]);
            if (m.EdgePiecePenUp[n][k - 1] == kNotDrawn)
                MoveToPixel(c, x, y);
            else
                LineToPixel(c, x, y);
        }
        if (m.EdgePiecePenUp[n][3] != kNotDrawn)
            LineToPixel(c, FrontPixelX(m, m.EdgePieceX[n][0]), FrontPixelY(m, m.EdgePieceY[n][0]));
    }
}

void BuildLeftReturnZones(DesignModel& m, Canvas&)
{
    BuildLeftReturnZones(m);
}

void BuildProjectionZones(DesignModel& m, Canvas&)
{
    BuildProjectionZones(m);
}

void BuildRightReturnZones(DesignModel& m, Canvas&)
{
    BuildRightReturnZones(m);
}

void BuildThickeningZones(DesignModel& m, Canvas&)
{
    BuildThickeningZones(m);
}
