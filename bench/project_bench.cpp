#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/create_forms.h"
#include "bench_projects.h"
#include "platform/xml_document.h"
#include "project/position_loader.h"
#include "project/position_writer.h"
#include "project/project_lifecycle.h"
#include "project/project_file_format.h"
#include "project/stand_in_controls.h"
#include "shell/Form_00_Haupt.h"

namespace {

// The forms need an application; it lives until the benchmarks end, offscreen, with its program
// folder in a scratch place.
void EnsureForms()
{
    static bool ready = false;
    if (ready)
        return;
    ready = true;
    const std::string folder = (std::filesystem::temp_directory_path() / "rdtq-project-bench").string();
    std::filesystem::create_directories(folder);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("RDTQ_PROGRAM_DIR", folder.c_str(), 0);
    static int argc = 1;
    static char name[] = "rdtq_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    CreateForms();
    AddStandInControls();
}

// A project of `count` positions, each a full copy of a written position.
std::string MakeProject(int count)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("rdtq-bench-" + std::to_string(count) + ".vx2")).string();
    return WriteCopiedProject(path, count);
}

// Leaving a position writes it into the project file: the whole file is read, the position
// updated and the file written again.
void BM_WriteCurrentPosition(benchmark::State& state)
{
    EnsureForms();
    const int count = int(state.range(0));
    const std::string path = MakeProject(count);
    const int row = count / 2;
    const std::string name = "Position" + std::to_string(row);
    state.counters["file_MB"] = double(std::filesystem::file_size(path)) / 1e6;
    // The open project has been read once already (by its opening or an earlier write).
    WritePositionToFile(*Form00_Haupt, path, path + "_error.log", {row, name, "2"});
    for (auto _ : state) {
        const bool written = WritePositionToFile(*Form00_Haupt, path, path + "_error.log", {row, name, "2"});
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(BM_WriteCurrentPosition)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

namespace {

// Clicking another position: the position on screen is written, the next one loaded into every
// form and the model, and the element redrawn.
void BM_SwitchPosition(benchmark::State& state)
{
    EnsureForms();
    const int count = int(state.range(0));
    const std::string path = MakeProject(count);
    TForm00_Haupt& window = *Form00_Haupt;
    OpenPositionList(window, path);
    int row = count / 2;
    for (auto _ : state) {
        WriteCurrentPosition(window);
        row = row == count / 2 ? count / 2 + 1 : count / 2;
        const bool loaded = LoadPosition(window, row);
        window.CurrentPosition = row;
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_SwitchPosition)->Arg(200)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Opening a project: the file is read and checked, its list shown and its last position loaded.
void BM_OpenProject(benchmark::State& state)
{
    EnsureForms();
    const int count = int(state.range(0));
    const std::string path = MakeProject(count);
    for (auto _ : state) {
        const bool opened = OpenPositionList(*Form00_Haupt, path);
        benchmark::DoNotOptimize(opened);
    }
}
BENCHMARK(BM_OpenProject)->Arg(200)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
