#pragma once

#include <cstdint>
#include <string_view>

struct DesignModel;

// The side distances and the corner distance a new position starts with, cm, and the panel length
// that start layout is laid out for.
constexpr float kStartVXDistance = 85.0f;
constexpr float kStartFixingDistance = 65.0f;
constexpr float kStartCornerDistance = 200.0f;
constexpr float kStartLength = 500.0f;

// The side distances by their pair: VX anchor (l1), upper (l2) and lower fixing (l3).
constexpr int kSideDistancePairs = 3;

// The mark that says whether the user typed a distance, by the model field its box shows
// ("VXLiX", "HulsUnReX", "EckAbst"); nullptr for every other field.
int32_t* TypedMarkOf(DesignModel& m, std::string_view field);

// Whether the user typed the distance of side `side` (0 left, 1 right) of pair `pair`.
bool SideDistanceTyped(const DesignModel& m, int side, int pair);

// Every distance as the program placed it: none typed.
void ForgetTypedDistances(DesignModel& m);

// A position read from a file that keeps no marks: a distance other than its start value counts
// as typed, one at its start value as placed, as such files were always read.
void MarkDistancesTypedUnlessAtStart(DesignModel& m);

// All marks at once, to keep them across steps that place the distances anew.
struct TypedDistanceMarks
{
    int32_t side[2][kSideDistancePairs] = {};
    int32_t corner = 0;
};
TypedDistanceMarks TypedMarks(const DesignModel& m);
void SetTypedMarks(DesignModel& m, const TypedDistanceMarks& marks);
