#include <cmath>
#include <memory>

#include "calc/calculation_fixture.h"
#include "calc/panel_setup.h"
#include "model/design_model.h"
#include "model/drawing_surface.h"
#include "platform/core/recording_canvas.h"
#include "view2d/elevation.h"

namespace {

// A 500 x 300 panel calculated as the main window does it, its elevation recorded.
class SymbolsAfterCalculation : public WholeCalculationTest
{
protected:
    SymbolsAfterCalculation() : WholeCalculationTest("rdtq-symbols-after-calculation") {}

    void SetUp() override
    {
        WholeCalculationTest::SetUp();
        SetUpPlatePanel(*m);
        m->VerAnkTypUn[1] = m->VerAnkTypUn[2] = 1;
        // The brackets, rods and areas the main window has worked out before any Calculate.
        RecalculateElement(*m);
        ComputeDrawingArea(*m, 1600, 1000);
        InstallElevationView();
        ModelCanvases().Elevation = &canvas;
        // the panel's area and weight, as every input's redraw works them out before Calculate
        RecalcAndRedraw(*m);
        SetTypedWind("0,80", "-0,50");
    }
    void TearDown() override
    {
        ModelCanvases().Elevation = nullptr;
        WholeCalculationTest::TearDown();
    }

    std::unique_ptr<DesignModel> m = std::make_unique<DesignModel>();
    RecordingCanvas canvas{1600, 1000};
};

// The redraw at the end of Calculate draws the bolts of the chosen size and variant.
TEST_F(SymbolsAfterCalculation, SupportSymbolsShowTheChosenBolt)
{
    RunCalculation(*m);
    ASSERT_EQ(m->CalculationDone, 1);
    ASSERT_GE(m->BoltSizeIndex, 1);
    const float bolt = m->BoltDiameter[m->BoltSizeIndex];
    const float r = 0.625f * bolt * m->DrawScaleX;
    const float x = m->DrawOffsetX + m->SleeveAbsX[1] * m->DrawScaleX;
    bool chosen = false;
    for (const CanvasRecord& e : canvas.RecordsOf(CanvasOp::Ellipse))
        chosen |= std::abs(e.points[0].x - int(x - r)) <= 1 && std::abs(e.points[1].x - int(x + r)) <= 1;
    EXPECT_TRUE(chosen);

    // In section A the lower support's anchor bolt has the length of the chosen variant.
    const float dx = m->SideScale;
    const float X = m->SectionAOuterX + m->SleeveLayerThickness[1] * dx;
    const float Y = m->SectionABottomY - m->HulsUnLiY * m->DrawScaleY;
    const float b = m->AnchorSymbolDims[1];
    const float length = m->Type1ValueA[m->BoltSizeIndex][std::max(m->ChosenSupportVariant[1], 1)];
    const CanvasPoint from{int(X - b * dx), int(Y - bolt / 2 * m->DrawScaleY)};
    const CanvasPoint to{int(X - (b + length) * dx), from.y};
    bool drawn = false;
    for (const CanvasRecord& l : canvas.RecordsOf(CanvasOp::LineTo))
        drawn |= std::abs(l.points[0].x - from.x) <= 1 && std::abs(l.points[0].y - from.y) <= 1 &&
                 std::abs(l.points[1].x - to.x) <= 1 && std::abs(l.points[1].y - to.y) <= 1;
    EXPECT_TRUE(drawn);
}

}  // namespace
