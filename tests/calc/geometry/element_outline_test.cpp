/*
 * Checks how ComputeElementOutline turns the dimensions held in a DesignModel into two point
 * lists, one for the facing layer and one for the load-bearing layer, plus slopes, angles, total
 * height and bounding box. Each test starts from a plain element, changes a few inputs, runs the
 * computation once per set of inputs and reads the results back from the same model. The height is
 * also read as text from a fake form. Results can depend on what the model held before the call,
 * because the slope of a stretch without length keeps its earlier value.
 */
#include "calc/geometry/element_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "calc/form_access_fake.h"
#include "calc/geometry/geometry_test_model.h"
#include "platform/core/number_text.h"

namespace {

struct Point
{
    float x;
    float y;
};

class ElementOutlineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expected texts are written with a comma, such as "300,00", so the separator has to
        // be set before anything is computed.
        SetDecimalSeparator(',');
        SetPlainElement(m);
    }

    static std::vector<Point> FacingList(const DesignModel& model)
    {
        // The model's outline arrays are filled from index 1 up to and including the count; the
        // returned vector starts at 0.
        std::vector<Point> points;
        for (int i = 1; i <= model.VSOutlineCount; ++i)
            points.push_back({model.VSOutlineX[i], model.VSOutlineY[i]});
        return points;
    }

    static std::vector<Point> LoadBearingList(const DesignModel& model)
    {
        std::vector<Point> points;
        for (int i = 1; i <= model.TSOutlineCount; ++i)
            points.push_back({model.TSOutlineX[i], model.TSOutlineY[i]});
        return points;
    }

    static void ExpectPoints(const std::vector<Point>& actual, const std::vector<Point>& expected)
    {
        // A wrong count ends only this helper, which keeps the loop from indexing past the shorter
        // list; the calling test carries on with its next check.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4);
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4);
        }
    }

    FakeFormAccess forms;
    DesignModel m{};
};

// A gable switch of 0 leaves its height without effect: the plain rectangle passes 30 for ubom and
// firs and still gets a flat top at 300.
struct OutlineInputs
{
    float holi, ubor, ubur;
    float gableInVS, fiabv, ubom;
    float ubli, ubre, ubolTS, uborTS;
    float gableInTS, fiab, firs;
};

struct OutlineCase
{
    const char* name;
    OutlineInputs in;
    std::vector<Point> facing;
    std::vector<Point> loadBearing;
    // Entries 0 to 3 belong to the facing layer, 4 to 7 to the load-bearing one. The left top
    // slope is positive when rising to the right, the right top slope when falling: a top from 300
    // to 350 over 500 gives 0.1 and -0.1, while a gable 100 high at 200 gives 100/200 and 100/300.
    float slopes[8];
    float hoeh;
    // In the order left, bottom, right, top. It follows the facing layer alone: in the last case
    // the load-bearing gable reaches 330, yet the top stays 300.
    float boundingBox[4];
    const char* edit2;
};

