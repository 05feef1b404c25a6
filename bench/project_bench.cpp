#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/create_forms.h"
#include "platform/core/file_write_lock.h"
#include "articles/Form_EinbauMontageteile.h"
#include "project/project_file.h"
#include "shell/hosted_forms.h"
#include "bench_projects.h"
#include "program_fixture.h"
#include "platform/xml_document.h"
#include "project/position_loader.h"
#include "project/position_writer.h"
#include "project/project_document.h"
#include "project/Form_01_Projektdaten.h"
#include "project/Form_01_Projektverwaltung.h"
#include "project/position_commands.h"
#include "platform/string_grid.h"
#include "project/project_lifecycle.h"
#include "project/project_file_format.h"
#include "project/project_position_edits.h"
#include "project/stand_in_controls.h"
#include "project/project_file.h"
#include "shell/Form_00_Haupt.h"

namespace {

// The started program (its main window shown, offscreen), with a stand-in for every bound control
// that its form does not build yet.
void EnsureForms()
{
    static bool ready = false;
    if (ready)
        return;
    ready = true;
    StartProgramOnce();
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

namespace {

// Memory of the process as the kernel counts it: the resident set now and its peak since the last
// reset, in MB.
double StatusMB(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(std::string(key).size())) / 1024.0;
    return 0.0;
}

void ResetPeakMemory()
{
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

double ResidentMB()
{
    ::malloc_trim(0);
    return StatusMB("VmRSS:");
}

// A project of `count` positions as the program writes it: each position carries the whole list.
std::string MakeListedProject(int count)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("rdtq-bench-listed-" + std::to_string(count) + ".vx2")).string();
    return WriteListedProject(path, count);
}

// What an operation on a listed project costs in memory: the process's peak, the part of it above
// what the process held before the project was opened, and what the process holds after it beyond
// that, per position.
void ReportMemory(benchmark::State& state, const std::string& path, double peakMB, double beforeMB)
{
    const int count = int(state.range(0));
    state.counters["file_MB"] = double(std::filesystem::file_size(path)) / 1e6;
    state.counters["peak_MB"] = peakMB;
    state.counters["peak_above_start_MB"] = peakMB - beforeMB;
    state.counters["held_kB_per_position"] = (ResidentMB() - beforeMB) * 1024.0 / count;
}

// Opening a project whose positions each carry the whole position list: the file is read and
// checked, its list shown and its last position loaded.
void BM_OpenListedProject(benchmark::State& state)
{
    EnsureForms();
    const int count = int(state.range(0));
    const std::string path = MakeListedProject(count);
    Form01_Projektverwaltung->StrGrid->SetRowCount(2);
    ProjectFile::Instance().Document().Forget();
    const double before = ResidentMB();
    double peak = 0;
    for (auto _ : state) {
        ResetPeakMemory();
        const bool opened = OpenPositionList(*Form00_Haupt, path);
        benchmark::DoNotOptimize(opened);
        peak = std::max(peak, StatusMB("VmHWM:"));
    }
    ReportMemory(state, path, peak, before);
}
BENCHMARK(BM_OpenListedProject)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The operations of a project just opened, timed without the opening.
template <typename Operation>
void AfterOpening(benchmark::State& state, Operation operation)
{
    EnsureForms();
    const int count = int(state.range(0));
    const std::string path = MakeListedProject(count);
    Form01_Projektverwaltung->StrGrid->SetRowCount(2);
    ProjectFile::Instance().Document().Forget();
    const double before = ResidentMB();
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        OpenPositionList(*Form00_Haupt, path);
        ProjectFile::Instance().SetNewProjectMode(0);
        Form00_Haupt->CurrentPosition = count;
        ResetPeakMemory();
        state.ResumeTiming();
        operation(*Form00_Haupt, count);
        peak = std::max(peak, StatusMB("VmHWM:"));
    }
    ReportMemory(state, path, peak, before);
}

