/*
 * Checks how the drawing surface functions fill a DesignModel and draw through the canvases that
 * ModelCanvases holds. The canvas tests put recording fakes in place of the real canvases, call a
 * function and then read back the lines, texts and fonts the fakes kept; the others compare model
 * fields directly. The canvases and ModelHooks are shared beyond a single test, so the fixture
 * restores the first and the hint test the second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/design_model.h"
#include "model/design_model_hooks.h"
#include "model/drawing_surface.h"
#include "model/recording_canvas_fake.h"

namespace {

class DrawingSurfaceTest : public ::testing::Test
{
protected:
    // The tests store pointers to fakes on their own stack, so the old set must come back before
    // the next test could draw through a dead pointer.
    void SetUp() override { savedCanvases_ = ModelCanvases(); }
    void TearDown() override { ModelCanvases() = savedCanvases_; }

    std::unique_ptr<DesignModel> model_ = std::make_unique<DesignModel>();

private:
    DrawingCanvases savedCanvases_;
};

TEST_F(DrawingSurfaceTest, ComputeDrawingAreaOfTheStandardEditorSize)
{
    // The expected values hang together: the elevation starts at 3 + 128 = 131, ends at 1030 - 128
    // = 902 and has its bottom at 600 - 112 = 488, and the bottom margin is 647 - 600 = 47.
    ComputeDrawingArea(*model_, 1038, 647);
    const struct
    {
        const char* name;
        int actual;
        int expected;
    } cases[] = {
        {"DrawingWidth", model_->DrawingWidth, 1038},
        {"DrawingHeight", model_->DrawingHeight, 647},
        {"DrawingFrameLeft", model_->DrawingFrameLeft, 3},
        {"DrawingFrameTop", model_->DrawingFrameTop, 40},
        {"DrawingFrameRight", model_->DrawingFrameRight, 1030},
        {"DrawingFrameBottom", model_->DrawingFrameBottom, 600},
        {"DrawingTopMargin", model_->DrawingTopMargin, 40},
        {"DrawingBottomMargin", model_->DrawingBottomMargin, 47},
        {"SideColumnWidth", model_->SideColumnWidth, 128},
        {"BottomStripHeight", model_->BottomStripHeight, 112},
        {"ElevationLeft", model_->ElevationLeft, 131},
        {"ElevationRight", model_->ElevationRight, 902},
        {"ElevationBottom", model_->ElevationBottom, 488},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST_F(DrawingSurfaceTest, EraseDrawingImageCoversTheImageWithOneBackgroundLine)
{
    RecordingCanvasFake elevation;
    // Set before the erase call, which finds its canvas through this pointer.
    ModelCanvases().Elevation = &elevation;
    InitDrawingColours(*model_);
    ComputeDrawingArea(*model_, 1038, 647);

    EraseDrawingImage(*model_);

    ASSERT_EQ(elevation.lines.size(), 1u);
    const RecordingCanvasFake::Line& line = elevation.lines[0];
    // The stroke runs 1000 past x = 0 on the left and 1000 past the frame's right edge of 1030.
    // With a pen of 1600 it covers y from 300 - 800 = -500 to 300 + 800 = 1100.
    EXPECT_EQ(line.from, (CanvasPoint{-1000, 300}));
    EXPECT_EQ(line.to, (CanvasPoint{2030, 300}));
    EXPECT_EQ(line.pen.color, clSilver);
    EXPECT_EQ(line.pen.style, PenStyle::Solid);
    EXPECT_EQ(line.pen.width, 1600);
    // Half the pen width on either side of y = 300 reaches past the top and the bottom.
    EXPECT_LE(line.from.y - line.pen.width / 2, 0);
    EXPECT_GE(line.from.y + line.pen.width / 2, elevation.Height());
}

TEST_F(DrawingSurfaceTest, CreateRotatedFontTurnsTheTextOfItsThreeTargetsOnly)
{
    RecordingCanvasFake overview;
    RecordingCanvasFake cornerPlate;
    RecordingCanvasFake elevation;
    ModelCanvases() = {&overview, &cornerPlate, &elevation};
    for (RecordingCanvasFake* canvas : {&overview, &cornerPlate, &elevation}) {
        // Values that differ from what a rotated font brings: bold must be gone afterwards, while
        // the colour must survive the change of font.
        canvas->Font.color = clNavy;
        canvas->Font.bold = true;
    }

    const struct
    {
        int target;
        // Null marks a target that turns none of the three canvases; the font record in the model
        // is filled for it all the same.
        RecordingCanvasFake* canvas;
    } cases[] = {{1, &overview}, {5, &cornerPlate}, {11, &elevation}, {2, nullptr}, {0, nullptr},
                 {12, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // The angle is cut, not rounded: 899.7 gives 899, where rounding would give 900.
        CreateRotatedFont(*model_, 9, c.target, 899.7f);
        EXPECT_EQ(model_->RotatedFontRecord.Height, 9);
        EXPECT_EQ(model_->RotatedFontRecord.Escapement, 899);
        EXPECT_EQ(model_->RotatedFontRecord.FaceName, "Tahoma");
        EXPECT_EQ(model_->RotatedFontRecord.Weight, 0);
        // Text goes to all three canvases, because a font turned on the wrong one shows only in
        // what is drawn there.
        for (RecordingCanvasFake* canvas : {&overview, &cornerPlate, &elevation})
            canvas->TextOut(10, 20, "125,00");
        for (RecordingCanvasFake* canvas : {&overview, &cornerPlate, &elevation}) {
            const CanvasFont& font = canvas->texts.back().font;
            if (canvas == c.canvas) {
                EXPECT_EQ(font.orientation, 899);
                EXPECT_EQ(font.name, "Tahoma");
                EXPECT_EQ(font.Height(), 9);
                EXPECT_FALSE(font.bold);
                EXPECT_EQ(font.color, clNavy);
            } else {
                EXPECT_EQ(font.orientation, 0);
            }
        }
        // Back to horizontal text, as the callers do after their vertical dimensions.
        CreateRotatedFont(*model_, 9, c.target, 0.0f);
        // Without the reset to 0 above, the overview canvas would still draw at 899 when the next
        // case, target 5, expects 0 there.
        if (c.canvas) {
            c.canvas->TextOut(0, 0, "x");
            EXPECT_EQ(c.canvas->texts.back().font.orientation, 0);
        }
    }
}

TEST_F(DrawingSurfaceTest, InitDrawingColoursSwitchesTheHintsOn)
{
    int hintCalls = 0;
    // The hook captures a local counter by reference, so the saved hooks have to be back before
    // this test returns.
    DesignModelHooks saved = ModelHooks();
    ModelHooks().EnableEditHints = [&](DesignModel&) { ++hintCalls; };
    InitDrawingColours(*model_);
    ModelHooks() = saved;

    EXPECT_EQ(hintCalls, 1);
    EXPECT_EQ(model_->QuickInfoEnabled, 1);
    EXPECT_EQ(model_->LoadBearingPenColor, clBlue);
    EXPECT_EQ(model_->FacingLayerPenColor, clRed);
    EXPECT_EQ(model_->ItemNormalColour, clBlue);
    EXPECT_EQ(model_->OpeningPenColor, clRed);
    EXPECT_EQ(model_->ReportAccentColor, clRed);
    EXPECT_EQ(model_->AnchorDetailPenColor, clBlack);
    EXPECT_EQ(model_->BackgroundPenColor, clSilver);
}

TEST_F(DrawingSurfaceTest, EnglishOrdinalsAndSuffixes)
{
    const struct
    {
        // Language 1 gives the English words, 0 the bare number with an empty suffix, and 2
        // follows the fallback: the number 2 reads "second" with fallback 1 and "2" with fallback
        // 0.
        int language;
        int n;
        const char* ordinal;  // after a previous "prev"
        const char* suffix;
        int fallback = 0;  // the language Chinese keeps the drawing's texts in
    } cases[] = {
        {1, 1, "first", "st"},  {1, 2, "second", "nd"}, {1, 3, "third", "rd"},
        {1, 4, "fourth", "th"}, {1, 10, "tenth", "th"}, {1, 11, "prev", "th"},
        {1, 0, "prev", "th"},   {1, -2, "prev", "th"},  {2, 2, "second", "nd", 1},
        {2, 2, "2", "", 0},     {0, 11, "11", ""},      {0, 1, "1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.language) + "/" + std::to_string(c.n));
        model_->Language = c.language;
        model_->ReportLanguage = c.fallback;
        // A marker rather than an empty text tells "left untouched" from "set to empty". Under
        // language 1 the numbers 11, 0 and -2 leave the ordinal untouched but still set the suffix
        // to "th".
        model_->OrdinalText = "prev";
        model_->OrdinalSuffix = "prev";
        EnglishOrdinal(*model_, c.n);
        EnglishOrdinalSuffix(*model_, c.n);
        EXPECT_EQ(model_->OrdinalText, c.ordinal);
        EXPECT_EQ(model_->OrdinalSuffix, c.suffix);
    }
}

}  // namespace