TEST_F(ElementOutlineTest, OutlineVariants)
{
    const OutlineCase cases[] = {
        {"plain rectangle: the midpoint of the top edge is the third point",
         {300, 0, 0, 0, 250, 30, 0, 0, 0, 0, 0, 250, 30},
         {{0, 0}, {0, 300}, {250, 300}, {500, 300}, {500, 0}},
         {{0, 0}, {0, 300}, {250, 300}, {500, 300}, {500, 0}},
         {0, 0, 0, 0, 0, 0, 0, 0},
         300,
         {0, 0, 500, 300},
         "300,00"},
        {"sloped top and bottom without gables",
         {300, 50, 20, 0, 250, 30, 0, 0, 0, 0, 0, 250, 30},
         {{0, 0}, {0, 300}, {250, 325}, {500, 350}, {500, -20}},
         {{0, 0}, {0, 300}, {250, 325}, {500, 350}, {500, 0}},
         {0.1f, -0.04f, -0.1f, 0.04f, 0.1f, 0, -0.1f, 0},
         370,
         {0, -20, 500, 350},
         "370,00"},
        {"left edge of height 0 leaves four facing points",
         {0, 40, 0, 0, 250, 30, 0, 0, 0, 0, 0, 250, 30},
         {{0, 0}, {250, 20}, {500, 40}, {500, 0}},
         {{0, 0}, {250, 20}, {500, 40}, {500, 0}},
         {0.08f, 0, -0.08f, 0, 0.08f, 0, -0.08f, 0},
         40,
         {0, 0, 500, 40},
         "40,00"},
        {"negative bottom drop keeps the box at y 0",
         {300, 0, -10, 0, 250, 30, 0, 0, 0, 0, 0, 250, 30},
         {{0, 0}, {0, 300}, {250, 300}, {500, 300}, {500, 10}},
         {{0, 0}, {0, 300}, {250, 300}, {500, 300}, {500, 0}},
         {0, 0.02f, 0, -0.02f, 0, 0, 0, 0},
         290,
         {0, 0, 500, 300},
         "290,00"},
        {"facing gable raises the top of the box",
         {300, 0, 0, 1, 200, 100, 0, 0, 0, 0, 0, 250, 30},
         {{0, 0}, {0, 300}, {200, 400}, {500, 300}, {500, 0}},
         {{0, 0}, {0, 300}, {250, 300}, {500, 300}, {500, 0}},
         {0.5f, 0, 1.0f / 3.0f, 0, 0, 0, 0, 0},
         300,
         {0, 0, 500, 400},
         "300,00"},
        {"load-bearing layer with overhangs and its own gable",
         {300, 0, 0, 0, 250, 30, 20, 30, 10, 10, 1, 100, 40},
         {{0, 0}, {0, 300}, {250, 300}, {500, 300}, {500, 0}},
         {{20, 0}, {20, 290}, {120, 330}, {470, 290}, {470, 0}},
         {0, 0, 0, 0, 0.4f, 0, 40.0f / 350.0f, 0},
         300,
         {0, 0, 500, 300},
         "300,00"},
    };
    for (const OutlineCase& c : cases)
    {
        // The model is not reset between cases, so every input of the table is assigned again; one
        // left out would carry over from the case before.
        SCOPED_TRACE(c.name);
        m.Holi = c.in.holi;
        m.Ubor = c.in.ubor;
        m.Ubur = c.in.ubur;
        m.GableInVS = c.in.gableInVS;
        m.Fiabv = c.in.fiabv;
        m.Ubom = c.in.ubom;
        m.Ubli = c.in.ubli;
        m.Ubre = c.in.ubre;
        m.UbolTS = c.in.ubolTS;
        m.UborTS = c.in.uborTS;
        m.GableInTS = c.in.gableInTS;
        m.Fiab = c.in.fiab;
        m.Firs = c.in.firs;

        ComputeElementOutline(m);

        ExpectPoints(FacingList(m), c.facing);
        ExpectPoints(LoadBearingList(m), c.loadBearing);
        for (int i = 0; i < 8; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_NEAR(m.OutlineSlopes[i], c.slopes[i], 1e-6);
        }
        // Ubur counts downwards from the left bottom corner, so 300 + 50 + 20 gives 370, and a
        // drop of -10 lifts the right bottom corner to y = 10 and gives 290.
        EXPECT_FLOAT_EQ(m.Hoeh, m.Holi + m.Ubor + m.Ubur);
        EXPECT_FLOAT_EQ(m.Hoeh, c.hoeh);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(m.ElementBoundingBox[i], c.boundingBox[i]);
        EXPECT_FLOAT_EQ(m.MaxTopY, c.boundingBox[3]);
        EXPECT_FLOAT_EQ(m.LengthBetweenOverhangs, m.Lges - m.Ubli - m.Ubre);
        EXPECT_EQ(forms.Text("Form1", "Edit2"), c.edit2);
        // Angles are in radians and carry no sign: the bottom slope of -0.04 yields atan(0.04).
        EXPECT_NEAR(m.TopLeftEdgeAngle, std::atan(static_cast<double>(std::fabs(c.slopes[0]))), 1e-9);
        EXPECT_NEAR(m.TopRightEdgeAngle, std::atan(static_cast<double>(std::fabs(c.slopes[2]))), 1e-9);
        EXPECT_NEAR(m.BottomEdgeAngle, std::atan(static_cast<double>(std::fabs(c.slopes[1]))), 1e-9);
    }
}

