#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/design_model.h"
#include "model/design_model_reset.h"

// A plain element on top of the model defaults (which also bring the constant tables): 500 x 300
// cm, no gables, no overhangs, facing layer 12 cm, insulation 20 cm, VX type D.
inline void SetPlainElement(DesignModel& m)
{
    ResetDesignModelDefaults(m);
    m.Pi = 4.0 * std::atan(1.0);
    m.NumberPrecision = 5;
    m.NumberDigits = 2;
    m.Lges = 500.0f;
    m.Holi = 300.0f;
    m.Ubor = m.Ubur = m.Ubli = m.Ubre = m.UbolTS = m.UborTS = 0.0f;
    m.GableInVS = m.GableInTS = 0.0f;
    m.Fiabv = m.Fiab = 250.0f;
    m.Ubom = m.Firs = 30.0f;
    m.Vors = 12.0f;
    m.Damm = m.DammEck = m.InsulationThicknessLeft = m.InsulationThicknessRight = 20.0f;
    m.Vovb = m.Vuvb = 12.0f;
    m.Vovo = 20.0f;
    m.Vuvo = 8.0f;
    m.VXTypeUsed = 4;
    m.StandardMountingAngle = 25.0;
    m.MinHxBrDifference = 10.0f;
    m.SleeveMinEdgeDistance = 8.0f;
    m.PolygonOutlineMode = 0;
    m.CornerPlateOn = 0;
    m.AttikaPresent = 0;
    m.ReinforcementCount = 0;
}

// One part with empty polygon arrays: no outline yet, no openings, no items.
inline void SetOneEmptyPart(DesignModel& m)
{
    m.PartCount = 1;
    m.PartOpeningCount[0] = m.LoadBearingOpeningCount[0] = m.ItemOutlineCount[0] = 0;
    m.PartOutlines = PolygonList(1);
    m.PartOpeningOutlines = std::vector<PolygonList>(1);
    m.PartOpeningPointCount = std::vector<std::vector<int32_t>>(1);
    m.PartOpeningDepth = std::vector<std::vector<float>>(1);
    m.PartOpeningPosition = std::vector<std::vector<float>>(1);
    m.ItemOutlines = std::vector<PolygonList>(1);
    m.ItemOutlinePointCount = std::vector<std::vector<int32_t>>(1);
    m.ItemKind = std::vector<std::vector<int32_t>>(1);
    m.ItemThickness = std::vector<std::vector<float>>(1);
    m.ItemPosition = std::vector<std::vector<float>>(1);
}

// An opening of part 0, `depth` deep from `position`.
inline void AddPartOpening(DesignModel& m, PolygonPointList points, float depth, float position = 0.0f)
{
    m.PartOpeningPointCount[0].push_back(int32_t(points.size()));
    m.PartOpeningOutlines[0].push_back(std::move(points));
    m.PartOpeningDepth[0].push_back(depth);
    m.PartOpeningPosition[0].push_back(position);
    m.PartOpeningCount[0] = int32_t(m.PartOpeningOutlines[0].size());
}

// A reinforcement of part 0 on the back of the facing layer.
inline void AddPartReinforcement(DesignModel& m, PolygonPointList points, float thickness)
{
    m.ItemOutlinePointCount[0].push_back(int32_t(points.size()));
    m.ItemOutlines[0].push_back(std::move(points));
    m.ItemKind[0].push_back(2);
    m.ItemThickness[0].push_back(thickness);
    m.ItemPosition[0].push_back(m.Vors);
    m.ItemOutlineCount[0] = int32_t(m.ItemOutlines[0].size());
}
