#include <benchmark/benchmark.h>

#include <QListWidget>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

#include "program_fixture.h"
#include "anchors/panel_edit_commit.h"
#include "calc/geometry/side_distances.h"
#include "calc/panel_setup.h"
#include "platform/report_kit.h"
#include "report/generated_panels.h"
#include "report/report_build.h"
#include "report/report_chapters.h"
#include "report/report_drawing.h"
#include "shell/widget_form_access.h"

// Why the position is not calculated, in the lines the main window's message list shows the user
// (the refused inputs, or the step that stopped the calculation).
static std::string NotCalculatedReason()
{
    std::string reason = "the position is not calculated";
    const QListWidget& list = *Form00_Haupt->LB_Feler_Meldungen;
    for (int i = 0; i < list.count(); ++i)
        reason += (i == 0 ? ": " : " | ") + list.item(i)->text().toStdString();
    return reason;
}

// Both panel drawings of the position as it stands, made as the calculation report makes them:
// page 1 with its header, footer and the overview above the chapters, and the last page with the
// turned drawing and its legend, whose items are those the report's chapters leave. A position
// the program refused is not drawn as the user sees it: the benchmark fails instead of timing it,
// and names the program's reason.
static void DrawBoth(benchmark::State& state)
{
    DesignModel& m = *Form00_Haupt;
    if (m.CalculationDone != 1) {
        state.SkipWithError(NotCalculatedReason().c_str());
        return;
    }
    ReportDocument whole;
    ReportBuild report(m, whole);
    BuildCalculationReport(report);
    for (auto _ : state) {
        ReportDocument document;
        ReportBuild build(m, document);
        build.ReportItemCount = report.ReportItemCount;
        std::copy(std::begin(report.ReportItemTexts), std::end(report.ReportItemTexts), std::begin(build.ReportItemTexts));
        StartCalculationReport(build);
        AddClosingDrawingPage(build);
        benchmark::DoNotOptimize(document.pages.back().objects.size());
    }
}

// The position set up, redrawn as after an input, calculated and drawn; the forms are built
// afresh before and after.
static void DrawPosition(benchmark::State& state, const std::function<void(DesignModel&)>& setUp)
{
    DesignModel& m = RestartForms();
    setUp(m);
    RunRecalcAndRedraw(m);
    Form00_Haupt->SpBtn_CalcClick(nullptr);
    DrawBoth(state);
    RestartForms();
}

static void BM_ReportDrawingsDefaultPosition(benchmark::State& state)
{
    DrawPosition(state, [](DesignModel&) {});
}
BENCHMARK(BM_ReportDrawingsDefaultPosition)->Unit(benchmark::kMillisecond);

// The position with ten rectangular openings along the element, some of them cut by the sections,
// and the given fixing types below and above on the left and right, calculated.
static void TenOpenings(int lowerLeft, int lowerRight, int upperLeft, int upperRight)
{
    DesignModel& m = *Form00_Haupt;
    for (int i = 1; i <= 10; ++i)
        AddRectOpening(m, 20.0f + 45.0f * float(i - 1), 40.0f + 10.0f * float(i % 3), 30, 50, 0, m.Vors);
    m.VerAnkTypUn[1] = lowerLeft;
    m.VerAnkTypUn[2] = lowerRight;
    m.VerAnkTypOb[1] = upperLeft;
    m.VerAnkTypOb[2] = upperRight;
}

// Pins below on the left, rails below on the right, upper pinning on the right.
static void BM_ReportDrawingsTenOpenings(benchmark::State& state)
{
    DrawPosition(state, [](DesignModel& m) {
        TenOpenings(2, 3, 1, 2);
        m.FixingClassType2Un[1] = 3;
    });
}
BENCHMARK(BM_ReportDrawingsTenOpenings)->Unit(benchmark::kMillisecond);

// The other fixings (a support below on the left, a pin below on the right, upper pinning on the
// left) with full pin and additional-load tables: every annotation of the sections is drawn.
static void BM_ReportDrawingsTenOpeningsSupportsAndLoads(benchmark::State& state)
{
    DrawPosition(state, [](DesignModel& m) {
        const int rows = 20;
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
    });
}
BENCHMARK(BM_ReportDrawingsTenOpeningsSupportsAndLoads)->Unit(benchmark::kMillisecond);

// The position's name that every page's header prints, read from the project list, whose panel is
// docked into the main window: found again where it was found before (1), and searched for among
// every widget of the program (0), as each header did while a docked control was never found
// again. Run with --benchmark_enable_random_interleaving to measure both side by side.
static void BM_ReportHeaderPositionNameLookup(benchmark::State& state)
{
    RestartForms();
    const bool foundAgain = state.range(0) == 1;
    state.SetLabel(foundAgain ? "found again" : "searched");
    for (auto _ : state)
        benchmark::DoNotOptimize(foundAgain ? WidgetFormAccess::FindControl("Form01_Projektverwaltung", "StrGrid")
                                            : WidgetFormAccess::SearchControl("Form01_Projektverwaltung", "StrGrid"));
    RestartForms();
}
BENCHMARK(BM_ReportHeaderPositionNameLookup)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Panels whose chains crowd, each of its own size where one is given, typed as into the editor:
// fixings still at their start distances are fitted to the length.
static void DrawPanelOf(benchmark::State& state, float length, float height, void (*openings)(DesignModel&))
{
    DrawPosition(state, [&](DesignModel& m) {
        if (length > 0.0f) {
            m.Lges = length;
            m.Holi = height;
            FitStartDistancesToLength(m);
        }
        openings(m);
    });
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

// 800 x 100 with seven windows 40 wide at staggered heights and a round opening. The windows begin
// at 80 cm, clear of the lower anchoring 65 cm from the left end, which the check before Calculate
// refuses in an opening; the round opening stands above the right one.
static void BM_ReportDrawingsCrowdedLowChain(benchmark::State& state)
{
    DrawPanelOf(state, 800, 100, [](DesignModel& m) {
        const float bottoms[] = {10, 15, 20, 25, 30, 15, 20};
        for (int i = 0; i < 7; ++i)
            AddRectOpening(m, 80.0f + 95.0f * float(i), bottoms[i], 40, 50, 0, m.Vors);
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

// The most crowded of the drawing layout test's generated panels (its seed, by number): the five
// with the most objects on their two drawings (12, 207, 252, 170, 226) and the one with the most
// texts (143). Entered as the user enters them, calculated and drawn.
constexpr uint32_t kLayoutTestSeed = 70;

static void BM_ReportDrawingsGeneratedPanel(benchmark::State& state)
{
    const GeneratedPanel panel = GeneratePanel(kLayoutTestSeed, int(state.range(0)));
    state.SetLabel(panel.Name());
    DrawPosition(state, [&](DesignModel&) { EnterGeneratedPanel(panel); });
}
BENCHMARK(BM_ReportDrawingsGeneratedPanel)
    ->Arg(12)
    ->Arg(207)
    ->Arg(252)
    ->Arg(170)
    ->Arg(226)
    ->Arg(143)
    ->Unit(benchmark::kMillisecond);