TEST_F(ElementOutlineTest, CornersInDocumentedOrder)
{
    m.Ubor = 50.0f;
    m.Ubur = 20.0f;
    m.GableInVS = 1.0f;
    m.Fiabv = 200.0f;
    m.Ubom = 100.0f;
    ComputeElementOutline(m);
    // Five x, y pairs: bottom left, top left, gable, top right, bottom right. The gable height is
    // added to the left edge, 300 + 100 = 400, and not to the higher right one.
    const float expected[10] = {0, 0, 0, 300, 200, 400, 500, 350, 500, -20};
    for (int i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(m.DerivedOutlineCoords[i], expected[i]) << i;
    EXPECT_FLOAT_EQ(m.OutlineSlopes[2], 50.0f / 300.0f);
}

TEST_F(ElementOutlineTest, GableOnTheRightEdgeMergesWithTheCornerAndKeepsTheRightSlope)
{
    m.GableInVS = 1.0f;
    m.Fiabv = 500.0f;
    m.Ubom = 50.0f;
    m.Ubor = 50.0f;
    m.GableInTS = 1.0f;
    m.Fiab = 500.0f;
    m.Firs = 50.0f;
    // Gable and top right corner both land on (500, 350), so the right stretch has no length to
    // divide by. Seeding distinct values shows that these two slopes are left untouched, while the
    // left one is computed as 50/500.
    m.OutlineSlopes[2] = 0.7f;
    m.OutlineSlopes[6] = 0.3f;

    ComputeElementOutline(m);

    ExpectPoints(FacingList(m), {{0, 0}, {0, 300}, {500, 350}, {500, 0}});
    EXPECT_FLOAT_EQ(m.OutlineSlopes[2], 0.7f);
    EXPECT_FLOAT_EQ(m.OutlineSlopes[6], 0.3f);
    EXPECT_FLOAT_EQ(m.OutlineSlopes[0], 0.1f);
}

TEST_F(ElementOutlineTest, PolygonModeTakesTheBoxFromThePolygonOnly)
{
    m.PolygonOutlineMode = 1;
    m.PolygonBoundingBox[0] = 0.0f;
    m.PolygonBoundingBox[1] = 0.0f;
    m.PolygonBoundingBox[2] = 420.0f;
    m.PolygonBoundingBox[3] = 610.0f;

    ComputeElementOutline(m);

    EXPECT_FLOAT_EQ(m.ElementBoundingBox[2], 420.0f);
    EXPECT_FLOAT_EQ(m.ElementBoundingBox[3], 610.0f);
    // The polygon replaces the box only; MaxTopY still comes from the computed outline, so here it
    // differs from the box's top of 610.
    EXPECT_FLOAT_EQ(m.MaxTopY, 300.0f);
    ExpectPoints(FacingList(m), {{0, 0}, {0, 300}, {250, 300}, {500, 300}, {500, 0}});
}

TEST_F(ElementOutlineTest, EditTextUsesOneMoreDigitOfPrecision)
{
    m.Holi = 1234.5f;
    ComputeElementOutline(m);
    EXPECT_EQ(forms.Text("Form1", "Edit2"), "1234,50");
}

// A gable at the left edge of its layer (gable distance 0) once divided by zero; the slopes of the
// empty left part now keep their finite previous value and everything downstream stays finite.
TEST_F(ElementOutlineTest, GableAtTheLeftEdgeLeavesNoInfiniteSlope)
{
    m.GableInVS = 1.0f;
    m.Fiabv = 0.0f;
    m.Ubom = 40.0f;
    m.GableInTS = 1.0f;
    m.Fiab = 0.0f;
    m.Firs = 40.0f;
    // Non-zero seeds tell a kept slope apart from one reset to 0.
    m.OutlineSlopes[0] = 0.25f;
    m.OutlineSlopes[4] = 0.5f;

    ComputeElementOutline(m);

    EXPECT_FLOAT_EQ(m.OutlineSlopes[0], 0.25f);
    EXPECT_FLOAT_EQ(m.OutlineSlopes[4], 0.5f);
    for (float slope : m.OutlineSlopes)
        EXPECT_TRUE(std::isfinite(slope));
    EXPECT_TRUE(std::isfinite(m.TopLeftEdgeAngle));
    EXPECT_FLOAT_EQ(m.OutlineSlopes[2], 40.0f / 500.0f);
    // The gable shares x = 0 with the top left corner but lies 40 higher, so both points stay;
    // only coinciding points merge.
    ExpectPoints(FacingList(m), {{0, 0}, {0, 300}, {0, 340}, {500, 300}, {500, 0}});
}

}  // namespace
