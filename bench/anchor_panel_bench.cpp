// The anchor panel's commit and the Calculate command from the panel, on the real main window.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

#include "anchors/Form_02_Anker.h"
#include "calc/loads/calculation_driver.h"
#include "calc/panel_setup.h"
#include "platform/controls.h"
#include "platform/string_grid.h"
#include "shell/Form_00_Haupt.h"
#include "shell/hosted_forms.h"

namespace {

struct PanelWindow
{
    PanelWindow()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "rdtq_bench";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            app = std::make_unique<QApplication>(argc, argv);
        window = std::make_unique<TForm00_Haupt>(nullptr);
        Form00_Haupt = window.get();
        Form02_Anker = new TForm02_Anker(nullptr);
        HostedForms().InitAnchorFormFromModel = [] { Form02_Anker->InitAnchorFormFromModel(); };
        HostedForms().ClearAnchorFormMark = [] { Form02_Anker->Placed = 0; };
        window->show();
        // The elevation's recalculation stands in for the redraw: the element's outline as the
        // drawing pass leaves it, then the geometry, the clipped openings and the weights.
        SetUpPanel(*window);
        RecalculateElement(*window);
        CalcHooks().RecalcAndRedraw = [](DesignModel& m) { RecalculateElement(m); };
    }
    ~PanelWindow()
    {
        HostedForms() = HostedFormSteps{};
        CalcHooks().RecalcAndRedraw = nullptr;
        window.reset();
        Form00_Haupt = nullptr;
        Form02_Anker = nullptr;
    }
    std::unique_ptr<QApplication> app;
    std::unique_ptr<TForm00_Haupt> window;
};

void BM_WallDistanceCommit(benchmark::State& state)
{
    PanelWindow panel;
    int i = 0;
    for (auto _ : state) {
        Form02_Anker->E_Wandabstand->SetText(i++ % 2 ? QStringLiteral("18") : QStringLiteral("20"));
        Form02_Anker->E_WandabstandExit();
    }
}
BENCHMARK(BM_WallDistanceCommit)->Unit(benchmark::kMillisecond);

void BM_CalculateFromThePanel(benchmark::State& state)
{
    PanelWindow panel;
    for (auto _ : state)
        Form00_Haupt->SpBtn_CalcClick(nullptr);
    // Shows that the runs calculated rather than stopped at the input check.
    state.counters["calculated"] = Form00_Haupt->CalculationDone;
    state.counters["FE"] = Form00_Haupt->FEPossible;
}
BENCHMARK(BM_CalculateFromThePanel)->Unit(benchmark::kMillisecond);

// A cell commit in a full horizontal-load table: the cell, the 20 rows into the model, the redraw
// and the rebuilt message list.
void BM_LoadTableCellCommit(benchmark::State& state)
{
    PanelWindow panel;
    TStringGrid* grid = Form02_Anker->Grid2_ZusLastHor;
    for (int r = 1; r < 20; ++r)
        Form02_Anker->LoadGridAddClick(1);
    for (int r = 1; r <= 20; ++r) {
        grid->SetCell(1, r, QString::number(10 * r));
        grid->SetCell(3, r, QStringLiteral("2"));
    }
    grid->SetCurrentCell(3, 10);
    int i = 0;
    for (auto _ : state) {
        grid->SetCell(3, 10, i++ % 2 ? QStringLiteral("1.5") : QStringLiteral("2,5"));
        Form02_Anker->CommitLoadGridCell(1);
    }
    state.counters["rows"] = Form00_Haupt->AddLoadHorCount;
}
BENCHMARK(BM_LoadTableCellCommit)->Unit(benchmark::kMillisecond);

}  // namespace
