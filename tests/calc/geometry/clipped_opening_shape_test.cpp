// The clipped outlines of the openings measured against an independent computation: a rectangle
// cut to the layer by a general polygon clip, a circle cut to the layer by a fine polygon of the
// circle. Many openings are swept over each layer shape, so that every cut rule and their
// combinations are met.

#include <cmath>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "calc/geometry/polygon_moments.h"
#include "calc/panel_setup.h"

namespace {

constexpr double kAreaTol = 0.05;     // cm²
constexpr double kCentreTol = 0.01;   // cm
constexpr double kMinAreaForCentre = 1.0;  // cm²: below it the centroid says nothing

PolygonPoint Point(double x, double y)
{
    PolygonPoint p;
    p.X = float(x);
    p.Y = float(y);
    return p;
}

// Sutherland-Hodgman: the part of the subject inside a convex, clockwise clip polygon.
PolygonPointList ClipToConvex(const PolygonPointList& subject, const PolygonPointList& clip)
{
    PolygonPointList out = subject;
    for (std::size_t e = 0; e < clip.size() && !out.empty(); ++e) {
        const PolygonPoint a = clip[e];
        const PolygonPoint b = clip[(e + 1) % clip.size()];
        if (a.X == b.X && a.Y == b.Y) {
            continue;
        }
        // positive on the left of a -> b, which is outside for a clockwise polygon
        auto side = [&](const PolygonPoint& p) {
            return (double(b.X) - a.X) * (double(p.Y) - a.Y) - (double(b.Y) - a.Y) * (double(p.X) - a.X);
        };
        const PolygonPointList in = out;
        out.clear();
        for (std::size_t i = 0; i < in.size(); ++i) {
            const PolygonPoint p = in[i];
            const PolygonPoint q = in[(i + 1) % in.size()];
            const double sp = side(p);
            const double sq = side(q);
            if (sp <= 0.0) {
                out.push_back(p);
            }
            if ((sp < 0.0 && sq > 0.0) || (sp > 0.0 && sq < 0.0)) {
                const double t = sp / (sp - sq);
                out.push_back(Point(p.X + t * (double(q.X) - p.X), p.Y + t * (double(q.Y) - p.Y)));
            }
        }
    }
    return out;
}

// The layer's five corners (bottom-left, top-left, gable or top middle, top-right, bottom-right).
PolygonPointList LayerPolygon(const float (&corners)[10])
{
    PolygonPointList points;
    for (int c = 0; c < 5; ++c) {
        points.push_back(Point(corners[2 * c], corners[2 * c + 1]));
    }
    return points;
}

PolygonPointList RecordPolygon(const float (&xs)[7], const float (&ys)[7])
{
    PolygonPointList points;
    for (int k = 0; k < 6; ++k) {
        points.push_back(Point(xs[k], ys[k]));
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

                        const PolygonPointList rectangle{Point(x, y), Point(x, y + height),
                                                         Point(x + width, y + height), Point(x + width, y)};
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
