// The clipped outlines of the openings measured against an independent computation: a rectangle
// cut to the layer by a general polygon clip, a circle cut to the layer by a fine polygon of the
// circle. Many openings are swept over each layer shape, so that every cut rule and their
// combinations are met.

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/geometry/polygon_moments.h"
#include "calc/panel_setup.h"
#include "calc/polygon_clip_check.h"

namespace {

constexpr double kAreaTol = 0.05;     // cm²
constexpr double kCentreTol = 0.01;   // cm
constexpr double kMinAreaForCentre = 1.0;  // cm²: below it the centroid says nothing

PolygonPointList RecordPolygon(const float (&xs)[7], const float (&ys)[7])
{
    PolygonPointList points;
    for (int k = 0; k < 6; ++k) {
        points.push_back(ClipPoint(xs[k], ys[k]));
    }
    return points;
}

struct ShapeCase
{
    const char* name;
    PanelShape shape;
    // The load-bearing layer's check takes the element's right-edge height for its top-right y,
    // which holds only over a level bottom.
    bool checkLoadBearing;
};

PanelShape Shape(float length, float rise, float drop, bool gable, float gableX, float gableHeight)
{
    PanelShape s;
    s.length = length;
    s.rise = rise;
    s.drop = drop;
    s.gable = gable;
    s.gableX = gableX;
    s.gableHeight = gableHeight;
    return s;
}

const ShapeCase shapes[] = {
    {"level", Shape(500, 0, 0, false, 250, 30), true},
    {"rising top", Shape(400, 40, 0, false, 250, 30), true},
    {"falling top", Shape(400, -40, 0, false, 250, 30), true},
    {"gable in the middle", Shape(500, 0, 0, true, 250, 30), true},
    {"steep gable off the middle", Shape(500, 0, 0, true, 100, 80), true},
    {"bottom falling to the right", Shape(500, 0, 50, false, 250, 30), false},
    {"bottom rising to the right", Shape(500, 0, -100, false, 250, 30), false},
    {"gable over a falling bottom", Shape(500, 0, 40, true, 350, 60), false},
    {"rising top over a rising bottom", Shape(400, 40, -30, false, 250, 30), true},
};

std::string Describe(float x, float y, float width, float height)
{
    std::ostringstream text;
    text << "opening at (" << x << ", " << y << ") " << width << " x " << height;
    return text.str();
}

void ExpectSameShape(const PolygonPointList& expected, const PolygonPointList& actual, const std::string& what)
{
    const PolygonMoments e = ComputePolygonMoments(expected);
    const PolygonMoments a = ComputePolygonMoments(actual);
    EXPECT_NEAR(a.area, e.area, kAreaTol) << what;
    if (std::fabs(e.area) > kMinAreaForCentre) {
        EXPECT_NEAR(a.CentroidX(), e.CentroidX(), kCentreTol) << what;
        EXPECT_NEAR(a.CentroidY(), e.CentroidY(), kCentreTol) << what;
    }
}

TEST(ClippedOpeningShape, RectangleRecordIsTheRectangleWithinTheLayer)
{
    const float widths[] = {30, 90, 160, 260};
    const float heights[] = {7, 20, 60, 150};
    for (const ShapeCase& c : shapes) {
        SCOPED_TRACE(c.name);
        DesignModel m;
        SetUpPanel(m, c.shape);
        const PolygonPointList facing = LayerPolygon(m.DerivedOutlineCoords);
        const PolygonPointList loadBearing = LayerPolygon(m.TSCornerCoords);
        for (float width : widths) {
            for (float height : heights) {
                for (float x = -60; x < 520; x += 23) {
                    for (float y = -120; y < 360; y += 11) {
                        m.RectOpeningCount = 0;
                        AddRectOpening(m, x, y, width, height, 0.0f, m.Vors);
                        ClipRectOpeningsToFacingLayer(m);
                        ClipRectOpeningsToLoadBearingLayer(m);

                        const PolygonPointList rectangle{ClipPoint(x, y), ClipPoint(x, y + height),
                                                         ClipPoint(x + width, y + height), ClipPoint(x + width, y)};
                        const std::string what = Describe(x, y, width, height);
                        // a record of an opening outside the layer is a single point
                        ExpectSameShape(ClipToConvex(rectangle, facing),
                                        RecordPolygon(RectOpeningFacingX(m)[1], RectOpeningFacingY(m)[1]),
                                        what + " in the facing layer");
                        if (!c.checkLoadBearing) {
                            continue;
                        }
                        const PolygonPointList expected = ClipToConvex(rectangle, loadBearing);
                        if (m.RectOpeningInLoadBearing[1] == 1) {
                            ExpectSameShape(expected,
                                            RecordPolygon(RectOpeningLoadBearingX(m)[1], RectOpeningLoadBearingY(m)[1]),
                                            what + " in the load-bearing layer");
                        } else {
                            // the load-bearing record of an opening outside that layer is never read
                            EXPECT_NEAR(ComputePolygonMoments(expected).area, 0.0, kAreaTol) << what;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace

namespace {

constexpr int kFineCirclePoints = 3600;
constexpr int kArcSteps = 18;

struct Moments
{
    double area = 0.0;
    double momentX = 0.0;
    double momentY = 0.0;
};

Moments MomentsOf(const PolygonPointList& points)
{
    const PolygonMoments p = ComputePolygonMoments(points);
    return {p.area, p.momentX, p.momentY};
}

// What the cut 20-point polygon of a circle must measure: the circle within the layer (a fine
// polygon of the circle, clipped), less the 18 circular segments between the kept arc's ends
// and its chords.
Moments ExpectedCutCircle(const DesignModel& m, int n, const PolygonPointList& layer, bool crossesNoEdge)
{
    const double cx = m.ARX[n];
    const double cy = m.ARY[n];
    const double r = m.ARD[n] / 2.0;
    PolygonPointList fine;
    for (int i = 0; i < kFineCirclePoints && !crossesNoEdge; ++i) {
        const double a = 2.0 * m.Pi * i / kFineCirclePoints;
        fine.push_back(ClipPoint(cx + r * std::cos(a), cy + r * std::sin(a)));
    }
    // a circle that meets no edge of the layer lies wholly inside it
    Moments expected{m.Pi * r * r, m.Pi * r * r * cx, m.Pi * r * r * cy};
    if (!crossesNoEdge) {
        expected = MomentsOf(ClipToConvex(fine, layer));
    }
    const double step = std::fabs(double(m.RoundOpeningCutEnd[n]) - m.RoundOpeningCutStart[n]) * m.Pi / 180.0 / kArcSteps;
    const double segmentArea = r * r / 2.0 * (step - std::sin(step));
    const double half = std::sin(step / 2.0);
    const double segmentDistance = segmentArea > 0.0 ? 2.0 * r * r * r * half * half * half / (3.0 * segmentArea) : r;
    for (int i = 0; i < kArcSteps; ++i) {
        const double middle = m.RoundOpeningCutStart[n] * m.Pi / 180.0 + (i + 0.5) * step;
        expected.area -= segmentArea;
        expected.momentX -= segmentArea * (cx + segmentDistance * std::cos(middle));
        expected.momentY -= segmentArea * (cy + segmentDistance * std::sin(middle));
    }
    return expected;
}

// The layer's edges as straight lines: a straight top is one edge, a gabled top two.
PolygonPointList LayerEdges(const DesignModel& m)
{
    const float(&c)[10] = m.DerivedOutlineCoords;
    PolygonPointList points{ClipPoint(c[0], c[1]), ClipPoint(c[2], c[3])};
    if (m.GableInVS == 1.0f) {
        points.push_back(ClipPoint(c[4], c[5]));
    }
    points.push_back(ClipPoint(c[6], c[7]));
    points.push_back(ClipPoint(c[8], c[9]));
    return points;
}

bool Inside(const PolygonPoint& p, double cx, double cy, double r)
{
    return std::hypot(p.X - cx, p.Y - cy) < r;
}

// Whether the circle's boundary crosses the segment a-b.
bool Crosses(const PolygonPoint& a, const PolygonPoint& b, double cx, double cy, double r)
{
    const double dx = double(b.X) - a.X;
    const double dy = double(b.Y) - a.Y;
    const double t = std::clamp(((cx - a.X) * dx + (cy - a.Y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    const double nearest = std::hypot(a.X + t * dx - cx, a.Y + t * dy - cy);
    return nearest < r && !(Inside(a, cx, cy, r) && Inside(b, cx, cy, r));
}

// The 20 points describe the cut circle exactly (up to the arc's chords) when the circle crosses
// one edge of the layer, or two that meet at a corner inside the circle. Elsewhere one closing
// point cannot follow the outline, an approximation this check does not measure.
std::vector<std::size_t> CrossedEdges(const PolygonPointList& edges, double cx, double cy, double r)
{
    std::vector<std::size_t> crossed;
    for (std::size_t e = 0; e < edges.size(); ++e) {
        if (Crosses(edges[e], edges[(e + 1) % edges.size()], cx, cy, r)) {
            crossed.push_back(e);
        }
    }
    return crossed;
}

bool CutIsExact(const PolygonPointList& edges, const std::vector<std::size_t>& crossed, double cx, double cy, double r)
{
    if (crossed.size() <= 1) {
        return true;
    }
    if (crossed.size() > 2) {
        return false;
    }
    const std::size_t n = edges.size();
    const std::size_t first = crossed[0];
    const std::size_t second = crossed[1];
    if (second == first + 1) {
        return Inside(edges[second], cx, cy, r);
    }
    if (first == 0 && second == n - 1) {
        return Inside(edges[0], cx, cy, r);
    }
    return false;
}

// Whether a point lies inside a convex, clockwise polygon.
bool InsideLayer(double x, double y, const PolygonPointList& layer)
{
    for (std::size_t e = 0; e < layer.size(); ++e) {
        const PolygonPoint& a = layer[e];
        const PolygonPoint& b = layer[(e + 1) % layer.size()];
        if ((double(b.X) - a.X) * (y - a.Y) - (double(b.Y) - a.Y) * (x - a.X) > 0.0) {
            return false;
        }
    }
    return true;
}

TEST(ClippedOpeningShape, CutCircleIsTheCircleWithinTheLayer)
{
    const float diameters[] = {40, 100, 140};
    for (const ShapeCase& c : shapes) {
        SCOPED_TRACE(c.name);
        DesignModel m;
        SetUpPanel(m, c.shape);
        const PolygonPointList facing = LayerPolygon(m.DerivedOutlineCoords);
        const PolygonPointList edges = LayerEdges(m);
        for (float diameter : diameters) {
            for (float x = -30; x < 540; x += 23) {
                for (float y = -60; y < 380; y += 17) {
                    // a circle whose centre lies outside the layer is not measured
                    const std::vector<std::size_t> crossed = CrossedEdges(edges, x, y, diameter / 2.0);
                    if (!InsideLayer(x, y, facing) || !CutIsExact(edges, crossed, x, y, diameter / 2.0)) {
                        continue;
                    }
                    m.RoundOpeningCount = 0;
                    AddRoundOpening(m, x, y, diameter, 0, 360, 0, m.Vors);
                    m.ItemLoopIndex = 1;
                    m.RoundOpeningInFacing[1] = 1;
                    ClipRoundOpeningToFacingLayer(m);

                    std::ostringstream what;
                    what << "circle at (" << x << ", " << y << ") of diameter " << diameter << ", arc " << m.RoundOpeningCutStart[1]
                         << " to " << m.RoundOpeningCutEnd[1];
                    PolygonPointList polyline;
                    for (int i = 0; i < 20; ++i) {
                        polyline.push_back(ClipPoint(m.RoundOpeningFacingX[1][i], m.RoundOpeningFacingY[1][i]));
                    }
                    const Moments actual = MomentsOf(polyline);
                    if (m.RoundOpeningInFacing[1] == 0) {
                        EXPECT_NEAR(MomentsOf(ClipToConvex(polyline, facing)).area, 0.0, kAreaTol) << what.str();
                        continue;
                    }
                    const Moments expected = ExpectedCutCircle(m, 1, facing, crossed.empty());
                    EXPECT_NEAR(actual.area, expected.area, kAreaTol) << what.str();
                    if (std::fabs(expected.area) > kMinAreaForCentre) {
                        EXPECT_NEAR(actual.momentX / actual.area, expected.momentX / expected.area, kCentreTol)
                            << what.str();
                        EXPECT_NEAR(actual.momentY / actual.area, expected.momentY / expected.area, kCentreTol)
                            << what.str();
                    }
                }
            }
        }
    }
}

}  // namespace
