#include "view3d/anchor_models.h"

#include "view3d/load_arrows.h"

void BuildAnchorModels(const DesignModel& m, Scene& scene, PanelSceneState& state)
{
    ComputeLoadArrowPoints(m, state);
    if (m.AnchorSystemChoice != 0)
        return;
    if (m.PinLoadCount > 0)
        BuildPinLoadMarkers(m, scene, state);
    if (m.AddLoadHorCount > 0)
        BuildHorizontalLoadArrows(m, scene, state);
    if (m.AddLoadVertCount > 0)
        BuildVerticalLoadArrows(m, scene, state);
}
