#pragma once

#include <cmath>

#include "shell/model/design_model.h"

// A panel element set up the way the element outline and the elevation's drawing pass leave it,
// for the outline shapes the geometry tests need: a straight (level or sloped) or gabled top, a
// level or sloped bottom, both layers alike (no overhangs).
struct PanelShape
{
    float length = 500.0f;
    float heightLeft = 300.0f;  // Holi
    float rise = 0.0f;          // Ubor: top-right above top-left
    float drop = 0.0f;          // Ubur: bottom-right below bottom-left
    bool gable = false;
    float gableX = 250.0f;      // Fiabv
    float gableHeight = 30.0f;  // Ubom
    float facing = 12.0f;       // Vors
};

inline void SetUpPanel(DesignModel& m, const PanelShape& s = {})
{
    m.Pi = 4.0 * std::atan(1.0);
    m.NumberPrecision = 5;
    m.NumberDigits = 2;
    m.LengthUnit = 2;
    m.Betonwichte = 25.0f;
    m.PartCount = 1;
    m.LoadBearingOutlineCount = 1;
    m.Vors = s.facing;
    m.Damm = 20.0f;
    m.DammEck = 20.0f;
    m.Bges = 17.5f;
    m.Felb = 8.0f;
    m.Lges = s.length;
    m.Holi = s.heightLeft;
    m.Ubor = s.rise;
    m.Ubur = s.drop;
    m.Hoeh = s.heightLeft + s.rise + s.drop;
    m.LengthBetweenOverhangs = s.length;
    m.GableInVS = s.gable ? 1.0f : 0.0f;
    m.GableInTS = m.GableInVS;
    m.Fiabv = s.gableX;
    m.Ubom = s.gableHeight;
    m.Fiab = s.gableX;
    m.Firs = s.gableHeight;

    const float topLeft = s.heightLeft;
    const float topRight = s.heightLeft + s.rise;
    const float gx = s.gable ? s.gableX : s.length / 2.0f;
    const float gy = s.gable ? topLeft + s.gableHeight : topLeft + (topRight - topLeft) / 2.0f;
    const float corners[10] = {0.0f, 0.0f, 0.0f, topLeft, gx, gy, s.length, topRight, s.length, -s.drop};
    for (int i = 0; i < 10; ++i) {
        m.DerivedOutlineCoords[i] = corners[i];
        m.TSCornerCoords[i] = corners[i];
    }
    m.TSCornerCoords[9] = 0.0f;  // the load-bearing bottom stays level
    m.OutlineSlopes[0] = s.gable ? s.gableHeight / s.gableX : (topRight - topLeft) / s.length;
    m.OutlineSlopes[2] = s.gable ? (gy - topRight) / (s.length - s.gableX) : (topLeft - topRight) / s.length;
    m.OutlineSlopes[1] = -s.drop / s.length;
    m.OutlineSlopes[3] = s.drop / s.length;
    m.OutlineSlopes[4] = m.OutlineSlopes[0];
    m.OutlineSlopes[6] = m.OutlineSlopes[2];

    // facing point list: bottom-left, top-left, gable point, top-right, bottom-right
    m.VSOutlineCount = 0;
    for (int c = 0; c < 5; ++c) {
        ++m.VSOutlineCount;
        m.VSOutlineX[m.VSOutlineCount] = m.DerivedOutlineCoords[2 * c];
        m.VSOutlineY[m.VSOutlineCount] = m.DerivedOutlineCoords[2 * c + 1];
    }
    // what the drawing pass records for an element without openings cut at its edges
    m.TSDrawnOutlineCount = 5;
    m.VSDrawnOutlineCount = 5;
    for (int c = 0; c < 5; ++c) {
        m.TSDrawnOutlineX[c + 1] = m.TSCornerCoords[2 * c];
        m.TSDrawnOutlineY[c + 1] = m.TSCornerCoords[2 * c + 1];
        m.VSDrawnOutlineX[c + 1] = m.DerivedOutlineCoords[2 * c];
        m.VSDrawnOutlineY[c + 1] = m.DerivedOutlineCoords[2 * c + 1];
    }
}

inline void AddRectOpening(DesignModel& m, float x, float y, float width, float height, float position, float depth)
{
    const int n = ++m.RectOpeningCount;
    m.AX[n] = x;
    m.AY[n] = y;
    m.AL[n] = width;
    m.AH[n] = height;
    m.ALage[n] = position;
    m.ADicke[n] = depth;
}

inline void AddRoundOpening(DesignModel& m, float cx, float cy, float diameter, float start, float end, float position,
                            float depth)
{
    const int n = ++m.RoundOpeningCount;
    m.ARX[n] = cx;
    m.ARY[n] = cy;
    m.ARD[n] = diameter;
    m.ARA[n] = start;
    m.ARE[n] = end;
    m.ARLage[n] = position;
    m.ARDicke[n] = depth;
    m.RoundOpeningFullCircle[n] = end - start >= 360.0f ? 1 : 0;
}

inline void AddReinforcement(DesignModel& m, float x, float y, float length, float height, float position,
                             float thickness)
{
    const int k = ++m.ReinforcementCount;
    m.VerX[k] = x;
    m.VerY[k] = y;
    m.VerL[k] = length;
    m.VerH[k] = height;
    m.VerLage[k] = position;
    m.VerDicke[k] = thickness;
}
