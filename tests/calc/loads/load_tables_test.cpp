#include "calc/loads/load_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "calc/panel_setup.h"
#include "platform/core/number_text.h"

namespace {

// A point the lines of the message list and the report name was printed with every digit of its
// float ("Y 66,22769"); it reads as the coordinates elsewhere do, with at most two decimals.
TEST(LoadTables, CoordinatesArePrintedWithAtMostTwoDecimals)
{
    struct Case
    {
        double value;
        const char* comma;
    };
    const Case cases[] = {
        {66.22769f, "66,23"}, {650.0, "650"}, {-40.0, "-40"}, {12.5, "12,5"}, {0.004, "0"},
        {-0.004, "0"},        {99.995, "100"}, {15.0f, "15"}, {0.1f, "0,1"},   {-7.126, "-7,13"},
    };
    for (const char separator : {',', '.'}) {
        SetDecimalSeparator(separator);
        for (const Case& c : cases) {
            std::string expected = c.comma;
            if (separator == '.')
                std::replace(expected.begin(), expected.end(), ',', '.');
            EXPECT_EQ(CoordinateText(c.value), expected) << c.value;
        }
    }
    SetDecimalSeparator('.');
}

// Over a grid of points in and around a 500 x 300 panel with a window: each row is on the panel,
// off it, or in the window exactly as its point lies, in every table, and a vertical load only by
// its X.
TEST(LoadTables, EveryRowIsMarkedWhereItsPointLies)
{
    DesignModel m{};
    SetUpPanel(m);
    AddRectOpening(m, 100.0f, 100.0f, 100.0f, 80.0f, 0.0f, m.Vors);
    RecalculateElement(m);
    for (float x = -50.0f; x <= 550.0f; x += 50.0f) {
        for (float y = -50.0f; y <= 350.0f; y += 50.0f) {
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            m.PinLoadCount = m.AddLoadHorCount = m.AddLoadVertCount = 1;
            m.PinLoad[1][1] = m.AddLoadHor[1][1] = m.AddLoadVert[1][1] = x;
            m.PinLoad[2][1] = m.AddLoadHor[2][1] = y;
            m.AddLoadVert[2][1] = 5.0f;
            MarkLoadRowsOnPanel(m);
            const bool inside = x >= 0.0f && x <= 500.0f && y >= 0.0f && y <= 300.0f;
            const bool inWindow = x > 100.0f && x < 200.0f && y > 100.0f && y < 180.0f;
            const int expected = !inside ? 1 : inWindow ? 2 : 0;
            EXPECT_EQ(m.LoadRowOffPanel[int(PointLoadTable::PinLoads)][1], expected);
            EXPECT_EQ(m.LoadRowOffPanel[int(PointLoadTable::HorizontalLoads)][1], expected);
            EXPECT_EQ(LoadRowApplied(m, PointLoadTable::PinLoads, 1), expected == 0);
            EXPECT_EQ(LoadRowOnPanel(m, PointLoadTable::VerticalLoads, 1), x >= 0.0f && x <= 500.0f);
        }
    }
}

// The corner element's return leg carries a wall of facing, insulation at the corner plate and
// load-bearing layer, its main leg one with the element's insulation: a vertical load was taken
// within the thicker of the two walls on either leg, so that a load behind the main leg's wall was
// applied, and the same depth was the limit on the return leg. Each leg's depth is its own wall,
// on both ends of the corner plate and with either insulation the thicker one.
TEST(LoadTables, AVerticalLoadOnTheCornerElementStandsWithinTheWallOfItsLeg)
{
    struct Case
    {
        const char* name;
        float dammEck;
        float fromCornerEnd;  // X' of the load, cm
        float z;
        bool on;
    };
    // facing 12, insulation 10, load-bearing layer 17,5, corner distance 150: the main leg's wall is
    // 39,5 deep, the return leg's 54,5 with 25 at the corner plate and 34,5 with 5
    const Case cases[] = {
        {"return leg within its thicker wall", 25.0f, 20.0f, 50.0f, true},
        {"return leg at the back of its wall", 25.0f, 149.0f, 54.5f, true},
        {"return leg behind its wall", 25.0f, 20.0f, 55.0f, false},
        {"main leg behind its wall, within the return leg's", 25.0f, 300.0f, 50.0f, false},
        {"main leg within its wall", 25.0f, 150.0f, 39.5f, true},
        {"return leg behind its thinner wall", 5.0f, 20.0f, 39.0f, false},
        {"return leg within its thinner wall", 5.0f, 20.0f, 34.5f, true},
        {"main leg within its wall beside a thinner return leg", 5.0f, 400.0f, 39.0f, true},
        {"before the facing", 25.0f, 20.0f, -0.5f, false},
    };
    for (const bool cornerLeft : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (cornerLeft ? ", corner plate left" : ", corner plate right"));
            DesignModel m{};
            SetUpPanel(m);
            m.Damm = m.InsulationThicknessLeft = m.InsulationThicknessRight = 10.0f;
            m.DammEck = c.dammEck;
            m.CornerPlateOn = 1;
            m.CornerPlateLeft = cornerLeft ? 1 : 0;
            m.EckAbst = 150.0f;
            RecalculateCornerElement(m);
            m.AddLoadVertCount = 1;
            m.AddLoadVert[1][1] = cornerLeft ? c.fromCornerEnd : m.Lges - c.fromCornerEnd;
            m.AddLoadVert[2][1] = c.z;
            MarkLoadRowsOnPanel(m);
            EXPECT_EQ(LoadRowOnPanel(m, PointLoadTable::VerticalLoads, 1), c.on);
        }
    }
}

}  // namespace
