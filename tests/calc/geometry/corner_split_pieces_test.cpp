#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "calc/geometry/corner_split.h"
#include "calc/geometry/polygon_moments.h"
#include "calc/geometry/geometry_test_model.h"
#include "calc/geometry/point_lists.h"
#include "model/design_model.h"

// Whatever the shape and wherever its points lie against the cut, the two pieces of a split must
// be the polygon's parts on either side: each lies on its own side, each has the area that a
// straightforward half-plane clip gives, and a side the polygon does not reach gets no piece.

namespace {

double SignedArea(const PolygonPointList& points)
{
    return ComputePolygonMoments(points).area;
}

// The polygon clipped to one side of x = cut, one edge at a time (Sutherland-Hodgman). For a
// concave polygon the clip may join its pieces along the cut, which leaves the area right.
PolygonPointList ClipToSide(const PolygonPointList& polygon, float cut, bool left)
{
    auto inside = [&](const PolygonPoint& p) { return left ? p.X <= cut : p.X >= cut; };
    PolygonPointList clipped;
    const std::size_t count = polygon.size();
    for (std::size_t i = 0; i < count; ++i) {
        const PolygonPoint& a = polygon[i];
        const PolygonPoint& b = polygon[(i + 1) % count];
        if (inside(a))
            clipped.push_back(a);
        if (inside(a) != inside(b) && a.X != cut && b.X != cut) {
            const double t = (double(cut) - a.X) / (double(b.X) - a.X);
            PolygonPoint c;
            c.X = cut;
            c.Y = float(a.Y + t * (double(b.Y) - a.Y));
            clipped.push_back(c);
        }
    }
    return clipped;
}

std::string Describe(const PolygonPointList& points)
{
    std::string text;
    for (const PolygonPoint& p : points)
        text += "(" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ") ";
    return text;
}

constexpr double kAreaTolerance = 0.05;  // cm², float intersections on a 500 cm element
constexpr float kSideTolerance = 0.001f; // cm

// The pieces of one split checked against the clip of the whole polygon.
void ExpectPiecesOnTheirSides(const PolygonPointList& polygon, float cut, const VerticalSplit& split)
{
    SCOPED_TRACE("left: " + Describe(split.left) + " right: " + Describe(split.right));
    const double leftArea = SignedArea(ClipToSide(polygon, cut, true));
    const double rightArea = SignedArea(ClipToSide(polygon, cut, false));
    EXPECT_NEAR(leftArea + rightArea, SignedArea(polygon), kAreaTolerance);
    EXPECT_NEAR(SignedArea(split.left), leftArea, kAreaTolerance);
    EXPECT_NEAR(SignedArea(split.right), rightArea, kAreaTolerance);
    for (const PolygonPoint& p : split.left)
        EXPECT_LE(p.X, cut + kSideTolerance) << "left piece point " << p.X << ", " << p.Y;
    for (const PolygonPoint& p : split.right)
        EXPECT_GE(p.X, cut - kSideTolerance) << "right piece point " << p.X << ", " << p.Y;
    // a side the polygon has no area on gets no piece, not a sliver on the cut
    if (std::fabs(leftArea) < kAreaTolerance) {
        EXPECT_TRUE(split.left.empty());
    }
    if (std::fabs(rightArea) < kAreaTolerance) {
        EXPECT_TRUE(split.right.empty());
    }
}

bool Crosses(const PolygonPointList& polygon, float cut)
{
    bool anyLeft = false;
    bool anyRight = false;
    for (const PolygonPoint& p : polygon) {
        anyLeft = anyLeft || p.X < cut;
        anyRight = anyRight || p.X > cut;
    }
    return anyLeft && anyRight;
}

struct Shape
{
    const char* name;
    PolygonPointList points;
    std::vector<float> cuts;
};

const std::vector<Shape>& Shapes()
{
    static const std::vector<Shape> shapes = {
        {"rectangle", Points({{0, 0}, {0, 300}, {250, 300}, {500, 300}, {500, 0}}), {100, 250, 400, 0, 500, -50, 600}},
        // its top edge passes the upper end of the cut line
        {"rectangle as high as the cut line", Points({{0, 0}, {0, 700}, {500, 700}, {500, 0}}), {100}},
        {"rectangle, top and bottom corners on the cut",
         Points({{0, 0}, {0, 300}, {100, 300}, {500, 300}, {500, 0}, {100, 0}}), {100, 300}},
        {"rectangle, point 1 on the cut at the bottom",
         Points({{100, 0}, {0, 0}, {0, 300}, {100, 300}, {500, 300}, {500, 0}}), {100}},
        {"rectangle, point 1 on the cut, walking right first",
         Points({{100, 0}, {500, 0}, {500, 300}, {0, 300}, {0, 0}}), {100}},
        {"gable", Points({{0, 0}, {0, 300}, {250, 400}, {500, 300}, {500, 0}}), {100, 250, 400}},
        {"gable, point 1 at the apex", Points({{250, 400}, {500, 300}, {500, 0}, {0, 0}, {0, 300}}), {250, 100}},
        {"notch with its side on the cut",
         Points({{0, 0}, {0, 300}, {100, 300}, {100, 200}, {500, 200}, {500, 0}, {100, 0}}), {100}},
        {"notch from the right touching the cut",
         Points({{0, 0}, {0, 300}, {500, 300}, {500, 200}, {100, 150}, {500, 100}, {500, 0}}), {100}},
        {"notch from the left touching the cut",
         Points({{0, 0}, {0, 100}, {400, 150}, {0, 200}, {0, 300}, {500, 300}, {500, 0}}), {400}},
        {"spike touching the cut above the crossing",
         Points({{0, 0}, {0, 400}, {100, 350}, {50, 300}, {500, 300}, {500, 0}}), {100}},
        {"triangle touching the cut from the left", Points({{0, 0}, {0, 300}, {100, 150}}), {100}},
        {"triangle touching the cut from the right", Points({{100, 150}, {200, 0}, {200, 300}}), {100}},
        {"L-shape", Points({{0, 0}, {0, 300}, {60, 300}, {60, 100}, {500, 100}, {500, 0}}), {60, 100, 30}},
        {"L-shape, point 1 at its inner corner on the cut",
         Points({{60, 100}, {500, 100}, {500, 0}, {0, 0}, {0, 300}, {60, 300}}), {60}},
        {"opening, point 1 on the cut", Points({{100, 50}, {80, 150}, {120, 250}, {120, 50}}), {100}},
        {"opening, point 1 on the cut, walking right first", Points({{100, 50}, {120, 50}, {120, 250}, {80, 150}}),
         {100}},
        {"opening, point 1 on the cut inside its bottom edge",
         Points({{100, 50}, {140, 50}, {140, 250}, {60, 250}, {60, 50}}), {100}},
        {"opening with a step on the cut, point 1 on it",
         Points({{100, 50}, {140, 50}, {140, 250}, {60, 250}, {60, 150}, {100, 150}}), {100}},
        {"opening with its left edge on the cut", Points({{100, 50}, {140, 50}, {140, 250}, {100, 250}}), {100, 140}},
        {"opening with its right edge on the cut", Points({{60, 50}, {100, 50}, {100, 250}, {60, 250}}), {100}},
        {"diamond with top and bottom on the cut", Points({{50, 150}, {100, 50}, {150, 150}, {100, 250}}), {100}},
        {"diamond, point 1 at its bottom on the cut", Points({{100, 50}, {150, 150}, {100, 250}, {50, 150}}), {100}},
        {"opening with a corner touching the cut",
         Points({{60, 50}, {140, 50}, {140, 100}, {100, 150}, {140, 200}, {140, 250}, {60, 250}}), {100}},
        {"reinforcement, point 1 on the cut", Points({{100, 100}, {150, 100}, {150, 150}, {50, 150}, {50, 100}}),
         {100}},
    };
    return shapes;
}

TEST(CornerSplitPieces, OutlineSplitGivesEachSideItsPart)
{
    DesignModel m;
    for (const Shape& s : Shapes()) {
        for (const float cut : s.cuts) {
            SCOPED_TRACE(std::string(s.name) + ", cut at " + std::to_string(cut));
            ExpectPiecesOnTheirSides(s.points, cut, SplitOutlineVertically(m, s.points, cut));
            // the other way round gives the same parts
            PolygonPointList reversed(s.points.rbegin(), s.points.rend());
            SCOPED_TRACE("reversed");
            ExpectPiecesOnTheirSides(reversed, cut, SplitOutlineVertically(m, reversed, cut));
        }
    }
}

// Openings and items are split only when they reach across the cut; a point 1 on the cut may
// start the walk on either side.
TEST(CornerSplitPieces, PieceSplitGivesEachSideItsPart)
{
    DesignModel m;
    for (const Shape& s : Shapes()) {
        for (const float cut : s.cuts) {
            if (!Crosses(s.points, cut))
                continue;
            for (const bool pointOneLeft : {true, false}) {
                if (s.points[0].X != cut && pointOneLeft != (s.points[0].X < cut))
                    continue;
                SCOPED_TRACE(std::string(s.name) + ", cut at " + std::to_string(cut) +
                             (pointOneLeft ? ", point 1 left" : ", point 1 right"));
                ExpectPiecesOnTheirSides(s.points, cut, SplitPieceVertically(m, s.points, cut, pointOneLeft));
            }
        }
    }
}

// A 500 x 300 facing layer split at the corner with an opening and a reinforcement that have
// edges or corners exactly on the cut: each part holds what lies on its side.
class CornerSplitParts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m = DesignModel();
        m.Pi = 4.0 * std::atan(1.0);
        m.LengthUnit = 2;
        m.Betonwichte = 25.0f;
        m.CornerPlateOn = 1;
        m.CornerPlateLeft = 1;
        m.EckAbst = 100.0f;
        m.Lges = 500.0f;
        m.Vors = 8.0f;
        m.Damm = 20.0f;
        m.DammEck = 20.0f;
        SetOneEmptyPart(m);
    }

    void SetOutline(const PolygonPointList& outline)
    {
        m.VSOutlineCount = m.TSOutlineCount = int32_t(outline.size());
        for (std::size_t i = 0; i < outline.size(); ++i) {
            m.VSOutlineX[i + 1] = m.TSOutlineX[i + 1] = outline[i].X;
            m.VSOutlineY[i + 1] = m.TSOutlineY[i + 1] = outline[i].Y;
        }
    }

    void AddOpening(PolygonPointList points, float depth, float position = 0.0f)
    {
        AddPartOpening(m, std::move(points), depth, position);
    }

    void AddItem(PolygonPointList points, float thickness) { AddPartReinforcement(m, std::move(points), thickness); }

    // Sum of the areas of one part's entries (a shift in x leaves an area alone).
    static double AreaOf(const PolygonList& polygons)
    {
        double area = 0.0;
        for (const PolygonPointList& p : polygons)
            area += std::fabs(SignedArea(p));
        return area;
    }

    DesignModel m;
};

