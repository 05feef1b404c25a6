/*
 * Checks the anchor symbols by reading back what the drawing code recorded on a canvas. Each test
 * changes a few model fields, runs the drawing pass so that scales and positions in the model are
 * current, then works out the expected pixels from those same model fields. Most tests clear the
 * canvas after the whole pass and draw just the anchors again, so a match cannot come from another
 * part of the panel. The parapet pin test looks at model state after a headless pass instead of at
 * lines.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/number_text.h"
#include "view2d/anchor_symbols.h"
#include "view2d/drawn_panel.h"

namespace {

class AnchorDrawers : public DrawnPanel
{
protected:
    // The base set-up resets the model to its defaults, so the two presence flags must be set
    // after it.
    void SetUp() override
    {
        DrawnPanel::SetUp();
        m.VXPresentLi = m.VXPresentRe = 1;
    }

    // The whole pass for the layout, then the anchors alone on a clean canvas.
    void DrawAnchors()
    {
        Draw();
        // Without this clear, lines of the whole panel could satisfy HasLine, and the record and
        // text counts would include them.
        canvas.Clear();
        DrawAnchorDetail(m, canvas);
    }

    // Matches direction as well as place: the same segment recorded from its other end does not
    // count. Start and end are compared axis by axis, so with the default tolerance an expected x
    // of 10 accepts 9 to 11 and rejects 12. That pixel absorbs rounding differences against At,
    // which truncates.
    bool HasLine(CanvasPoint from, CanvasPoint to, int tolerance = 1) const
    {
        for (const CanvasRecord& r : canvas.RecordsOf(CanvasOp::LineTo)) {
            const CanvasPoint& a = r.points[0];
            const CanvasPoint& b = r.points[1];
            if (std::abs(a.x - from.x) <= tolerance && std::abs(a.y - from.y) <= tolerance &&
                std::abs(b.x - to.x) <= tolerance && std::abs(b.y - to.y) <= tolerance)
                return true;
        }
        return false;
    }

    CanvasPoint Front(float x, float y) const { return {PxX(x), PxY(y)}; }
    static CanvasPoint At(float x, float y) { return {static_cast<int>(x), static_cast<int>(y)}; }
};

// Height, upper part and rod length come from the left anchor's fields for both sides, so the
// expectation holds only while the two anchors stand equally high. Scales and offsets are read
// after DrawAnchors, since the pass brings them up to date.
TEST_F(AnchorDrawers, BothAnchorsShowTheirPlatesUpperPartsAndBrHxTexts)
{
    m.ObTeilTyp1 = 1;
    m.AttikaPresent = 0;
    DrawAnchors();
    const float sx = m.DrawScaleX;
    const float sy = m.DrawScaleY;
    const float P = m.VXBracketConstA[m.VXTypeUsed];
    for (float x : {m.VXAbsXLi, m.VXAbsXRe}) {
        SCOPED_TRACE(x);
        const float y = m.VXAbsYLi - P;
        const float X = m.DrawOffsetX + x * sx;
        const float Y = m.DrawOffsetY - y * sy;
        // the reference line across the plate
        EXPECT_TRUE(HasLine(At(X - 5.1f * sx, Y), At(X + 5.1f * sx, Y)));
        // the default upper part: a triangle whose apex stands 2 cm above the rod's top
        const float T = Y - (P + m.VXBracketConstB[m.VXTypeUsed] + m.PlacedHxLi) * sy;
        // Pixel y grows downwards, so T - 2 * sy lies above the rod's top and T + 6 * sy below it.
        // The segment is the right flank of a triangle 8 cm high.
        EXPECT_TRUE(HasLine(At(X + 5.1f * sx, T + 6 * sy), At(X, T - 2 * sy)));
    }
    std::vector<std::string> texts = Texts();
    const std::vector<std::string> expected = {
        "br=" + FormatFixed(m.VXLiY, m.NumberPrecision, 1), "hx=" + FormatFixed(m.hxWert1, m.NumberPrecision, m.NumberDigits - 1),
        "br=" + FormatFixed(m.VXReY, m.NumberPrecision, 1), "hx=" + FormatFixed(m.hxWert2, m.NumberPrecision, m.NumberDigits - 1)};
    // Comparing the whole list also fixes the order, left anchor before right with br before hx,
    // and rules out any extra text.
    EXPECT_EQ(texts, expected);
    for (const CanvasRecord& r : canvas.RecordsOf(CanvasOp::TextOut))
        EXPECT_EQ(r.font.orientation, 899) << r.text;
}

TEST_F(AnchorDrawers, AbsentAnchorDrawsNothingOfItsOwnAndKeepsItsFixings)
{
    m.VerAnkTypUn[1] = 1;
    DrawAnchors();
    // Counted with the same lower anchorage as the second pass, so the drop in records comes from
    // VXPresentLi alone.
    const size_t both = canvas.Records().size();
    m.VXPresentLi = 0;
    DrawAnchors();
    EXPECT_LT(canvas.Records().size(), both);
    const std::vector<std::string> texts = Texts();
    // The right anchor's br and hx remain. The check must stop the test here on failure, because
    // texts[0] is read next.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].substr(0, 3), "br=");
    // the lower left support's bolt circle is still drawn
    const float X = m.DrawOffsetX + m.SleeveAbsX[1] * m.DrawScaleX;
    // Only the circle's horizontal extent is compared: the left and right sides of its bounding
    // box must lie one radius either side of the sleeve's x.
    const float r = 0.625f * m.AnchorSymbolDims[0] * m.DrawScaleX;
    bool circle = false;
    for (const CanvasRecord& e : canvas.RecordsOf(CanvasOp::Ellipse))
        circle |= std::abs(e.points[0].x - int(X - r)) <= 1 && std::abs(e.points[1].x - int(X + r)) <= 1;
    EXPECT_TRUE(circle);
}

// Both lower sleeves get the same type, and one characteristic line per type is looked for at each
// sleeve.
TEST_F(AnchorDrawers, EachLowerAnchorageTypeDrawsItsOwnSymbolAtTheLowerSleeve)
{
    struct Case
    {
        int type;
        const char* name;
    };
    const Case cases[] = {{1, "support"}, {2, "pin"}, {3, "rail"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.VerAnkTypUn[1] = m.VerAnkTypUn[2] = c.type;
        DrawAnchors();
        const float sx = m.DrawScaleX;
        const float sy = m.DrawScaleY;
        for (int sleeve : {1, 2}) {
            const float X = m.DrawOffsetX + m.SleeveAbsX[sleeve] * sx;
            const float Y = m.DrawOffsetY - m.SleeveAbsY[sleeve] * sy;
            switch (c.type) {
            case 1: {
                // the centre cross, dotted at this scale
                const float arm = 1.25f * m.AnchorSymbolDims[0] * sx;
                // Each arm reaches 1.25 times the symbol size, twice the 0.625 used for the radius
                // of the support's bolt circle.
                EXPECT_TRUE(HasLine(At(X - arm, Y), At(X + arm, Y)));
                break;
            }
            case 2: {
                const float w = m.PinDiameter[m.PinSizeIndex] / 2 * sx;
                const float l = m.AnchorageType2Length[m.PinSizeIndex] / 2 * sy;
                // The left edge of the pin, from the sleeve's height down by half the pin's
                // length.
                EXPECT_TRUE(HasLine(At(X - w, Y), At(X - w, Y + l)));
                break;
            }
            case 3:
                EXPECT_TRUE(HasLine(At(X - 7.5f * sx, Y - 1.7f * sy), At(X + 7.5f * sx, Y - 1.7f * sy)));
                break;
            }
        }
    }
}

TEST_F(AnchorDrawers, SupportBoltLengthFollowsBoltSizeAndVariant)
{
    struct Case
    {
        int size;
        int variant;
        float length;  // cm
    };
    const Case cases[] = {{3, 3, 10.0f}, {2, 2, 8.0f}, {1, 1, 6.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        m.VerAnkTypUn[1] = 1;
        m.BoltSizeIndex = c.size;
        m.ChosenSupportVariant[1] = c.variant;
        DrawAnchors();
        // The bolt is looked for in section A, where horizontal distances use SideScale while
        // heights keep the elevation's DrawScaleY.
        const float dx = m.SideScale;
        const float sy = m.DrawScaleY;
        const float X = m.SectionAOuterX + m.SleeveLayerThickness[1] * dx;
        const float Y = m.SectionABottomY - m.HulsUnLiY * sy;
        const float b = m.AnchorSymbolDims[1];
        const float d = m.BoltDiameter[c.size];
        // The bolt's upper edge starts b cm left of the sleeve layer's face and runs on by its
        // length. For size 3 and variant 3 it ends b + 10 cm from the face.
        EXPECT_TRUE(HasLine(At(X - b * dx, Y - d / 2 * sy), At(X - (b + c.length) * dx, Y - d / 2 * sy)));
    }
}

TEST_F(AnchorDrawers, UpperPinInTheParapetIsKnownAfterTheHeadlessPass)
{
    struct Case
    {
        float parapet;  // UbolTS, cm
        int32_t detail;
    };
    const Case cases[] = {{40.0f, 1}, {0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parapet);
        m.AttikaPresent = c.parapet > 0.0f ? 1 : 0;
        m.UbolTS = m.UborTS = c.parapet;
        m.VerAnkTypOb[1] = m.VerAnkTypOb[2] = 2;
        // -1 is neither expected result, so a pass that leaves the fields alone fails both rows.
        m.AttikaDetailLeft = m.AttikaDetailRight = -1;
        // With no elevation canvas the recalculation runs headless, yet it must still set the
        // detail fields. ModelCanvases takes no model, so this pointer is state outside the
        // fixture's own model.
        ModelCanvases().Elevation = nullptr;
        RecalcAndRedraw(m);
        EXPECT_EQ(m.AttikaDetailLeft, c.detail);
        EXPECT_EQ(m.AttikaDetailRight, c.detail);
    }
}

TEST_F(AnchorDrawers, ParapetAnchorLegsBendWhenTheRoomIsShort)
{
    m.AnchorSystemChoice = 1;
    m.UbolTS = 20.0f;
    m.Bede = 3.0f;
    m.TQAusf[1] = m.TQAusf[2] = 0;
    Draw();
    // The pen width check at the end covers each recorded line, so the panel's own lines have to
    // be gone first.
    canvas.Clear();
    DrawParapetAnchors(m, canvas);
    // The TQ3 leg is 44 cm; a room R under 37 cm bends it after R cm, the rest outwards.
    const float R = m.TQRoomAboveLi - m.Bede - 1.0f;
    // These bounds make sure the bent form is the one under test. With R = 16, for example, the
    // leg rises 16 cm and then runs 44 - 16 = 28 cm to the left.
    ASSERT_GT(R, 0.0f);
    ASSERT_LT(R, 37.0f);
    const float sx = m.DrawScaleX;
    const float sy = m.DrawScaleY;
    const float X = m.DrawOffsetX + m.TQAbsXLi * sx;
    const float Y = m.DrawOffsetY - m.TQAbsYLi * sy;
    const float xl = X - (5.1f / 2 + 1.2f) * sx;
    EXPECT_TRUE(HasLine(At(xl, Y), At(xl, Y - R * sy)));
    EXPECT_TRUE(HasLine(At(xl, Y - R * sy), At(xl - (44.0f - R) * sx, Y - R * sy)));
    for (const CanvasRecord& r : canvas.RecordsOf(CanvasOp::LineTo))
        EXPECT_EQ(r.pen.width, 2);
}

}  // namespace
