/*
 * Checks that a click on the drawn elevation finds the right item: its kind and its number, or
 * None and 0. The fixture fills a DesignModel with items given in centimetres, and ClickAt turns a
 * centimetre point into pixels and passes it to FindClickedItem. Overlapping items pin down the
 * precedence between kinds and between numbers of one kind. The last two tests call the single hit
 * tests directly, setting HitPointX, HitPointY and HitResult in the model themselves, because that
 * is how those functions take their input and give their answer.
 */
#include "calc/geometry/click_hit_tests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/geometry/round_openings.h"
#include "model/design_model.h"

namespace {

struct Cm
{
    float x;
    float y;
};

// The elevation is drawn at 2 px per cm across and 3 px per cm up, element origin at pixel (40, 900).
class ClickHitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // AddRoundOpening computes its angles from this value, so it has to be set before a circle
        // is added.
        m.Pi = 4.0 * std::atan(1.0);
        m.DrawScaleX = 2.0f;
        m.DrawScaleY = 3.0f;
        m.DrawOffsetX = 40.0f;
        m.DrawOffsetY = 900.0f;
    }

    float PxX(float x) const { return x * m.DrawScaleX + m.DrawOffsetX; }
    // Pixel y grows downwards while element y grows upwards, hence the subtraction: 110 cm up is
    // pixel 900 - 110 * 3 = 570.
    float PxY(float y) const { return m.DrawOffsetY - y * m.DrawScaleY; }

    // x and y are the lower-left corner, l runs to the right and h upwards, so (100, 50, 40, 60)
    // covers 100..140 x 50..110.
    void AddRectOpening(float x, float y, float l, float h)
    {
        // The count is raised before it is used as the index, so the first item lands in slot 1
        // and the slot equals the number a click is expected to report.
        const int n = ++m.RectOpeningCount;
        m.AX[n] = x;
        m.AY[n] = y;
        m.AL[n] = l;
        m.AH[n] = h;
    }

    void AddReinforcement(float x, float y, float l, float h)
    {
        const int n = ++m.ReinforcementCount;
        m.VerX[n] = x;
        m.VerY[n] = y;
        m.VerL[n] = l;
        m.VerH[n] = h;
    }

    // Points relative to the reference point (apx, apy).
    void AddPolygonOpening(float apx, float apy, const std::vector<Cm>& points)
    {
        // Both indexes start at 1 here: the opening's number and, through i + 1 below, its points.
        const int n = ++m.PolygonOpeningCount;
        m.APX[n] = apx;
        m.APY[n] = apy;
        m.PolygonPointCount[n] = static_cast<int32_t>(points.size());
        for (size_t i = 0; i < points.size(); ++i)
        {
            m.PolygonPointX[n][i + 1] = points[i].x;
            m.PolygonPointY[n][i + 1] = points[i].y;
        }
    }

    // A circle as its 20-point facing polyline; points beyond cutY are pulled onto the layer edge there.
    void AddRoundOpening(float cx, float cy, float radius, float cutY = 1e9f)
    {
        // Openings count from 1 but the points of the polyline from 0, unlike those of a polygon
        // opening.
        const int n = ++m.RoundOpeningCount;
        for (int i = 0; i < kRoundPolylinePoints; ++i)
        {
            const double angle = 2.0 * m.Pi * i / kRoundPolylinePoints;
            m.RoundOpeningFacingX[n][i] = static_cast<float>(cx + radius * std::cos(angle));
            // With centre y 290, radius 30 and cutY 300, the point at 90 degrees would be at 320
            // and is stored at 300. The default cutY is so high that it changes nothing.
            m.RoundOpeningFacingY[n][i] = std::min(cutY, static_cast<float>(cy + radius * std::sin(angle)));
        }
    }

    ClickedItem ClickAt(float xCm, float yCm) { return FindClickedItem(m, PxX(xCm), PxY(yCm)); }

    DesignModel m;
};