TEST_F(CornerSplitParts, OutlineAndOpeningsOnTheCutGoWholeToTheirSide)
{
    struct Case
    {
        const char* name;
        int plateLeft;
        PolygonPointList outline;
        PolygonPointList opening;
        double columnHeight;  // cm, the outline's extent along cut A less the opening's
    };
    const Case cases[] = {
        {"opening's left edge on the cut, plate left", 1, Points({{0, 0}, {0, 300}, {500, 300}, {500, 0}}),
         Points({{100, 50}, {140, 50}, {140, 250}, {100, 250}}), 300},
        {"opening's right edge on the cut, plate right", 0, Points({{0, 0}, {0, 300}, {500, 300}, {500, 0}}),
         Points({{360, 50}, {400, 50}, {400, 250}, {360, 250}}), 300},
        {"opening, point 1 on the cut, plate left", 1, Points({{0, 0}, {0, 300}, {500, 300}, {500, 0}}),
         Points({{100, 50}, {80, 150}, {120, 250}, {120, 50}}), 300 - 150},
        {"opening, point 1 on the cut, plate right", 0, Points({{0, 0}, {0, 300}, {500, 300}, {500, 0}}),
         Points({{400, 50}, {380, 150}, {420, 250}, {420, 50}}), 300 - 150},
        {"stepped opening, point 1 on the cut, plate left", 1, Points({{0, 0}, {0, 300}, {500, 300}, {500, 0}}),
         Points({{100, 50}, {140, 50}, {140, 250}, {60, 250}, {60, 150}, {100, 150}}), 300 - 100},
        {"outline's point 1 on the cut, plate left", 1,
         Points({{100, 0}, {0, 0}, {0, 300}, {100, 300}, {500, 300}, {500, 0}}),
         Points({{60, 50}, {140, 50}, {140, 250}, {60, 250}}), 300 - 200},
        {"outline's point 1 on the cut, plate right", 0,
         Points({{400, 300}, {500, 300}, {500, 0}, {0, 0}, {0, 300}}),
         Points({{360, 50}, {440, 50}, {440, 250}, {360, 250}}), 300 - 200},
        {"notch touching the cut, plate left", 1,
         Points({{0, 0}, {0, 300}, {500, 300}, {500, 200}, {100, 150}, {500, 100}, {500, 0}}), {}, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        m.CornerPlateLeft = c.plateLeft;
        SetOutline(c.outline);
        if (!c.opening.empty())
            AddOpening(c.opening, 8);
        const float cutA = c.plateLeft == 1 ? 100.0f : 400.0f;
        const float cutB = c.plateLeft == 1 ? 92.0f : 408.0f;
        const bool leftIsPartOne = c.plateLeft == 1;

        // the split for the areas: both parts together are the whole outline
        SplitOutlineAtCut(m);
        const double outlineLeft = std::fabs(SignedArea(ClipToSide(c.outline, cutA, true)));
        const double outlineRight = std::fabs(SignedArea(ClipToSide(c.outline, cutA, false)));
        EXPECT_NEAR(std::fabs(SignedArea(m.PartOutlines[leftIsPartOne ? 1 : 0])), outlineLeft, kAreaTolerance);
        EXPECT_NEAR(std::fabs(SignedArea(m.PartOutlines[leftIsPartOne ? 0 : 1])), outlineRight, kAreaTolerance);
        if (!c.opening.empty()) {
            const double openingLeft = std::fabs(SignedArea(ClipToSide(c.opening, cutA, true)));
            const double openingRight = std::fabs(SignedArea(ClipToSide(c.opening, cutA, false)));
            EXPECT_NEAR(AreaOf(m.PartOpeningOutlines[leftIsPartOne ? 1 : 0]), openingLeft, kAreaTolerance);
            EXPECT_NEAR(AreaOf(m.PartOpeningOutlines[leftIsPartOne ? 0 : 1]), openingRight, kAreaTolerance);
            // no empty piece of the opening on a side it does not reach
            for (int part = 0; part < 2; ++part)
                for (const PolygonPointList& p : m.PartOpeningOutlines[std::size_t(part)])
                    EXPECT_GT(std::fabs(SignedArea(p)), kAreaTolerance) << "part " << part << ": " << Describe(p);
        }

        // the final arrays: part 0 beyond cut A away from the plate, part 1 beyond cut B on its side
        SetUp();
        m.CornerPlateLeft = c.plateLeft;
        SetOutline(c.outline);
        if (!c.opening.empty())
            AddOpening(c.opening, 8);
        SplitOutlineAndOpenings(m);
        const bool keepLeft0 = c.plateLeft == 0;
        EXPECT_NEAR(std::fabs(SignedArea(m.PartOutlines[0])),
                    std::fabs(SignedArea(ClipToSide(c.outline, cutA, keepLeft0))), kAreaTolerance);
        EXPECT_NEAR(std::fabs(SignedArea(m.PartOutlines[1])),
                    std::fabs(SignedArea(ClipToSide(c.outline, cutB, !keepLeft0))), kAreaTolerance);
        if (!c.opening.empty()) {
            EXPECT_NEAR(AreaOf(m.PartOpeningOutlines[0]),
                        std::fabs(SignedArea(ClipToSide(c.opening, cutA, keepLeft0))), kAreaTolerance);
            EXPECT_NEAR(AreaOf(m.PartOpeningOutlines[1]),
                        std::fabs(SignedArea(ClipToSide(c.opening, cutB, !keepLeft0))), kAreaTolerance);
            for (int part = 0; part < 2; ++part)
                for (const PolygonPointList& p : m.PartOpeningOutlines[std::size_t(part)])
                    EXPECT_GT(std::fabs(SignedArea(p)), kAreaTolerance) << "part " << part << ": " << Describe(p);
        }
        EXPECT_NEAR(m.CornerColumnVolume, c.columnHeight * 8 * 8, 0.5);
    }
}

// A reinforcement that starts exactly at the corner or runs across it with point 1 on the cut:
// the main leg's piece is the part beyond the cut, less the corner strip where it crossed.
TEST_F(CornerSplitParts, ReinforcementWithPointOneOnTheCut)
{
    struct Case
    {
        const char* name;
        int plateLeft;
        PolygonPointList item;
        double area0, area1;  // cm²
        double volume;        // cm³
    };
    const Case cases[] = {
        // starts at the corner: wholly in the main leg, nothing cut, nothing in the column
        {"left edge on the cut, plate left", 1, Points({{100, 100}, {150, 100}, {150, 150}, {100, 150}}), 2500, 0,
         19200},
        {"right edge on the cut, plate right", 0, Points({{350, 100}, {400, 100}, {400, 150}, {350, 150}}), 2500, 0,
         19200},
        // crosses with point 1 on the cut: 50 beyond cut A less 12 cm; 8 cm up to cut B
        {"across, point 1 on the cut, plate left", 1,
         Points({{100, 100}, {150, 100}, {150, 150}, {50, 150}, {50, 100}}), 38 * 50, 42 * 50, 19200 + 50 * 4 * 8},
        {"across, point 1 on the cut, plate right", 0,
         Points({{400, 100}, {450, 100}, {450, 150}, {350, 150}, {350, 100}}), 38 * 50, 42 * 50, 19200 + 50 * 4 * 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        m.CornerPlateLeft = c.plateLeft;
        SetOutline(Points({{0, 0}, {0, 300}, {500, 300}, {500, 0}}));
        AddItem(c.item, 4);
        SplitOutlineAndOpenings(m);
        EXPECT_NEAR(AreaOf(m.ItemOutlines[0]), c.area0, kAreaTolerance);
        EXPECT_NEAR(AreaOf(m.ItemOutlines[1]), c.area1, kAreaTolerance);
        EXPECT_EQ(m.ItemOutlineCount[1], c.area1 > 0 ? 1 : 0);
        const float cutA = c.plateLeft == 1 ? 100.0f : 400.0f;
        for (const PolygonPointList& p : m.ItemOutlines[0])
            for (const PolygonPoint& q : p)
                EXPECT_TRUE(c.plateLeft == 1 ? q.X >= cutA : q.X <= cutA) << q.X << ", " << q.Y;
        EXPECT_NEAR(m.CornerColumnVolume, c.volume, 0.5);
    }
}

}  // namespace
