/*
 * Checks how a bracket's mounting angle, depth br, height hx and threaded rod length are derived
 * from one another, and how a parapet deepens the upper sleeves. Recompute runs the full chain of
 * geometry routines for a side and a mode, whereas the sleeve tests call only the outline and
 * sleeve steps. The form fake supplies the selected upper part and records what is written to the
 * edit fields and labels. Starting values are chosen so that a result left alone can be told from
 * a computed one.
 */
#include "calc/geometry/bracket_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/form_access_fake.h"
#include "calc/geometry/anchor_placement.h"
#include "calc/geometry/element_outline.h"
#include "calc/geometry/geometry_test_model.h"
#include "platform/core/number_text.h"

namespace {

class BracketGeometryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDecimalSeparator(',');
        SetPlainElement(m);
        m.VXLiX = m.VXReX = 85.0f;
        m.VXLiY = m.VXReY = 20.0f;
        m.hxWert1 = m.hxWert2 = 30.0f;
        // Mode 3 sets 25 in the ordinary case, so a remaining 30 shows that the angle was not
        // touched.
        m.MountingAngleLi = m.MountingAngleRe = 30.0;
        // No real rod has a negative length, so -1 marks a value not yet computed.
        m.ThreadedRodLengthLi = m.ThreadedRodLengthRight = -1.0f;
        forms.itemIndex["Form02_Anker.CB_OberteilTypLi"] = 0;
        forms.itemIndex["Form02_Anker.CB_OberteilTypRe"] = 0;
    }

    // The geometry routines in the order every input handler runs them.
    void Recompute(int32_t side, int32_t mode)
    {
        ComputeElementOutline(m);
        ComputeSleeveHeights(m);
        // Runs after the sleeve step because that may increase HulsObLiY and HulsObReY, the depths
        // from which the upper sleeves' positions are then taken.
        ComputeAnchorPositions(m);
        ComputeBracketGeometry(m, side, mode);
    }

    // One side's results under common names, so that a table row can be checked for left or right
    // alike. The initialisers in Side must keep this field order.
    struct SideValues
    {
        double angle;
        float br, hx, hxMinusBr;
        std::string brText, hxText;
    };

    // Side 1 is left and any other value is read as right. The depth br is the model's VXLiY or
    // VXReY.
    SideValues Side(int32_t side) const
    {
        if (side == 1)
            return {m.MountingAngleLi, m.VXLiY, m.hxWert1, m.HxMinusBrLi, Text("E_br1_Li"), Text("E_hx1_Li")};
        return {m.MountingAngleRe, m.VXReY, m.hxWert2, m.HxMinusBrRe, Text("E_br2_Re"), Text("E_hx2_Re")};
    }

    // A control that was never written gives "(untouched)", which keeps it distinct from one
    // written with an empty text.
    std::string Text(const char* control) const
    {
        auto it = forms.texts.find(std::string("Form02_Anker.") + control);
        return it == forms.texts.end() ? "(untouched)" : it->second;
    }

    FakeFormAccess forms;
    DesignModel m{};
};

// The inputs come first, up to upperPartIndex; the fields from angle onwards are the expected
// results.
struct BracketCase
{
    const char* name;
    int32_t side;
    int32_t mode;
    int32_t parapet;
    float topOffsetTS;  // load-bearing layer's top edge this far below the facing layer's
    float insulation;
    int upperPartIndex;
    double angle;
    float br, hx, hxMinusBr;
    const char* brText;
    const char* hxText;
};

