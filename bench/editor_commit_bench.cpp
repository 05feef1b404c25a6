#include <QApplication>
#include <benchmark/benchmark.h>

#include "calc/panel_setup.h"
#include "editor/ZEL_Aus_Anzahl.h"
#include "editor/ZEL_Form1.h"
#include "model/drawing_surface.h"
#include "model/item_records.h"
#include "platform/controls.h"
#include "program_fixture.h"
#include "view2d/elevation.h"

namespace {

// The program's panel editor in a 1600 x 1000 main window on a 500 x 300 cm element with ten
// rectangular, ten round and ten polygonal openings and ten reinforcements, every box shown.
DesignModel& BusyPanel()
{
    return ProgramWithPanel(true);
}

// One committed box and the redraw it causes, until the window has painted: range 0 the length
// (Edit3), range 1 the x of the fifth rectangular opening (Edit45), range 2 the height of the
// first reinforcement (Edit123, which also moves the anchors). Target: 16 ms.
void BM_EditorCommitOnABusyPanel(benchmark::State& state)
{
    DesignModel& m = BusyPanel();
    const int edit = state.range(0) == 0 ? 3 : state.range(0) == 1 ? 45 : 123;
    const QString values[3][2] = {{"510", "500"}, {"205", "202"}, {"45", "40"}};
    TEdit* box = Form1->Edit(edit);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        box->setText(values[state.range(0)][flip ? 0 : 1]);
        if (edit == 3)
            Form1->GeometryEditExit(3);
        else
            box->OnExit();
        QApplication::processEvents();
        benchmark::DoNotOptimize(m.VSDrawnOutlineCount);
    }
    state.counters["width"] = Form1->width();
    state.counters["height"] = Form1->height();
    state.counters["items"] = m.RectOpeningCount + m.RoundOpeningCount + m.PolygonOpeningCount + m.ReinforcementCount;
}
BENCHMARK(BM_EditorCommitOnABusyPanel)->ArgName("box")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// "OK" of the count dialog placing ten round openings on the plain panel: the count's commit, the
// even placement with its polygonising, the recalculation and redraw and the boxes shown again,
// until the window has painted. Target: 50 ms.
void BM_CountDialogOkPlacesTenRoundOpenings(benchmark::State& state)
{
    StartProgramOnce();
    Form00_Haupt->resize(1600, 1000);
    QApplication::processEvents();
    DesignModel& m = *Form00_Haupt;
    for (auto _ : state) {
        state.PauseTiming();
        SetUpPanel(m);
        ResetItemRecords(m, ItemKind::RoundOpening);
        m.RoundOpeningCount = 0;
        m.ItemKindToAdd = 2;
        m.ItemDialogMode = 0;
        m.ShowItemDimensions = 0;
        ComputeDrawingArea(m, Form1->width(), Form1->height());
        state.ResumeTiming();
        Form4->Edit27->setText(QStringLiteral("10"));
        Form4->Edit27Exit();
        Form4->BitBtn1Click();
        QApplication::processEvents();
        benchmark::DoNotOptimize(m.RoundOpeningFacingX[10][0]);
    }
    state.counters["openings"] = m.RoundOpeningCount;
}
BENCHMARK(BM_CountDialogOkPlacesTenRoundOpenings)->Unit(benchmark::kMillisecond);

}  // namespace
