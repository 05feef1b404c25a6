// Steps of the main window whose subsystems are built by later work. Each does nothing yet, or only
// the little that the start-up needs of it; the work that builds a subsystem replaces its step here.
#include "shell/Form_00_Haupt.h"
#include "shell/hosted_forms.h"

void TForm00_Haupt::StartSplash()
{
    // The splash form and its timer come with the splash and version information.
}

void TForm00_Haupt::CreateWorkingCopy()
{
    if (const auto& create = HostedForms().CreateWorkingCopy)
        create();
}

