#include <benchmark/benchmark.h>

#include "program_fixture.h"
#include "platform/report_kit.h"
#include "report/report_build.h"
#include "report/report_drawing.h"

// Both panel drawings of the calculated default position, and of one with ten openings, into the
// page model.
static void DrawBoth(benchmark::State& state)
{
    DesignModel& m = *Form00_Haupt;
    for (auto _ : state) {
        ReportDocument document;
        ReportBuild build(m, document);
        build.ReportPageRef = &document.AddPage("Page1");
        build.ReportDrawingWidth = 754;
        build.ReportDrawingHeight = 400;
        DrawPanelOverview(build);
        build.ReportPageRef = &document.AddPage("Page2");
        build.ReportDrawingWidth = 1023;
        build.ReportDrawingHeight = 754;
        DrawPanelRotated(build);
        benchmark::DoNotOptimize(document.pages.back().objects.size());
    }
}

static void BM_ReportDrawingsDefaultPosition(benchmark::State& state)
{
    StartProgramOnce();
    Form00_Haupt->SpBtn_CalcClick(nullptr);
    DrawBoth(state);
}
BENCHMARK(BM_ReportDrawingsDefaultPosition)->Unit(benchmark::kMillisecond);

static void BM_ReportDrawingsTenOpenings(benchmark::State& state)
{
    StartProgramOnce();
    DesignModel& m = *Form00_Haupt;
    m.RectOpeningCount = 10;
    for (int i = 1; i <= 10; ++i) {
        m.AX[i] = 20.0f + 45.0f * static_cast<float>(i - 1);
        m.AY[i] = 40.0f + 10.0f * static_cast<float>(i % 3);
        m.AL[i] = 30.0f;
        m.AH[i] = 50.0f;
        m.ADicke[i] = m.Vors;
    }
    m.VerAnkTypUn[1] = 2;
    m.VerAnkTypUn[2] = 3;
    m.VerAnkTypOb[2] = 2;
    Form00_Haupt->SpBtn_CalcClick(nullptr);
    m.FixingClassType2Un[1] = 3;
    DrawBoth(state);
    m.RectOpeningCount = 0;
}
BENCHMARK(BM_ReportDrawingsTenOpenings)->Unit(benchmark::kMillisecond);
