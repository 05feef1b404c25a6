#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calculation_fixture.h"
#include "calc/calculation_results.h"
#include "calc/geometry/bracket_geometry.h"
#include "calc/loads/calculation_driver.h"
#include "calc/panel_setup.h"
#include "platform/core/null_canvas.h"
#include "view2d/first_pass.h"
#include "view2d/outline_points.h"

namespace {

struct ShapeCase
{
    const char* name;
    PanelShape shape;
};

const ShapeCase kShapes[] = {
    {"plain", {}},
    {"gabled", {.gable = true}},
    {"sloped top and bottom", {.rise = 40.0f, .drop = 20.0f}},
};

// The polygon a list describes, without repeated points and without points on a straight run.
std::vector<ListPoint> Corners(const std::vector<ListPoint>& list)
{
    std::vector<ListPoint> points;
    for (const ListPoint& p : list) {
        const ListPoint q{p.x, p.y};
        if (points.empty() || !(points.back() == q))
            points.push_back(q);
    }
    while (points.size() > 1 && points.front() == points.back())
        points.pop_back();
    std::vector<ListPoint> corners;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const ListPoint& a = points[(i + n - 1) % n];
        const ListPoint& b = points[i];
        const ListPoint& c = points[(i + 1) % n];
        const double cross = double(b.x - a.x) * (c.y - b.y) - double(b.y - a.y) * (c.x - b.x);
        if (cross != 0.0)
            corners.push_back(b);
    }
    return corners;
}

// The calculation's tests stand in for the drawing by taking the layers' corners as their drawn
// outlines; the headless pass must give the facing layer the same polygon and the calculation the
// same results.
TEST(HeadlessPass, FacingListIsThePolygonTheCalculationTestsAssume)
{
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        FakeFormAccess forms;
        auto faked = std::make_unique<DesignModel>();
        SetUpPanel(*faked, c.shape);
        auto drawn = std::make_unique<DesignModel>(*faked);
        NullCanvas canvas(kTestImageWidth, kTestImageHeight);
        RunFirstPass(*drawn, canvas);
        EXPECT_EQ(Corners(FacingPoints(*drawn)), Corners(FacingPoints(*faked)));

        RebuildElementArrays(*faked);
        RebuildElementArrays(*drawn);
        EXPECT_NEAR(drawn->ElementArea, faked->ElementArea, 1e-6);
        EXPECT_NEAR(drawn->PanelWeight, faked->PanelWeight, 1e-5);
        EXPECT_NEAR(drawn->CentroidX, faked->CentroidX, 1e-3);
        EXPECT_NEAR(drawn->CentroidY, faked->CentroidY, 1e-3);
        EXPECT_NEAR(drawn->PartArea[0], faked->PartArea[0], 1e-2);
    }
}

class HeadlessPassCalculation : public WholeCalculationTest
{
protected:
    HeadlessPassCalculation() : WholeCalculationTest("rdtq-headless-pass") {}
};

// The load-bearing list of the pass is the widened layer, not its corners; no calculated quantity
// depends on it.
TEST_F(HeadlessPassCalculation, DrawnOutlinesGiveTheResultsOfTheFakedOnes)
{
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        auto faked = std::make_unique<DesignModel>();
        SetUpPanel(*faked, c.shape);
        faked->BerArt = 1;
        faked->WindCB = 0;
        faked->WZon = 2;
        faked->GelKat = 1;
        faked->GebHo = 18.0f;
        faked->SeiVer_hd = 2;
        faked->BereichS = 2;
        faked->BereichD = 1;
        faked->Prj_Pfad = folder;
        AddRectOpening(*faked, 300.0f, 80.0f, 120.0f, 140.0f, 0.0f, 12.0f);
        auto drawn = std::make_unique<DesignModel>(*faked);
        NullCanvas canvas(kTestImageWidth, kTestImageHeight);
        RecalculateElement(*faked);
        ComputeOutlineAndAnchors(*drawn);
        RunFirstPass(*drawn, canvas);
        RebuildElementArrays(*drawn);
        RunCalculation(*faked);
        RunCalculation(*drawn);
        EXPECT_NEAR(drawn->PanelWeightDesign, faked->PanelWeightDesign, 1e-5);
        EXPECT_NEAR(drawn->VXForceVertLi, faked->VXForceVertLi, 1e-4);
        EXPECT_NEAR(drawn->VXForceVertRe, faked->VXForceVertRe, 1e-4);
        EXPECT_NEAR(drawn->VXForceHorLi, faked->VXForceHorLi, 1e-4);
        EXPECT_NEAR(drawn->ReibKraftLi, faked->ReibKraftLi, 1e-4);
        for (int level = 0; level < 2; ++level)
            for (int position = 0; position < 3; ++position)
                EXPECT_NEAR(drawn->SuctionCaseForce[level][position], faked->SuctionCaseForce[level][position], 1e-4);
    }
}

// With a parapet and a sloped load-bearing top the drawing moves the layer's top-left corner along
// the slope to the edge of the picture; the raised upper sleeves keep measuring from the layer's
// true corner.
TEST(HeadlessPass, SleeveDepthUnchangedByARedraw)
{
    FakeFormAccess forms;
    auto m = std::make_unique<DesignModel>();
    SetUpPanel(*m, {.rise = 30.0f});
    m->AttikaPresent = 1;
    m->UbolTS = 10.0f;
    m->UborTS = 10.0f;
    m->VerAnkTypOb[1] = m->VerAnkTypOb[2] = 1;
    m->HulsObLiY = m->HulsObReY = 0.0f;
    ComputeOutlineAndAnchors(*m);
    const float left = m->HulsObLiY;
    const float right = m->HulsObReY;
    EXPECT_NEAR(left, 10.0f + m->SleeveMinEdgeDistance, 1e-4);

    NullCanvas canvas(kTestImageWidth, kTestImageHeight);
    RunFirstPass(*m, canvas);
    ASSERT_NE(m->TSCornerCoords[3], m->DerivedOutlineCoords[3] - m->UbolTS);
    m->HulsObLiY = m->HulsObReY = 0.0f;
    ComputeSleeveHeights(*m);
    EXPECT_EQ(m->HulsObLiY, left);
    EXPECT_EQ(m->HulsObReY, right);
}

}  // namespace
