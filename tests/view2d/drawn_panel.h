#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "calc/form_access_fake.h"
#include "calc/panel_setup.h"
#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "model/drawing_surface.h"
#include "platform/core/recording_canvas.h"
#include "view2d/elevation.h"

// A 500 x 300 cm panel with the program's defaults (anchors, colours, symbol sizes) drawn by the
// whole elevation pass onto a recording canvas of 1600 x 1000 pixels.
class DrawnPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitDrawingColours(m);
        ResetDesignModelDefaults(m);
        SetUpPanel(m);
        ComputeDrawingArea(m, 1600, 1000);
    }

    // The whole pass: a headless one first, as the recalculation runs it, then the recorded one.
    void Draw()
    {
        NullCanvas headless(1600, 1000);
        DrawPanelView(m, headless);
        canvas.Clear();
        DrawPanelView(m, canvas);
    }

    // The line segments drawn in a pen colour.
    std::vector<CanvasRecord> LinesIn(TColor colour) const
    {
        std::vector<CanvasRecord> lines;
        for (const CanvasRecord& r : canvas.RecordsOf(CanvasOp::LineTo))
            if (r.pen.color == colour)
                lines.push_back(r);
        return lines;
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const CanvasRecord& r : canvas.RecordsOf(CanvasOp::TextOut))
            texts.push_back(r.text);
        return texts;
    }

    int PxX(float x) const { return static_cast<int>(m.DrawOffsetX + x * m.DrawScaleX); }
    int PxY(float y) const { return static_cast<int>(m.DrawOffsetY - y * m.DrawScaleY); }

    FakeFormAccess forms;
    std::unique_ptr<DesignModel> model = std::make_unique<DesignModel>();
    DesignModel& m = *model;
    RecordingCanvas canvas{1600, 1000};
};
