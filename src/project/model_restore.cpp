#include "project/model_restore.h"

#include "calc/loads/calculation_driver.h"
#include "shell/Form_00_Haupt.h"

void RestoreModelFromControls(TForm00_Haupt& /*window*/)
{
}

void RefreshAfterLoad(TForm00_Haupt& window)
{
    ComputeLoads(window);
    if (CalcHooks().RecalcAndRedraw)
        CalcHooks().RecalcAndRedraw(window);
}