// The first click on another position: the position on screen is written, the other one loaded.
void BM_SwitchListedPosition(benchmark::State& state)
{
    AfterOpening(state, [](TForm00_Haupt& window, int count) {
        WriteCurrentPosition(window);
        const bool loaded = LoadPosition(window, count / 2);
        window.CurrentPosition = count / 2;
        benchmark::DoNotOptimize(loaded);
    });
}
BENCHMARK(BM_SwitchListedPosition)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Save: the position on screen is written into the project file.
void BM_SaveListedProject(benchmark::State& state)
{
    AfterOpening(state, [](TForm00_Haupt& window, int) {
        const bool saved = SaveProject(window);
        benchmark::DoNotOptimize(saved);
    });
}
BENCHMARK(BM_SaveListedProject)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Save after the user changed the position on screen: it is checked and written into the project
// file under the file's lock (a Save of an unchanged position writes nothing).
void BM_SaveChangedListedProject(benchmark::State& state)
{
    AfterOpening(state, [](TForm00_Haupt& window, int) {
        static int change = 0;
        Form01_Projektdaten->E_Bauvorhaben->SetText(QStringLiteral("Halle %1").arg(++change));
        const bool saved = SaveProject(window);
        benchmark::DoNotOptimize(saved);
    });
}
BENCHMARK(BM_SaveChangedListedProject)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(3);

// A click on another position after the user changed the one on screen: it is written into the
// project file, the other one loaded.
void BM_SwitchChangedListedPosition(benchmark::State& state)
{
    AfterOpening(state, [](TForm00_Haupt& window, int count) {
        static int change = 0;
        Form01_Projektdaten->E_Bauvorhaben->SetText(QStringLiteral("Halle W%1").arg(++change));
        WriteCurrentPosition(window);
        const bool loaded = LoadPosition(window, count / 2);
        window.CurrentPosition = count / 2;
        benchmark::DoNotOptimize(loaded);
    });
}
BENCHMARK(BM_SwitchChangedListedPosition)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// OK in the position dialog with a new name and number of pieces: the file takes them, the
// position is shown.
void BM_RenameListedPosition(benchmark::State& state)
{
    AfterOpening(state, [](TForm00_Haupt& window, int count) {
        static int renamed = 0;
        const bool done = RenamePosition(window, count / 2, "Umbenannt" + std::to_string(++renamed), "3");
        benchmark::DoNotOptimize(done);
    });
}
BENCHMARK(BM_RenameListedPosition)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The lock that every write of a project file holds, from its check to its rename: the lock file
// beside the project opened, locked and let go.
void BM_ProjectFileLock(benchmark::State& state)
{
    const std::string path = (std::filesystem::temp_directory_path() / "rdtq-bench-lock.vx2").string();
    for (auto _ : state) {
        FileWriteLock lock(path);
        const bool taken = lock.Take(nullptr);
        benchmark::DoNotOptimize(taken);
    }
}
BENCHMARK(BM_ProjectFileLock)->Unit(benchmark::kMicrosecond);

// Adding a position: a copy of the last one is appended to the file under a new name.
void BM_AddListedPosition(benchmark::State& state)
{
    AfterOpening(state, [](TForm00_Haupt&, int count) {
        std::string error;
        const bool added = AppendPositionCopy(ProjectFile::Instance().Document(), ProjectFile::Instance().ProjectFilePath(), count - 1,
                                              "Neu" + std::to_string(count), &error);
        benchmark::DoNotOptimize(added);
    });
}
BENCHMARK(BM_AddListedPosition)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// F4: Calculate, Save, and the parts database and project-wise list built from the saved file (the
// print that follows is left out).
void BM_QuantityListOfListedProject(benchmark::State& state)
{
    EnsureForms();
    HostedForms().PrintQuantityList = [] { Form_Einbau_Montageteile->FormShow(); };
    Form_Einbau_Montageteile->SetDatabasePath(
        (std::filesystem::temp_directory_path() / "rdtq-bench-DBTempMont.tmp").string());
    AfterOpening(state, [](TForm00_Haupt& window, int) { window.Mengenliste_F4Execute(&window); });
}
BENCHMARK(BM_QuantityListOfListedProject)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(3);

}  // namespace
