/*
 * Fills two parallel arrays of the design model, ArticleNumber and ArticleDescription, in which
 * one index stands for one article. The numbers are copied from a constant table. The descriptions
 * are joined from words the model already holds, so those words must be loaded first. Neither
 * function reads what the other writes, so they may run in either order, but a slot's position has
 * to agree in both.
 */
#include "articles/article_catalogue.h"

#include <string>

#include "model/design_model.h"

namespace {

struct NumberedSlot
{
    int slot;
    const char* number;
};

// Slots may share a number: 22 and 23 both hold VX2-TRX-M10x, so a number does not lead back to a
// single slot. Entries ending in "x" stop before the length, which the descriptions show as XXX.
const NumberedSlot kNumbers[] = {
    {1, "VX2-A-G"}, {2, "VX2-B-G"}, {3, "VX2-C-G"}, {4, "VX2-D-G"}, {5, "VX2-E-G"},
    {8, "VX2-D-10"}, {9, "VX2-D-10"}, {10, "VX2-D-12"}, {11, "VX2-D-20"},
    {12, "VX2-D-10-D"}, {13, "VX2-D-10-D"}, {14, "VX2-D-12-D"}, {15, "VX2-D-20-D"}, {16, "VX2-D-20-D"},
    {17, "VX2-D-10-A"}, {18, "VX2-D-10-A"}, {19, "VX2-D-12-A"}, {20, "VX2-D-20-A"}, {21, "VX2-D-20-A"},
    {22, "VX2-TRX-M10x"}, {23, "VX2-TRX-M10x"}, {24, "VX2-TRX-M12x"}, {25, "VX2-TRX-M20x"}, {26, "VX2-TRX-M20x"},
    {27, "VX2-PNX-16-180"}, {28, "VX2-PNX-20-180"},
    {29, "VX2-KASX-17-100"}, {30, "VX2-KASX-21-100"}, {31, "VX2-KBSX-17-100"}, {32, "VX2-KBSX-21-100"},
    {33, "VX2-KCSX-40-100"},
    {34, "VX2-CSX-M12"}, {35, "VX2-CSX-M16"}, {36, "VX2-CSX-M20"},
    {37, "VX2-NUX-M12"}, {38, "VX2-NUX-M16"}, {39, "VX2-NUX-M20"},
    {40, "VX2-WSX-13x37"}, {41, "VX2-WSX-17x56"}, {42, "VX2-WSX-22x60"},
    {43, "VX2-TSX-M12x60"}, {44, "VX2-TSX-M12x80"}, {45, "VX2-TSX-M12x100"}, {46, "VX2-TSX-M16x70"},
    {47, "VX2-TSX-M16x80"}, {48, "VX2-TSX-M16x100"}, {49, "VX2-TSX-M20x100"},
    {50, "VX2-LX0-M12-2,0"}, {51, "VX2-LX0-M12-3,5"}, {52, "VX2-LX0-M16-3,5"}, {53, "VX2-LX0-M16-6,0"},
    {54, "VX2-LX0-M20-6,0"},
    {55, "VX2-CPX-M12"}, {56, "VX2-CPX-M16"}, {57, "VX2-CPX-M20"},
    {58, "ZRV-28 40x4x"}, {59, "ZRV-28 40x5x"}, {60, "ZRV-28 40x6x"}, {61, "ZRV-28 40x8x"},
    {62, "ZRV-L-28 40x4x"}, {63, "ZRV-L-28 40x5x"}, {64, "ZRV-L-28 40x6x"}, {65, "ZRV-L-28 40x8x"},
    {66, "ZRV-38 40x4x"}, {67, "ZRV-38 40x5x"}, {68, "ZRV-38 40x6x"}, {69, "ZRV-38 40x8x"},
    {70, "ZRV-L-38 40x4x"}, {71, "ZRV-L-38 40x5x"}, {72, "ZRV-L-38 40x6x"}, {73, "ZRV-L-38 40x8x"},
    {74, "RDTS-CHX 28/15-150, A4"}, {75, "RDTS-CHX 38/17-150, A4"},
};

// Consecutive slots from `first`, each `prefix` + its own tail.
template <size_t N>
void Series(DesignModel& m, int first, const std::string& prefix, const char* const (&tails)[N])
{
    // The array length alone decides how many slots are written. Three tails from slot 34 fill 34
    // to 36; a fourth would land on 37, where the nuts begin.
    for (size_t i = 0; i < N; ++i)
        m.ArticleDescription[first + static_cast<int>(i)] = prefix + tails[i];
}

}  // namespace

void InitArticleNumbers(DesignModel& m)
{
    for (const NumberedSlot& entry : kNumbers)
        m.ArticleNumber[entry.slot] = entry.number;
}

