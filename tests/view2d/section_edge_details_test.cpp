/*
 * Checks the facing layer's edge detail in sections A and B. The whole panel is drawn first, which
 * places the anchors and fills the section opening lists; then the canvas is cleared and one
 * detail is drawn alone. Lines are told apart by pen: the facing layer's colour for outlines,
 * dotted where the section misses an opening, black for dimensions and the background colour for
 * erased stretches. An opening positioned relative to an anchor therefore needs one drawing before
 * it is added and another one after.
 */
#include <algorithm>

#include "view2d/drawn_panel.h"
#include "view2d/section_edge_details.h"

namespace {

class SectionEdgeDetails : public DrawnPanel
{
protected:
    void DrawSectionA()
    {
        // The full drawing brings the opening lists up to date with what the test has added; its
        // own records are then discarded, so lines found later come from the detail.
        Draw();
        canvas.Clear();
        canvas.Pen = {m.FacingLayerPenColor, m.FacingLayerPenWidth, PenStyle::Solid};
        DrawSectionAEdgeDetail(m, canvas, {.outerX = m.SectionAOuterX, .bottomY = m.SectionABottomY});
    }

    std::vector<CanvasRecord> Lines(PenStyle style, TColor colour) const
    {
        std::vector<CanvasRecord> lines;
        for (const CanvasRecord& r : canvas.RecordsOf(CanvasOp::LineTo))
            if (r.pen.style == style && r.pen.color == colour)
                lines.push_back(r);
        return lines;
    }
};

TEST_F(SectionEdgeDetails, EqualThicknessesDrawAPlainRectangleAndMeasureTheProjection)
{
    // With the same thickness at the top, at the bottom and in between, the outline has no steps
    // and needs just four lines.
    m.Vovb = m.Vuvb = m.Vors;
    DrawSectionA();
    const std::vector<CanvasRecord> outline = Lines(PenStyle::Solid, m.FacingLayerPenColor);
    ASSERT_GE(outline.size(), 4u);
    // The cast cuts off the fraction, so expected corners are whole pixels like the recorded ones.
    const int xO = static_cast<int>(m.SectionAOuterX);
    const int xi = static_cast<int>(m.SectionAOuterX + m.Vors * m.SideScale);
    const int yT = static_cast<int>(m.SectionATopEdgeY);
    const int yB = static_cast<int>(m.SectionABottomY);
    // The outline runs down the outer face, along the bottom, up the inner face and back along the
    // top.
    const std::vector<std::pair<CanvasPoint, CanvasPoint>> expected = {
        {{xO, yT}, {xO, yB}}, {{xO, yB}, {xi, yB}}, {{xi, yB}, {xi, yT}}, {{xi, yT}, {xO, yT}}};
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(outline[k].points[0], expected[k].first) << k;
        EXPECT_EQ(outline[k].points[1], expected[k].second) << k;
    }
    // The projection's dimension line, 25 pixels above the top edge, spans Vovb.
    bool projection = false;
    for (const CanvasRecord& r : Lines(PenStyle::Solid, clBlack))
        projection |= r.points[0].y == yT - 25 && r.points[1].y == yT - 25 &&
                      r.points[1].x - r.points[0].x == xi - xO + 2 * m.DimLineOverhang;
    EXPECT_TRUE(projection);
}

TEST_F(SectionEdgeDetails, OpeningTheSectionDoesNotCutIsDottedWithItsRevealDimension)
{
    m.Fell = 3.0f;
    m.Felb = 10.0f;
    Draw();  // places the anchors
    // Starts 20 cm to the right of section A's line, so the line misses it and its cut value is 2.
    AddRectOpening(m, m.VXAbsXLi + 20.0f, 100.0f, 60.0f, 80.0f, 0.0f, m.Vors);
    DrawSectionA();
    ASSERT_EQ(m.SectionAOpeningCount, 1);
    ASSERT_EQ(m.SectionAOpeningCut[1], 2);
    const std::vector<CanvasRecord> dotted = Lines(PenStyle::Dot, m.FacingLayerPenColor);
    ASSERT_FALSE(dotted.empty());
    const int top = static_cast<int>(m.SectionAOpeningTopY[1]);
    const int xO = static_cast<int>(m.SectionAOuterX);
    const int xi = static_cast<int>(m.SectionAOuterX + m.Vors * m.SideScale);
    EXPECT_EQ(dotted[0].points[0], (CanvasPoint{xO, static_cast<int>(m.SectionAOpeningBottomY[1])}));
    bool topLine = false;
    // Any dotted line from the outer to the inner face at the opening's top will do, since its
    // place in the drawing order is not fixed here.
    for (const CanvasRecord& r : dotted)
        topLine |= r.points[0] == CanvasPoint{xO, top} && r.points[1] == CanvasPoint{xi, top};
    EXPECT_TRUE(topLine);
    // with one opening in the list its reveal depth is dimensioned 25 pixels below its top
    bool reveal = false;
    for (const CanvasRecord& r : Lines(PenStyle::Solid, clBlack))
        reveal |= r.points[0].y == top + 25 && r.points[1].y == top + 25;
    EXPECT_TRUE(reveal);
}

