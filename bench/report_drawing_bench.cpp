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

// The position with ten rectangular openings along the element, some of them cut by the sections,
// and the given fixing types below and above on the left and right, calculated.
static DesignModel& TenOpenings(int lowerLeft, int lowerRight, int upperLeft, int upperRight)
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
    m.VerAnkTypUn[1] = lowerLeft;
    m.VerAnkTypUn[2] = lowerRight;
    m.VerAnkTypOb[1] = upperLeft;
    m.VerAnkTypOb[2] = upperRight;
    Form00_Haupt->SpBtn_CalcClick(nullptr);
    return m;
}

// Back to the default position's openings and fixings for the benchmarks that follow.
static void EndTenOpenings(DesignModel& m)
{
    m.RectOpeningCount = 0;
    m.VerAnkTypUn[1] = m.VerAnkTypUn[2] = m.VerAnkTypOb[1] = m.VerAnkTypOb[2] = 1;
}

// Pins below on the left, rails below on the right, upper pinning on the right.
static void BM_ReportDrawingsTenOpenings(benchmark::State& state)
{
    DesignModel& m = TenOpenings(2, 3, 1, 2);
    m.FixingClassType2Un[1] = 3;
    DrawBoth(state);
    EndTenOpenings(m);
}
BENCHMARK(BM_ReportDrawingsTenOpenings)->Unit(benchmark::kMillisecond);

// The other fixings (a support below on the left, a pin below on the right, upper pinning on the
// left) with full pin and additional-load tables: every annotation of the sections is drawn.
static void BM_ReportDrawingsTenOpeningsSupportsAndLoads(benchmark::State& state)
{
    const int rows = 20;
    StartProgramOnce();
    DesignModel& m = *Form00_Haupt;
    m.PinLoadCount = m.AddLoadHorCount = m.AddLoadVertCount = rows;
    for (int r = 1; r <= rows; ++r) {
        const float x = 25.0f * static_cast<float>(r) - 10.0f;
        const float sign = r % 2 == 0 ? 1.0f : -1.0f;
        const float pin[] = {x, 250.0f, 1.2f * sign, 0.8f, -0.6f};
        for (int c = 0; c < 5; ++c)
            m.PinLoad[c + 1][r] = pin[c];
        const float hor[] = {x, 50.0f, 2.0f * sign, 1.5f};
        const float vert[] = {x, 5.0f, 1.0f * sign, 1.35f};
        for (int c = 0; c < 4; ++c) {
            m.AddLoadHor[c + 1][r] = hor[c];
            m.AddLoadVert[c + 1][r] = vert[c];
        }
    }
    TenOpenings(1, 2, 2, 1);
    DrawBoth(state);
    EndTenOpenings(m);
    m.PinLoadCount = m.AddLoadHorCount = m.AddLoadVertCount = 0;
}
BENCHMARK(BM_ReportDrawingsTenOpeningsSupportsAndLoads)->Unit(benchmark::kMillisecond);
