#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "articles/Form_EinbauMontageteile.h"
#include "calc/loads/calculation_driver.h"
#include "bench_projects.h"
#include "program_fixture.h"
#include "project/position_writer.h"
#include "project/project_file.h"

namespace {

// A saved project of `count` calculated positions, each a full copy of the default position as the
// program writes it (every form's controls and its 66 mounting parts).
std::string MakeCalculatedProject(int count)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rdtq-parts-bench";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / ("project-" + std::to_string(count) + ".vx2")).string();
    RunCalculation(*Form00_Haupt);
    WriteCopiedProject(path, count);
    // The quantity list saves the position on screen first: the project's document is then the
    // one in memory.
    WritePositionToFile(*Form00_Haupt, path, path + "_error.log", {1, "Position1", "2"});
    return path;
}

// The quantity list's work before the print: the parts database built anew from the project just
// saved and the project-wise list of all categories.
void BM_PartsDatabaseAndProjectListing(benchmark::State& state)
{
    StartProgramOnce();
    const int count = int(state.range(0));
    const std::string path = MakeCalculatedProject(count);
    TForm_Einbau_Montageteile& form = *Form_Einbau_Montageteile;
    form.SetDatabasePath((std::filesystem::path(path).parent_path() / "DBTempMont.tmp").string());
    ProjectFile::Instance().SetNewProjectMode(0);
    ProjectFile::Instance().SetProjectFilePath(path);
    state.counters["file_MB"] = double(std::filesystem::file_size(path)) / 1e6;
    for (auto _ : state) {
        const bool listed = form.FormShow();
        benchmark::DoNotOptimize(listed);
    }
}
BENCHMARK(BM_PartsDatabaseAndProjectListing)->Arg(200)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