TEST_F(SectionEdgeDetails, ThroughOpeningAtTheEdgeCutBySectionAErasesTheOuterFaceBesideIt)
{
    Draw();  // places the anchors
    // Runs from the panel's left edge to 20 cm beyond the section line, so it is both at the edge
    // and cut. Its depth from 0 to Vors takes the full layer.
    AddRectOpening(m, 0.0f, 100.0f, m.VXAbsXLi + 20.0f, 80.0f, 0.0f, m.Vors);
    DrawSectionA();
    ASSERT_EQ(m.SectionAOpeningCount, 1);
    ASSERT_EQ(m.SectionAOpeningCut[1], 1);
    ASSERT_EQ(m.SectionAOpeningAtEdge[1], 1);
    const int xO = static_cast<int>(m.SectionAOuterX);
    const CanvasPoint low{xO, static_cast<int>(m.SectionAOpeningBottomY[1])};
    const CanvasPoint high{xO, static_cast<int>(m.SectionAOpeningTopY[1])};
    bool erased = false;
    // Erasing means drawing over the outer face in the background colour, from the opening's
    // bottom to its top.
    for (const CanvasRecord& r : Lines(PenStyle::Solid, m.BackgroundPenColor))
        erased |= r.points[0] == low && r.points[1] == high;
    EXPECT_TRUE(erased);
}

TEST_F(SectionEdgeDetails, ReinforcementCentredAtHalfTheLengthBelongsToSectionB)
{
    // The centre is Lges / 2 - 30 + 60 / 2 = Lges / 2, exactly the limit, and counts for section
    // B. The second one is centred at 40 + 30 = 70 and falls to section A.
    AddReinforcement(m, m.Lges / 2 - 30.0f, 50.0f, 60.0f, 40.0f, 2.0f, 6.0f);
    AddReinforcement(m, 40.0f, 50.0f, 60.0f, 40.0f, 2.0f, 6.0f);
    Draw();
    // Draws one section's detail alone and counts the upright lines at the reinforcement's outer
    // side, so each reinforcement shown there counts once.
    auto rectangles = [&](bool sectionA) {
        canvas.Clear();
        canvas.Pen = {m.FacingLayerPenColor, m.FacingLayerPenWidth, PenStyle::Solid};
        if (sectionA)
            DrawSectionAEdgeDetail(m, canvas, {.outerX = m.SectionAOuterX, .bottomY = m.SectionABottomY});
        else
            DrawSectionBEdgeDetail(m, canvas, {.outerX = m.SectionBOuterX, .bottomY = m.SectionBBottomY});
        // The reinforcement lies 2 cm behind the outer face.
        const float sign = sectionA ? 1.0f : -1.0f;
        // Depth is measured into the wall from the outer face, to the right in section A and to
        // the left in section B.
        const float outer = sectionA ? m.SectionAOuterX : m.SectionBOuterX;
        const int x = static_cast<int>(outer + sign * 2.0f * m.SideScale);
        int lines = 0;
        for (const CanvasRecord& r : canvas.RecordsOf(CanvasOp::LineTo))
            lines += r.points[0].x == x && r.points[1].x == x ? 1 : 0;
        return lines;
    };
    EXPECT_EQ(rectangles(true), 1);
    EXPECT_EQ(rectangles(false), 1);
}

// A polygonal opening that section B's line misses was listed at +1000 and -1000 cm, so the
// section view drew its dotted edges far off the picture: it is drawn dotted at its own heights.
TEST_F(SectionEdgeDetails, PolygonSectionBMissesWasDrawnAtPlusMinus1000)
{
    Draw();  // places the anchors
    // The triangle added next spans 300 to 360, so a line beyond 370 is sure to miss it.
    ASSERT_GT(m.VXAbsXRe, 370.0f);
    AddPolygonOpening(m, 300.0f, 50.0f, {{0, 0}, {60, 0}, {30, 40}}, 0.0f, m.Vors);
    // The second drawing enters the new opening in section B's list.
    Draw();
    ASSERT_EQ(m.SectionBOpeningCount, 1);
    ASSERT_EQ(m.SectionBOpeningCut[1], 2);
    canvas.Clear();
    canvas.Pen = {m.FacingLayerPenColor, m.FacingLayerPenWidth, PenStyle::Solid};
    DrawSectionBEdgeDetail(m, canvas, {.outerX = m.SectionBOuterX, .bottomY = m.SectionBBottomY});
    // Turns a height in centimetres into a pixel row: the triangle's lowest point is at 50, its
    // tip at 50 + 40 = 90.
    auto y = [&](float height) { return static_cast<int>(m.DrawOffsetY - height * m.SideHeightScale); };
    const int xO = static_cast<int>(m.SectionBOuterX);
    const int xi = static_cast<int>(m.SectionBOuterX - m.Vors * m.SideScale);
    const std::vector<CanvasRecord> dotted = Lines(PenStyle::Dot, m.FacingLayerPenColor);
    // Exactly two dotted lines, the bottom and the top edge, each from the outer face to the inner
    // one.
    ASSERT_EQ(dotted.size(), 2u);
    EXPECT_EQ(dotted[0].points[0], (CanvasPoint{xO, y(50.0f)}));
    EXPECT_EQ(dotted[0].points[1], (CanvasPoint{xi, y(50.0f)}));
    EXPECT_EQ(dotted[1].points[0], (CanvasPoint{xO, y(90.0f)}));
    EXPECT_EQ(dotted[1].points[1], (CanvasPoint{xi, y(90.0f)}));
}

}  // namespace
