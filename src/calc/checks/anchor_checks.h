#pragma once

#include <functional>

struct DesignModel;

// The anchor checks: they turn the forces at the fixing positions into load combinations, pick
// the VX anchor type and check every anchorage in use. All results are fields of the design
// model, which the report and the 3D view read.

// Sums the VX anchor forces, chooses the VX type, forms the load combinations with friction,
// derives the suction anchors and the temperature share, and runs the anchorage checks of the
// types in use. Runs at the end of every load calculation and again after the FE solve; each run
// starts from clean results, so a second run gives what a single one gives.
void CheckAnchorsByType(DesignModel& m);

// True while the anchor panel's "manual" box is on: the forces typed into its tables replace the
// distributed ones at the fixings.
bool ManualActionsApply();

// The VX types A..E, numbered 1..5.
constexpr int kVXTypeCount = 5;

// The VX type whose tables place, check and draw the VX anchors: the type in use, or the largest
// type when the force exceeds them all and the panel says "Auto" (VXTypeUsed is then 0, and a
// table read at slot 0 would give a resistance or a size of 0).
int LoadPointVXType(const DesignModel& m);

// Vertical capacity of the VX anchors: the design resistance of the type in use (the largest
// beyond type E) at each side's mounting angle, and each side's utilisation by its maximum
// vertical design force. Both sides are worked out; the report and the message list take the
// sides whose anchor is present. Part of CheckAnchorsByType.
void CheckVXAnchors(DesignModel& m);

// A corner-plate share of a VX anchor force (the VXLateralForce... fields). Only the corner-plate
// layout writes and clears them, so after the plate is switched off they keep the old values: they
// count only while the plate is on.
float CornerPlateShare(const DesignModel& m, float share);

// Row of the thread tables (ThreadStressArea, ThreadCoreDiameter, ThreadWrenchSize) of the rod
// size class 1..3 (M12, M16, M20) of a support anchorage; a class outside counts as the nearest.
int SupportThreadRow(int rodClass);

// Support anchorages (threaded rod M12/M16/M20): buckling of the rod and bearing under the nut;
// chooses the rod size class per level.
void CheckAnchorType1Steel(DesignModel& m);
// What the bearing under the nut is checked with: the design strength of the facing layer's
// concrete fcd = 0.85 fck / 1.5, N/mm², and the area under the nut of the rod size class 1..3,
// π s² / 4 with s its width across flats, mm². That area may carry three times fcd.
constexpr double kConcreteAlphaCc = 0.85;
constexpr double kConcreteGammaC = 1.5;
constexpr double kNutBearingFactor = 3.0;
double NutBearingConcreteStrength(const DesignModel& m);
double NutBearingArea(const DesignModel& m, int rodClass);
// Support anchorages: edge distances, the tabulated variant check and the concrete cone check.
void CheckAnchorType1(DesignModel& m);
// Rail anchorages (flat strap 4/5/6/8 mm): buckling; chooses the strap per level.
void CheckAnchorRail(DesignModel& m);
// Pin anchorages: steel shear with lever arm and concrete edge; chooses the pin class per
// position.
void CheckAnchorPin(DesignModel& m);
// What the checks of a pin of class 1..3 (one pin 16 mm, one pin 20 mm, two pins 20 mm) compute
// with, mm: the diameter of its steel check, and the diameter and the effective length hef of its
// concrete edge check.
double PinSteelDiameter(int pinClass);
double PinEdgeDiameter(const DesignModel& m, int pinClass);
double PinEdgeEmbedment(const DesignModel& m, int pinClass);

// The basic resistance N0Rd of the support variant chosen at the level (0 lower, 1 upper) for its
// rod size class, kN: the one its pull-out resistances were computed with.
double ChosenVariantBasicResistance(const DesignModel& m, int level);

// Rebuilds the main window's message list: the problem lines the last calculation recorded, as
// they arose (calc/calculation_messages.h), the VX load-level warning, then the input checks of
// the anchor panel's additional-load grids (installed by the anchor panel, see below).
void CheckAdditionalLoads(DesignModel& m);

// The anchor panel installs the check of its additional-load grids here; it adds one message per
// incomplete row. Pass an empty function to remove it.
void SetAdditionalLoadGridCheck(std::function<void()> check);

// What the largest suction anchor carries, kN (class 3): a suction-anchor case force below its
// negative is beyond every class.
float LargestSuctionAnchorRating();

// The largest vertical design force that the largest VX type (E) carries, kN; a larger force is
// beyond every type.
float LargestVXTypeLimit();
// The largest vertical design force that the VX type 1..5 (A..E) carries, kN.
float VXTypeLimit(int type);

// The warning that the governing VX force exceeds the largest anchor type, by language
// (0 German, 1 English; other languages show the German text).
const char* VXLoadLevelExceededText(int language);
