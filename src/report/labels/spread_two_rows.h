#pragma once

#include <cstddef>
#include <vector>

#include "platform/report_kit.h"
#include "report/report_drawing_frame.h"

// How a chain whose numbers keep to their side of its line (the pins') spreads in two rows there
// where one row does not read.

namespace labels {

// Whether the leaders of the numbers `row` of `labels`, standing as they do and spread (see
// SpreadLeader), read: each no longer than the longest leader, clear of the row's other numbers,
// and none crossing another or running within half a unit of it. Leaders to segments side by side
// a unit apart, from numbers spread far along the line, run almost along it and meet just over it.
bool SpreadLeadersRead(const std::vector<DimensionLabel>& labels, const std::vector<size_t>& row);

// Where a row spread along its line (`row`, in the order of their segments, between `begin` and
// `end`) does not read, a run of its numbers, the fewest that make it read, takes a second row
// one row further off on its side, spread along there about their segments' middles; the first
// row keeps the room that their leaders, steep from there, take through it, and its numbers
// spread either side of that room. The cluster of short segments whose numbers ran so far along
// the one row that their leaders ran too long or together near the line is tied from above it.
// That row stands clear of the page's other texts and lines (`texts`, `lines`), and nearer its
// own line than any other of `labels` or `others`. Returns whether the row reads so; else all
// stays as it stood.
bool SpreadInTwoRows(std::vector<DimensionLabel>& labels, const std::vector<size_t>& row, double begin, double end,
                     const std::vector<DimensionLabel>& others, const std::vector<ReportRect>& texts,
                     const std::vector<ReportRect>& lines);

}  // namespace labels
