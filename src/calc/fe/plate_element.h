#pragma once

#include <array>

// The four-node rectangular plate-bending element of the facing layer (twelve degrees of freedom,
// the non-conforming twelve-term polynomial). Everything is dimensionless with respect to the plate
// rigidity D: the stiffness uses the material matrix divided by D and the load vectors are divided
// by D, so that the assembled system yields the physical deflection.
//
// Local origin at the element's lower-left corner; nodes 1 (0,0), 2 (0,B), 3 (A,0), 4 (A,B);
// degrees of freedom per node w, thetaX = dw/dy, thetaY = -dw/dx.

using ElementMatrix = std::array<std::array<double, 12>, 12>;
using ElementVector = std::array<double, 12>;
using CurvatureRows = double[3][12];

// Second derivatives (d2/dx2, d2/dy2, d2/dxdy) of the twelve shape functions at the local point
// (x, y) of an element of width A and height B. Arguments in the order the model uses them.
void EvaluateCurvatureMatrix(float B, float A, float y, float x, CurvatureRows& out);

// Stiffness by 3 x 3 Gauss integration with the points rounded to four decimals (0.1127, 0.5,
// 0.8873); zero for an element of thickness 0.
ElementMatrix IntegrateElementStiffness(double A, double B, double thickness, double nu);

// Consistent nodal vector of a uniform load of 1 per unit area, divided by D.
ElementVector UniformLoadVector(double A, double B, double thickness, double D);

// Consistent nodal vector of a uniform thermal moment m acting in both directions, divided by D.
ElementVector ThermalLoadVector(double A, double B, double thickness, double m, double D);
