/*
 * Checks how rectangular openings are cut to the outline of a panel's facing layer and
 * load-bearing layer. Each test sets up a panel, enters one opening, runs the clipping and reads
 * back the opening's six-point record, its dimension marks, whether it lies in the layer, and the
 * counters of cut sides. The main table covers the facing layer under level, sloped and gabled
 * edges. The later tests cover a repeated run and the load-bearing layer, which they clip after
 * the facing layer.
 */
#include "calc/geometry/rect_opening_clipping.h"

#include <gtest/gtest.h>

#include "calc/panel_setup.h"

namespace {

constexpr float kTol = 1e-3f;  // cm

// The order matters, because the table fills these by position: {0, 1, 1, 0, 0} means one cut at
// the top left and one at the top right. A count can exceed 1 for a single opening, as the falling
// bottom shows with 2.
struct Counters
{
    int left;
    int topLeft;
    int topRight;
    int right;
    int bottom;
};

struct Case
{
    const char* name;
    PanelShape shape;
    float x, y, width, height;
    // With 0 the record shrinks to one point: all six points equal the entered lower-left corner,
    // and marks and counters stay 0.
    int inFacing;
    // The points start at the lower left, go up, along the top and down the right side. A plain
    // rectangle needs only four, so points 3 and 6 repeat points 2 and 1; a sloped cut uses the
    // spare ones.
    float expectedX[6];
    float expectedY[6];
    float marks[6];  // marks 1..6
    Counters counters;
};

// The top climbs from 300 at the left to 340 at x = 400, so it is at 310 over x = 100 and reaches
// 315 at x = 150.
PanelShape Rising()
{
    PanelShape s;
    s.length = 400.0f;
    s.rise = 40.0f;
    return s;
}

// The top peaks at 330 over x = 250 and falls 0.12 per cm to both sides, which gives 324 at x =
// 300 and 312 at x = 400.
PanelShape Gabled()
{
    PanelShape s;
    s.gable = true;
    return s;
}

// The mirror of Rising: the top sinks from 300 to 260, so it is at 280 over x = 200.
PanelShape Falling()
{
    PanelShape s;
    s.length = 400.0f;
    s.rise = -40.0f;
    return s;
}

// A positive drop lowers the bottom to the right, by 10 for every 100 of length: -10 at x = 100,
// -20 at x = 200.
PanelShape BottomFalling()
{
    PanelShape s;
    s.drop = 50.0f;
    return s;
}

// A negative drop raises the bottom to the right, by 20 for every 100: 20 at x = 100, 40 at x =
// 200.
PanelShape BottomRising()
{
    PanelShape s;
    s.drop = -100.0f;
    return s;
}

// With the default shape the layer spans x 0 to 500 and y 0 to 300. An opening that starts exactly
// at the right edge, x = 500, is already outside. Worked example, the rising top across the right
// edge: the opening spans x 350 to 450 and y 337 to 339, the top line reaches 337 at x = 370 and
// 339 at x = 390, and the layer ends at 400, hence the x values 370, 390 and 400.
const Case cases[] = {
    {"inside", {}, 10, 20, 100, 50, 1,
     {10, 10, 10, 110, 110, 10}, {20, 70, 70, 70, 20, 20}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    {"crosses the left edge", {}, -20, 100, 100, 50, 1,
     {0, 0, 0, 80, 80, 0}, {100, 150, 150, 150, 100, 100}, {-1, -1, 0, 0, 0, -1}, {1, 0, 0, 0, 0}},
    {"crosses the right edge", {}, 450, 100, 100, 50, 1,
     {450, 450, 450, 500, 500, 450}, {100, 150, 150, 150, 100, 100}, {0, -1, 0, -1, 0, -1}, {0, 0, 0, 1, 0}},
    {"wholly right of the layer", {}, 500, 100, 50, 50, 0,
     {500, 500, 500, 500, 500, 500}, {100, 100, 100, 100, 100, 100}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    {"through a level top", {}, 100, 250, 100, 100, 1,
     {100, 100, 100, 200, 200, 100}, {250, 300, 300, 300, 250, 250}, {0, -1, -1, 0, 0, -1}, {0, 1, 1, 0, 0}},
    {"under a rising top", Rising(), 100, 250, 100, 80, 1,
     {100, 100, 200, 200, 200, 100}, {250, 310, 320, 320, 250, 250}, {0, -1, -1, 0, 0, -1}, {0, 1, 1, 0, 0}},
    {"top-left corner above a rising top", Rising(), 100, 315, 100, 20, 1,
     {150, 150, 150, 200, 200, 150}, {315, 315, 315, 320, 315, 315}, {-1, -1, -1, 0, 0, -1}, {0, 1, 1, 0, 0}},
    // the edge reaches the opening's top inside the layer, not beyond the cut right side
    {"rising top across the right edge", Rising(), 350, 337, 100, 2, 1,
     {370, 370, 390, 400, 400, 370}, {337, 337, 339, 339, 337, 337}, {-1, -1, 0, -1, 0, -1}, {0, 1, 1, 1, 0}},
    {"under a falling top", Falling(), 150, 200, 150, 80, 1,
     {150, 150, 200, 300, 300, 150}, {200, 280, 280, 270, 200, 200}, {0, 0, -1, 0, 0, -1}, {0, 1, 1, 0, 0}},
    {"right of the gable under the falling top", Gabled(), 300, 250, 100, 80, 1,
     {300, 300, 300, 400, 400, 300}, {250, 324, 324, 312, 250, 250}, {0, 0, -1, 0, 0, -1}, {0, 0, 1, 0, 0}},
    {"under the gable point", Gabled(), 200, 250, 100, 90, 1,
     {200, 200, 250, 300, 300, 200}, {250, 324, 330, 324, 250, 250}, {0, -1, -1, 0, 0, -1}, {0, 1, 1, 0, 0}},
    // the gable point lies above the opening's top: both top corners are cut off and the flat top
    // between them stays; the right side moves to points 4 and 5
    {"under a gable above its top", Gabled(), 150, 250, 200, 70, 1,
     {150, 150, 166.6667f, 333.3333f, 350, 350}, {250, 318, 320, 320, 318, 250}, {0, -1, -1, -1, -1, -1},
     {0, 1, 1, 0, 0}},
    // the top line beyond the layer's right edge does not make the opening lie in the layer
    {"above a rising top, reaching past the right edge", Rising(), 377, 353, 90, 7, 0,
     {377, 377, 377, 377, 377, 377}, {353, 353, 353, 353, 353, 353}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    {"below a level bottom", {}, 100, -10, 100, 50, 1,
     {100, 100, 100, 200, 200, 100}, {0, 40, 40, 40, 0, 0}, {0, -1, 0, 0, -1, -1}, {0, 0, 0, 0, 1}},
    {"across a falling bottom", BottomFalling(), 100, -30, 100, 80, 1,
     {100, 100, 100, 200, 200, 200}, {-10, 50, 50, 50, -20, -20}, {0, -1, 0, 0, -1, -1}, {0, 0, 0, 0, 2}},
    // the line passes over the top-left corner: the bottom line becomes the opening's left side
    {"top-left corner under a falling bottom", BottomFalling(), 50, -15, 200, 7, 1,
     {80, 80, 80, 250, 250, 150}, {-8, -8, -8, -8, -15, -15}, {-1, -1, 0, 0, 0, -1}, {0, 0, 0, 0, 1}},
    {"across a rising bottom", BottomRising(), 100, 30, 100, 30, 1,
     {100, 100, 100, 200, 200, 150}, {30, 60, 60, 60, 40, 30}, {0, -1, 0, 0, -1, 0}, {0, 0, 0, 0, 1}},
    // the line passes over the top-right corner: only the triangle above the line remains
    {"top under a rising bottom on the right", BottomRising(), 100, 10, 100, 20, 1,
     {100, 100, 150, 150, 150, 100}, {20, 30, 30, 30, 30, 20}, {0, 0, -1, -1, -1, -1}, {0, 0, 0, 0, 1}},
    {"under a falling bottom, reaching past the right edge", BottomFalling(), 495, -82, 160, 20, 0,
     {495, 495, 495, 495, 495, 495}, {-82, -82, -82, -82, -82, -82}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    {"wholly under a falling bottom", BottomFalling(), 400, -80, 50, 20, 0,
     {400, 400, 400, 400, 400, 400}, {-80, -80, -80, -80, -80, -80}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
};

TEST(RectOpeningClipping, CutsTheFacingRecordToTheLayer)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case keeps the opening at index 1 and the counters free of earlier
        // cuts.
        DesignModel m;
        SetUpPanel(m, c.shape);
        AddRectOpening(m, c.x, c.y, c.width, c.height, 0.0f, m.Vors);
        ClipRectOpeningsToFacingLayer(m);

        EXPECT_EQ(m.RectOpeningInFacing[1], c.inFacing);
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE(k);
            EXPECT_NEAR(RectOpeningFacingX(m)[1][k], c.expectedX[k], kTol);
            EXPECT_NEAR(RectOpeningFacingY(m)[1][k], c.expectedY[k], kTol);
            // Marks are numbered from 1 while the points of a record start at 0, hence the shift
            // by one.
            EXPECT_EQ(RectOpeningFacingDimMark(m)[1][k + 1], c.marks[k]);
        }
        EXPECT_EQ(m.RectCutCountFacingLeft, c.counters.left);
        EXPECT_EQ(m.RectCutCountFacingTopLeft, c.counters.topLeft);
        EXPECT_EQ(m.RectCutCountFacingTopRight, c.counters.topRight);
        EXPECT_EQ(m.RectCutCountFacingRight, c.counters.right);
        EXPECT_EQ(m.RectCutCountFacingBottom, c.counters.bottom);
    }
}

// The first run cuts x from -20 to 0, leaves out mark 1 and counts a left cut. A second run that
// worked on the cut record, or kept old marks and counters, would fail here.
TEST(RectOpeningClipping, RerunStartsFromTheEnteredRectangle)
{
    DesignModel m;
    SetUpPanel(m);
    AddRectOpening(m, -20, 100, 100, 50, 0.0f, m.Vors);
    ClipRectOpeningsToFacingLayer(m);
    // Moves the entered left side of opening 1 inside the layer, so nothing is left to cut on the
    // second run.
    m.AX[1] = 100;
    ClipRectOpeningsToFacingLayer(m);
    EXPECT_FLOAT_EQ(RectOpeningFacingX(m)[1][0], 100.0f);
    EXPECT_EQ(RectOpeningFacingDimMark(m)[1][1], 0.0f);
    EXPECT_EQ(m.RectCutCountFacingLeft, 0);
}

// The facing table has the same rectangle, and there mark 2 is left out as well. In the
// load-bearing record mark 2 must stay 0, so the two layers need separate expectations.
TEST(RectOpeningClipping, LoadBearingBottomCutKeepsTheTopMark)
{
    DesignModel m;
    SetUpPanel(m);
    AddRectOpening(m, 100, -10, 100, 50, 0.0f, m.Vors);
    ClipRectOpeningsToFacingLayer(m);
    ClipRectOpeningsToLoadBearingLayer(m);

    const float expectedY[6] = {0, 40, 40, 40, 0, 0};
    for (int k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(RectOpeningLoadBearingY(m)[1][k], expectedY[k]);
    }
    EXPECT_EQ(RectOpeningLoadBearingDimMark(m)[1][5], kDimensionLeftOut);
    EXPECT_EQ(RectOpeningLoadBearingDimMark(m)[1][6], kDimensionLeftOut);
    EXPECT_EQ(RectOpeningLoadBearingDimMark(m)[1][2], 0.0f);
    EXPECT_EQ(m.RectCutCountLoadBearingBottom, 1);
}

// The opening's top at 290 lies between the two layer tops, 270 and 300, so the facing record
// stays whole while the load-bearing one is cut at 270.
TEST(RectOpeningClipping, LoadBearingTopIsTheLayersOwn)
{
    DesignModel m;
    SetUpPanel(m);
    // the load-bearing layer ends 30 cm below the facing layer's top
    m.TSCornerCoords[3] = m.TSCornerCoords[5] = m.TSCornerCoords[7] = 270.0f;
    AddRectOpening(m, 100, 250, 100, 40, 0.0f, m.Vors);
    ClipRectOpeningsToFacingLayer(m);
    ClipRectOpeningsToLoadBearingLayer(m);

    EXPECT_FLOAT_EQ(RectOpeningFacingY(m)[1][1], 290.0f);
    EXPECT_EQ(m.RectCutCountFacingTopLeft, 0);
    // Indices 1 to 3 are the points along the top; under a level cut they share one height.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FLOAT_EQ(RectOpeningLoadBearingY(m)[1][k], 270.0f);
    }
    EXPECT_EQ(RectOpeningLoadBearingDimMark(m)[1][3], kDimensionLeftOut);
    EXPECT_EQ(m.RectCutCountLoadBearingTopLeft, 1);
    EXPECT_EQ(m.RectCutCountLoadBearingTopRight, 1);
}

TEST(RectOpeningClipping, OpeningBesideTheLoadBearingLayerLiesOnlyInTheFacing)
{
    DesignModel m;
    SetUpPanel(m);
    // These values belong together: the load-bearing layer starts at x = 50, and 50 + 450 keeps
    // its right end at 500. The opening ends at x = 40, short of that start.
    m.Ubli = 50.0f;
    m.LengthBetweenOverhangs = 450.0f;
    m.TSCornerCoords[0] = m.TSCornerCoords[2] = 50.0f;
    AddRectOpening(m, 0, 100, 40, 50, 0.0f, m.Vors);
    ClipRectOpeningsToFacingLayer(m);
    ClipRectOpeningsToLoadBearingLayer(m);

    EXPECT_EQ(m.RectOpeningInFacing[1], 1);
    EXPECT_EQ(m.RectOpeningInLoadBearing[1], 0);
    // its load-bearing record stays the single point the check left, untouched by the side clips
    EXPECT_FLOAT_EQ(RectOpeningLoadBearingX(m)[1][3], 0.0f);
    // A side clip applied to the rejected opening would move its points to x = 50 and raise this
    // counter.
    EXPECT_EQ(m.RectCutCountLoadBearingLeft, 0);
}

}  // namespace
