#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "platform/report_preview.h"
#include "platform/report_renderer.h"
#include "program_fixture.h"
#include "report/Form_Seitenansiht.h"
#include "shell/Form_00_Haupt.h"

namespace {

void CalculateOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    StartProgramOnce();
    Form00_Haupt->SpBtn_CalcClick(nullptr);
}

// The whole report of the default position built and written as PDF.
void BM_ReportBuildAndPdf(benchmark::State& state)
{
    CalculateOnce();
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("Bericht.pdf")).toStdString();
    for (auto _ : state) {
        Form_FR->BuildCalculationReportHeadless();
        benchmark::DoNotOptimize(Form_FR->ExportPdf(path));
    }
    state.counters["pages"] = Form_FR->frxReport1.PageCount();
}
BENCHMARK(BM_ReportBuildAndPdf)->Unit(benchmark::kMillisecond);

// One page turn of the preview at page width on a full-HD screen, the page not drawn before.
void BM_PreviewPageTurn(benchmark::State& state)
{
    CalculateOnce();
    Form_FR->BuildCalculationReportHeadless();
    ReportPreview preview(nullptr, QStringLiteral("preview"));
    preview.resize(1900, 1000);
    preview.SetDocument(&Form_FR->frxReport1);
    preview.SetZoomMode(ReportPreview::ZoomMode::PageWidth);
    const int pages = preview.PageCount();
    const double width = preview.Zoom();
    bool flip = false;
    for (auto _ : state) {
        // Another zoom each time: the page is drawn anew, as on a first turn.
        flip = !flip;
        state.PauseTiming();
        preview.SetZoom(width + (flip ? 0.001 : 0.0));
        preview.ShowPage(0);
        state.ResumeTiming();
        preview.ShowPage(pages > 1 ? 1 : 0);
        benchmark::DoNotOptimize(preview.PageImage(preview.CurrentPage()));
    }
}
BENCHMARK(BM_PreviewPageTurn)->Unit(benchmark::kMillisecond);

}  // namespace
