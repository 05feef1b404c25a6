// A whole load of a project file on any bytes: the position list, LoadPosition and
// RefreshAfterLoad with the program's forms (offscreen). Whatever the file holds, the load ends,
// and it either loads the last position or refuses the file with a message; nothing crashes, no
// memory is misused.
#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/create_forms.h"
#include "platform/core/atomic_file.h"
#include "platform/core/message_box.h"
#include "project/position_loader.h"
#include "project/project_document.h"
#include "shell/Form_00_Haupt.h"
#include "shell/program_folder.h"

namespace {
std::string& ScratchFile()
{
    static std::string path;
    return path;
}
}  // namespace

// The system's font configuration, set up once by Qt, keeps memory the leak check would report
// at the first input; the program's own leaks are the settings and reader targets' to find.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("RDTQ_NO_NETWORK", "1", 1);
    // Under TMPDIR: every input is written with a flush to disk, which on a tmpfs costs nothing.
    std::string folder = (std::filesystem::temp_directory_path() / "rdtq-fuzz-load-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        std::abort();
    SetProgramFolderForTesting(QString::fromStdString(folder));
    ScratchFile() = folder + "/Fuzz.vx2";
    static QApplication application(*argc, *argv);
    SetMessageBoxHandler([](const MessageBoxRequest&) { return MsgAnswer::Ok; });
    CreateForms();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!WriteFileAtomically(ScratchFile(), std::string(reinterpret_cast<const char*>(data), size)))
        std::abort();
    ProjectDocument::Forget();
    OpenPositionList(*Form00_Haupt, ScratchFile());
    return 0;
}
