#include "calc/fe/plate_fe.h"
#include "shell/model/design_model.h"

void BuildFeMesh(DesignModel& m)
{
    (void)m;
}

void ClassifyFeMesh(DesignModel& m)
{
    (void)m;
}