// A miss is written as kind None with number 0, since both fields are compared.
struct Case
{
    const char* name;
    Cm click;  // cm, mapped to pixels by the drawing's scale and offsets
    ClickedItemKind kind;
    int32_t number;
};

void ExpectClick(const ClickedItem& got, const Case& c)
{
    // The trace adds the case's name to a failure message and ends with this function, so names do
    // not pile up over the loop.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(got.kind, c.kind);
    EXPECT_EQ(got.number, c.number);
}

TEST_F(ClickHitTest, ReinforcementWinsOverTheOpeningInsideItAndTheHigherNumberWins)
{
    AddRectOpening(100, 50, 40, 60);     // 1
    AddRectOpening(120, 80, 40, 60);     // 2 overlaps 1 at 120..140 x 80..110
    AddReinforcement(300, 100, 80, 80);  // 1
    AddRectOpening(320, 120, 20, 20);    // 3 inside reinforcement 1
    AddReinforcement(340, 140, 80, 80);  // 2 overlaps reinforcement 1
    // Edges belong to the item. The click at 160.5 cm is pixel 361, one pixel beyond opening 2's
    // right edge at 360.
    const Case cases[] = {
        {"only opening 1", {105, 55}, ClickedItemKind::RectOpening, 1},
        {"both openings: the higher number", {130, 100}, ClickedItemKind::RectOpening, 2},
        {"lower-left corner of opening 1 (border)", {100, 50}, ClickedItemKind::RectOpening, 1},
        {"top border of opening 2", {150, 140}, ClickedItemKind::RectOpening, 2},
        {"just right of opening 2", {160.5f, 100}, ClickedItemKind::None, 0},
        {"opening 3 inside reinforcement 1: the reinforcement", {330, 130}, ClickedItemKind::Reinforcement, 1},
        {"both reinforcements: the higher number", {360, 160}, ClickedItemKind::Reinforcement, 2},
        {"nothing there", {10, 10}, ClickedItemKind::None, 0},
    };
    for (const Case& c : cases)
        ExpectClick(ClickAt(c.click.x, c.click.y), c);
}

TEST_F(ClickHitTest, PolygonOpeningsByVertexEdgeAndNotch)
{
    // A U shape opening upwards: the notch 20..40 x 20..60 (relative) is outside the polygon.
    AddPolygonOpening(200, 100, {{0, 0}, {60, 0}, {60, 60}, {40, 60}, {40, 20}, {20, 20}, {20, 60}, {0, 60}});
    // The click at (412, 130) is inside the triangle's bounding box but outside its slanted left
    // edge, which at 30 cm up is at 18.75 cm from the reference point, while the click is at 12. A
    // box test alone would report a hit.
    AddPolygonOpening(400, 100, {{0, 0}, {50, 0}, {25, 40}});  // triangle
    const Case cases[] = {
        {"inside the left leg", {210, 140}, ClickedItemKind::PolygonOpening, 1},
        {"inside the base", {230, 110}, ClickedItemKind::PolygonOpening, 1},
        {"in the notch", {230, 140}, ClickedItemKind::None, 0},
        {"on the vertex at the notch's bottom", {220, 120}, ClickedItemKind::PolygonOpening, 1},
        {"on the outer top-right vertex", {260, 160}, ClickedItemKind::PolygonOpening, 1},
        {"on the bottom edge", {230, 100}, ClickedItemKind::PolygonOpening, 1},
        {"inside the triangle", {425, 110}, ClickedItemKind::PolygonOpening, 2},
        {"on the triangle's apex", {425, 140}, ClickedItemKind::PolygonOpening, 2},
        {"beside the triangle's apex", {412, 130}, ClickedItemKind::None, 0},
        {"left of everything", {150, 120}, ClickedItemKind::None, 0},
    };
    for (const Case& c : cases)
        ExpectClick(ClickAt(c.click.x, c.click.y), c);
}

