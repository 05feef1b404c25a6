/*
 * Checks how wind loads on a wall element are worked out: a velocity pressure q from wind zone,
 * terrain, altitude and building height, then coefficients from the loaded area, then pressure and
 * suction as coefficient times q. The tests fill a shared design model, run one of the two
 * calculations and read the results from the model and from the texts left in a fake form.
 * ComputeWindPressureCoefficients works out q itself, so no test has to call
 * ComputeVelocityPressure before it. Loads are either computed or typed into the form, and with
 * the corner plate on they are kept per leg instead of per element. The later tests compare
 * against coefficient tables written out here, not against those of the model.
 */
#include "calc/loads/wind_loads.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <gtest/gtest.h>

#include "calc/form_access_fake.h"
#include "platform/core/number_text.h"
#include "model/design_model.h"
#include "model/design_model_reset.h"

namespace {

// GoogleTest builds a new fixture for each test, so the model and the form texts start fresh. The
// loops inside a test do share them, which is why a loop must set again whatever an earlier case
// changed.
class WindLoads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The separator is not part of the model or the fixture, so it outlives a test. Label and
        // edit texts depend on it.
        SetDecimalSeparator('.');
        // The model's own wind tables and display format.
        ResetDesignModelDefaults(m);
        // These inputs are set after the reset so that they stand. They give the base case the
        // tests vary: zone 2, inland, 7 m, hence q = 1.5 * 0.39 = 0.585 kN/m².
        m.WZon = 2;
        m.GelKat = 1;
        m.BWLage = 0;
        m.BWLageH = 1000.0f;
        m.GebHo = 7.0f;
        m.SeiVer_hd = 2;
        m.BereichD = 1;
        m.BereichS = 1;
        m.WindCB = 0;
        m.CornerPlateOn = 0;
        // Above 10 m², so the base case takes the tabulated cpe,10 without interpolation: 0.8 and
        // -1.2 for row 2, zone A.
        m.ElementArea = 15.0f;
        // Deliberately not the 0.585 the inputs give. If a calculation used this old value,
        // pressure in the base case would come out as 0.96 instead of 0.468.
        m.PeakVelocityPressure = 1.2f;
    }
    // Tests that switch to the comma do not switch back themselves. TearDown also runs after a
    // failed assertion, so the next test is not affected.
    void TearDown() override { SetDecimalSeparator('.'); }

    // The calculations receive only the model, yet their display texts arrive in the fake form,
    // where this reads them back.
    std::string Shown(const char* control) const { return forms.Text("Form02_Anker", control); }

    FakeFormAccess forms;
    DesignModel m{};
};

