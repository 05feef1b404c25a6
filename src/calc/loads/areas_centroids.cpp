/*
 * Computes areas, weights and centres of gravity of the panel by treating it as a set of slabs:
 * each outline counts with area times thickness, openings are taken off, and the centre is static
 * moment over volume. One path works on the drawn outline and its items, the other on the lists of
 * parts; both write into the design model. ComputePartCentroids has to run before
 * ComputeLayerCentroids, which reads the part areas it stores. Polygon areas carry the sign of
 * their turning sense, so volumes stay signed until a weight is taken from them.
 */
#include "calc/loads/areas_centroids.h"

#include <algorithm>
#include <cmath>

#include "calc/geometry/polygon_intersection.h"
#include "calc/geometry/polygon_moments.h"
#include "calc/geometry/rect_opening_clipping.h"
#include "calc/geometry/round_openings.h"
#include "platform/core/number_text.h"

namespace {

// Cubed length unit per m³, by LengthUnit 1 (mm) .. 6 (yard).
constexpr float kVolumeFactorByLengthUnit[7] = {0.0f, 1000000000.0f, 1000000.0f, 1.0f, 61023.38f, 35.313377f, 1.3079029f};

// Parts the per-part results hold.
constexpr int kResultPartSlots = 6;

// Running volume and static moments of a body made of slabs.
struct VolumeSums
{
    // Signed: a clockwise outline gives a negative volume, and dividing the moments by it cancels
    // the sign again. The slab added first sets the sense to which later ones are matched.
    double volume = 0.0;
    double sumX = 0.0;
    double sumY = 0.0;
    double sumZ = 0.0;

    // The slab's centre lies half its thickness behind its near face: a layer 7 thick from depth 0
    // has its centre at 3.5, a thickening of 4 that follows it at 9.
    void Add(double area, double cx, double cy, double thickness, double nearFace)
    {
        const double v = area * thickness;
        volume += v;
        sumX += v * cx;
        sumY += v * cy;
        sumZ += v * (nearFace + thickness / 2.0);
    }

    void Add(const PolygonMoments& p, double thickness, double nearFace)
    {
        Add(p.area, p.CentroidX(), p.CentroidY(), thickness, nearFace);
    }

    // The area turned to the sense of the running volume, so that it adds to its magnitude.
    double Matched(double area) const
    {
        // While the volume is 0 no sense is known and the area passes unchanged, so the main
        // outline has to be added before its thickenings and openings. With a volume of -35000 an
        // opening area of 100 becomes -100; SubtractOpening negates that, and a thickness of 7
        // brings the volume to -34300.
        if ((volume < 0.0 && area > 0.0) || (volume > 0.0 && area < 0.0)) {
            return -area;
        }
        return area;
    }

    // A thickening: adds to the magnitude of the volume whatever its turning sense.
    void AddThickening(double area, double cx, double cy, double thickness, double nearFace)
    {
        Add(Matched(area), cx, cy, thickness, nearFace);
    }

    void AddThickening(const PolygonMoments& p, double thickness, double nearFace)
    {
        AddThickening(p.area, p.CentroidX(), p.CentroidY(), thickness, nearFace);
    }

