#pragma once

#include <string>
#include <vector>

struct DesignModel;

// The check of a distributed result before it may stand as a design: the VX anchors present carry
// the element's dead load with positive shares that add up to it, and in the standard layouts the
// restraint forces of every load case add up to the load that case puts on the panel, in the system
// that gave them (the plate model when it was solved, the single-span system otherwise; forces the
// user typed for the fixings are taken as typed). The characteristic twins of the additional loads
// balance the loads as typed, and where a table's rows share one factor each fixing's twin is its
// design force divided by it. A result
// that breaks this describes no panel that can hang on its anchors, whatever its checks say.
//
// Returns one message-list line per failure, in the user's language; empty when the result balances.
std::vector<std::string> UnbalancedResults(const DesignModel& m);
