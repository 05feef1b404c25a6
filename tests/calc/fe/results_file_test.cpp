#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "calc/calculation_fixture.h"

// The results file of whole plate-model runs, byte for byte: every title, blank, digit and line end
// of "Ber-Ergebnisse.txt" as the engineers who compare it with their own numbers read it.

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Line number and both lines of the first difference, for a readable failure.
std::string FirstDifference(const std::string& expected, const std::string& actual)
{
    std::istringstream e(expected);
    std::istringstream a(actual);
    std::string le;
    std::string la;
    for (int line = 1;; ++line) {
        const bool moreE = bool(std::getline(e, le));
        const bool moreA = bool(std::getline(a, la));
        if (!moreE && !moreA)
            return "same lines, other bytes";
        if (le != la || moreE != moreA)
            return "line " + std::to_string(line) + ":\n expected \"" + (moreE ? le : "<end>") + "\"\n   actual \""
                   + (moreA ? la : "<end>") + "\"";
    }
}

class ResultsFile : public WholeCalculationTest
{
protected:
    ResultsFile() : WholeCalculationTest("rdtq-results-file") {}
};

}  // namespace

TEST_F(ResultsFile, WholeRunsWriteTheirRecordByteForByte)
{
    struct Case
    {
        const char* golden;  // under tests/data/fe/
        std::function<void(DesignModel&)> addItems;
    };
    const Case cases[] = {
        {"default-panel.txt", [](DesignModel&) {}},
        // A window (void nodes, negative node map), a recess and a thickening (elements of other
        // thicknesses), pin and horizontal additional loads.
        {"panel-with-items.txt",
         [](DesignModel& m) {
             AddRectOpening(m, 100.0f, 60.0f, 60.0f, 110.0f, 0.0f, 12.0f);
             AddRectOpening(m, 300.0f, 150.0f, 90.0f, 70.0f, 0.0f, 5.0f);
             AddReinforcement(m, 180.0f, 40.0f, 60.0f, 50.0f, 12.0f, 4.0f);
             m.PinLoadCount = 1;
             m.PinLoad[1][1] = 250.0f;
             m.PinLoad[2][1] = 200.0f;
             m.PinLoad[3][1] = 1.5f;
             m.PinLoad[4][1] = 2.0f;
             m.PinLoad[5][1] = -2.0f;
             m.AddLoadHorCount = 1;
             m.AddLoadHor[1][1] = 420.0f;
             m.AddLoadHor[2][1] = 250.0f;
             m.AddLoadHor[3][1] = 3.0f;
             m.AddLoadHor[4][1] = 1.5f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        auto m = std::make_unique<DesignModel>();
        SetUpPlatePanel(*m);
        c.addItems(*m);
        RecalculateElement(*m);
        RunCalculation(*m);
        ASSERT_GT(m->FEDofCount, 0) << "the plate model did not run";
        const std::string actual = ReadBytes(folder + "Ber-Ergebnisse.txt");
        const std::string expected = ReadBytes(std::string(RDTQ_TEST_DATA) + "/fe/" + c.golden);
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(actual == expected) << FirstDifference(expected, actual);
    }
}