void BuildArticleDescriptions(DesignModel& m)
{
    // Both names refer to the model's own arrays, so each assignment below takes effect in the
    // model at once.
    const std::string* w = m.ArticleWord;
    auto& d = m.ArticleDescription;

    const char* const anchorTypes[] = {" A ", " B ", " C ", " D ", " E "};
    // The type literals bring their own spaces: i = 3 fills slot 5 - 1 = 4 with w[0], " D " and
    // w[1].
    for (int i = 0; i < 5; ++i)
        d[1 + i] = w[0] + anchorTypes[i] + w[1];

    d[8] = w[2] + " A-B";
    d[9] = w[2] + " C";
    d[10] = w[2] + " D-E";
    d[12] = w[3] + " D" + " A-B";
    d[13] = w[3] + " D" + " C";
    d[14] = w[3] + " D" + " D-E";
    d[17] = w[3] + " A" + " A-B";
    d[18] = w[3] + " A" + " C";
    d[19] = w[3] + " A" + " D-E";

    const std::string rod = "VX2-" + w[5];
    d[22] = rod + " M10 L = XXX mm, A4 " + w[6];
    // Slots 23 and 26 copy their neighbours, so they must come after the lines that set 22 and 25.
    d[23] = d[22];
    d[24] = rod + " M12 L = XXX mm, A4 " + w[6];
    d[25] = rod + " M20 L = XXX mm, A4 " + w[6];
    d[26] = d[25];

    d[27] = "VX2-" + w[7] + " Ø16 L=180mm, A4";
    d[28] = "VX2-" + w[7] + " Ø20 L=180mm, A4";
    d[29] = "VX2-" + m.ReportTexts[18] + " Ø17 L=180mm, A4";
    d[30] = "VX2-" + m.ReportTexts[18] + " Ø21 L=180mm, A4";
    d[31] = "VX2-" + m.ReportTexts[19] + " Ø17x40 L=180mm, A4";
    d[32] = "VX2-" + m.ReportTexts[19] + " Ø21x40 L=180mm, A4";
    d[33] = "VX2-" + m.ReportTexts[20] + " Ø40 L=180mm, A4";

    const char* const screwSizes[] = {" M12 L = XXX mm, A4", " M16 L = XXX mm, A4", " M20 L = XXX mm, A4"};
    Series(m, 34, "VX2-" + w[8], screwSizes);
    const char* const nuts[] = {" M12 nach DIN 934, A4", " M16 nach DIN 934, A4", " M20 nach DIN 934, A4"};
    Series(m, 37, "VX2-" + w[9], nuts);
    // The order ties each thread to its washer: slot 41 is numbered VX2-WSX-17x56 and gets the M16
    // text.
    const char* const washers[] = {" M12 nach DIN 9021, A4", " M16 nach DIN 9021, A4", " M20 nach DIN 9021, A4"};
    Series(m, 40, "VX2-" + w[11] + " " + w[10], washers);
    const char* const sleeves[] = {" M12 L=60 mm, A4", " M12 L=80 mm, A4", " M12 L=100 mm, A4", " M16 L=70 mm, A4",
                                   " M16 L=80 mm, A4", " M16 L=100 mm, A4", " M20 L=100 mm, A4"};
    Series(m, 43, "VX2-" + w[12], sleeves);
    const char* const holders[] = {" M12-2,5 kN, A4", " M12-3,5 kN, A4", " M16-3,5 kN, A4", " M16-6,0 kN, A4",
                                   " M20-6,0 kN, A4"};
    // The words do not follow the slot order: the holders from 50 take w[14], the plates from 55
    // take w[13].
    Series(m, 50, "VX2-" + w[14], holders);
    const char* const plates[] = {" M12, PVC", " M16, PVC", " M20, PVC"};
    Series(m, 55, "VX2-" + w[13], plates);

    // Four tie types with four thicknesses each, in the order of the number table: ZRV-38 40x6 is
    // type 2, thickness 2, so 58 + 2 * 4 + 2 = slot 68.
    const char* const ties[] = {" ZRV-28 40x4xXXX mm, A4",   " ZRV-28 40x5xXXX mm, A4",   " ZRV-28 40x6xXXX mm, A4",
                                " ZRV-28 40x8xXXX mm, A4",   " ZRV-L-28 40x4xXXX mm, A4", " ZRV-L-28 40x5xXXX mm, A4",
                                " ZRV-L-28 40x6xXXX mm, A4", " ZRV-L-28 40x8xXXX mm, A4", " ZRV-38 40x4xXXX mm, A4",
                                " ZRV-38 40x5xXXX mm, A4",   " ZRV-38 40x6xXXX mm, A4",   " ZRV-38 40x8xXXX mm, A4",
                                " ZRV-L-38 40x4xXXX mm, A4", " ZRV-L-38 40x5xXXX mm, A4", " ZRV-L-38 40x6xXXX mm, A4",
                                " ZRV-L-38 40x8xXXX mm, A4"};
    Series(m, 58, w[16], ties);
    // No space is added here, so any gap before the designation must come from the end of w[15].
    d[74] = w[15] + "RDTS-CHX 28/15-150, A4";
    d[75] = w[15] + "RDTS-CHX 38/17-150, A4";
}
