#include <benchmark/benchmark.h>

#include "program_fixture.h"
#include "anchors/panel_edit_commit.h"
#include "calc/panel_setup.h"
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

// Panels whose chains crowd: each set up on the default position (of its own size where one is
// given), calculated, drawn, and the default position's size and openings restored for the
// benchmarks that follow.
static void DrawPanelOf(benchmark::State& state, float length, float height, void (*openings)(DesignModel&))
{
    StartProgramOnce();
    DesignModel& m = *Form00_Haupt;
    const float oldLength = m.Lges, oldHeight = m.Holi;
    if (length > 0.0f) {
        m.Lges = length;
        m.Holi = height;
    }
    openings(m);
    RunRecalcAndRedraw(m);
    Form00_Haupt->SpBtn_CalcClick(nullptr);
    DrawBoth(state);
    m.RectOpeningCount = m.RoundOpeningCount = m.PolygonOpeningCount = 0;
    m.Lges = oldLength;
    m.Holi = oldHeight;
    RunRecalcAndRedraw(m);
}

// 800 x 330 with eleven openings: twelve numbers, most of them short, on the left height chain.
static void BM_ReportDrawingsCrowdedTallChain(benchmark::State& state)
{
    DrawPanelOf(state, 800, 330, [](DesignModel& m) {
        const float v = m.Vors;
        AddRectOpening(m, 30, 90, 80, 90, 0, v);
        AddRectOpening(m, 150, 0, 90, 220, 0, v);
        AddRectOpening(m, 280, 120, 60, 110, 0, v);
        AddRoundOpening(m, 400, 270, 40, 0, 360, 0, v);
        AddRoundOpening(m, 480, 300, 20, 180, 360, 0, v);
        AddPolygonOpening(m, 540, 260, {{0, 0}, {60, 0}, {30, 35}}, 0, v);
        AddRectOpening(m, 640, 250, 60, 20, 0, v);
        AddRectOpening(m, 720, 90, 50, 30, 0, v);
        AddRectOpening(m, 30, 250, 60, 10, 0, v);
        AddRectOpening(m, 150, 260, 60, 35, 0, v);
        AddRectOpening(m, 720, 180, 50, 40, 0, v);
    });
}
BENCHMARK(BM_ReportDrawingsCrowdedTallChain)->Unit(benchmark::kMillisecond);

// 800 x 100 with seven windows 40 wide at staggered heights and a round opening.
static void BM_ReportDrawingsCrowdedLowChain(benchmark::State& state)
{
    DrawPanelOf(state, 800, 100, [](DesignModel& m) {
        const float bottoms[] = {10, 15, 20, 25, 30, 15, 20};
        for (int i = 0; i < 7; ++i)
            AddRectOpening(m, 30.0f + 100.0f * float(i), bottoms[i], 40, 50, 0, m.Vors);
        AddRoundOpening(m, 740, 50, 30, 0, 360, 0, m.Vors);
    });
}
BENCHMARK(BM_ReportDrawingsCrowdedLowChain)->Unit(benchmark::kMillisecond);

// Three stacked windows beside a half-round bowl and a dome, on the default panel.
static void BM_ReportDrawingsStackedWindowsBesideArcs(benchmark::State& state)
{
    DrawPanelOf(state, 0, 0, [](DesignModel& m) {
        AddRectOpening(m, 200, 30, 60, 10, 0, m.Vors);
        AddRectOpening(m, 200, 80, 60, 40, 0, m.Vors);
        AddRectOpening(m, 200, 130, 60, 70, 0, m.Vors);
        AddRoundOpening(m, 100, 120, 50, 180, 360, 0, m.Vors);
        AddRoundOpening(m, 420, 165, 60, 0, 180, 0, m.Vors);
    });
}
BENCHMARK(BM_ReportDrawingsStackedWindowsBesideArcs)->Unit(benchmark::kMillisecond);

// A tall narrow panel, 120 x 500, with three windows and a round opening.
static void BM_ReportDrawingsTallNarrowPanel(benchmark::State& state)
{
    DrawPanelOf(state, 120, 500, [](DesignModel& m) {
        AddRectOpening(m, 25, 60, 70, 90, 0, m.Vors);
        AddRectOpening(m, 25, 200, 70, 80, 0, m.Vors);
        AddRectOpening(m, 25, 330, 70, 90, 0, m.Vors);
        AddRoundOpening(m, 60, 460, 30, 0, 360, 0, m.Vors);
    });
}
BENCHMARK(BM_ReportDrawingsTallNarrowPanel)->Unit(benchmark::kMillisecond);
