#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calculation_fixture.h"
#include "calc/fe/plate_fe.h"
#include "calc/first_seed.h"
#include "calc/generated_panels.h"
#include "calc/loads/calculation_driver.h"
#include "model/design_model.h"

// A fingerprint of the plate model over generated panels, run by hand: the results file the run
// writes, the message list, and every bit of the solved load columns, per panel and grid factor.
// A change that must leave the plate model's numbers as they are prints the same lines before and
// after it (RDTQ_FIRST_SEED and RDTQ_PANELS choose the panels).

namespace {

uint64_t Mixed(uint64_t hash, const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t k = 0; k < size; ++k)
        hash = (hash ^ bytes[k]) * 1099511628211ull;
    return hash;
}

uint64_t Mixed(uint64_t hash, const std::string& text)
{
    return Mixed(hash, text.data(), text.size());
}

class PlateFingerprints : public WholeCalculationTest
{
protected:
    PlateFingerprints() : WholeCalculationTest("rdtq-plate-fingerprints") {}

    // The panel calculated in the plate model at this grid factor: a hash of its message list, its
    // results file and the bits of its solved load columns, and the results file's size.
    std::pair<uint64_t, size_t> Fingerprint(const generated_panels::Panel& panel, int factor)
    {
        auto m = std::make_unique<DesignModel>();
        generated_panels::Apply(panel, *m, forms);
        m->Prj_Pfad = folder;
        m->FEGridFactorOn = 1;
        m->FE_StepFak = float(factor) / 100.0f;
        forms.messages.clear();
        // Where the run writes its results file: beside the project.
        const std::string dumpPath = folder + "Ber-Ergebnisse.txt";
        std::remove(dumpPath.c_str());
        RunCalculation(*m);
        uint64_t hash = 1469598103934665603ull;
        for (const std::string& line : forms.messages)
            hash = Mixed(hash, line);
        std::ifstream dump(dumpPath, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(dump)), std::istreambuf_iterator<char>());
        hash = Mixed(hash, text);
        std::vector<FeLoadRow> solutions;
        if (m->CalculationDone == 1 && m->FEPossible == 1 && SolvePlateFe(*m, &solutions))
            for (const FeLoadRow& row : solutions)
                hash = Mixed(hash, &row, sizeof row);
        return {hash, text.size()};
    }
};

TEST_F(PlateFingerprints, DISABLED_PrintPlateModelFingerprints)
{
    const unsigned first = FirstSeed(1);
    const char* count = std::getenv("RDTQ_PANELS");
    const unsigned panels = count ? unsigned(std::strtoul(count, nullptr, 10)) : 200;
    for (unsigned seed = first; seed < first + panels; ++seed) {
        for (const int factor : {100, 50, 20}) {
            generated_panels::Panel panel = generated_panels::MakePanel(seed);
            panel.berArt = 0;
            // The second run on the same mesh takes the element matrices the first one kept.
            const auto [hash, size] = Fingerprint(panel, factor);
            EXPECT_EQ(Fingerprint(panel, factor).first, hash) << "seed " << seed << ", grid factor " << factor;
            std::printf("%u %d %016llx %zu\n", seed, factor, static_cast<unsigned long long>(hash), size);
        }
    }
}

// The element matrices a run keeps are taken only for the sizes they were integrated for: a panel
// calculated after another one, and again on its own mesh, gives to the bit what it gives with
// every matrix integrated anew.
TEST_F(PlateFingerprints, KeptElementMatricesGiveWhatMatricesIntegratedAnewGive)
{
    int compared = 0;
    for (unsigned seed = FirstSeed(1); seed < FirstSeed(1) + 60; ++seed) {
        generated_panels::Panel panel = generated_panels::MakePanel(seed);
        panel.berArt = 0;
        const int factor = seed % 2 == 0 ? 50 : 100;
        const auto afterTheLastPanel = Fingerprint(panel, factor);
        const auto again = Fingerprint(panel, factor);
        ForgetKeptElementMatrices();
        const auto anew = Fingerprint(panel, factor);
        EXPECT_EQ(afterTheLastPanel, anew) << "seed " << seed;
        EXPECT_EQ(again, anew) << "seed " << seed;
        compared += anew.second > 0 ? 1 : 0;
    }
    EXPECT_GT(compared, 10);
}

}  // namespace
