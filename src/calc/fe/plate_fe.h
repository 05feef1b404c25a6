#pragma once

#include <string>
#include <vector>

#include "calc/fe/fe_solver.h"
#include "calc/loads/load_tables.h"

#include "model/design_model.h"

// The finite-element plate model of the facing layer: spring supports at the four fixing points,
// ten load cases (wind, dead weight, three pin cases, two horizontal and two vertical additional
// load cases, temperature).

// Largest system the model accepts; a finer mesh is refused with a message (the band solve of this
// size takes a few seconds and a few hundred megabytes).
constexpr int kMaxFeDofCount = 30000;

// Numbering of the mesh nodes (column c = 1..NX, row r = 1..NY), from 1, as the results file and
// the solution vectors show it. The nodes run along the rows, (r - 1) NX + c; a mesh whose band
// work that way would exceed the work of the largest square mesh the model accepts (a long, low
// panel) runs up the columns instead, (c - 1) NY + r.
int FeNodeNumber(int nx, int ny, int column, int row);
// The order in which the solve takes the nodes: always across the shorter side, so that the band
// spans the fewest nodes (a panel wider than high numbers up its columns).
int FeSolveNodeNumber(int nx, int ny, int column, int row);
bool FeNodesNumberedAlongColumns(int nx, int ny);
// Multiply-adds of the band elimination, about n w² for n degrees of freedom and half-bandwidth w.
double FeBandWork(int nx, int ny, bool alongColumns);

// Records a line of the message list that says why the plate model asked for is not solved and the
// forces of the single-span system stand; the report's static system names the same lines, in the
// report's language.
void RecordFeSkipReason(DesignModel& m, const GermanEnglishText& line);

// Builds the regular grid over the element and classifies it (ClassifyFeMesh). Leaves FEPossible
// at 1 when the model may be solved.
void BuildFeMesh(DesignModel& m);
void ClassifyFeMesh(DesignModel& m);

// Whether an element of the plate (of some thickness) holds node (column, row) of the mesh
// ClassifyFeMesh built. Only such a node carries a load or a support: a node that only elements in
// openings or outside the outline touch has no stiffness, and a load put on it would go nowhere.
bool FeNodeHeldByPlate(const DesignModel& m, int column, int row);

// Merges the sorted key values into the regular mesh lines lines[1..n] (slot 0 unused): a line is
// pulled onto a key value within a quarter spacing (downwards below the centre of gravity, upwards
// from it on); every other key value between the first and the last line becomes a line of its
// own. The result is strictly increasing.
std::vector<float> MergeMeshLines(std::vector<float> lines, const std::vector<float>& keys, float centre);

// Writes the curvature rows of the element of height B and width A at the local point (x, y) into
// FECurvatureMatrix.
void PlateCurvatureMatrix(DesignModel& m, float B, float A, float y, float x);

// Assembles and solves the model on the mesh of BuildFeMesh and stores the support reactions as
// design forces. Returns false, with a line in the message list and the forces of the single-span
// system left standing, when the system cannot be solved.
bool SolvePlateFe(DesignModel& m);

// The element matrices a run keeps for the next run on the same mesh are let go: the next run
// integrates every element size anew, as the program's first run does (for benchmarks of it).
void ForgetKeptElementMatrices();

// The same run, handing back the solved load vectors (columns 11..20 per degree of freedom; the
// deflection of node (c, r) is at degree of freedom 3 FeNodeNumber(NX, NY, c, r) - 2) for checks
// and benchmarks that look inside the model.
bool SolvePlateFe(DesignModel& m, std::vector<FeLoadRow>* solutions);

// The assembled system and load columns of a run, unsolved, for checks and benchmarks: as the solve
// takes it (degree of freedom d in row order[d] of K), or as a band in the numbering of the loads.
bool AssemblePlateFe(DesignModel& m, FeProfileMatrix& K, std::vector<int>& order, std::vector<FeLoadRow>& loads);
bool AssemblePlateFe(DesignModel& m, FeBandMatrix& K, std::vector<FeLoadRow>& loads);
