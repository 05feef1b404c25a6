// Steps of the main window whose subsystems are built by later work. Each does nothing yet, or only
// the little that the start-up needs of it; the work that builds a subsystem replaces its step here.
#include "shell/Form_00_Haupt.h"
#include "shell/Form_Video_Laden.h"
#include "shell/hosted_forms.h"

void TForm00_Haupt::StartSplash()
{
    // Shown at once, before the window takes the keyboard, so that it stands while the rest of the
    // start-up runs.
    if (Form_VideoLaden) {
        Form_VideoLaden->show();
        Form_VideoLaden->raise();
    }
}

void TForm00_Haupt::CreateWorkingCopy()
{
    if (const auto& create = HostedForms().CreateWorkingCopy)
        create();
}

