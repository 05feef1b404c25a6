#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "report/report_drawing_frame.h"

// How the numbers of one row of a chain spread along its line where they run together.

namespace labels {

// A number of a row to spread: where it would start over its segment's middle, its length along
// the line, the room it keeps from the next, and how far along the line it may start from where it
// would (its leader's reach).
struct SpreadItem
{
    double want, length, clear;
    double reach = std::numeric_limits<double>::infinity();
};

// Where the numbers of one row of a chain (in the order of their segments) start along its line
// when they are spread as little as it takes for each to read apart from the next: pools of numbers
// set end to end, each as near the middles of its numbers' segments as it can be, but within each
// of its numbers' reach where a place of the pool keeps them all so; a pool that runs into the one
// before joins it. None starts before `begin` nor ends past `end`.
std::vector<double> SpreadItems(const std::vector<SpreadItem>& items, double begin, double end);

// The same for the numbers `row` of `labels` as they stand, each keeping half its height from the
// next, and each within the reach of the leader that ties it from where it stands across its line
// to its segment's middle (see SpreadLeader): a number spread further, past the longest leader,
// left the row for a place beside its segment, whose leader ran into its neighbours'.
std::vector<double> SpreadAlong(const std::vector<DimensionLabel>& labels, const std::vector<size_t>& row, double begin,
                                double end);

// Moves the numbers `row` of `labels` along their line to start at `starts` (as SpreadAlong gives).
void MoveAlong(std::vector<DimensionLabel>& labels, const std::vector<size_t>& row, const std::vector<double>& starts);

}  // namespace labels