// Each terrain has its own height steps, and the rows sit on and just past them. Inland, the value
// drops slightly at the step: 1.5 * 0.39 = 0.585 at 7 m, but 1.7 * 0.39 * 0.701^0.37 = 0.5813 at
// 7.01 m. The altitude rows fit a factor of 0.2 + altitude / 1000, which is not applied below 800
// m, where it would lower q: 700 m would give 0.9.
TEST_F(WindLoads, VelocityPressureByZoneTerrainAltitudeAndHeight)
{
    struct Case
    {
        const char* name;
        int zone;
        int terrain;
        int altitudeClass;
        float altitude;  // m
        float height;    // m
        float expected;  // kN/m²
    };
    const Case cases[] = {
        {"inland, up to 7 m", 2, 1, 0, 1000, 7.0f, 0.585f},
        {"inland, just above 7 m", 2, 1, 0, 1000, 7.01f, 0.581339f},
        {"inland, 20 m", 1, 1, 0, 1000, 20.0f, 0.703040f},
        {"inland, above 50 m", 3, 1, 0, 1000, 100.0f, 1.715209f},
        {"coastal, up to 4 m", 4, 2, 0, 1000, 4.0f, 1.008f},
        {"coastal, 30 m", 2, 2, 0, 1000, 30.0f, 1.206744f},
        {"coastal, above 50 m", 2, 2, 0, 1000, 60.0f, 1.425236f},
        {"islands, up to 2 m", 3, 3, 0, 1000, 2.0f, 1.1f},
        {"islands, 10 m, whatever zone and altitude", 4, 3, 1, 1500, 10.0f, 1.5f},
        {"islands, 300 m", 1, 3, 0, 1000, 300.0f, 2.862492f},
        {"altitude 1000 m raises qb by 1.2", 2, 1, 1, 1000, 7.0f, 0.702f},
        {"altitude 800 m raises qb by 1.0", 2, 1, 1, 800, 7.0f, 0.585f},
        {"altitude 700 m: no factor", 2, 1, 1, 700, 7.0f, 0.585f},
        {"altitude class 0 ignores the altitude", 2, 1, 0, 1500, 7.0f, 0.585f},
        // Inputs without a profile give no q rather than the one an earlier run left.
        {"no terrain branch gives no q", 2, 4, 0, 1000, 7.0f, 0.0f},
        {"above 300 m gives no q", 2, 1, 0, 1000, 301.0f, 0.0f},
        {"coastal above 300 m gives no q", 2, 2, 0, 1000, 300.5f, 0.0f},
        {"islands above 300 m give no q", 2, 3, 0, 1000, 400.0f, 0.0f},
        {"unknown wind zone gives no q", 5, 1, 0, 1000, 7.0f, 0.0f},
        {"height that is no number gives no q", 2, 1, 0, 1000, std::nanf(""), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.WZon = c.zone;
        m.GelKat = c.terrain;
        m.BWLage = c.altitudeClass;
        m.BWLageH = c.altitude;
        m.GebHo = c.height;
        // Matches none of the expected values, so a run that returns without writing q fails in
        // every row, including those that expect 0.
        m.PeakVelocityPressure = 0.77f;
        ComputeVelocityPressure(m);
        EXPECT_NEAR(m.PeakVelocityPressure, c.expected, 1e-5);
    }
}

// The float for 0.585 lies slightly below that value, so two decimals show 0.58 and not 0.59. At
// 10 m q is 1.7 * 0.39 = 0.663, shown as 0.66.
TEST_F(WindLoads, VelocityPressureLabelUsesTheLocaleSeparator)
{
    struct Case
    {
        char separator;
        float height;
        const char* expected;
    };
    const Case cases[] = {
        {'.', 7.0f, "g(z) =  0.58   kN/m²"},
        {',', 7.0f, "g(z) =  0,58   kN/m²"},
        {'.', 10.0f, "g(z) =  0.66   kN/m²"},
        {',', 10.0f, "g(z) =  0,66   kN/m²"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        SetDecimalSeparator(c.separator);
        m.GebHo = c.height;
        ComputeVelocityPressure(m);
        EXPECT_EQ(Shown("L_Windgz"), c.expected);
    }
}

// The area selects the coefficient: cpe,1 up to 1 m², cpe,10 from 10 m², and a logarithmic
// interpolation between them. For 3.16 m², lg A is 0.49969, so suction is -1.4 + 0.2 * 0.49969 =
// -1.30006 and pressure 1.0 - 0.2 * 0.49969 = 0.90006.
TEST_F(WindLoads, CoefficientsOverTheLoadedArea)
{
    struct Case
    {
        const char* name;
        int row;
        int suctionZone;
        float area;  // m²
        double suction;
        double pressure;
        // The label prefix tells which rule applied: 1 for cpe,1, 10 for cpe,10 and A for an
        // interpolated value.
        const char* pressureLabel;
        const char* suctionLabel;
    };
    const Case cases[] = {
        {"1 m² takes cpe,1", 2, 1, 1.0f, -1.4, 1.0, "1 d = 1.00", "1 s = -1.40"},
        {"no area takes cpe,1", 1, 2, 0.0f, -1.1, 1.0, "1 d = 1.00", "1 s = -1.10"},
        {"10 m² takes cpe,10", 3, 4, 10.0f, -0.3, 0.7, "10 d = 0.70", "10 s = -0.30"},
        {"large area takes cpe,10", 1, 1, 60.0f, -1.4, 0.8, "10 d = 0.80", "10 s = -1.40"},
        {"3.16 m² interpolates logarithmically", 2, 1, 3.16f, -1.3000626, 0.9000626, "A d = 0.90", "A s = -1.30"},
        {"zone C of row 1 at 5 m²", 1, 3, 5.0f, -0.7 + 0.2 * 0.69897, 1.0 - 0.2 * 0.69897, "A d = 0.86", "A s = -0.56"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.SeiVer_hd = c.row;
        m.BereichS = c.suctionZone;
        m.ElementArea = c.area;
        ComputeWindPressureCoefficients(m);
        // q is read back after the call, so this test checks the coefficients alone and does not
        // depend on the value of q.
        const double q = m.PeakVelocityPressure;
        EXPECT_NEAR(m.Wsd, c.suction * q, 1e-5);
        EXPECT_NEAR(m.Wdd, c.pressure * q, 1e-5);
        EXPECT_EQ(Shown("L_cpeDruck"), c.pressureLabel);
        EXPECT_EQ(Shown("L_cpeSog"), c.suctionLabel);
    }
}

// In computed mode the edits are output: 0.8 * 0.585 = 0.468 is shown as 0.47 and -0.702 as -0.70,
// with the current separator. The g(z) label is filled by the same call.
TEST_F(WindLoads, ComputedModeShowsPressureAndSuction)
{
    struct Case
    {
        char separator;
        const char* pressure;
        const char* suction;
        const char* pressureLabel;
        const char* gz;
    };
    // Zone 2, inland, 7 m: q = 0.585; 15 m² with zone A of row 2: cd 0.8, cs -1.2.
    const Case cases[] = {
        {'.', "0.47", "-0.70", "10 d = 0.80", "g(z) =  0.58   kN/m²"},
        {',', "0,47", "-0,70", "10 d = 0,80", "g(z) =  0,58   kN/m²"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.separator);
        SetDecimalSeparator(c.separator);
        ComputeWindPressureCoefficients(m);
        EXPECT_NEAR(m.Wdd, 0.8 * 0.585, 1e-5);
        EXPECT_NEAR(m.Wsd, -1.2 * 0.585, 1e-5);
        EXPECT_EQ(Shown("E_Winddruck"), c.pressure);
        EXPECT_EQ(Shown("E_Windsog"), c.suction);
        EXPECT_EQ(Shown("L_cpeDruck"), c.pressureLabel);
        EXPECT_EQ(Shown("L_Windgz"), c.gz);
    }
}

TEST_F(WindLoads, SixSquareMetresInZoneTwoInlandAtSevenMetres)
{
    // Zone 2, terrain 1, 7 m: q = 1.5 * 0.39; 6 m² with zone A of row 2 interpolates between
    // cpe,1 and cpe,10 over lg 6.
    const double lg6 = std::log10(6.0);
    // Worked out here instead of read from the model, so an error in q fails this test too. With
    // lg 6 = 0.77815 the coefficients are 0.84437 and -1.24437, and the loads 0.494 and -0.728.
    const double q = 1.5 * 0.39;
    struct Case
    {
        char separator;
        const char* pressure;
        const char* suction;
        const char* pressureLabel;
        const char* suctionLabel;
        const char* gz;
    };
    const Case cases[] = {
        {'.', "0.49", "-0.73", "A d = 0.84", "A s = -1.24", "g(z) =  0.58   kN/m²"},
        {',', "0,49", "-0,73", "A d = 0,84", "A s = -1,24", "g(z) =  0,58   kN/m²"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.separator);
        SetDecimalSeparator(c.separator);
        m.ElementArea = 6.0f;
        ComputeWindPressureCoefficients(m);
        EXPECT_NEAR(m.Wdd, (1.0 - 0.2 * lg6) * q, 1e-6);
        EXPECT_NEAR(m.Wsd, (-1.4 + 0.2 * lg6) * q, 1e-6);
        EXPECT_EQ(Shown("E_Winddruck"), c.pressure);
        EXPECT_EQ(Shown("E_Windsog"), c.suction);
        EXPECT_EQ(Shown("L_cpeDruck"), c.pressureLabel);
        EXPECT_EQ(Shown("L_cpeSog"), c.suctionLabel);
        EXPECT_EQ(Shown("L_Windgz"), c.gz);
    }
}

// With WindCB set the edits are input: their text is parsed with the current separator, becomes
// the load directly without being multiplied by q, and is not reformatted, so 1.3 does not turn
// into 1.30.
TEST_F(WindLoads, TypedModeTakesTheEditsAndKeepsTheirText)
{
    struct Case
    {
        char separator;
        const char* pressure;
        const char* suction;
    };
    const Case cases[] = {{'.', "1.3", "-1.75"}, {',', "1,3", "-1,75"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.separator);
        SetDecimalSeparator(c.separator);
        m.WindCB = 1;
        // The edits must hold their text before the call, because the calculation reads them
        // during it.
        forms.SetText("Form02_Anker", "E_Winddruck", c.pressure);
        forms.SetText("Form02_Anker", "E_Windsog", c.suction);
        ComputeWindPressureCoefficients(m);
        EXPECT_NEAR(m.Wdd, 1.3, 1e-6);
        EXPECT_NEAR(m.Wsd, -1.75, 1e-6);
        EXPECT_EQ(Shown("E_Winddruck"), c.pressure);
        EXPECT_EQ(Shown("E_Windsog"), c.suction);
        // The coefficients are still shown.
        EXPECT_EQ(Shown("L_cpeSog"), c.separator == '.' ? "10 s = -1.20" : "10 s = -1,20");
    }
}

// The pressure text is valid and only the suction text is not, yet neither load changes. Both
// edits therefore have to be converted before either result is stored.
TEST_F(WindLoads, TypedTextThatIsNoNumberStopsWithAMessage)
{
    m.WindCB = 1;
    m.Wdd = 0.5f;
    m.Wsd = -0.5f;
    forms.SetText("Form02_Anker", "E_Winddruck", "1.1");
    forms.SetText("Form02_Anker", "E_Windsog", "abc");
    EXPECT_THROW(ComputeWindPressureCoefficients(m), ConvertError);
    EXPECT_FLOAT_EQ(m.Wdd, 0.5f);
    EXPECT_FLOAT_EQ(m.Wsd, -0.5f);
    // Still the value from SetUp and not 0.585, so the conversion must also fail before a new q is
    // stored.
    EXPECT_FLOAT_EQ(m.PeakVelocityPressure, 1.2f);
}

// Index 0 is the main leg and index 1 the return leg, each with its own area in cm², where 10000
// make 1 m². The main leg's 5 m² gives a pressure coefficient of 1.0 - 0.2 * 0.69897 = 0.8602 and
// a load of 0.503. The return leg's 0.8 m² lies below 1 m² and takes cpe,1 unchanged.
TEST_F(WindLoads, CornerPlateMainLegTakesChosenZoneReturnLegZoneA)
{
    m.CornerPlateOn = 1;
    m.SeiVer_hd = 1;
    m.BereichS = 3;           // zone C
    m.PartArea[0] = 50000.0f; // 5 m², interpolated
    m.PartArea[1] = 8000.0f;  // 0.8 m², cpe,1
    // Marker values that no result here equals, so a write to the element's own loads would show.
    m.Wdd = 0.25f;
    m.Wsd = -0.25f;
    ComputeWindPressureCoefficients(m);

    const double q = 0.585;
    const double lg5 = 0.69897000433;
    EXPECT_NEAR(m.WindPressureWall[0], (1.0 - 0.2 * lg5) * q, 1e-5);
    EXPECT_NEAR(m.WindSuctionWall[0], (-0.7 + 0.2 * lg5) * q, 1e-5);
    EXPECT_NEAR(m.WindPressureWall[1], 1.0 * q, 1e-5);
    EXPECT_NEAR(m.WindSuctionWall[1], -1.7 * q, 1e-5);  // zone A, cpe,1
    // The element's own values are left to the standard layout.
    EXPECT_FLOAT_EQ(m.Wdd, 0.25f);
    EXPECT_FLOAT_EQ(m.Wsd, -0.25f);
    // Only the main leg is shown.
    EXPECT_EQ(Shown("E_Winddruck"), "0.50");
    EXPECT_EQ(Shown("E_Windsog"), "-0.33");
    EXPECT_EQ(Shown("L_cpeDruck"), "A d = 0.86");
    EXPECT_EQ(Shown("L_cpeSog"), "A s = -0.56");
}

// Typed loads ignore the different leg areas, but the coefficient labels do not: they follow the
// main leg, whose 20 m² gives cpe,10. The return leg's 0.5 m² would show 1 d = 1,00 instead.
TEST_F(WindLoads, CornerPlateTypedModeGivesBothLegsTheTypedValues)
{
    SetDecimalSeparator(',');
    m.CornerPlateOn = 1;
    m.WindCB = 1;
    m.PartArea[0] = 200000.0f;
    m.PartArea[1] = 5000.0f;
    forms.SetText("Form02_Anker", "E_Winddruck", "0,9");
    forms.SetText("Form02_Anker", "E_Windsog", "-1,1");
    ComputeWindPressureCoefficients(m);
    for (int part = 0; part < 2; ++part) {
        EXPECT_NEAR(m.WindPressureWall[part], 0.9, 1e-6);
        EXPECT_NEAR(m.WindSuctionWall[part], -1.1, 1e-6);
    }
    EXPECT_EQ(Shown("E_Winddruck"), "0,9");
    EXPECT_EQ(Shown("E_Windsog"), "-1,1");
    EXPECT_EQ(Shown("L_cpeDruck"), "10 d = 0,80");
    EXPECT_EQ(Shown("L_cpeSog"), "10 s = -1,20");
}

// When no profile applies q becomes 0, and the loads have to follow it instead of keeping those of
// an earlier run. This holds for the element's own loads and for those of both legs.
TEST_F(WindLoads, WithoutVelocityPressureTheComputedLoadsAreZeroNotStale)
{
    struct Case
    {
        const char* name;
        int corner;
        int terrain;
        float height;  // m
    };
    const Case cases[] = {
        {"element above 300 m", 0, 1, 320.0f},
        {"element with an unknown terrain", 0, 0, 20.0f},
        {"corner element above 300 m", 1, 2, 350.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.CornerPlateOn = c.corner;
        m.GelKat = c.terrain;
        m.GebHo = c.height;
        m.PartArea[0] = 50000.0f;
        m.PartArea[1] = 8000.0f;
        // What an earlier run (of another position) left.
        m.PeakVelocityPressure = 0.9f;
        m.Wdd = 0.7f;
        m.Wsd = -1.1f;
        for (int part = 0; part < 2; ++part) {
            m.WindPressureWall[part] = 0.7f;
            m.WindSuctionWall[part] = -1.1f;
        }
        ComputeWindPressureCoefficients(m);
        EXPECT_EQ(m.PeakVelocityPressure, 0.0f);
        // Only the fields of the active layout are checked, since the corner plate leaves Wdd and
        // Wsd untouched. The comparison with 0.0f also accepts the negative zero that a negative
        // coefficient times 0 gives.
        if (c.corner == 0) {
            EXPECT_EQ(m.Wdd, 0.0f);
            EXPECT_EQ(m.Wsd, 0.0f);
        } else {
            for (int part = 0; part < 2; ++part) {
                EXPECT_EQ(m.WindPressureWall[part], 0.0f);
                EXPECT_EQ(m.WindSuctionWall[part], 0.0f);
            }
        }
        EXPECT_EQ(Shown("L_Windgz"), "g(z) =  0.00   kN/m²");
        EXPECT_EQ(Shown("E_Winddruck"), "0.00");
    }
}

// The tables have rows 1 to 3. For row 4 the call returns without throwing and keeps the loads as
// they were.
TEST_F(WindLoads, TableRowOutsideTheTablesChangesNothing)
{
    m.SeiVer_hd = 4;
    m.Wdd = 0.3f;
    m.Wsd = -0.3f;
    ComputeWindPressureCoefficients(m);
    EXPECT_FLOAT_EQ(m.Wdd, 0.3f);
    EXPECT_FLOAT_EQ(m.Wsd, -0.3f);
    // Not even the g(z) label may be written, so the row has to be checked before anything is
    // shown.
    EXPECT_TRUE(forms.texts.empty());
}

// The coefficient tables the model is reset with, for vertical walls: [row by h/d][zone A, B, C, E]
// and zone D. Written out here so that the interpolation is checked against values that do not
// come from the code under test.
constexpr double kSuction1[4][5] = {
    {}, {0, -1.7, -1.1, -0.7, -0.7}, {0, -1.4, -1.1, -0.5, -0.5}, {0, -1.4, -1.1, -0.5, -0.5}};
// Row 0 and column 0 are fillers, so that the indices match the model's tables, which are used
// from 1.
constexpr double kSuction10[4][5] = {
    {}, {0, -1.4, -0.8, -0.5, -0.5}, {0, -1.2, -0.8, -0.5, -0.5}, {0, -1.2, -0.8, -0.5, -0.3}};
// Zone D is the only pressure zone, so the row alone is the index here; the model keeps the same
// values in column 1 of its pressure tables.
constexpr double kPressure1[4] = {0, 1.0, 1.0, 1.0};
constexpr double kPressure10[4] = {0, 0.8, 0.8, 0.7};

// cpe = cpe,1 - (cpe,1 - cpe,10) lg A between 1 and 10 m², the tabulated values outside.
double ExpectedCoefficient(double cpe1, double cpe10, double area)
{
    // Clamping the area covers the flat ends without separate branches: 0.5 m² becomes 1 with lg 0
    // and gives cpe,1, while 25 m² becomes 10 with lg 1 and gives cpe,10.
    const double a = std::clamp(area, 1.0, 10.0);
    return cpe1 - (cpe1 - cpe10) * std::log10(a);
}

// The model stores floats. The reference doubles are cast to float first, because a value such as
// -1.7 differs between the two types and an exact comparison would fail.
TEST_F(WindLoads, ResetTablesHoldTheWallCoefficients)
{
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        for (int zone = 1; zone <= 4; ++zone) {
            EXPECT_EQ(m.CpeSuction1[row][zone], static_cast<float>(kSuction1[row][zone])) << "zone " << zone;
            EXPECT_EQ(m.CpeSuction10[row][zone], static_cast<float>(kSuction10[row][zone])) << "zone " << zone;
        }
        EXPECT_EQ(m.CpePressure1[row][1], static_cast<float>(kPressure1[row]));
        EXPECT_EQ(m.CpePressure10[row][1], static_cast<float>(kPressure10[row]));
    }
    // Basic velocity pressures in kN/m² by wind zone, with index 0 unused. The 0.39 of zone 2 is
    // the factor behind the 0.585 expected in other tests.
    const double basic[5] = {0, 0.32, 0.39, 0.47, 0.56};
    for (int zone = 1; zone <= 4; ++zone)
        EXPECT_EQ(m.BasicVelocityPressure[zone], static_cast<float>(basic[zone])) << "wind zone " << zone;
}

TEST_F(WindLoads, PressureAndSuctionFollowTheLogarithmicRuleOverTheArea)
{
    // On the North Sea islands at 10 m q is 1.5 kN/m² exactly, so the loads are 1.5 cpe.
    m.GelKat = 3;
    m.GebHo = 10.0f;
    // Areas below, at and above both limits of the interpolation, 1 and 10 m², with 9.9 to show
    // that the curve meets cpe,10 without a jump.
    const float areas[] = {0.5f, 1.0f, 1.2f, 2.0f, 3.16f, 4.5f, 7.0f, 9.9f, 10.0f, 25.0f};
    for (int row = 1; row <= 3; ++row) {
        for (int zone = 1; zone <= 4; ++zone) {
            for (const float area : areas) {
                SCOPED_TRACE(::testing::Message() << "row " << row << ", zone " << zone << ", " << area << " m²");
                m.SeiVer_hd = row;
                m.BereichS = zone;
                m.ElementArea = area;
                ComputeWindPressureCoefficients(m);
                // An ASSERT, because the expected loads below are built on q = 1.5 and would all
                // be misleading with another value.
                ASSERT_FLOAT_EQ(m.PeakVelocityPressure, 1.5f);
                const double cs = ExpectedCoefficient(kSuction1[row][zone], kSuction10[row][zone], area);
                const double cd = ExpectedCoefficient(kPressure1[row], kPressure10[row], area);
                EXPECT_NEAR(m.Wsd, 1.5 * cs, 2e-6);
                EXPECT_NEAR(m.Wdd, 1.5 * cd, 2e-6);
                // Fixes the sign convention apart from the amounts: suction is negative and
                // pressure positive.
                EXPECT_LT(m.Wsd, 0.0f);
                EXPECT_GT(m.Wdd, 0.0f);
            }
        }
    }
}

TEST_F(WindLoads, CornerPlatePartsFollowTheLogarithmicRuleOverTheirAreas)
{
    m.GelKat = 3;
    m.GebHo = 10.0f;
    m.CornerPlateOn = 1;
    m.SeiVer_hd = 3;
    m.BereichS = 4;  // zone E on the main leg, zone A on the return leg
    // Main and return leg areas. The return leg goes from below 1 m² (0.7) through the
    // interpolated range (1.8) to above 10 m² (12), while the main leg is interpolated in each
    // pair. For 2.5 m² in zone E the suction is 1.5 * (-0.5 + 0.2 * 0.39794) = -0.6306.
    const float areas[][2] = {{25000.0f, 7000.0f}, {63000.0f, 18000.0f}, {98000.0f, 120000.0f}};  // cm²
    for (const auto& a : areas) {
        SCOPED_TRACE(::testing::Message() << a[0] << " / " << a[1] << " cm²");
        m.PartArea[0] = a[0];
        m.PartArea[1] = a[1];
        ComputeWindPressureCoefficients(m);
        const double main = a[0] / 10000.0;
        const double ret = a[1] / 10000.0;
        EXPECT_NEAR(m.WindSuctionWall[0], 1.5 * ExpectedCoefficient(kSuction1[3][4], kSuction10[3][4], main), 2e-6);
        EXPECT_NEAR(m.WindPressureWall[0], 1.5 * ExpectedCoefficient(kPressure1[3], kPressure10[3], main), 2e-6);
        EXPECT_NEAR(m.WindSuctionWall[1], 1.5 * ExpectedCoefficient(kSuction1[3][1], kSuction10[3][1], ret), 2e-6);
        EXPECT_NEAR(m.WindPressureWall[1], 1.5 * ExpectedCoefficient(kPressure1[3], kPressure10[3], ret), 2e-6);
    }
}

// Wind zone 2 inland (terrain profile 1, site up to 800 m): the program takes the mixed profile of
// terrain categories II and III at the building height, q = 1.7 qb (z/10)^0.37 above 7 m. The
// simplified table of the national annex for buildings up to 25 m gives 0.65, 0.80 and 0.90
// kN/m² up to 10, 18 and 25 m; the profile lies at or above each of them, by less than 0.035.
TEST_F(WindLoads, InlandZoneTwoAgainstTheSimplifiedAnnexTable)
{
    struct Case
    {
        float height;  // m
        double annex;  // kN/m²
    };
    const Case cases[] = {{10.0f, 0.65}, {18.0f, 0.80}, {25.0f, 0.90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        m.WZon = 2;
        m.GelKat = 1;
        m.BWLage = 0;
        m.GebHo = c.height;
        ComputeVelocityPressure(m);
        // Gives 0.663, 0.824 and 0.931 at the three heights, which is 0.013, 0.024 and 0.031 above
        // the annex values and so within the 0.035 allowed below.
        const double profile = 1.7 * 0.39 * std::pow(c.height / 10.0, 0.37);
        EXPECT_NEAR(m.PeakVelocityPressure, profile, 1e-5);
        EXPECT_GE(m.PeakVelocityPressure, c.annex);
        EXPECT_LT(m.PeakVelocityPressure - c.annex, 0.035);
    }
    // The shown values of the profile at the three heights.
    const std::pair<float, const char*> shown[] = {
        {10.0f, "g(z) =  0.66   kN/m²"}, {18.0f, "g(z) =  0.82   kN/m²"}, {25.0f, "g(z) =  0.93   kN/m²"}};
    // Zone, terrain and altitude class still stand from the loop above, so only the height has to
    // change.
    for (const auto& [height, text] : shown) {
        m.GebHo = height;
        ComputeVelocityPressure(m);
        EXPECT_EQ(Shown("L_Windgz"), text);
    }
}

}  // namespace
