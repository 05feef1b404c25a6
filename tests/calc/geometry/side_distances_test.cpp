#include "calc/geometry/side_distances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "calc/first_seed.h"
#include "calc/geometry/anchor_placement.h"
#include "calc/geometry/element_outline.h"
#include "model/design_model.h"
#include "model/design_model_reset.h"

namespace {

std::unique_ptr<DesignModel> PanelOfLength(float length)
{
    auto m = std::make_unique<DesignModel>();
    ResetDesignModelDefaults(*m);
    m->Lges = length;
    ComputeElementOutline(*m);
    ComputeAnchorPositions(*m);
    return m;
}

std::vector<std::string> FieldsStartingWith(const DesignModel& m, const std::string& start)
{
    std::vector<std::string> fields;
    for (const MisplacedDistance& d : DistancesThatDoNotFit(m))
        if (d.Field.rfind(start, 0) == 0)
            fields.push_back(d.Field);
    return fields;
}

// Over many panels and anchor distances, with both anchors present: the pair is named once as
// crossing exactly when left and right together reach the length (two anchors on one point would
// each carry the whole weight); otherwise each side below its type's least edge distance is named;
// a pair that fits is not named at all. A panel not longer than both least edge distances has room
// for no pair: it is named once, by the pair, whatever the distances.
TEST(SideDistances, VXAnchorsAreNamedExactlyWhenTheyCrossOrComeTooNearTheirEnd)
{
    std::mt19937 random(1262);
    int crossing = 0;
    int fitting = 0;
    for (int round = 0; round < 3000; ++round) {
        std::uniform_int_distribution<int> tenths(100, 8000);
        const float length = float(tenths(random)) / 10.0f;
        auto m = PanelOfLength(length);
        m->VXTypeUsed = 1 + round % 5;
        const float least = m->VXMinEdgeDistance[m->VXTypeUsed];
        std::uniform_real_distribution<float> anywhere(0.0f, 1.2f * length);
        float left = anywhere(random);
        float right = anywhere(random);
        switch (round % 4) {
        case 1: right = length - left; break;  // they meet
        case 2: left = least; break;
        case 3: left = right = least; break;
        default: break;
        }
        m->VXLiX = left;
        m->VXReX = right;
        SCOPED_TRACE(std::to_string(length) + ": " + std::to_string(left) + " / " + std::to_string(right));
        std::vector<std::string> expected;
        if (2.0 * least >= length || double(left) + right >= length) {
            expected.push_back("VXLiX/VXReX");
            ++crossing;
        } else {
            if (left < least)
                expected.push_back("VXLiX");
            if (right < least)
                expected.push_back("VXReX");
            fitting += expected.empty() ? 1 : 0;
        }
        EXPECT_EQ(FieldsStartingWith(*m, "VX"), expected);
    }
    EXPECT_GT(crossing, 500);
    EXPECT_GT(fitting, 500);
}

// After a length change, distances still at the start layout end up either fitting the panel or,
// where the panel has no room for them, unchanged and named by the check; never moved to a place
// that does not fit. The start layout stays only where its two places keep a start distance
// between them: on a 175-cm panel the VX anchors at 85 stood 5 cm apart, and the weight of a panel
// a little heavier on one side pulled on the other anchor.
TEST(SideDistances, StartDistancesShrinkWithThePanelOnlyToPlacesThatFit)
{
    for (int tenths = 50; tenths <= 6000; tenths += 7) {
        const float length = float(tenths) / 10.0f;
        SCOPED_TRACE(length);
        auto m = PanelOfLength(length);
        FitStartDistancesToLength(*m);
        ComputeAnchorPositions(*m);
        const struct
        {
            float left;
            float right;
            float start;
            float least;
            const char* field;
        } pairs[] = {{m->VXLiX, m->VXReX, 85.0f, m->VXMinEdgeDistance[m->VXTypeUsed], "VX"},
                     {m->HulsObLiX, m->HulsObReX, 65.0f, m->SleeveMinEdgeDistance, "HulsOb"},
                     {m->HulsUnLiX, m->HulsUnReX, 65.0f, m->SleeveMinEdgeDistance, "HulsUn"}};
        for (const auto& p : pairs) {
            SCOPED_TRACE(p.field);
            EXPECT_EQ(p.left, p.right);
            const bool fits = double(p.left) + p.right < length && p.left >= p.least;
            if (length >= 3.0f * p.start)
                EXPECT_EQ(p.left, p.start);
            else if (fits)
                EXPECT_LT(p.left, p.start);
            else
                EXPECT_EQ(p.left, p.start);
            // shrunk above the least edge distance, the two keep room between them
            if (fits && p.left > p.least) {
                EXPECT_GE(double(length) - p.left - p.right, std::min(double(p.left), double(length) / 3.0));
            }
            EXPECT_EQ(FieldsStartingWith(*m, p.field).empty(), fits);
        }
    }
}

// The corner plate's fixings, measured from its end, must stay on the panel, and a pin or channel
// must end inside the facing layer at its fixing; at the limits they pass.
TEST(SideDistances, CornerFixingsAndPinsThatLeaveThePanelAreNamed)
{
    struct Case
    {
        const char* name;
        void (*spoil)(DesignModel&);
        std::vector<std::string> fields;  // named, in order
    };
    const Case cases[] = {
        {"corner plate as it starts", [](DesignModel&) {}, {}},
        {"upper corner fixing past the far end", [](DesignModel& m) { m.EckBoltObX = m.Lges; },
         {"EckBoltObX", "Lges/EckAbst"}},
        {"corner distance past the far end", [](DesignModel& m) { m.EckAbst = m.Lges + 1.0f; },
         {"EckBoltUnX", "EckBoltObX", "VXReX/EckAbst", "HulsObReX/EckAbst", "HulsUnReX/EckAbst"}},
        // 393 + 12 + 20 + 10 = 435 = 500 - 65: the corner fixings on the far ones
        {"corner fixings on the far fixings", [](DesignModel& m) { m.EckAbst = 393.0f; },
         {"HulsObReX/EckAbst", "HulsUnReX/EckAbst"}},
        {"corner fixings just before the far fixings", [](DesignModel& m) { m.EckAbst = 392.99f; }, {}},
        {"corner fixings beyond the far fixings", [](DesignModel& m) { m.EckAbst = 450.0f; },
         {"VXReX/EckAbst", "HulsObReX/EckAbst", "HulsUnReX/EckAbst"}},
        // 60 - 12 = 48 inside the return leg's facing layer
        {"start distances off a short return leg", [](DesignModel& m) { m.EckAbst = 60.0f; },
         {"VXLiX/EckAbst", "HulsObLiX/EckAbst", "HulsUnLiX/EckAbst"}},
        {"distances on a short return leg",
         [](DesignModel& m) {
             m.EckAbst = 60.0f;
             m.VXLiX = 47.99f;
             m.HulsObLiX = m.HulsUnLiX = 30.0f;
         },
         {}},
        {"bottom band as thick as facing and insulation",
         [](DesignModel& m) {
             m.Vuvb = m.Vors + m.Damm;
             m.Vuvo = 30.0f;
         },
         {"Vuvb"}},
        {"bottom band a hair thinner", [](DesignModel& m) {
             m.Vuvb = m.Vors + m.Damm - 0.01f;
             m.Vuvo = 30.0f;
         },
         {}},
        // The return wall's insulation is crossed by the fixings and the VX anchor on the return
        // leg; none of it leaves them no free length, and the corner plate's box is named once.
        {"no insulation at the corner plate", [](DesignModel& m) { m.DammEck = 0.0f; }, {"DammEck"}},
        {"a hair of insulation at the corner plate", [](DesignModel& m) { m.DammEck = 0.01f; }, {}},
        {"no insulation at the corner plate on the right",
         [](DesignModel& m) {
             m.CornerPlateLeft = 0;
             m.DammEck = 0.0f;
         },
         {"DammEck"}},
        // The wall distance's box sets both: its own check after the loads names it.
        {"no insulation anywhere", [](DesignModel& m) { m.Damm = m.DammEck = 0.0f; }, {}},
        {"pin half through the facing layer",
         [](DesignModel& m) {
             m.VerAnkTypUn[1] = 2;
             m.DornZ[1] = m.Vors / 2.0f;
         },
         {}},
        {"pin through the facing layer",
         [](DesignModel& m) {
             m.VerAnkTypUn[1] = 2;
             m.DornZ[1] = m.Vors;
         },
         {"DornZ[1]"}},
        {"channel through the facing layer",
         [](DesignModel& m) {
             m.VerAnkTypUn[2] = 3;
             m.DornZ[2] = m.Vors + 1.0f;
         },
         {"DornZ[2]"}},
        {"support whatever its hz", [](DesignModel& m) {
             m.VerAnkTypUn[2] = 1;
             m.DornZ[2] = m.Vors + 1.0f;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = PanelOfLength(500.0f);
        m->CornerPlateOn = 1;
        m->CornerPlateLeft = 1;
        m->VerAnkTypUn[1] = m->VerAnkTypUn[2] = 1;
        c.spoil(*m);
        ComputeAnchorPositions(*m);
        std::vector<std::string> fields;
        for (const MisplacedDistance& d : DistancesThatDoNotFit(*m))
            fields.push_back(d.Field);
        EXPECT_EQ(fields, c.fields);
    }
}

}  // namespace

namespace {

// The seven distances that follow the panel while the program placed them, by their typed marks.
struct FollowingDistance
{
    float DesignModel::*value;
    int side;  // -1: the corner distance
    int pair;
};
constexpr FollowingDistance kFollowing[] = {
    {&DesignModel::VXLiX, 0, 0},     {&DesignModel::VXReX, 1, 0},     {&DesignModel::HulsObLiX, 0, 1},
    {&DesignModel::HulsObReX, 1, 1}, {&DesignModel::HulsUnLiX, 0, 2}, {&DesignModel::HulsUnReX, 1, 2},
    {&DesignModel::EckAbst, -1, 0},
};

int32_t& MarkOf(DesignModel& m, const FollowingDistance& d)
{
    return d.side < 0 ? m.TypedCornerDistance : m.TypedSideDistance[d.side][d.pair];
}

}  // namespace

// Over generated corner elements and straight panels: distances typed (their start value, the value
// the program had placed there, or any other) stay exactly as typed when the length or the corner
// distance changes, whatever they equal; a straight panel's pair the program placed follows it.
TEST(SideDistances, ATypedDistanceStaysWhateverValueItEquals)
{
    std::mt19937 random(FirstSeed(4711));
    int typedStartValues = 0;
    int moved = 0;
    for (int round = 0; round < 3000; ++round) {
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        auto tenths = [&](float low, float high) { return std::round((low + (high - low) * unit(random)) * 10.0f) / 10.0f; };
        auto m = PanelOfLength(tenths(120.0f, 1500.0f));
        const bool corner = round % 3 != 0;
        if (corner) {
            m->CornerPlateOn = 1;
            m->CornerPlateLeft = unit(random) < 0.5f ? 1 : 0;
        }
        FitStartDistancesToLength(*m);
        const float starts[] = {85.0f, 85.0f, 65.0f, 65.0f, 65.0f, 65.0f, 200.0f};
        std::vector<float> typed(std::size(kFollowing), -1.0f);
        for (size_t k = 0; k < std::size(kFollowing); ++k) {
            const FollowingDistance& d = kFollowing[k];
            const float draw = unit(random);
            if (draw < 0.4f || (!corner && d.side < 0))
                continue;
            float& value = (*m).*d.value;
            value = draw < 0.7f ? starts[k] : draw < 0.85f ? value : tenths(10.0f, m->Lges / 2.0f);
            typedStartValues += value == starts[k] ? 1 : 0;
            MarkOf(*m, d) = 1;
            typed[k] = value;
        }
        SCOPED_TRACE("round " + std::to_string(round) + ", length " + std::to_string(m->Lges));
        const std::vector<float> before = [&] {
            std::vector<float> values;
            for (const FollowingDistance& d : kFollowing)
                values.push_back((*m).*d.value);
            return values;
        }();
        if (corner && unit(random) < 0.5f) {
            m->EckAbst = tenths(m->Damm + 10.0f, m->Lges - m->Damm - 10.0f);
            MarkOf(*m, kFollowing[6]) = 1;
            typed[6] = m->EckAbst;
        } else {
            m->Lges = tenths(120.0f, 1500.0f);
        }
        ComputeElementOutline(*m);
        FitStartDistancesToLength(*m);
        for (size_t k = 0; k < std::size(kFollowing); ++k) {
            const float now = (*m).*kFollowing[k].value;
            if (typed[k] >= 0.0f) {
                EXPECT_EQ(now, typed[k]) << "distance " << k;
            } else {
                moved += now != before[k] ? 1 : 0;
            }
        }
        // a straight panel's pair that the program placed stays a pair
        if (!corner && typed[4] < 0.0f && typed[5] < 0.0f) {
            EXPECT_EQ(m->HulsUnLiX, m->HulsUnReX);
        }
    }
    EXPECT_GT(typedStartValues, 2000);
    EXPECT_GT(moved, 1000);
}