TEST_F(ClickHitTest, RoundOpeningsByTheirClippedPolyline)
{
    AddRoundOpening(100, 100, 30);
    AddRoundOpening(300, 290, 30, 300.0f);  // cut by the layer's top edge at y = 300
    // It covers 280..300 x 250..270. The point (290, 268) is about 24 cm from the circle's centre
    // and so in both openings, while (281, 251) is about 43 cm away and only in this one.
    AddRectOpening(280, 250, 20, 20);       // a rectangular opening under round opening 2
    const Case cases[] = {
        {"centre of round opening 1", {100, 100}, ClickedItemKind::RoundOpening, 1},
        {"near its rim", {125, 100}, ClickedItemKind::RoundOpening, 1},
        {"outside its rim", {100, 135}, ClickedItemKind::None, 0},
        {"in the kept part of round opening 2", {300, 280}, ClickedItemKind::RoundOpening, 2},
        {"in the cut-off part of round opening 2", {300, 310}, ClickedItemKind::None, 0},
        {"round opening over a rectangular one: the round one", {290, 268}, ClickedItemKind::RoundOpening, 2},
        {"rectangular opening outside the circle", {281, 251}, ClickedItemKind::RectOpening, 1},
    };
    for (const Case& c : cases)
        ExpectClick(ClickAt(c.click.x, c.click.y), c);
}

TEST_F(ClickHitTest, PixelsFollowTheDrawingsScaleAndOffsets)
{
    AddReinforcement(50, 20, 10, 10);
    struct PixelCase
    {
        const char* name;
        float scaleX, scaleY, offsetX, offsetY;
        float px, py;
        int32_t result;
    };
    // With scale (2, 3) and offsets (40, 900) the reinforcement spans pixels x 140..160, y 810..840.
    const PixelCase cases[] = {
        {"inside", 2, 3, 40, 900, 150, 825, 1},
        {"left-top corner pixel", 2, 3, 40, 900, 140, 810, 1},
        {"right-bottom corner pixel", 2, 3, 40, 900, 160, 840, 1},
        {"one pixel below", 2, 3, 40, 900, 150, 841, 0},
        {"cm taken as pixels would miss", 2, 3, 40, 900, 55, 25, 0},
        {"other scale and offset", 1, 1, 0, 100, 55, 75, 1},
        {"y axis points down", 1, 1, 0, 100, 55, 25, 0},
    };
    for (const PixelCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m.DrawScaleX = c.scaleX;
        m.DrawScaleY = c.scaleY;
        m.DrawOffsetX = c.offsetX;
        m.DrawOffsetY = c.offsetY;
        // A miss does not write the result, so without this reset a hit from the previous case
        // would carry over.
        m.HitResult = 0;
        m.HitPointX = c.px;
        m.HitPointY = c.py;
        HitTestReinforcement(m);
        EXPECT_EQ(m.HitResult, c.result);
    }
}

TEST_F(ClickHitTest, AMissLeavesTheCallersResultAndEmptyKindsAreSkipped)
{
    AddRectOpening(0, 0, 10, 10);
    AddPolygonOpening(100, 100, {{0, 0}, {10, 0}, {0, 10}});
    // The point (50, 50) lies outside both items. No round opening or reinforcement is added, so
    // those two tests run over empty kinds.
    m.HitPointX = PxX(50);
    m.HitPointY = PxY(50);
    void (*const tests[])(DesignModel&) = {HitTestRectOpening, HitTestRoundOpening, HitTestPolygonOpening,
                                           HitTestReinforcement};
    for (auto test : tests)
    {
        // 7 is neither 0 nor the number of an item in the model, so both a cleared result and a
        // false hit would show.
        m.HitResult = 7;
        test(m);
        EXPECT_EQ(m.HitResult, 7);
    }
    // A count past the slots is read as the most items there can be rather than past the arrays.
    m.RectOpeningCount = 1000;
    // The point (101, 101) is inside this triangle as it was added, so None below shows that a
    // negative point count yields no hit.
    m.PolygonPointCount[1] = -4;
    EXPECT_EQ(ClickAt(5, 5).kind, ClickedItemKind::RectOpening);
    EXPECT_EQ(ClickAt(101, 101).kind, ClickedItemKind::None);
}

}  // namespace
