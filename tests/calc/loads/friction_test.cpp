/*
 * Checks how the panel's weight and extra vertical loads are split between the left and right
 * lower fixings and turned into friction forces. Each test adjusts the model filled by the
 * fixture, and those on forces run ComputeFrictionForces, then read the results back from the same
 * model or, as formatted text, from the fake forms. The decimal separator is state outside the
 * model, so the fixture sets it before and after each test.
 */
#include "calc/loads/friction.h"

#include <gtest/gtest.h>

#include "calc/form_access_fake.h"
#include "calc/panel_setup.h"
#include "platform/core/number_text.h"
#include "model/design_model.h"

namespace {

class Friction : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDecimalSeparator('.');
        m.NumberPrecision = 5;
        m.NumberDigits = 2;
        m.GammaG = 1.35f;
        m.CornerPlateOn = 0;
        // A wall 49,5 deep, within which the vertical loads act.
        m.Vors = 12.0f;
        m.Damm = 20.0f;
        m.Bges = 17.5f;
        m.PanelWeight = 10.0f;
        m.CornerElementWeight = 30.0f;
        m.CentroidX = 250.0f;
        m.SleeveAbsX[1] = 50.0f;
        m.SleeveAbsX[2] = 450.0f;
        m.AddLoadVertCount = 0;
        m.ReibKoef = 0.65f;
        SetRectangularFacingOutline(m, 500.0f, 300.0f);
    }
    void TearDown() override { SetDecimalSeparator('.'); }

    // Not passed to ComputeFrictionForces, yet the panel texts are read back from it, so it has to
    // live through the call.
    FakeFormAccess forms;
    DesignModel m{};
};

TEST_F(Friction, CoefficientOfEachPairing)
{
    const float expected[] = {0.0f, 0.65f, 0.35f, 0.72f, 0.15f, 0.35f};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(FrictionCoefficientOfPairing(i), expected[i]) << "pairing " << i;
    // An index outside 0 to 5 gives 0, the same as pairing 0.
    EXPECT_FLOAT_EQ(FrictionCoefficientOfPairing(-1), 0.0f);
    EXPECT_FLOAT_EQ(FrictionCoefficientOfPairing(6), 0.0f);
}

TEST_F(Friction, WeightSharedByTheLowerFixings)
{
    struct Case
    {
        const char* name;
        float xLeft, xRight, centroid;
        int cornerPlate;
        float mu;
        double loadLeft, loadRight;  // design, kN
    };
    // The left share is (xRight - centroid) / (xRight - xLeft). With the corner element, 1.35 * 30
    // = 40.5 and (450 - 150) / 400 = 0.75 give 30.375 left and 10.125 right. A centroid beyond a
    // fixing makes the far share negative; equal x would divide by zero, hence the even split.
    const Case cases[] = {
        {"centroid midway", 50, 450, 250, 0, 0.65f, 6.75, 6.75},
        {"centroid on the left fixing", 50, 450, 50, 0, 0.65f, 13.5, 0.0},
        {"centroid outside the span", 50, 450, 650, 0, 0.65f, -6.75, 20.25},
        {"fixings at the same x share it half and half", 200, 200, 250, 0, 0.35f, 6.75, 6.75},
        {"corner element weight", 50, 450, 150, 1, 0.15f, 30.375, 10.125},
        {"without dead-load friction", 50, 450, 250, 0, 0.0f, 6.75, 6.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One model serves all cases, so each pass overwrites every input that varies.
        m.SleeveAbsX[1] = c.xLeft;
        m.SleeveAbsX[2] = c.xRight;
        m.CentroidX = c.centroid;
        m.CornerPlateOn = c.cornerPlate;
        m.ReibKoef = c.mu;
        ComputeFrictionForces(m);
        // The corner element's weight replaces the panel's; the two are not added.
        const double weight = c.cornerPlate == 1 ? 30.0 : 10.0;
        EXPECT_NEAR(m.PanelWeightDesign, 1.35 * weight, 1e-4);
        EXPECT_NEAR(m.LowerVertLoadLi, c.loadLeft, 1e-4);
        EXPECT_NEAR(m.LowerVertLoadRe, c.loadRight, 1e-4);
        EXPECT_NEAR(m.LowerVertLoadCharLi, c.loadLeft / 1.35, 1e-4);
        EXPECT_NEAR(m.LowerVertLoadCharRe, c.loadRight / 1.35, 1e-4);
        // Friction keeps the sign of its load: -6.75 kN at 0.65 gives -4.3875, not zero.
        EXPECT_NEAR(m.ReibKraftLi, c.mu * c.loadLeft, 1e-4);
        EXPECT_NEAR(m.ReibKraftRe, c.mu * c.loadRight, 1e-4);
    }
}

TEST_F(Friction, VerticalAdditionalLoadsAddTheirShares)
{
    m.AddLoadVertCount = 2;
    // X, Z, Zv,k, factor
    m.AddLoadVert[1][1] = 50.0f;
    m.AddLoadVert[2][1] = 6.0f;
    m.AddLoadVert[3][1] = 2.0f;
    m.AddLoadVert[4][1] = 1.5f;
    m.AddLoadVert[1][2] = 350.0f;
    m.AddLoadVert[2][2] = 6.0f;
    m.AddLoadVert[3][2] = -4.0f;
    m.AddLoadVert[4][2] = 1.35f;
    ComputeFrictionForces(m);
    // Row 2 at 350 between 50 and 450: a quarter left, three quarters right.
    EXPECT_NEAR(m.LowerVertLoadCharLi, 5.0 + 2.0 - 1.0, 1e-4);
    EXPECT_NEAR(m.LowerVertLoadCharRe, 5.0 + 0.0 - 3.0, 1e-4);
    // Each row carries its own factor: -4 * 1.35 = -5.4, of which -1.35 goes left and -4.05 right.
    EXPECT_NEAR(m.LowerVertLoadLi, 6.75 + 3.0 - 1.35, 1e-4);
    EXPECT_NEAR(m.LowerVertLoadRe, 6.75 + 0.0 - 4.05, 1e-4);
    EXPECT_NEAR(m.ReibKraftLi, 0.65 * 8.4, 1e-4);
    EXPECT_NEAR(m.ReibKraftRe, 0.65 * 2.7, 1e-4);
}

TEST_F(Friction, RowCountBeyondTheTableReadsOnlyItsRows)
{
    // The count exceeds the 20 rows filled below. Each load of 1 sits midway and gives 0.5 to the
    // left, so 20 rows add 10.
    m.AddLoadVertCount = 25;
    for (int r = 1; r <= 20; ++r) {
        m.AddLoadVert[1][r] = 250.0f;
        m.AddLoadVert[3][r] = 1.0f;
        m.AddLoadVert[4][r] = 1.0f;
    }
    ComputeFrictionForces(m);
    EXPECT_NEAR(m.LowerVertLoadLi, 6.75 + 10.0, 1e-4);
}

TEST_F(Friction, ForcesShownInTheAnchorPanel)
{
    struct Case
    {
        char separator;
        const char* left;
        const char* right;
    };
    const Case cases[] = {{'.', "4.39", "4.39"}, {',', "4,39", "4,39"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.separator);
        // Must precede the computation, which writes the texts: 0.65 * 6.75 = 4.3875, shown as
        // 4.39 or 4,39.
        SetDecimalSeparator(c.separator);
        ComputeFrictionForces(m);
        EXPECT_EQ(forms.Text("Form02_Anker", "E_ReibKraftLi"), c.left);
        EXPECT_EQ(forms.Text("Form02_Anker", "E_ReibKraftRe"), c.right);
    }
}

}  // namespace