    // An opening: takes from the magnitude of the volume whatever its turning sense.
    void SubtractOpening(const PolygonMoments& p, double thickness, double nearFace)
    {
        Add(-Matched(p.area), p.CentroidX(), p.CentroidY(), thickness, nearFace);
    }
};

PolygonPoint Point(double x, double y)
{
    PolygonPoint p;
    p.X = float(x);
    p.Y = float(y);
    return p;
}

// Both ends are included, which serves records that start at 0 as well as lists that start at 1. A
// last index below the first gives an empty point list.
PolygonMoments MomentsOf(const float* xs, const float* ys, int first, int last)
{
    PolygonPointList points;
    for (int i = first; i <= last; ++i) {
        points.push_back(Point(xs[i], ys[i]));
    }
    return ComputePolygonMoments(points);
}

// A centre of gravity shown to the user is stored as its shown text reads back. A centre that is no
// number (from an input that is none) stays as it is, for the calculation's input check to name
// the input, rather than stopping the recalculation with the conversion message of "NAN".
float RoundAsShown(const DesignModel& m, float value)
{
    if (!std::isfinite(value))
        return value;
    return float(TextToFloat(FormatFixed(value, m.NumberPrecision + 1, m.NumberDigits)));
}

void UpdateVolumeFactor(DesignModel& m)
{
    // An unknown unit leaves the factor of an earlier call in place; entry 0 of the table is not
    // reached.
    if (m.LengthUnit >= 1 && m.LengthUnit <= 6) {
        m.VolumeFactor = kVolumeFactorByLengthUnit[m.LengthUnit];
    }
}

float WeightOf(const DesignModel& m, double volume)
{
    // Dividing by a factor of 0 would give infinity or NaN, so the weight is 0 instead.
    if (m.VolumeFactor == 0.0f) {
        return 0.0f;
    }
    // The magnitude drops the turning sense. In cm, a volume of 2000000 with a Betonwichte of 25
    // gives 2000000 * 25 / 1000000 = 50.
    return float(std::fabs(volume) * m.Betonwichte / m.VolumeFactor);
}

// Writes sum / volume into the three centre fields, or leaves them when there is no volume.
void StoreCentre(const VolumeSums& s, float& x, float& y, float& z)
{
    if (s.volume == 0.0) {
        return;
    }
    x = float(s.sumX / s.volume);
    y = float(s.sumY / s.volume);
    z = float(s.sumZ / s.volume);
}

// Rounds the panel's centre only; the centres stored per part keep their full precision.
void RoundCentroid(DesignModel& m)
{
    m.CentroidX = RoundAsShown(m, m.CentroidX);
    m.CentroidY = RoundAsShown(m, m.CentroidY);
    m.CentroidZ = RoundAsShown(m, m.CentroidZ);
}

bool CutsThroughFromFace(const DesignModel& m, float position, float depth)
{
    return position == 0.0f || depth == m.Vors;
}

// Surround strips along the edges of the rectangular openings' facing records.
void AddRectOpeningSurrounds(DesignModel& m, VolumeSums& s)
{
    const double width = m.Felb;
    const int count = std::clamp(m.RectOpeningCount, 0, kMaxItems);
    for (int n = 1; n <= count; ++n) {
        if (m.RectOpeningInFacing[n] != 1) {
            continue;
        }
        const float* X = RectOpeningFacingX(m)[n];
        const float* Y = RectOpeningFacingY(m)[n];
        const float* mark = RectOpeningFacingDimMark(m)[n];
        struct Strip
        {
            double length;
            double cx;
            double cy;
        };
        // The six points run up the left side (0 to 1), over the top in two pieces (1 to 3), down
        // the right side (3 to 4) and back along the bottom in two pieces (4, 5, 0). The
        // differences are formed so that each length is positive in this order.
        const double l1 = double(Y[1]) - Y[0];
        const double l2 = double(X[2]) - X[1];
        const double l3 = double(X[3]) - X[2];
        const double l4 = double(Y[3]) - Y[4];
        const double l5 = double(X[4]) - X[5];
        const double l6 = double(X[5]) - X[0];
        // Entry 0 is a filler, so that the strip number equals the index of its mark. A strip lies
        // against the outside of its edge and is no longer than it, so the corner squares are not
        // counted. A left edge at x = 100 from y = 50 to 250 with width 10 gives length 200 and
        // centre (95, 150).
        const Strip strips[7] = {
            {0.0, 0.0, 0.0},
            {l1, X[0] - width / 2.0, Y[0] + l1 / 2.0},
            {l2, X[1] + l2 / 2.0, Y[1] + width / 2.0},
            {l3, X[2] + l3 / 2.0, Y[2] + width / 2.0},
            {l4, X[3] + width / 2.0, Y[3] - l4 / 2.0},
            {l5, X[4] - l5 / 2.0, Y[4] - width / 2.0},
            {l6, X[5] - l6 / 2.0, Y[5] - width / 2.0},
        };
        for (int k = 1; k <= 6; ++k) {
            if (mark[k] == kDimensionLeftOut || strips[k].length == 0.0) {
                continue;
            }
            // Strips 5 and 6 lie along the bottom, which has a surround only while DetailBottom is
            // on.
            if (k >= 5 && m.DetailBottom != 1.0f) {
                continue;
            }
            // The strip begins where the facing layer ends, at depth Vors, and is Fell thick.
            s.AddThickening(width * strips[k].length, strips[k].cx, strips[k].cy, m.Fell, m.Vors);
        }
    }
}

// Each arc is split into kRoundArcSteps equal angles, and every step adds one four-cornered
// segment. AddThickening evens out the turning sense, so the direction of the sweep does not
// matter for the volume.
void AddRoundOpeningRings(DesignModel& m, VolumeSums& s)
{
    const int count = std::clamp(m.RoundOpeningCount, 0, kMaxItems);
    for (int n = 1; n <= count; ++n) {
        if (m.RoundOpeningInFacing[n] != 1) {
            continue;
        }
        for (const RoundOpeningArc& arc : RoundOpeningArcs(m, n)) {
            const double step = arc.sweep / kRoundArcSteps;
            double theta = arc.start;
            for (int i = 0; i < kRoundArcSteps; ++i) {
                float x[4];
                float y[4];
                RoundOpeningRingSegment(m, n, theta, step, x, y);
                s.AddThickening(ComputePolygonMoments({Point(x[0], y[0]), Point(x[1], y[1]), Point(x[2], y[2]),
                                                       Point(x[3], y[3])}),
                                m.Fell, m.Vors);
                theta += step;
            }
        }
    }
}

PolygonPointList PolygonOpeningPoints(const DesignModel& m, int n)
{
    // The stored points are offsets from the reference point and count from 1: a reference at 200
    // with an offset of 30 gives 230.
    PolygonPointList points;
    const int count = std::clamp(m.PolygonPointCount[n], 0, kPolygonPointSlots - 1);
    for (int i = 1; i <= count; ++i) {
        points.push_back(Point(double(m.APX[n] + m.PolygonPointX[n][i]), double(m.APY[n] + m.PolygonPointY[n][i])));
    }
    return points;
}

// A strip Felb wide outside each edge of the polygonal openings.
void AddPolygonOpeningSurrounds(DesignModel& m, VolumeSums& s)
{
    const int count = std::clamp(m.PolygonOpeningCount, 0, kMaxItems);
    for (int n = 1; n <= count; ++n) {
        if (m.PolygonOpeningInFacing[n] != 1) {
            continue;
        }
        const PolygonPointList points = PolygonOpeningPoints(m, n);
        // outside lies right of an edge of a counter-clockwise polygon, left of a clockwise one
        const double outside = ComputePolygonMoments(points).area >= 0.0 ? 1.0 : -1.0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const PolygonPoint& p = points[i];
            // The modulo closes the polygon: the edge from the last point leads back to the first.
            const PolygonPoint& q = points[(i + 1) % points.size()];
            const double dx = double(q.X) - p.X;
            const double dy = double(q.Y) - p.Y;
            const double length = std::hypot(dx, dy);
            // Two equal neighbouring points give an edge without direction; the division below
            // would turn 0 / 0 into NaN and spoil all the sums.
            if (length == 0.0) {
                continue;
            }
            // (dy, -dx) / length is the unit normal to the right of the edge. For the edge (0, 0)
            // to (10, 0) of a counter-clockwise polygon and Felb 5 it gives (0, -5), so the strip
            // lies below the edge.
            const double nx = outside * dy / length * m.Felb;
            const double ny = -outside * dx / length * m.Felb;
            const PolygonPointList strip{Point(p.X, p.Y), Point(q.X, q.Y), Point(q.X + nx, q.Y + ny),
                                         Point(p.X + nx, p.Y + ny)};
            s.AddThickening(ComputePolygonMoments(strip), m.Fell, m.Vors);
        }
    }
}

}  // namespace