TEST_F(BracketGeometryTest, Modes)
{
    // Mode 3 fixes the angle and derives br and hx; mode 1 starts from br and needs a parapet;
    // mode 2 starts from hx and needs there to be none. With a parapet, hx is br plus the top edge
    // step, as in 61.26 - 30 = 31.26. The second upper part raises hx by 0.25, the difference
    // between its type D offset of 2.05 and the first one's 1.8.
    const BracketCase cases[] = {
        {"mode 3 without parapet, type D, first upper part", 1, 3, 0, 0, 20, 0, 25.0, 23, 33.060026f, 10.060026f,
         "23,0", "33,1"},
        {"mode 3 with the second upper part", 1, 3, 0, 0, 20, 1, 25.0, 23, 33.310026f, 10.310026f, "23,0", "33,3"},
        {"mode 3 on the right side", 2, 3, 0, 0, 20, 0, 25.0, 23, 33.060026f, 10.060026f, "23,0", "33,1"},
        {"mode 3 with a negative rest recomputes the angle", 1, 3, 0, 0, 5, 0, 13.015830, 0, 10, 10, "0,0", "10,0"},
        {"mode 3 with parapet keeps br as a fraction", 1, 3, 1, 30, 20, 0, 25.0, 61.260026f, 31.260026f, -30,
         "61,3", "31,3"},
        {"mode 4 takes the parapet rule without a parapet", 1, 4, 0, 30, 20, 0, 25.0, 61.260026f, 31.260026f, -30,
         "61,3", "31,3"},
        {"mode 1 with parapet derives the angle from br", 1, 1, 1, 0, 20, 0, 33.240173, 20, 20, 0, "(untouched)",
         "(untouched)"},
        {"mode 1 without parapet changes nothing", 1, 1, 0, 0, 20, 0, 30.0, 20, 30, 0, "(untouched)", "(untouched)"},
        {"mode 2 without parapet derives the angle from hx", 1, 2, 0, 0, 20, 0, 26.838370, 20, 30, 10, "(untouched)",
         "(untouched)"},
        {"mode 2 with parapet changes nothing", 1, 2, 1, 0, 20, 0, 30.0, 20, 30, 0, "(untouched)", "(untouched)"},
    };
    for (const BracketCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Modes 1 to 4 overwrite their own inputs, so each row needs the starting values again.
        // SetUp does not clear the recorded texts or the differences, hence the separate resets.
        SetUp();
        forms.texts.clear();
        m.AttikaPresent = c.parapet;
        m.UbolTS = m.UborTS = c.topOffsetTS;
        m.InsulationThicknessLeft = m.InsulationThicknessRight = c.insulation;
        forms.itemIndex["Form02_Anker.CB_OberteilTypLi"] = c.upperPartIndex;
        forms.itemIndex["Form02_Anker.CB_OberteilTypRe"] = c.upperPartIndex;
        m.HxMinusBrLi = m.HxMinusBrRe = 0.0f;

        Recompute(c.side, c.mode);

        const SideValues v = Side(c.side);
        EXPECT_NEAR(v.angle, c.angle, 1e-5);
        EXPECT_NEAR(v.br, c.br, 1e-4);
        EXPECT_NEAR(v.hx, c.hx, 1e-4);
        EXPECT_NEAR(v.hxMinusBr, c.hxMinusBr, 1e-4);
        EXPECT_EQ(v.brText, c.brText);
        EXPECT_EQ(v.hxText, c.hxText);
        // The step is negative when the load-bearing edge is the lower one: 30 below gives -30.
        EXPECT_NEAR(c.side == 1 ? m.VXTopEdgeStepLi : m.VXTopEdgeStepRe, -c.topOffsetTS, 1e-4);
        // The left reach is checked for right-side rows too, as it is worked out whichever side is
        // requested.
        EXPECT_NEAR(m.BracketReachLi, c.insulation, 1e-5);
        // The other side is left alone.
        const SideValues other = Side(3 - c.side);
        EXPECT_EQ(other.angle, 30.0);
        EXPECT_EQ(other.brText, "(untouched)");
    }
}

