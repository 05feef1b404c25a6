#pragma once

#include <cmath>

#include "shell/model/design_model.h"

// The bracket constants of the five VX anchor types, as the model defaults set them; the tests
// fill them themselves so that they do not depend on the reset.
inline void FillBracketTables(DesignModel& m)
{
    constexpr float constD[] = {0.0f, 1.4f, 1.4f, 1.68f, 1.8f, 2.1f};
    constexpr float params0[] = {1.25f, 1.25f, 1.5f, 1.8f, 4.0f, 0.0f, 0.0f};
    constexpr float params1[] = {1.52f, 1.52f, 2.05f, 2.05f, 1.99f, 0.0f, 0.0f};
    constexpr float params2[] = {0.0f, 3.75f, 4.1f, 4.9f, 6.5f, 8.1f};
    constexpr float params3[] = {0.0f, 8.68f, 8.68f, 10.59f, 10.07f, 12.04f};
    constexpr float params4[] = {0.0f, 15.0f, 15.0f, 12.53f, 12.53f, 17.55f};
    constexpr float params5[] = {0.0f, 0.8f, 0.8f, 0.95f, 1.6f, 1.6f};
    for (int t = 1; t <= 7; ++t)
    {
        m.VXBracketConstA[t] = 7.67f;
        m.VXBracketConstB[t] = 0.1f;
    }
    for (int t = 1; t <= 5; ++t)
    {
        m.VXBracketConstD[t] = constD[t];
        m.UpperPartParams2[t] = params2[t];
        m.UpperPartParams3[t] = params3[t];
        m.UpperPartParams4[t] = params4[t];
        m.UpperPartParams5[t] = params5[t];
    }
    for (int i = 0; i < 7; ++i)
    {
        m.UpperPartParams0[i] = params0[i];
        m.UpperPartParams1[i] = params1[i];
    }
}

// A plain element as after the model reset: 500 x 300 cm, no gables, no overhangs, facing layer
// 12 cm, insulation 20 cm, VX type D.
inline void SetPlainElement(DesignModel& m)
{
    m.NumberPrecision = 5;
    m.NumberDigits = 2;
    m.Pi = 4.0 * std::atan(1.0);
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
    FillBracketTables(m);
}