// A part 200 wide and 100 high with an opening 50 wide over its full height at the right end, both
// equally thick, has the area 15000 and its centre at x = (20000 * 100 - 5000 * 175) / 15000 = 75.
void ComputePartCentroids(DesignModel& m)
{
    // Limited by the result slots and by the outlines that exist; a negative count gives no parts.
    const int parts = std::min({std::max(m.PartCount, 0), kResultPartSlots, int(m.PartOutlines.size())});
    for (int i = 0; i < parts; ++i) {
        const PolygonMoments outline = ComputePolygonMoments(m.PartOutlines[std::size_t(i)]);
        const double thickness = m.PartFacingThickness[i];
        double area = std::fabs(outline.area);
        VolumeSums s;
        s.Add(outline, thickness, 0.0);
        if (std::size_t(i) < m.PartOpeningOutlines.size()) {
            const auto& openings = m.PartOpeningOutlines[std::size_t(i)];
            const int count = std::min(m.PartOpeningCount[i], int(openings.size()));
            for (int p = 0; p < count; ++p) {
                const float position = m.PartOpeningPosition[std::size_t(i)][std::size_t(p)];
                const float depth = m.PartOpeningDepth[std::size_t(i)][std::size_t(p)];
                // Only an opening that starts at the face and is exactly Vors deep counts here. A
                // recess leaves the part's area and centre as they are.
                if (position != 0.0f || depth != m.Vors) {
                    continue;
                }
                const PolygonMoments opening = ComputePolygonMoments(openings[std::size_t(p)]);
                // The area is kept as a magnitude beside the signed volume, so the turning senses
                // of outline and opening play no part in it.
                area -= std::fabs(opening.area);
                s.SubtractOpening(opening, depth, 0.0);
            }
        }
        m.PartArea[i] = float(area);
        // A part without volume keeps the centre it had before, while its area is stored all the
        // same.
        if (s.volume != 0.0) {
            m.PartCentroidX[i] = float(s.sumX / s.volume);
            m.PartCentroidY[i] = float(s.sumY / s.volume);
        }
    }
}