TEST_F(BracketGeometryTest, OneSideStillRewritesBothLabelsAndRodLengths)
{
    forms.itemIndex["Form02_Anker.CB_OberteilTypRe"] = -1;  // nothing selected: the other upper part
    // Set by hand, since the run below requests the left side only. The right label and rod length
    // must still pick up this angle.
    m.MountingAngleRe = 25.0;
    Recompute(1, 3);
    EXPECT_EQ(Text("L_Montagewinkel_Li"), "25,00\xC2\xBA");
    EXPECT_EQ(Text("L_Montagewinkel_Re"), "25,00\xC2\xBA");
    EXPECT_FLOAT_EQ(m.ThreadedRodLengthLi, 352.0f);
    EXPECT_FLOAT_EQ(m.ThreadedRodLengthRight, 328.0f);

    SetDecimalSeparator('.');
    m.MountingAngleRe = 30.0;
    // Mode 1 without a parapet derives nothing, yet the label is written again, now with the new
    // separator. The outline is unchanged, so the other routines need not run.
    ComputeBracketGeometry(m, 1, 1);
    EXPECT_EQ(Text("L_Montagewinkel_Re"), "30.00\xC2\xBA");
}

TEST_F(BracketGeometryTest, UpperPartOffsetsStartWithTypeAInTheirFirstSlot)
{
    struct Case
    {
        int index;
        float expected[8];
    };
    // The rows are indexed by type from slot 1, and slot 0 is not compared. An index of -1 gives
    // the same offsets as index 2.
    const Case cases[] = {
        {0, {0, 1.25f, 1.25f, 1.5f, 1.8f, 4.0f, 0, 0}},
        {2, {0, 1.52f, 1.52f, 2.05f, 2.05f, 1.99f, 0, 0}},
        {-1, {0, 1.52f, 1.52f, 2.05f, 2.05f, 1.99f, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        forms.itemIndex["Form02_Anker.CB_OberteilTypLi"] = c.index;
        forms.itemIndex["Form02_Anker.CB_OberteilTypRe"] = 0;
        // Requests the right side, although the left offsets are the ones that vary: both sides
        // are filled on each call.
        Recompute(2, 1);
        for (int t = 1; t <= 7; ++t)
        {
            EXPECT_FLOAT_EQ(m.UpperPartOffsetLi[t], c.expected[t]) << t;
            EXPECT_FLOAT_EQ(m.UpperPartOffsetRe[t], cases[0].expected[t]) << t;
        }
    }
}

// A zero divisor in the angle of modes 1 and 2 once made the angle infinite or undefined; the
// angle now keeps its previous value and the rod length stays finite.
TEST_F(BracketGeometryTest, ZeroDivisorKeepsThePreviousAngle)
{
    // Slot 4 belongs to type D, the type in use. Round values let the divisors below come to
    // exactly zero in floating point.
    m.VXBracketConstA[4] = 7.5f;
    m.VXBracketConstB[4] = 0.5f;
    m.UpperPartParams0[3] = 2.0f;

    m.AttikaPresent = 1;
    // With level top edges S is 0, so the sum is 0 - 8 + 7.5 + 0.5 = 0. The height is still
    // updated to br + S = -8; only the angle is held.
    m.VXLiY = -8.0f;  // S + br + A + B = 0
    Recompute(1, 1);
    EXPECT_EQ(m.MountingAngleLi, 30.0);
    EXPECT_FLOAT_EQ(m.hxWert1, -8.0f);

    m.AttikaPresent = 0;
    m.VXLiY = 20.0f;
    // Here 7.5 + 0.5 - 6 - 2 = 0. The difference hx - br is still stored, as -6 - 20 = -26.
    m.hxWert1 = -6.0f;  // A + B + hx - U = 0
    Recompute(1, 2);
    EXPECT_EQ(m.MountingAngleLi, 30.0);
    EXPECT_FLOAT_EQ(m.HxMinusBrLi, -26.0f);
    EXPECT_TRUE(std::isfinite(m.ThreadedRodLengthLi));
    EXPECT_EQ(Text("L_Montagewinkel_Li"), "30,00\xC2\xBA");
}

TEST_F(BracketGeometryTest, ZeroAngleKeepsThePreviousRodLength)
{
    m.InsulationThicknessLeft = 1.8f;  // reach equals the type's D: the mode 2 angle becomes 0
    m.ThreadedRodLengthLi = 111.0f;
    Recompute(1, 2);
    // Unlike the zero divisor case, this angle is a valid result and is stored. Only the rod
    // length, which cannot be worked out at 0 degrees, keeps its marker of 111.
    EXPECT_EQ(m.MountingAngleLi, 0.0);
    EXPECT_FLOAT_EQ(m.ThreadedRodLengthLi, 111.0f);
}

struct SleeveCase
{
    const char* name;
    int32_t parapet;
    int32_t anchoringType;
    float depth;
    float expectedDepth;
    const char* text;
};

TEST_F(BracketGeometryTest, SleeveHeightsOnlyEverDeepenWithAParapet)
{
    // The load-bearing edge lies 30 below the facing edge. A support needs 8 more than that, 30 +
    // 8 = 38, while a rail needs just the 30. A depth of 50 already exceeds 38, so neither the
    // value nor its text is written.
    const SleeveCase cases[] = {
        {"support below a lower load-bearing edge", 1, 1, 15, 38, "38,00"},
        {"rail right at the edge", 1, 2, 15, 30, "30,00"},
        {"already deep enough", 1, 1, 50, 50, "(untouched)"},
        {"no parapet", 0, 1, 15, 15, "(untouched)"},
    };
    for (const SleeveCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        forms.texts.clear();
        m.UbolTS = m.UborTS = 30.0f;
        m.AttikaPresent = c.parapet;
        m.VerAnkTypOb[1] = m.VerAnkTypOb[2] = c.anchoringType;
        m.HulsObLiY = m.HulsObReY = c.depth;
        // Normally ComputeAnchorPositions supplies these x values. It is not run here, and the
        // sleeve step needs them to find the load-bearing edge above each sleeve.
        m.SleeveAbsX[3] = 65.0f;
        m.SleeveAbsX[4] = 435.0f;
        ComputeElementOutline(m);
        ComputeSleeveHeights(m);
        EXPECT_FLOAT_EQ(m.HulsObLiY, c.expectedDepth);
        EXPECT_FLOAT_EQ(m.HulsObReY, c.expectedDepth);
        EXPECT_EQ(Text("E_HulsHoLi"), c.text);
        EXPECT_EQ(Text("E_HulsHoRe"), c.text);
    }
}

TEST_F(BracketGeometryTest, SleeveHeightsFollowTheLoadBearingGable)
{
    // Load-bearing top edge from (0, 270) up to its gable (100, 280) and down to (500, 270).
    m.UbolTS = m.UborTS = 30.0f;
    m.GableInTS = 1.0f;
    m.Fiab = 100.0f;
    m.Firs = 10.0f;
    m.AttikaPresent = 1;
    m.VerAnkTypOb[1] = m.VerAnkTypOb[2] = 1;
    m.HulsObLiY = m.HulsObReY = 15.0f;
    m.SleeveAbsX[3] = 65.0f;
    m.SleeveAbsX[4] = 435.0f;
    ComputeElementOutline(m);
    ComputeSleeveHeights(m);
    // At x 65 the edge is 270 + 65 * 0.1 = 276.5, giving 31.5. At x 435 it is 270 + 65 * 0.025 =
    // 271.625, giving 36.375, which only the text rounds to 36,38.
    EXPECT_NEAR(m.HulsObLiY, 300.0f - 276.5f + 8.0f, 1e-4);
    EXPECT_NEAR(m.HulsObReY, 300.0f - 271.625f + 8.0f, 1e-4);
    EXPECT_EQ(Text("E_HulsHoLi"), "31,50");
    EXPECT_EQ(Text("E_HulsHoRe"), "36,38");
}

TEST_F(BracketGeometryTest, SleeveHeightIgnoresAHigherLoadBearingEdge)
{
    m.UbolTS = m.UborTS = -10.0f;  // load-bearing layer above the facing layer: the step counts as 0
    m.AttikaPresent = 1;
    m.VerAnkTypOb[1] = m.VerAnkTypOb[2] = 1;
    m.HulsObLiY = m.HulsObReY = 5.0f;
    ComputeElementOutline(m);
    ComputeSleeveHeights(m);
    // The support's 8 remains after the step is held at 0. Counting the step as -10 would give -2,
    // and the depth would have stayed at 5.
    EXPECT_FLOAT_EQ(m.HulsObLiY, 8.0f);
    EXPECT_EQ(Text("E_HulsHoLi"), "8,00");
}

// The elevation drawing moves the load-bearing layer's top-left corner in TSCornerCoords along the
// slope to the edge of its picture; the sleeve depth keeps measuring from the layer's true corner.
TEST_F(BracketGeometryTest, SleeveDepthUnchangedByARedraw)
{
    m.Ubor = 30.0f;  // sloped top, the load-bearing layer 10 cm below it
    m.UbolTS = m.UborTS = 10.0f;
    m.AttikaPresent = 1;
    m.VerAnkTypOb[1] = m.VerAnkTypOb[2] = 1;
    m.SleeveAbsX[3] = 65.0f;
    m.SleeveAbsX[4] = 435.0f;
    m.HulsObLiY = m.HulsObReY = 0.0f;
    ComputeElementOutline(m);
    ComputeSleeveHeights(m);
    const float left = m.HulsObLiY;
    const float right = m.HulsObReY;
    EXPECT_NEAR(left, 18.0f, 1e-4);

    // the corners as a drawing pass leaves them: widened 60 cm to the left along the slope
    m.TSCornerCoords[0] = m.TSCornerCoords[2] = -60.0f;
    m.TSCornerCoords[3] -= 60.0f * m.OutlineSlopes[4];
    // The depths must go back to 0 because the routine only increases them; otherwise the first
    // results would remain and the comparison would hold whatever the corners did.
    m.HulsObLiY = m.HulsObReY = 0.0f;
    ComputeSleeveHeights(m);
    // Exact equality is intended: both passes must use the same inputs, so not even a rounding
    // difference is accepted.
    EXPECT_EQ(m.HulsObLiY, left);
    EXPECT_EQ(m.HulsObReY, right);
}

}  // namespace

namespace {

// The width of a standard bracket decides the layer thickness it spans (an upper band reaches down
// to Vovo). It is worked out through the full layer first, so that it no longer depends on the width
// the bracket had before: two recalculations in a row, in either order of the inputs, agree.
TEST_F(BracketGeometryTest, StandardBracketWidthDoesNotDependOnThePreviousWidth)
{
    struct Case
    {
        const char* name;
        float band;       // Vovb
        float bandDepth;  // Vovo
        float previousBr;
        float br;
        float rodLength;  // mm
    };
    // Through the 12 thick layer the width comes to 14. A band 10 deep ends above that, so 14
    // stands, even when the previous width of 5 lay inside the band. A band 20 deep contains the
    // 14, so its thickness of 16 applies and the width becomes 5. A rod length of -1 means it is
    // not checked.
    const Case cases[] = {
        {"band as thick as the layer", 12.0f, 10.0f, 23.0f, 14.0f, 258.0f},
        {"band as thick as the layer, narrow before", 12.0f, 10.0f, 5.0f, 14.0f, 258.0f},
        {"thick band above the bracket's depth, wide before", 16.0f, 10.0f, 14.0f, 14.0f, 258.0f},
        {"thick band above the bracket's depth, narrow before", 16.0f, 10.0f, 5.0f, 14.0f, 258.0f},
        {"thick band down past the bracket's depth", 16.0f, 20.0f, 14.0f, 5.0f, -1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        m.InsulationThicknessLeft = m.InsulationThicknessRight = 16.0f;
        m.Vovb = c.band;
        m.Vovo = c.bandDepth;
        m.VXLiY = c.previousBr;
        // The second run starts from the width the first one stored, so a result that depended on
        // it would alternate or drift.
        for (int run = 0; run < 2; ++run)
        {
            Recompute(1, 3);
            EXPECT_FLOAT_EQ(m.VXLiY, c.br) << "run " << run;
            if (c.rodLength > 0.0f)
            {
                EXPECT_FLOAT_EQ(m.ThreadedRodLengthLi, c.rodLength) << "run " << run;
            }
        }
    }
}

}  // namespace
