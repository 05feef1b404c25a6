#include "calc/geometry/outline_edges.h"

#include "model/design_model.h"

double FacingTopEdgeAt(const DesignModel& m, float x)
{
    if (m.GableInVS == 1.0f && x > m.Fiabv)
        return m.DerivedOutlineCoords[5] - (static_cast<double>(x) - m.Fiabv) * m.OutlineSlopes[2];
    return m.DerivedOutlineCoords[3] + static_cast<double>(x) * m.OutlineSlopes[0];
}

double FacingBottomEdgeAt(const DesignModel& m, float x)
{
    return m.DerivedOutlineCoords[1] + static_cast<double>(x) * m.OutlineSlopes[1];
}

double LoadBearingTopEdgeAt(const DesignModel& m, float x, float topLeftY)
{
    if (m.GableInTS == 1.0f && x > m.TSCornerCoords[4])
        return m.TSCornerCoords[5] - (static_cast<double>(x) - m.TSCornerCoords[4]) * m.OutlineSlopes[6];
    return (static_cast<double>(x) - m.Ubli) * m.OutlineSlopes[4] + topLeftY;
}
