#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "view3d/panel_scene.h"

// A 300 x 150 element of one rectangular part (facing layer 7, insulation 20), without openings,
// load-bearing outlines or loads, whose 3D scene a test builds as the 3D page builds it.
class SmallElementSceneTest : public ::testing::Test
{
protected:
    // Centimetres of this element per unit of the scene.
    static constexpr double S = 150.0;

    void SetUp() override
    {
        ResetDesignModelDefaults(m);
        m.AnchorSystemChoice = 0;
        m.Vors = 7.0f;
        m.Damm = 20.0f;
        m.Lges = 300.0f;
        m.EckAbst = 30.0f;
        m.DrawingMargins[2] = 40;
        m.PartCount = 1;
        m.PartOutlines = {{{0, 0}, {300, 0}, {300, 150}, {0, 150}}};
        // The element's extent beside its outline: xmin, ymin, xmax, ymax.
        m.ElementBoundingBox[0] = m.ElementBoundingBox[1] = 0.0f;
        m.ElementBoundingBox[2] = 300.0f;
        m.ElementBoundingBox[3] = 150.0f;
        m.PartOpeningOutlines = {{}};
        m.PartOpeningDepth = {{}};
        m.PartOpeningPosition = {{}};
        m.LoadBearingOutlineCount = 0;
        m.PinLoadCount = m.AddLoadHorCount = m.AddLoadVertCount = 0;
    }
    void TearDown() override { FreeSceneObjects(scene, state); }
    void Build() { BuildPanelLayers(m, scene, state); }

    std::unique_ptr<DesignModel> model_ = std::make_unique<DesignModel>();
    DesignModel& m = *model_;
    Scene scene;
    PanelSceneState state;
};
