/*
 * Links the name of a distance field to the mark in the model that tells a typed distance from a
 * placed one. One table serves both the lookup by name and the comparison with the start values,
 * while saving, restoring and clearing copy the mark fields directly.
 */
#include "model/typed_distances.h"

#include "model/design_model.h"

namespace {

struct TypedField
{
    std::string_view field;
    int side;   // -1: the corner distance
    int pair;
    float start;
};

constexpr TypedField kTypedFields[] = {
    {"VXLiX", 0, 0, kStartVXDistance},         {"VXReX", 1, 0, kStartVXDistance},
    {"HulsObLiX", 0, 1, kStartFixingDistance}, {"HulsObReX", 1, 1, kStartFixingDistance},
    {"HulsUnLiX", 0, 2, kStartFixingDistance}, {"HulsUnReX", 1, 2, kStartFixingDistance},
    {"EckAbst", -1, 0, kStartCornerDistance},
};

int32_t& MarkOf(DesignModel& m, const TypedField& f)
{
    // The corner row has side -1, so side is tested before it serves as an index.
    return f.side < 0 ? m.TypedCornerDistance : m.TypedSideDistance[f.side][f.pair];
}

float ValueOf(const DesignModel& m, const TypedField& f)
{
    // The order here must match side and pair in the table: "HulsUnReX" with 1, 2 reads
    // values[1][2].
    const float* const values[2][kSideDistancePairs] = {{&m.VXLiX, &m.HulsObLiX, &m.HulsUnLiX},
                                                        {&m.VXReX, &m.HulsObReX, &m.HulsUnReX}};
    return f.side < 0 ? m.EckAbst : *values[f.side][f.pair];
}

}  // namespace

int32_t* TypedMarkOf(DesignModel& m, std::string_view field)
{
    // The pointer leads into m itself, so writing through it changes the mark.
    for (const TypedField& f : kTypedFields)
        if (f.field == field)
            return &MarkOf(m, f);
    return nullptr;
}

bool SideDistanceTyped(const DesignModel& m, int side, int pair)
{
    return m.TypedSideDistance[side][pair] != 0;
}

void ForgetTypedDistances(DesignModel& m)
{
    SetTypedMarks(m, {});
}

void MarkDistancesTypedUnlessAtStart(DesignModel& m)
{
    // The comparison is exact and overwrites earlier marks: HulsObLiX at 65 gives 0, at 65.5 gives
    // 1.
    for (const TypedField& f : kTypedFields)
        MarkOf(m, f) = ValueOf(m, f) != f.start ? 1 : 0;
}

TypedDistanceMarks TypedMarks(const DesignModel& m)
{
    TypedDistanceMarks marks;
    for (int side = 0; side < 2; ++side)
        for (int pair = 0; pair < kSideDistancePairs; ++pair)
            marks.side[side][pair] = m.TypedSideDistance[side][pair];
    marks.corner = m.TypedCornerDistance;
    return marks;
}

void SetTypedMarks(DesignModel& m, const TypedDistanceMarks& marks)
{
    for (int side = 0; side < 2; ++side)
        for (int pair = 0; pair < kSideDistancePairs; ++pair)
            m.TypedSideDistance[side][pair] = marks.side[side][pair];
    m.TypedCornerDistance = marks.corner;
}
