#pragma once

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

#include "app/create_forms.h"
#include "bench_panels.h"
#include "editor/ZEL_Form1.h"
#include "model/drawing_surface.h"
#include "shell/Form_00_Haupt.h"
#include "shell/program_folder.h"
#include "view2d/elevation.h"

// The program with every form built, started in a scratch program folder, offscreen unless the
// environment names a platform (xcb for the OpenGL viewer); once per benchmark run, whichever
// benchmark needs it first.
struct StartedProgram
{
    int argc = 1;
    char name[11] = "rdtq_bench";
    char* argv[2] = {name, nullptr};
    QApplication application{argc, argv};
    QTemporaryDir folder;
};
inline std::unique_ptr<StartedProgram>& TheStartedProgram()
{
    static std::unique_ptr<StartedProgram> program;
    return program;
}

inline void StartProgramOnce()
{
    if (TheStartedProgram())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TheStartedProgram() = std::make_unique<StartedProgram>();
    SetProgramFolderForTesting(TheStartedProgram()->folder.path());
    CreateForms();
    Form00_Haupt->show();
}

// The forms go before the application, and both before the program's end, so that the run ends
// cleanly.
inline void StopProgram()
{
    if (!TheStartedProgram())
        return;
    DestroyForms();
    TheStartedProgram().reset();
}

// The started program's forms built afresh, German, on the default position: a benchmark that
// changes much of the position (size, outline, bands, fixings, language) starts and ends with it,
// so that no benchmark inherits another's position.
inline DesignModel& RestartForms()
{
    StartProgramOnce();
    // the settings file keeps the language for the forms that follow
    Form00_Haupt->Deutsch1Click(nullptr);
    DestroyForms();
    CreateForms();
    Form00_Haupt->show();
    return *Form00_Haupt;
}

// The started program's main window at 1600 x 1000 on the default 500 x 300 cm element, or on it
// with the forty items of the busy panel (every box shown), drawn and painted: each benchmark sets
// up its own panel instead of inheriting the one before.
inline DesignModel& ProgramWithPanel(bool busy)
{
    StartProgramOnce();
    Form00_Haupt->resize(1600, 1000);
    QApplication::processEvents();
    DesignModel& m = *Form00_Haupt;
    SetUpPanel(m);
    for (ItemKind kind : {ItemKind::RectOpening, ItemKind::RoundOpening, ItemKind::PolygonOpening,
                          ItemKind::Reinforcement})
        ResetItemRecords(m, kind);
    m.RectOpeningCount = m.RoundOpeningCount = m.PolygonOpeningCount = m.ReinforcementCount = 0;
    if (busy) {
        AddBusyPanelItems(m);
        m.ShowItemDimensions = 1;
        ApplyShowDimensionsToItems(m);
    }
    m.BerArt = 0;
    m.CornerPlateOn = 0;
    Form1->ShowGeometryInEdits();
    ComputeDrawingArea(m, Form1->width(), Form1->height());
    RecalcAndRedraw(m);
    QApplication::processEvents();
    return m;
}
