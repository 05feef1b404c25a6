#pragma once

#include <functional>

#include "calc/checks/anchor_checks.h"
#include "calc/fe/plate_fe.h"
#include "calc/loads/corner_plate_distribution.h"

struct DesignModel;

// Routines of the calculation that other parts of the program own (the FE plate model, the
// corner-plate layout of the load distribution, the quantity list and the redraw of the
// elevation). Their owners install them at start-up; a hook left empty does nothing, so the loads
// can be calculated and tested on their own. The anchor checks, the FE plate model and the
// corner-plate layout are there from the start; tests may put a recorder in their place.
struct CalculationHooks
{
    std::function<void(DesignModel&)> BuildFeMesh = ::BuildFeMesh;  // ends by setting FEPossible
    std::function<void(DesignModel&)> SolvePlateFe = [](DesignModel& m) { ::SolvePlateFe(m); };  // replaces the anchor design forces
    std::function<void(DesignModel&)> CheckAnchorsByType = ::CheckAnchorsByType;
    std::function<void(DesignModel&)> DistributeLoadsCornerPlate = ::DistributeCornerPlateLoads;
    std::function<void(DesignModel&)> BuildQuantityList;
    std::function<void(DesignModel&)> RecalcAndRedraw;             // clears CalculationDone, disables Print
};

CalculationHooks& CalcHooks();

// The Calculate command: the load calculation, for the plate system also the FE plate model and a
// second anchor check on its forces; then the quantity list, the redraw and the calculated state
// (`CalculationDone` 1, the main window's Print item enabled). The main window's SpBtn_CalcClick
// runs it.
void RunCalculation(DesignModel& m);

// The calculated state: `CalculationDone` and the main window's Print item that shows it. Only an
// input that really changed makes a calculated position not calculated: its results and the
// report are then no longer this position's.
void MarkPositionNotCalculated(DesignModel& m);

// Held across a redraw that no input asked for (the window resized, the 2D page shown again, the 3D
// scene built, an item selected): the inputs are what was calculated, so a calculated position
// stays calculated although the redraw clears the state.
class CalculatedStateKept
{
public:
    explicit CalculatedStateKept(DesignModel& m);
    ~CalculatedStateKept();
    CalculatedStateKept(const CalculatedStateKept&) = delete;
    CalculatedStateKept& operator=(const CalculatedStateKept&) = delete;

private:
    DesignModel& model_;
    bool calculated_;
};

// Wind loads, then the panel actions (dead load, vertical additional loads, friction, load
// distribution in the single-span system, anchor checks).
void ComputeLoads(DesignModel& m);

// The element's design dead load and the vertical additional loads as forces at the VX anchors,
// then friction, load distribution (single-span system only) and the anchor checks.
void ComputePanelActions(DesignModel& m);
