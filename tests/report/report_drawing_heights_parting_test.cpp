#include <gtest/gtest.h>

#include <vector>

#include "report/report_drawing_heights_parting.h"

namespace {

using heights_parting::Opening;
using heights_parting::PartByClusters;

// Every segment's number 6 units long, on a scale of a unit per cm: a number and its clearance
// want 8 units, 4 in each of two rows.
double SixUnits(float) { return 6.0; }

struct PartingCase
{
    const char* what;
    std::vector<Opening> openings;
    std::vector<bool> onTheRight;  // empty: the halves stand
};

class PartByClustersTest : public ::testing::TestWithParam<PartingCase>
{
};

TEST_P(PartByClustersTest, PartsCloseEdgesOfDifferentOpeningsApart)
{
    const PartingCase& c = GetParam();
    EXPECT_EQ(PartByClusters(c.openings, 300.0f, 1.0f, SixUnits), c.onTheRight) << c.what;
}

std::vector<Opening> Openings(int count)
{
    std::vector<Opening> openings;
    for (int i = 0; i < count; ++i)
        openings.push_back({10.0f + 20.0f * float(i), 20.0f + 20.0f * float(i), 2 * i >= count});
    return openings;
}

INSTANTIATE_TEST_SUITE_P(
    Partings, PartByClustersTest,
    ::testing::Values(
        // the two left openings' bottoms a centimetre apart leave the left chain a segment of 1 cm;
        // one of them moved to the right chain takes it away: the second, whose bottom stands 4 cm
        // off the top of a right opening there, where the first's would stand 3 cm off it
        PartingCase{"bottoms 1 cm apart",
                    {{100.0f, 150.0f, false}, {101.0f, 160.0f, false}, {20.0f, 97.0f, true}, {200.0f, 220.0f, true}},
                    {false, true, true, true}},
        // every edge 10 cm and more from the next: the halves read, nothing to part
        PartingCase{"edges apart", Openings(4), {}},
        // past twelve openings not every parting is tried
        PartingCase{"thirteen openings", [] {
                        std::vector<Opening> o = Openings(13);
                        o[0].top = o[1].bottom + 0.5f;
                        return o;
                    }(), {}}),
    [](const ::testing::TestParamInfo<PartingCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

}  // namespace