// Writes the same panel weight and centre fields as RoundSelectedPartValues, so whichever of the
// two ran last decides what they hold.
void ComputeOutlineCentroid(DesignModel& m)
{
    VolumeSums s;
    // Plane area of the layer, kept apart from the volume: thickenings leave it alone, and only
    // openings lower it.
    double facingArea = 0.0;

    const int outlineCount = std::clamp(m.VSDrawnOutlineCount, 0, int(std::size(m.VSDrawnOutlineX)) - 1);
    const PolygonMoments outline = MomentsOf(m.VSDrawnOutlineX, m.VSDrawnOutlineY, 1, outlineCount);
    s.Add(outline, m.Vors, 0.0);
    facingArea += std::fabs(outline.area);

    const int edgePieces = std::clamp(m.EdgePieceCount, 0, int(std::size(m.EdgePieceX)) - 1);
    // Pieces count from 1, but the four corners of each from 0. They start at depth Vors, behind
    // the layer just added.
    for (int p = 1; p <= edgePieces; ++p) {
        s.AddThickening(MomentsOf(m.EdgePieceX[p], m.EdgePieceY[p], 0, 3), m.EdgePieceThickness[p][0], m.Vors);
    }

    const int reinforcements = std::clamp(m.ReinforcementCount, 0, kMaxItems);
    for (int k = 1; k <= reinforcements; ++k) {
        const double x = m.VerX[k];
        const double y = m.VerY[k];
        const double right = m.VerX[k] + m.VerL[k];
        const double top = m.VerY[k] + m.VerH[k];
        // The corners run clockwise; this does no harm, because AddThickening matches each piece
        // to the sense of the outline.
        const PolygonPointList corners{Point(x, y), Point(x, top), Point(right, top), Point(right, y)};
        // a reinforcement adds only where it lies on the panel
        for (const PolygonPointList& piece : ItemPiecesInOutline(m, corners))
            s.AddThickening(ComputePolygonMoments(piece), m.VerDicke[k], m.VerLage[k]);
    }

    const int rectOpenings = std::clamp(m.RectOpeningCount, 0, kMaxItems);
    for (int n = 1; n <= rectOpenings; ++n) {
        if (m.RectOpeningInFacing[n] != 1) {
            continue;
        }
        // Six points per record leave room for a bend in the top and in the bottom edge.
        const PolygonMoments opening = MomentsOf(RectOpeningFacingX(m)[n], RectOpeningFacingY(m)[n], 0, 5);
        s.SubtractOpening(opening, m.ADicke[n], m.ALage[n]);
        if (CutsThroughFromFace(m, m.ALage[n], m.ADicke[n])) {
            facingArea -= std::fabs(opening.area);
        }
    }
    // With a thickness of 0 the strips would add no volume, so the walk along the edges is left
    // out.
    if (m.RectOpeningCount > 0 && m.Fell != 0.0f) {
        AddRectOpeningSurrounds(m, s);
    }

    const int roundOpenings = std::clamp(m.RoundOpeningCount, 0, kMaxItems);
    for (int n = 1; n <= roundOpenings; ++n) {
        if (m.RoundOpeningInFacing[n] != 1) {
            continue;
        }
        for (const PolygonPointList& piece : RoundOpeningFacingPieces(m, n)) {
            // Each piece is taken off on its own, so an opening for which no piece comes back
            // takes nothing away.
            const PolygonMoments opening = ComputePolygonMoments(piece);
            s.SubtractOpening(opening, m.ARDicke[n], m.ARLage[n]);
            if (CutsThroughFromFace(m, m.ARLage[n], m.ARDicke[n])) {
                facingArea -= std::fabs(opening.area);
            }
        }
    }
    if (m.RoundOpeningCount > 0 && m.Fell != 0.0f) {
        AddRoundOpeningRings(m, s);
    }

    const int polygonOpenings = std::clamp(m.PolygonOpeningCount, 0, kMaxItems);
    for (int n = 1; n <= polygonOpenings; ++n) {
        if (m.PolygonOpeningInFacing[n] != 1) {
            continue;
        }
        for (const PolygonPointList& piece : ItemPiecesInOutline(m, PolygonOpeningPoints(m, n))) {
            const PolygonMoments opening = ComputePolygonMoments(piece);
            s.SubtractOpening(opening, m.APDicke[n], m.APLage[n]);
            if (CutsThroughFromFace(m, m.APLage[n], m.APDicke[n])) {
                facingArea -= std::fabs(opening.area);
            }
        }
    }
    if (m.PolygonOpeningCount > 0 && m.Fell != 0.0f) {
        AddPolygonOpeningSurrounds(m, s);
    }

    // Has to come before WeightOf, which divides by this factor.
    UpdateVolumeFactor(m);
    StoreCentre(s, m.CentroidX, m.CentroidY, m.CentroidZ);
    m.PanelWeight = WeightOf(m, s.volume);
    RoundCentroid(m);
    m.ElementArea = float(facingArea / 10000.0);
}

