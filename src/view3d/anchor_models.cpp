/*
 * Runs the anchors' part of a build in two stages: measures are first computed from the design
 * model into the scene state, then the builders read them from there and add their objects to the
 * scene. With a nonzero anchor system choice the work ends after the first stage.
 */
#include "view3d/anchor_models.h"

#include "view3d/fixing_models.h"
#include "view3d/load_arrows.h"

void BuildAnchorModels(const DesignModel& m, Scene& scene, PanelSceneState& state)
{
    ComputeAnchorModels(m, state);
    ComputeFixingPlaces(m, state);
    ComputeLoadArrowPoints(m, state);
    if (m.AnchorSystemChoice != 0)
        return;
    // A side whose anchor the panel has switched off shows none.
    if (m.VXPresentLi == 1)
        BuildVXAnchorModel(m, scene, state, 1);
    else
        ReleaseGroup(state.AnchorModelLi.Group);
    if (m.VXPresentRe == 1)
        BuildVXAnchorModel(m, scene, state, 2);
    else
        ReleaseGroup(state.AnchorModelRe.Group);
    BuildLowerPlace(m, scene, state, 1);
    BuildUpperPlace(m, scene, state, 1);
    BuildLowerPlace(m, scene, state, 2);
    BuildUpperPlace(m, scene, state, 2);
    if (m.PinLoadCount > 0)
        BuildPinLoadMarkers(m, scene, state);
    if (m.AddLoadHorCount > 0)
        BuildHorizontalLoadArrows(m, scene, state);
    if (m.AddLoadVertCount > 0)
        BuildVerticalLoadArrows(m, scene, state);
    if (m.CornerPlateOn == 1) {
        BuildLowerPlace(m, scene, state, 0);
        BuildUpperPlace(m, scene, state, 0);
    } else {
        // Place 0 is built only with a corner plate. Without one no builder runs for it to release
        // its old groups, so that is done here.
        for (SceneGroup* group : {&state.PinGroup[0], &state.PinGroup2[0], &state.BoltGroupUn[0], &state.BoltGroupUnNeg[0],
                                  &state.BoltGroupOb[0], &state.BoltGroupObNeg[0], &state.RailGroupUn[0],
                                  &state.RailGroupOb[0]})
            ReleaseGroup(*group);
    }
}
