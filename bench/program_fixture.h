#pragma once

#include <QApplication>
#include <QTemporaryDir>

#include "app/create_forms.h"
#include "shell/Form_00_Haupt.h"
#include "shell/program_folder.h"

// The program with every form built, started in a scratch program folder, offscreen; once per
// benchmark run, whichever benchmark needs it first.
inline void StartProgramOnce()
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
