/*
 * Checks the elevation's view transform, the headless recalculation, the captions around the views
 * and the drawing's behaviour with a broken scale. Each test builds its own DesignModel, so
 * nothing carries over through the model. Tests that recalculate or draw first create a fake form
 * access, which supplies control texts and takes enabled states. The transform tests compare
 * numbers in the model, while the drawing tests read back the records of a recording canvas. The
 * recalculation is measured against a second model on which the geometry step is run directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "calc/form_access_fake.h"
#include "calc/panel_setup.h"
#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "model/drawing_surface.h"
#include "platform/core/recording_canvas.h"
#include "view2d/elevation.h"

namespace {

// A front-view region of the given pixel size (margins 60, 60, 40, 50 around it).
void SetFrontViewArea(DesignModel& m, int width, int height)
{
    // The edges below add these margins back: 120 is 60 + 60 across and 90 is 40 + 50 down. What
    // remains for the panel is exactly width x height.
    const int margins[] = {60, 60, 40, 50, 60, 60, 30, 20, 40, 40, 40, 50};
    std::copy(std::begin(margins), std::end(margins), m.DrawingMargins);
    m.ElevationLeft = 100;
    m.ElevationRight = 100 + width + 120;
    m.DrawingFrameTop = 40;
    m.ElevationBottom = 40 + height + 90;
}

TEST(FrontViewTransform, ScalesNeverStretchVerticallyAndAtMostAFifthHorizontally)
{
    struct Case
    {
        int width, height;
        float scaleX, scaleY;
    };
    // The panel is 500 x 300 cm. The vertical scale is the smaller of the two fits, and the
    // horizontal one may exceed it by at most a fifth. For 1000 x 300 the fits are 2.0 and 1.0, so
    // y gets 1.0 and x is held at 1.2. For 300 x 600 they are 0.6 and 2.0, so both get 0.6. For
    // 550 x 300 the horizontal fit of 1.1 is within the limit and stays.
    const Case cases[] = {
        {600, 300, 1.2f, 1.0f},
        {300, 600, 0.6f, 0.6f},
        {1000, 300, 1.2f, 1.0f},
        {550, 300, 1.1f, 1.0f},
    };
    for (const Case& c : cases) {
        DesignModel m;
        SetUpPanel(m);
        SetFrontViewArea(m, c.width, c.height);
        ComputeFrontViewTransform(m);
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_NEAR(m.DrawScaleX, c.scaleX, 1e-5);
        EXPECT_NEAR(m.DrawScaleY, c.scaleY, 1e-5);
    }
}

TEST(FrontViewTransform, TheOuterOfTheTwoLeftEdgesAndTheLowestPointTouchTheMargins)
{
    struct Case
    {
        float ubli, ubur;
        float loadBearingLeft, origin, baseLift;  // in units of the scales
    };
    // A positive Ubli moves the load-bearing edge inwards and leaves the origin at the margin. A
    // negative one puts the load-bearing edge at the margin and moves the origin 10 units right. A
    // drop of 20 lifts the base line by 20 units, so that the lowest point still meets the margin.
    const Case cases[] = {
        {10.0f, 0.0f, 10.0f, 0.0f, 0.0f},
        {-10.0f, 0.0f, 0.0f, 10.0f, 0.0f},
        {0.0f, 20.0f, 0.0f, 0.0f, 20.0f},
    };
    for (const Case& c : cases) {
        DesignModel m;
        SetUpPanel(m, PanelShape{.drop = c.ubur});
        m.Ubli = c.ubli;
        // Ubli is changed after SetUpPanel, so the length that depends on it has to be brought in
        // line by hand.
        m.LengthBetweenOverhangs = m.Lges - m.Ubli - m.Ubre;
        SetFrontViewArea(m, 600, 300);
        ComputeFrontViewTransform(m);
        const float left = 100.0f + 60.0f;
        EXPECT_NEAR(m.LoadBearingLeftX, left + c.loadBearingLeft * m.DrawScaleX, 1e-3);
        EXPECT_NEAR(m.DrawOffsetX, left + c.origin * m.DrawScaleX, 1e-3);
        // The lower edge is at 40 + 300 + 90 = 430 and the bottom margin is 40, so without a drop
        // the base line lies at y 390.
        EXPECT_NEAR(m.DrawOffsetY, 40 + 300 + 90 - 40 - c.baseLift * m.DrawScaleY, 1e-3);
        EXPECT_EQ(m.FrontBaseY, m.DrawOffsetY);
    }
}

// The drawing pass is the one place where the outline lists come from; a headless recalculation
// must leave for the calculation what the geometry steps leave when run by hand.
TEST(RecalcAndRedraw, HeadlessCornerElementLeavesTheCalculationsArraysAndWeights)
{
    FakeFormAccess forms;
    DesignModel byHand;
    ResetDesignModelDefaults(byHand);
    SetUpPanel(byHand);
    byHand.CornerPlateOn = 1;
    byHand.CornerPlateLeft = 0;
    byHand.EckAbst = 40.0f;
    AddRectOpening(byHand, 100.0f, 80.0f, 120.0f, 100.0f, 0.0f, byHand.Vors);
    // A half circle keeps the polylines of its last edit through every redraw.
    AddRoundOpening(byHand, 350.0f, 150.0f, 60.0f, 0.0f, 180.0f, 0.0f, byHand.Vors);
    PolygonizeRoundOpenings(byHand);
    AddReinforcement(byHand, 300.0f, 20.0f, 80.0f, 40.0f, byHand.Vors, 10.0f);
    ComputeDrawingArea(byHand, 1600, 1000);
    // Copied once all inputs are in place and before either calculation, so both models start
    // equal and a difference can only come from the two routes. The copy includes the half
    // circle's polylines.
    DesignModel drawn = byHand;

    RecalculateCornerElement(byHand);
    RecalcAndRedraw(drawn);

    EXPECT_EQ(drawn.PartCount, byHand.PartCount);
    // The loops below index both models by byHand's sizes, so a size mismatch has to end the test
    // before it reads past the end of the other list.
    ASSERT_EQ(drawn.PartOutlines.size(), byHand.PartOutlines.size());
    for (size_t p = 0; p < byHand.PartOutlines.size(); ++p) {
        ASSERT_EQ(drawn.PartOutlines[p].size(), byHand.PartOutlines[p].size()) << "part " << p;
        for (size_t i = 0; i < byHand.PartOutlines[p].size(); ++i) {
            EXPECT_NEAR(drawn.PartOutlines[p][i].X, byHand.PartOutlines[p][i].X, 1e-4);
            EXPECT_NEAR(drawn.PartOutlines[p][i].Y, byHand.PartOutlines[p][i].Y, 1e-4);
        }
        EXPECT_EQ(drawn.PartOpeningCount[p], byHand.PartOpeningCount[p]);
    }
    // Weight and centre of gravity are compared for the first two parts, then for the whole panel.
    for (int p = 0; p < 2; ++p) {
        EXPECT_NEAR(drawn.PartWeight[p], byHand.PartWeight[p], 1e-4) << "part " << p;
        EXPECT_NEAR(drawn.PartGravityCentreX[p], byHand.PartGravityCentreX[p], 1e-3);
        EXPECT_NEAR(drawn.PartGravityCentreY[p], byHand.PartGravityCentreY[p], 1e-3);
    }
    EXPECT_NEAR(drawn.CentroidX, byHand.CentroidX, 1e-3);
    EXPECT_NEAR(drawn.CentroidY, byHand.CentroidY, 1e-3);
    EXPECT_NEAR(drawn.PanelWeight, byHand.PanelWeight, 1e-4);
}

TEST(RecalcAndRedraw, ClearsTheCalculatedStateAndDisablesPrinting)
{
    FakeFormAccess forms;
    DesignModel m;
    ResetDesignModelDefaults(m);
    ComputeDrawingArea(m, 1038, 647);
    // Both states start at the opposite of what is expected, so the test fails if the
    // recalculation leaves either of them untouched.
    m.CalculationDone = 1;
    forms.enabled["Form00_Haupt.Print"] = true;
    RecalcAndRedraw(m);
    EXPECT_EQ(m.CalculationDone, 0);
    EXPECT_FALSE(forms.enabled["Form00_Haupt.Print"]);
}

TEST(DrawViewFrame, DrawsTheThreeCaptionsAndTheFrame)
{
    FakeFormAccess forms;
    // The middle caption is taken from a form label, while the two section captions come from the
    // model's UiText.
    forms.texts["Form1.Label9"] = "Vorderansicht";
    DesignModel m;
    m.UiText[2898] = "Schnitt A";
    m.UiText[2899] = "Schnitt B";
    ComputeDrawingArea(m, 1038, 647);
    RecordingCanvas canvas(1038, 647);
    canvas.Pen.width = 4;
    DrawViewFrame(m, canvas);
    std::vector<std::string> texts;
    for (const CanvasRecord& record : canvas.RecordsOf(CanvasOp::TextOut))
        texts.push_back(record.text);
    // The order is the order of drawing. The next test relies on it when it takes entries 0 and 2
    // as the section captions.
    EXPECT_EQ(texts, (std::vector<std::string>{"Schnitt A", "Vorderansicht", "Schnitt B"}));
}

TEST(DrawViewFrame, SectionCaptionsNoLongerRunOverTheirSideColumns)
{
    struct Case
    {
        int width, height;  // px of the drawing surface
    };
    // Surfaces from small to large, because the side columns and with them the room for a caption
    // change with the size.
    const Case cases[] = {{600, 500}, {905, 760}, {1038, 647}, {1560, 930}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        FakeFormAccess forms;
        forms.texts["Form1.Label9"] = "Vorderansicht";
        DesignModel m;
        m.UiText[2898] = "Schnitt A";
        m.UiText[2899] = "Schnitt B";
        ComputeDrawingArea(m, c.width, c.height);
        RecordingCanvas canvas(c.width, c.height);
        canvas.Pen.width = 4;
        DrawViewFrame(m, canvas);
        const std::vector<CanvasRecord> texts = canvas.RecordsOf(CanvasOp::TextOut);
        // Must stop the test on failure, since texts[0] and texts[2] are bound to references
        // below.
        ASSERT_EQ(texts.size(), 3u);
        struct Column
        {
            const CanvasRecord& caption;
            int left, right;
        };
        // Section A's caption belongs between the frame's left edge and the elevation, section B's
        // between the elevation and the frame's right edge.
        const Column columns[] = {{texts[0], m.DrawingFrameLeft, m.ElevationLeft},
                                  {texts[2], m.ElevationRight, m.DrawingFrameRight}};
        for (const Column& column : columns) {
            SCOPED_TRACE(column.caption.text);
            RecordingCanvas measure(c.width, c.height);
            // The width is measured in the font the caption was drawn with; another font would
            // give a width that says nothing about the drawn text.
            measure.Font = column.caption.font;
            const int x = column.caption.points[0].x;
            // In whole pixels this and the next check leave at least 2 pixels free on either side:
            // for a column from 100 to 200 the text may span 102 to 198.
            EXPECT_GT(x, column.left + 1);
            EXPECT_LT(x + measure.TextWidth(column.caption.text), column.right - 1);
            // Keeps the caption from being made to fit by shrinking it below 10 pixels in height.
            EXPECT_GE(measure.TextHeight(column.caption.text), 10);
        }
    }
}

}  // namespace

namespace {

// A damaged length gave the drawing a scale that is not a number, and its pixels were converted to
// int without the limits the other drawing code has: every coordinate stays a pinned pixel.
TEST(DrawPanelView, DamagedScaleDrawsOnlyPinnedPixels)
{
    // Converting a float to int is undefined in C++ when the value is not a number or does not
    // fit, which is the case for all three values. 1.0e30f is finite, so a test for finite numbers
    // alone would let it through.
    const float damaged[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1.0e30f};
    for (const float value : damaged) {
        SCOPED_TRACE(value);
        FakeFormAccess forms;
        DesignModel m;
        ResetDesignModelDefaults(m);
        ComputeDrawingArea(m, 1038, 647);
        // Written after the drawing area is computed and directly before drawing, so that no
        // set-up step replaces the damaged value.
        m.DrawScaleX = value;
        m.DrawScaleY = value;
        RecordingCanvas canvas(1038, 647);
        DrawPanelView(m, canvas);
        // Points are counted rather than checked singly, so a failure gives one number per damaged
        // value. The widening in std::llabs matters: the smallest int has no positive counterpart
        // in int, but as a long long it is counted correctly.
        int unpinned = 0;
        for (const CanvasRecord& record : canvas.Records())
            for (const CanvasPoint& point : record.points)
                if (std::llabs(point.x) > 100000000 || std::llabs(point.y) > 100000000)
                    ++unpinned;
        EXPECT_EQ(unpinned, 0);
    }
}

}  // namespace
