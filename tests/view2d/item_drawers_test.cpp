/*
 * The tests place openings and reinforcements on a panel, select one, draw, and pick out its
 * strokes by the green that marks a selection. Stroke counts and bounding boxes are then compared
 * with pixel positions worked out from model coordinates. Some tests also check what drawing
 * leaves in the model, such as corner coordinates and the reveal's segments. Items and their
 * points are numbered from 1.
 */
#include <algorithm>

#include "calc/geometry/round_openings.h"
#include "view2d/drawn_panel.h"
#include "view2d/item_drawers.h"

namespace {

class ItemDrawers : public DrawnPanel
{
protected:
    // Draws a selected 80 x 80 opening at (100, 100) with a reveal 10 cm wide, with or without the
    // bottom detail, and returns the reveal's dotted green lines.
    std::vector<CanvasRecord> DrawSelectedReveal(float detailBottom)
    {
        m.Fell = 3.0f;
        m.Felb = 10.0f;
        m.DetailBottom = detailBottom;
        AddRectOpening(m, 100.0f, 100.0f, 80.0f, 80.0f, 0.0f, m.Vors);
        m.SelectedRectOpening = 1;
        Draw();
        std::vector<CanvasRecord> dotted;
        // The selected opening's own outline is green too, so only the dotted style tells the
        // reveal apart.
        for (const CanvasRecord& r : LinesIn(clGreen))
            if (r.pen.style == PenStyle::Dot)
                dotted.push_back(r);
        return dotted;
    }
};

// The box of the drawn segments.
struct Bounds
{
    // Starts inside out, so the first point replaces all four values. Without any points it stays
    // that way, with left greater than right.
    int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
};

// Pixel rows grow downwards, so the top is the smallest y: a box from height 100 to 160 has its
// top at PxY(160).
Bounds BoundsOf(const std::vector<CanvasRecord>& lines)
{
    Bounds b;
    for (const CanvasRecord& r : lines)
        for (const CanvasPoint& p : r.points) {
            b.left = std::min(b.left, p.x);
            b.right = std::max(b.right, p.x);
            b.top = std::min(b.top, p.y);
            b.bottom = std::max(b.bottom, p.y);
        }
    return b;
}

TEST_F(ItemDrawers, SelectedOpeningIsGreenTheOtherInTheOpeningColour)
{
    // The reveal tests set Fell to 3; with 0 the green lines counted below are the opening's own.
    m.Fell = 0.0f;
    AddRectOpening(m, 60.0f, 80.0f, 100.0f, 120.0f, 0.0f, m.Vors);
    AddRectOpening(m, 300.0f, 100.0f, 80.0f, 60.0f, 0.0f, m.Vors);
    m.SelectedRectOpening = 2;
    Draw();
    // The facing record runs round six points: the corners and a middle point on top and bottom.
    const std::vector<CanvasRecord> green = LinesIn(clGreen);
    ASSERT_EQ(green.size(), 6u);
    const Bounds b = BoundsOf(green);
    EXPECT_EQ(b.left, PxX(300.0f));
    EXPECT_EQ(b.right, PxX(380.0f));
    EXPECT_EQ(b.top, PxY(160.0f));
    EXPECT_EQ(b.bottom, PxY(100.0f));
    for (const CanvasRecord& r : green) {
        EXPECT_EQ(r.pen.style, PenStyle::Solid);
        EXPECT_EQ(r.pen.width, m.ItemPenWidth + 1);
    }
    // Other strokes may share the opening colour, so only those inside the first opening's box
    // count: x from 60 to 160, heights from 80 to 200.
    std::vector<CanvasRecord> first;
    for (const CanvasRecord& r : LinesIn(m.OpeningPenColor))
        if (BoundsOf({r}).left >= PxX(60.0f) && BoundsOf({r}).right <= PxX(160.0f) && BoundsOf({r}).top >= PxY(200.0f) &&
            BoundsOf({r}).bottom <= PxY(80.0f))
            first.push_back(r);
    EXPECT_EQ(first.size(), 6u);
}

TEST_F(ItemDrawers, RecessBehindTheFaceIsDashedAndOnePixelNarrower)
{
    m.Fell = 0.0f;
    AddRectOpening(m, 100.0f, 100.0f, 80.0f, 80.0f, 4.0f, 5.0f);
    AddReinforcement(m, 300.0f, 50.0f, 60.0f, 40.0f, 2.0f, 6.0f);
    m.SelectedRectOpening = 1;
    m.SelectedReinforcement = 1;
    Draw();
    const std::vector<CanvasRecord> green = LinesIn(clGreen);
    // Six sides for the opening, which has a middle point on top and bottom, and four for the
    // reinforcement.
    ASSERT_EQ(green.size(), 6u + 4u);
    for (const CanvasRecord& r : green) {
        EXPECT_EQ(r.pen.style, PenStyle::Dash);
        EXPECT_EQ(r.pen.width, m.ItemPenWidth);
    }
    // The reinforcement's corners are left for the calculation, anticlockwise from the bottom left.
    const float x[] = {300.0f, 300.0f, 360.0f, 360.0f};
    const float y[] = {50.0f, 90.0f, 90.0f, 50.0f};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(m.ReinforcementCornerX[1][k], x[k - 1]) << k;
        EXPECT_EQ(m.ReinforcementCornerY[1][k], y[k - 1]) << k;
    }
}

