#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/create_forms.h"
#include "shell/Form_00_Haupt.h"
#include "shell/program_folder.h"

namespace {

// The program with every form built, started in a scratch program folder, offscreen.
void StartProgramOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "rdtq_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    static QTemporaryDir folder;
    SetProgramFolderForTesting(folder.path());
    CreateForms();
    Form00_Haupt->show();
}

}  // namespace

// A choice in the language menu: every setter's texts, the caption, the tree texts and the
// settings file.
static void BM_LanguageSwitch(benchmark::State& state)
{
    StartProgramOnce();
    int step = 0;
    for (auto _ : state) {
        switch (step++ % 3) {
        case 0:
            Form00_Haupt->English1Click(nullptr);
            break;
        case 1:
            Form00_Haupt->Chinesisch1Click(nullptr);
            break;
        default:
            Form00_Haupt->Deutsch1Click(nullptr);
            break;
        }
    }
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond);