// Unlike ComputePartCentroids, this takes off every listed opening with its own depth and
// position, recesses included, and sets each part at its PartOffsetZ. The outline goes in before
// the items and openings that are matched to it.
void ComputeLayerCentroids(DesignModel& m)
{
    const int parts = std::min({std::max(m.PartCount, 0), kResultPartSlots, int(m.PartOutlines.size())});
    VolumeSums total;
    double totalWeight = 0.0;
    UpdateVolumeFactor(m);
    for (int i = 0; i < parts; ++i) {
        const std::size_t part = std::size_t(i);
        VolumeSums s;
        s.Add(ComputePolygonMoments(m.PartOutlines[part]), m.PartFacingThickness[i], m.PartOffsetZ[i]);
        if (part < m.ItemOutlines.size()) {
            const int count = std::min(m.ItemOutlineCount[i], int(m.ItemOutlines[part].size()));
            for (int k = 0; k < count; ++k) {
                const std::size_t item = std::size_t(k);
                s.AddThickening(ComputePolygonMoments(m.ItemOutlines[part][item]), m.ItemThickness[part][item],
                                m.ItemPosition[part][item]);
            }
        }
        if (part < m.PartOpeningOutlines.size()) {
            const int count = std::min(m.PartOpeningCount[i], int(m.PartOpeningOutlines[part].size()));
            for (int p = 0; p < count; ++p) {
                const std::size_t opening = std::size_t(p);
                s.SubtractOpening(ComputePolygonMoments(m.PartOpeningOutlines[part][opening]),
                                  m.PartOpeningDepth[part][opening], m.PartOpeningPosition[part][opening]);
            }
        }
        m.PartWeight[i] = WeightOf(m, s.volume);
        StoreCentre(s, m.PartGravityCentreX[i], m.PartGravityCentreY[i], m.PartGravityCentreZ[i]);
        totalWeight += m.PartWeight[i];
        // The volumes and moments are added up, not the centres, so the common centre is weighted
        // by volume.
        total.volume += s.volume;
        total.sumX += s.sumX;
        total.sumY += s.sumY;
        total.sumZ += s.sumZ;
    }
    m.CornerElementWeight = float(totalWeight);

    if (m.CornerPlateOn == 1) {
        // Without weight there is nothing to divide by, and the corner centre keeps its earlier
        // value.
        if (totalWeight != 0.0) {
            const double w0 = m.PartWeight[0];
            const double w1 = m.PartWeight[1];
            const double x0 = m.PartGravityCentreX[0];
            const double y0 = m.PartGravityCentreY[0];
            const double z0 = m.PartGravityCentreZ[0];
            const double x1 = m.PartGravityCentreX[1];
            const double y1 = m.PartGravityCentreY[1];
            const double z1 = m.PartGravityCentreZ[1];
            // the return leg is turned into the main leg's frame: its depth becomes x and its x depth
            if (m.CornerPlateLeft == 1) {
                // With EckAbst 10 and equal weights, a main leg centre at x 110, z 4 and a return
                // leg centre at x 60, z 4 give x = (100 + 4) / 2 = 52 and z = (4 - 50) / 2 = -23.
                m.CornerCentroidX = float(((x0 - m.EckAbst) * w0 + z1 * w1) / totalWeight);
                m.CornerCentroidZ = float((z0 * w0 + (m.EckAbst - x1) * w1) / totalWeight);
            } else {
                // On the right the cut lies EckAbst before the end: Lges 300 and EckAbst 10 give
                // 290. A return leg centre at x 230, z 4 then counts as x 286, z -60, while the
                // main leg keeps its own x.
                const double cut = double(m.Lges) - m.EckAbst;
                m.CornerCentroidX = float((x0 * w0 + (cut - z1) * w1) / totalWeight);
                m.CornerCentroidZ = float((z0 * w0 + (x1 - cut) * w1) / totalWeight);
            }
            // The turn is about the vertical axis, so heights are averaged as they are.
            m.CornerCentroidY = float((y0 * w0 + y1 * w1) / totalWeight);
        }
    } else {
        StoreCentre(total, m.CornerCentroidX, m.CornerCentroidY, m.CornerCentroidZ);
        // An element with a polygon outline does not pass through the outline routine that
        // measures the loaded area for the wind loads and the FE model; it takes its part's plane
        // area less the openings through it, not the area an earlier element left.
        const int active = std::clamp(m.ActivePart, 0, kResultPartSlots - 1);
        m.ElementArea = float(double(m.PartArea[active]) / 10000.0);
    }

    // Comes last, because it copies the active part's weight and centre, which the loop above has
    // stored.
    RoundSelectedPartValues(m);
}

