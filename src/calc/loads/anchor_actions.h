#pragma once

#include <utility>

// The actions of AnchorDesignForce[action][level][position], forces in kN.
constexpr int kWindSuction = 0;     // design, with the pin loads' share
constexpr int kWindPressure = 1;    // design, with the pin loads' share
constexpr int kDeadLoad = 2;        // design, with the pin loads' share
constexpr int kHorAddDesign = 3;    // horizontal additional loads
constexpr int kHorAddChar = 4;
constexpr int kVertAddChar = 5;     // vertical additional loads
constexpr int kVertAddDesign = 6;
constexpr int kTemperature = 7;     // FE model only
constexpr int kTemperatureTaken = 8;  // the temperature action where the panel cannot move freely

// Free length taken for a restraint whose free length comes out at 0 or below (a facing layer at the
// sleeve at least as thick as facing layer and insulation together): very short, that is very stiff,
// in every statical system, rather than dividing by zero, turning its stiffness negative or leaving
// the restraint out. cm.
constexpr double kShortestRestraintLength = 0.1;

// Every restraint of the single-span system and of the corner plate counts with the section of a
// round fixing of 16 mm: 1,6 cm, in the centimetres the positions are given in.
constexpr double kRestraintDiameter = 1.6;  // cm
