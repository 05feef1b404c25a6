#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/scene_camera.h"
#include "platform/scene_graph.h"
#include "platform/scene_tessellation.h"

namespace {

using Contour = std::vector<SceneVertex>;

Contour Square(double x0, double y0, double x1, double y1, bool clockwise = false)
{
    Contour c = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    if (clockwise)
        std::reverse(c.begin(), c.end());
    return c;
}

bool Inside(const Contour& c, double x, double y)
{
    bool in = false;
    for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++)
        if ((c[i].y > y) != (c[j].y > y) && x < (c[j].x - c[i].x) * (y - c[i].y) / (c[j].y - c[i].y) + c[i].x)
            in = !in;
    return in;
}

bool Covered(const std::vector<SceneVertex>& t, double x, double y)
{
    int hits = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        auto side = [&](const SceneVertex& a, const SceneVertex& b) { return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x); };
        const double d0 = side(t[i], t[i + 1]), d1 = side(t[i + 1], t[i + 2]), d2 = side(t[i + 2], t[i]);
        if ((d0 > 0 && d1 > 0 && d2 > 0) || (d0 < 0 && d1 < 0 && d2 < 0))
            ++hits;
    }
    EXPECT_LE(hits, 1) << "overlapping triangles at " << x << ", " << y;
    return hits > 0;
}

// A face's triangles cover its outline less its holes, exactly once, whatever way its contours
// run: overlapping holes stay open, a hole past the edge cuts only what it covers, a contour of
// fewer than three points or without area is left out.
TEST(SceneTessellation, TrianglesCoverTheOutlineLessTheHoles)
{
    struct Case
    {
        const char* name;
        Contour outline;
        std::vector<Contour> holes;
    };
    const Case cases[] = {
        {"no hole", Square(0, 0, 10, 10), {}},
        {"outline clockwise, hole too", Square(0, 0, 10, 10, true), {Square(2, 2, 4, 4, true)}},
        {"two overlapping holes", Square(0, 0, 10, 10), {Square(1, 1, 5, 5), Square(3, 3, 7, 7, true)}},
        {"a hole past the edge", Square(0, 0, 10, 10), {Square(8, 4, 12, 6)}},
        {"degenerate holes", Square(0, 0, 10, 10), {{{1, 1, 0}, {2, 2, 0}}, {{1, 1, 0}, {3, 3, 0}, {5, 5, 0}}}},
        {"an L-shaped outline", {{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {4, 4, 0}, {4, 10, 0}, {0, 10, 0}}, {Square(1, 1, 3, 3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<const Contour*> contours = {&c.outline};
        for (const Contour& hole : c.holes)
            contours.push_back(&hole);
        const std::vector<SceneVertex> triangles = TriangulateContours(contours);
        ASSERT_EQ(triangles.size() % 3, 0u);
        // A grid off every edge and diagonal of the cases.
        for (double y = -1.2377; y < 12.0; y += 0.4973)
            for (double x = -1.1311; x < 13.0; x += 0.4919) {
                bool expected = Inside(c.outline, x, y);
                for (const Contour& hole : c.holes)
                    expected = expected && !(hole.size() >= 3 && Inside(hole, x, y));
                EXPECT_EQ(Covered(triangles, x, y), expected) << x << ", " << y;
            }
    }
    const Contour line = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}};
    EXPECT_TRUE(TriangulateContours({&line}).empty());
}

// The view buttons' camera angles, seen on a 400 x 300 viewer: where the outer face (z = 0),
// the load-bearing face behind it (z = -0.3) and the element's right end land.
TEST(SceneCameraTest, TheViewsLookFromTheirSides)
{
    Scene scene;
    const QVector3D outer(0, 0, 0), inner(0, 0, -0.3f), right(1, 0, 0), up(0, 1, 0);
    struct Case
    {
        const char* name;
        double pitch, turn;
        bool outerNearer;     // the outer face nearer to the camera than the load-bearing one
        int rightOnScreen;    // +1 the right end right of the middle, -1 left, 0 on it
        int innerOnScreenUp;  // +1 the load-bearing face above the outer face on screen, 0 level
        bool rightNearer;     // the right end nearer than the middle
    };
    const Case cases[] = {
        {"front", 0, 0, true, 1, 0, false},
        {"back", 0, 180, false, -1, 0, false},
        {"top", 90, 0, false, 1, 1, false},
        {"side, from the left end", 0, 90, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneCamera camera;
        camera.SetView(c.pitch, c.turn);
        const QVector3D o = camera.ToScreen(scene, outer, 400, 300);
        const QVector3D i = camera.ToScreen(scene, inner, 400, 300);
        const QVector3D r = camera.ToScreen(scene, right, 400, 300);
        EXPECT_NEAR(o.x(), 200.0, 1e-3);
        EXPECT_NEAR(o.y(), 150.0, 1e-3);
        if (c.pitch == 0 && c.turn == 90) {
            EXPECT_NEAR(r.x(), 200.0, 1e-3);
            EXPECT_GT(r.z(), o.z());  // the right end lies beyond the middle
            EXPECT_LT(camera.ToScreen(scene, up, 400, 300).y(), 150.0);
            continue;
        }
        EXPECT_EQ(o.z() < i.z(), c.outerNearer);
        EXPECT_EQ(r.x() > 200.0f ? 1 : r.x() < 200.0f ? -1 : 0, c.rightOnScreen);
        EXPECT_EQ(i.y() < o.y() - 1.0f ? 1 : 0, c.innerOnScreenUp);
        EXPECT_EQ(r.z() < o.z(), c.rightNearer);
    }
}

// Dragging on past the top view keeps a defined picture: the angles wrap, nothing degenerates.
TEST(SceneCameraTest, OrbitingOverTheTopKeepsTurning)
{
    Scene scene;
    SceneCamera camera;
    camera.SetView(80, 0);
    camera.Orbit(20, 0);
    EXPECT_DOUBLE_EQ(camera.pitch, 100.0);
    const QVector3D p = camera.ToScreen(scene, QVector3D(0, 0, -1), 400, 300);
    EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
    EXPECT_LT(p.y(), 150.0f);  // just past the top, the back of the wall is still high on the screen
    camera.Orbit(0, 370);
    EXPECT_NEAR(camera.turn, 10.0, 1e-9);
}

}  // namespace