void RoundSelectedPartValues(DesignModel& m)
{
    // An index outside the slots takes the nearest slot instead of reading past the arrays.
    const int active = std::clamp(m.ActivePart, 0, kResultPartSlots - 1);
    // The weight is the part's own: it feeds the dead load and must not be scaled.
    m.PanelWeight = m.PartWeight[active];
    m.CentroidX = m.PartGravityCentreX[active];
    m.CentroidY = m.PartGravityCentreY[active];
    m.CentroidZ = m.PartGravityCentreZ[active];
    RoundCentroid(m);
}

// `entered` is the area by the typed dimensions, `taken` the part of it that the opening removes
// from the layer. A rectangle of 100 by 200 that lies half outside a free outline gives 20000 and
// 10000. n is used as an index without a check.
OpeningAreas AreasOfOpening(const DesignModel& m, ItemKind kind, int n)
{
    OpeningAreas areas;
    // Adds magnitudes, so pieces with different turning senses cannot cancel each other.
    auto takenOf = [&areas](const PolygonList& pieces) {
        for (const PolygonPointList& piece : pieces)
            areas.taken += std::fabs(ComputePolygonMoments(piece).area);
    };
    switch (kind) {
    case ItemKind::RectOpening:
        areas.entered = double(m.AL[n]) * double(m.AH[n]);
        // the standard outline's edges cut the record already; a free outline cuts the rectangle
        if (m.PolygonOutlineMode == 1) {
            const float right = m.AX[n] + m.AL[n];
            const float top = m.AY[n] + m.AH[n];
            takenOf(ItemPiecesInOutline(m, {PointAt(m.AX[n], m.AY[n]), PointAt(right, m.AY[n]), PointAt(right, top),
                                            PointAt(m.AX[n], top)}));
        } else if (m.RectOpeningInFacing[n] == 1) {
            areas.taken = std::fabs(MomentsOf(m.RectOpeningDrawRecords[0][n], m.RectOpeningDrawRecords[1][n], 0, 5).area);
        }
        break;
    case ItemKind::RoundOpening:
        areas.entered = std::fabs(ComputePolygonMoments(RoundOpeningAsEntered(m, n)).area);
        if (m.RoundOpeningInFacing[n] == 1)
            takenOf(RoundOpeningFacingPieces(m, n));
        break;
    case ItemKind::PolygonOpening:
        // Measured on the whole polygon, before the outline cuts it into the pieces that are
        // summed below.
        areas.entered = std::fabs(ComputePolygonMoments(PolygonOpeningPoints(m, n)).area);
        if (m.PolygonOpeningInFacing[n] == 1)
            takenOf(ItemPiecesInOutline(m, PolygonOpeningPoints(m, n)));
        break;
    case ItemKind::Reinforcement: break;
    }
    return areas;
}