TEST_F(ItemDrawers, RoundOpeningCutAtTheLeftEdgeStaysInsideTheFacingLayer)
{
    // A circle of diameter 80 centred on the left edge: it reaches x = 40 and heights 110 to 190,
    // while its left half would reach x = -40 if it were not cut at 0.
    AddRoundOpening(m, 0.0f, 150.0f, 80.0f, 0.0f, 360.0f, 0.0f, m.Vors);
    PolygonizeRoundOpenings(m);
    m.SelectedRoundOpening = 1;
    Draw();
    const std::vector<CanvasRecord> green = LinesIn(clGreen);
    ASSERT_EQ(green.size(), 20u);
    const Bounds b = BoundsOf(green);
    EXPECT_EQ(b.left, PxX(0.0f));
    EXPECT_NEAR(b.right, PxX(40.0f), 1);
    EXPECT_NEAR(b.top, PxY(190.0f), 1);
    EXPECT_NEAR(b.bottom, PxY(110.0f), 1);
}

TEST_F(ItemDrawers, RevealIsDottedBesideEachSideAndItsQuadrilateralsAreReplacedNotDoubled)
{
    const std::vector<CanvasRecord> dotted = DrawSelectedReveal(1.0f);
    ASSERT_FALSE(dotted.empty());
    const Bounds b = BoundsOf(dotted);
    // The opening spans 100 to 180 both ways; the 10 cm reveal widens that to 90 and 190.
    EXPECT_NEAR(b.left, PxX(90.0f), 1);
    EXPECT_NEAR(b.right, PxX(190.0f), 1);
    EXPECT_NEAR(b.top, PxY(190.0f), 1);
    EXPECT_NEAR(b.bottom, PxY(90.0f), 1);

    // Counts the segments marked -1, the mark of the reveal's quadrilaterals. It reads the model
    // afresh at each call, so the count after the second Draw shows whether the old ones were
    // replaced.
    auto quads = [&] {
        int n = 0;
        for (int s = 1; s <= m.SurroundSegmentCount; ++s)
            n += m.SurroundSegmentOpening[s] == -1 ? 1 : 0;
        return n;
    };
    const int once = quads();
    EXPECT_GE(once, 4);
    Draw();
    EXPECT_EQ(quads(), once);
}

TEST_F(ItemDrawers, WithoutDetailBottomTheRevealHasTicksInsteadOfItsBottomParts)
{
    const std::vector<CanvasRecord> dotted = DrawSelectedReveal(0.0f);
    // Nothing of the reveal lies below the opening's bottom.
    EXPECT_EQ(BoundsOf(dotted).bottom, PxY(100.0f));
    // The first dotted line recorded is a tick, running 10 cm outwards from the opening's bottom
    // left corner.
    const CanvasRecord tick = dotted.front();
    EXPECT_EQ(tick.points[0], (CanvasPoint{PxX(100.0f), PxY(100.0f)}));
    EXPECT_EQ(tick.points[1], (CanvasPoint{PxX(90.0f), PxY(100.0f)}));
}

TEST_F(ItemDrawers, RevealListRefusesQuadrilateralsBeyondItsLastSlot)
{
    m.Fell = 3.0f;
    m.Felb = 5.0f;
    m.DetailBottom = 1.0f;
    for (int k = 0; k < 10; ++k)
        AddRectOpening(m, 20.0f + 45.0f * k, 100.0f, 30.0f, 50.0f, 0.0f, m.Vors);
    Draw();
    // Other openings' segments fill all but two slots.
    m.SurroundSegmentCount = kMaxSurroundSegments - 2;
    // Marks slots 1 to kMaxSurroundSegments - 2 with 99 instead of -1, so the redraw finds no
    // reveal segments of its own to replace and has just two free slots for ten openings.
    std::fill(m.SurroundSegmentOpening + 1, m.SurroundSegmentOpening + kMaxSurroundSegments - 1, 99);
    RecordingCanvas more(1600, 1000);
    // Calls this drawer alone, so that no other drawing step touches the prepared list.
    DrawRectOpenings(m, more);
    EXPECT_EQ(m.SurroundSegmentCount, kMaxSurroundSegments);
}

TEST_F(ItemDrawers, PolygonOpeningsAloneMarkTheOriginInTheFirstOnesColour)
{
    const int n = m.PolygonOpeningCount = 1;
    m.APX[n] = 200.0f;
    m.APY[n] = 100.0f;
    m.PolygonPointCount[n] = 3;
    // Index 0 is a filler, as the points are read from 1: three points give the three green lines
    // expected below.
    const float px[] = {0, 0, 60, 0};
    const float py[] = {0, 0, 0, 50};
    std::copy(std::begin(px), std::end(px), m.PolygonPointX[n]);
    std::copy(std::begin(py), std::end(py), m.PolygonPointY[n]);
    m.SelectedPolygonOpening = 1;
    Draw();
    EXPECT_EQ(LinesIn(clGreen).size(), 3u);
    bool origin = false;
    // The only opening is both the first and the selected one, so its colour is green; a single
    // green ellipse is enough.
    for (const CanvasRecord& r : canvas.RecordsOf(CanvasOp::Ellipse))
        origin |= r.pen.color == clGreen;
    EXPECT_TRUE(origin);
}

}  // namespace
