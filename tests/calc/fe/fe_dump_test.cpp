#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "calc/fe/fe_dump.h"

namespace {

struct DumpNumberCase
{
    double value;
    int q;  // 0: the general form without truncation
    const char* text;
    int32_t truncated;
};

const DumpNumberCase kDumpNumberCases[] = {
    {1234.5678, 3, "1234.57", 1234567},
    {-2.5, 2, "-2.5", -250},
    {0.00001234, 6, "1.2e-05", 12},
    {1000000.0, 2, "1e+06", 100000000},
    {-0.0004, 3, "0", 0},
    {0.29, 3, "0.289", 289},  // the double 0.29 lies below 0.29
    {-0.29, 3, "-0.289", -289},
    // The double 0.502359 lies 2^-46 / 10^6 below it: rounded to 64 bits the product is whole.
    {0.502359, 6, "0.502359", 502359},
    {-0.502359, 6, "-0.502359", -502359},
    {0.502359, 5, "0.50235", 50235},
    {0.0, 6, "0", 0},
    {1234567.0, 0, "1.23457e+06", 0},
    {12.0, 0, "12", 0},
    {0.5, 0, "0.5", 0},
};

void ExpectDumpNumbers()
{
    for (const DumpNumberCase& c : kDumpNumberCases) {
        SCOPED_TRACE(c.text);
        if (c.q == 0) {
            EXPECT_EQ(FormatDumpGeneral(c.value), c.text);
        } else {
            int32_t m = -1;
            EXPECT_EQ(FormatDumpTruncated(c.value, c.q, &m), c.text);
            EXPECT_EQ(m, c.truncated);
        }
    }
}

}  // namespace

TEST(FeDumpNumbers, TruncatedAndGeneralForms)
{
    ExpectDumpNumbers();
}

TEST(FeDumpNumbers, PointWhateverTheCLocale)
{
    // The GUI sets the C locale from the user's settings; the record keeps "." all the same.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char* const commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"};
    bool found = false;
    for (const char* name : commaLocales) {
        if (std::setlocale(LC_NUMERIC, name) && *std::localeconv()->decimal_point == ',') {
            found = true;
            break;
        }
    }
    if (!found) {
        std::setlocale(LC_NUMERIC, previous.c_str());
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    ExpectDumpNumbers();
    std::setlocale(LC_NUMERIC, previous.c_str());
}
