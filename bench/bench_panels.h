#pragma once

#include <filesystem>

#include "calc/geometry/round_openings.h"
#include "calc/panel_setup.h"
#include "model/design_model.h"
#include "model/item_records.h"

// Panels the benchmarks calculate, each set up from nothing, so that no benchmark inherits the
// panel of the one before it.

// Ten rectangular, ten round and ten polygonal openings and ten reinforcements in a row each,
// on the element as it stands (500 x 300 cm by default).
inline void AddBusyPanelItems(DesignModel& m)
{
    for (ItemKind kind : {ItemKind::RectOpening, ItemKind::RoundOpening, ItemKind::PolygonOpening,
                          ItemKind::Reinforcement})
        ResetItemRecords(m, kind);
    m.RectOpeningCount = m.RoundOpeningCount = m.PolygonOpeningCount = m.ReinforcementCount = 0;
    for (int i = 0; i < 10; ++i) {
        const float x = 10.0f + 48.0f * float(i);
        AddRectOpening(m, x, 20.0f, 30.0f, 50.0f, 0.0f, m.Vors);
        AddRoundOpening(m, x + 15.0f, 110.0f, 30.0f, 0.0f, 360.0f, 0.0f, m.Vors);
        const int k = ++m.PolygonOpeningCount;
        m.APX[k] = x;
        m.APY[k] = 160.0f;
        m.APLage[k] = 0.0f;
        m.APDicke[k] = m.Vors;
        m.PolygonPointCount[k] = 4;
        const float px[] = {0.0f, 15.0f, 30.0f, 15.0f};
        const float py[] = {15.0f, 40.0f, 15.0f, 0.0f};
        for (int j = 1; j <= 4; ++j) {
            m.PolygonPointX[k][j] = px[j - 1];
            m.PolygonPointY[k][j] = py[j - 1];
        }
        AddReinforcement(m, x, 230.0f, 30.0f, 40.0f, m.Vors, 6.0f);
    }
    PolygonizeRoundOpenings(m);
}

enum class BenchPanel {
    Default,          // 500 x 300 cm, no items, grid factor 1
    FourOpenings,     // 500 x 300 cm with four windows, at the grid factor given in percent
    Busy,             // 500 x 300 cm with the forty items above, grid factor 1
    Long,             // 3000 x 300 cm, no items, grid factor 1
};

// The panel on the plate system without a corner plate, its project in the temporary folder.
inline void SetUpBenchPanel(DesignModel& m, BenchPanel panel, int factorPercent = 100)
{
    PanelShape shape;
    if (panel == BenchPanel::Long)
        shape.length = 3000.0f;
    SetUpPanel(m, shape);
    if (panel == BenchPanel::FourOpenings) {
        AddRectOpening(m, 40.0f, 40.0f, 80.0f, 100.0f, 0.0f, 12.0f);
        AddRectOpening(m, 170.0f, 60.0f, 90.0f, 120.0f, 0.0f, 12.0f);
        AddRectOpening(m, 300.0f, 150.0f, 60.0f, 80.0f, 0.0f, 12.0f);
        AddRectOpening(m, 390.0f, 40.0f, 70.0f, 90.0f, 0.0f, 12.0f);
    }
    if (panel == BenchPanel::Busy)
        AddBusyPanelItems(m);
    RecalculateElement(m);
    m.BerArt = 0;
    m.CornerPlateOn = 0;
    m.FEGridFactorOn = 1;
    m.FE_StepFak = float(factorPercent) / 100.0f;
    m.Prj_Pfad = (std::filesystem::temp_directory_path() / "").string();
}
