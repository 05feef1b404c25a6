#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "calc/form_access_fake.h"
#include "calc/geometry/anchor_placement.h"
#include "calc/geometry/bracket_geometry.h"
#include "calc/geometry/element_outline.h"
#include "platform/core/number_text.h"
#include "model/design_model.h"
#include "model/design_model_hooks.h"
#include "model/design_model_reset.h"

// The geometry routines in the order every input handler runs them after a committed input, on a
// model fresh from the defaults, checked against values worked out by hand.

namespace {

// A model just after the reset to the defaults, with the bracket geometry installed the way the
// main window installs it and the upper-part lists on their first entry. The model comes fresh
// from its constructor (pi still 0): the reset itself must give the bracket geometry its pi.
class GeometryUpdateOrderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDecimalSeparator(',');
        savedHooks = ModelHooks();
        ModelHooks().ComputeBracketGeometry = [](DesignModel& model, int side, int mode) {
            ComputeBracketGeometry(model, side, mode);
        };
        forms.itemIndex["Form02_Anker.CB_OberteilTypLi"] = 0;
        forms.itemIndex["Form02_Anker.CB_OberteilTypRe"] = 0;
        ResetDesignModelDefaults(*m);
    }

    void TearDown() override { ModelHooks() = savedHooks; }

    // What a layer, gable, overhang or wall-distance edit runs after storing its value.
    void RunGeometrySequence()
    {
        ComputeElementOutline(*m);
        ComputeSleeveHeights(*m);
        ComputeAnchorPositions(*m);
        ComputeBracketGeometry(*m, 1, 3);
        ComputeBracketGeometry(*m, 2, 3);
    }

    std::string Text(const char* form, const char* control) const
    {
        auto it = forms.texts.find(FakeFormAccess::Key(form, control));
        return it == forms.texts.end() ? "(untouched)" : it->second;
    }

    // Every value the sequence writes, by name, so that a difference names the field.
    std::map<std::string, double> Snapshot() const
    {
        std::map<std::string, double> s;
        auto add = [&s](const std::string& name, double value) { s[name] = value; };
        auto addArray = [&add](const std::string& name, const float* values, int first, int last) {
            for (int i = first; i <= last; ++i)
                add(name + "[" + std::to_string(i) + "]", values[i]);
        };
        const DesignModel& d = *m;
        addArray("DerivedOutlineCoords", d.DerivedOutlineCoords, 0, 9);
        addArray("TSCornerCoords", d.TSCornerCoords, 0, 9);
        addArray("OutlineSlopes", d.OutlineSlopes, 0, 7);
        addArray("ElementBoundingBox", d.ElementBoundingBox, 0, 3);
        add("Hoeh", d.Hoeh);
        add("MaxTopY", d.MaxTopY);
        add("LengthBetweenOverhangs", d.LengthBetweenOverhangs);
        add("TopLeftEdgeAngle", d.TopLeftEdgeAngle);
        add("TopRightEdgeAngle", d.TopRightEdgeAngle);
        add("BottomEdgeAngle", d.BottomEdgeAngle);
        add("VSOutlineCount", d.VSOutlineCount);
        addArray("VSOutlineX", d.VSOutlineX, 1, 5);
        addArray("VSOutlineY", d.VSOutlineY, 1, 5);
        add("TSOutlineCount", d.TSOutlineCount);
        addArray("TSOutlineX", d.TSOutlineX, 1, 5);
        addArray("TSOutlineY", d.TSOutlineY, 1, 5);
        add("HulsObLiY", d.HulsObLiY);
        add("HulsObReY", d.HulsObReY);
        addArray("SleeveAbsX", d.SleeveAbsX, 1, 6);
        addArray("SleeveAbsY", d.SleeveAbsY, 1, 6);
        addArray("SleeveLayerThickness", d.SleeveLayerThickness, 1, 6);
        addArray("PinRemainingThickness", d.PinRemainingThickness, 0, 2);
        add("VXAbsXLi", d.VXAbsXLi);
        add("VXAbsXRe", d.VXAbsXRe);
        add("VXAbsYLi", d.VXAbsYLi);
        add("VXAbsYRe", d.VXAbsYRe);
        add("VXLayerThicknessLi", d.VXLayerThicknessLi);
        add("VXLayerThicknessRe", d.VXLayerThicknessRe);
        add("PlacedHxLi", d.PlacedHxLi);
        add("PlacedHxRe", d.PlacedHxRe);
        addArray("UpperPartOffsetLi", d.UpperPartOffsetLi, 1, 7);
        addArray("UpperPartOffsetRe", d.UpperPartOffsetRe, 1, 7);
        add("VXTopEdgeStepLi", d.VXTopEdgeStepLi);
        add("VXTopEdgeStepRe", d.VXTopEdgeStepRe);
        add("BracketReachLi", d.BracketReachLi);
        add("BracketReachRe", d.BracketReachRe);
        add("MountingAngleLi", d.MountingAngleLi);
        add("MountingAngleRe", d.MountingAngleRe);
        add("VXLiY", d.VXLiY);
        add("VXReY", d.VXReY);
        add("hxWert1", d.hxWert1);
        add("hxWert2", d.hxWert2);
        add("HxMinusBrLi", d.HxMinusBrLi);
        add("HxMinusBrRe", d.HxMinusBrRe);
        add("ThreadedRodLengthLi", d.ThreadedRodLengthLi);
        add("ThreadedRodLengthRight", d.ThreadedRodLengthRight);
        return s;
    }

    FakeFormAccess forms;
    DesignModelHooks savedHooks;
    std::unique_ptr<DesignModel> m = std::make_unique<DesignModel>();
};

// The reset alone already leaves the brackets at the standard angle: type D, first upper part,
// reach 20 + 12 - 12 = 20 cm. L = 20 / tan 25° = 42.890, e = 1.8 / tan 25° = 3.860,
// r = 42.890 + 1.8 - 3.960 - 7.67 - 10 = 23.060: br 23, hx 33.060; rod 352 mm.
TEST_F(GeometryUpdateOrderTest, ResetLeavesBracketsAtStandardAngle)
{
    EXPECT_FLOAT_EQ(m->VXLiY, 23.0f);
    EXPECT_NEAR(m->hxWert1, 33.060f, 0.001f);
    EXPECT_FLOAT_EQ(m->VXReY, 23.0f);
    EXPECT_NEAR(m->hxWert2, 33.060f, 0.001f);
    EXPECT_DOUBLE_EQ(m->MountingAngleLi, 25.0);
    EXPECT_DOUBLE_EQ(m->MountingAngleRe, 25.0);
    EXPECT_FLOAT_EQ(m->ThreadedRodLengthLi, 352.0f);
    EXPECT_FLOAT_EQ(m->ThreadedRodLengthRight, 352.0f);
    EXPECT_EQ(Text("Form02_Anker", "E_br1_Li"), "23,0");
    EXPECT_EQ(Text("Form02_Anker", "E_hx2_Re"), "33,1");
}

struct UpdateCase
{
    const char* name;
    void (*change)(DesignModel&);
    float hoeh;
    const char* hoehText;
    float corners[10];      // facing layer: bottom-left, top-left, gable point, top-right, bottom-right
    float sleeveX[4];       // SleeveAbsX[1..4]
    float sleeveY[4];       // SleeveAbsY[1..4]
    float upperSleeveDepth; // HulsObLiY = HulsObReY
    const char* upperSleeveText;
    float vxX[2];           // left, right
    float vxY[2];           // placed again at the br that the bracket of this run gives
    float br[2];
    float hx[2];
    float rod[2];           // mm
    const char* brText[2];
    const char* hxText[2];
};

// Hand values. The default element is 500 x 300 cm, sleeves 65 cm in and 15 cm from the edges, VX
// anchors 85 cm in. With the left insulation at 16 cm: reach 16, L = 34.312, r = 14.482, so br 14,
// hx 24.482, rod (16 / sin 25° - 1.8 / sin 25° - 6.5 - 10.07 + 4.8 + 4) = 25.830 cm = 258 mm.
// With a parapet and the load-bearing layer 30 cm lower at the top (step S = -30), the top-edge
// rule gives br = L - e - B - A - S = 42.890 - 3.860 - 0.1 - 7.67 + 30 = 61.260, hx = br + S, and
// the upper sleeves go down to 30 + 8 cm.
const UpdateCase kCases[] = {
    {"no change", [](DesignModel&) {}, 300, "300,00", {0, 0, 0, 300, 250, 300, 500, 300, 500, 0},
     {65, 435, 65, 435}, {15, 15, 285, 285}, 15, "(untouched)", {85, 415}, {277, 277}, {23, 23},
     {33.060f, 33.060f}, {352, 352}, {"23,0", "23,0"}, {"33,1", "33,1"}},
    {"Holi 250", [](DesignModel& d) { d.Holi = 250.0f; }, 250, "250,00",
     {0, 0, 0, 250, 250, 250, 500, 250, 500, 0}, {65, 435, 65, 435}, {15, 15, 235, 235}, 15, "(untouched)",
     {85, 415}, {227, 227}, {23, 23}, {33.060f, 33.060f}, {352, 352}, {"23,0", "23,0"}, {"33,1", "33,1"}},
    {"Lges 400", [](DesignModel& d) { d.Lges = 400.0f; }, 300, "300,00",
     {0, 0, 0, 300, 200, 300, 400, 300, 400, 0}, {65, 335, 65, 335}, {15, 15, 285, 285}, 15, "(untouched)",
     {85, 315}, {277, 277}, {23, 23}, {33.060f, 33.060f}, {352, 352}, {"23,0", "23,0"}, {"33,1", "33,1"}},
    // top edge rising 40 cm to the right: 0.08 per cm
    {"Ubor 40", [](DesignModel& d) { d.Ubor = 40.0f; }, 340, "340,00",
     {0, 0, 0, 300, 250, 320, 500, 340, 500, 0}, {65, 435, 65, 435}, {15, 15, 290.2f, 319.8f}, 15, "(untouched)",
     {85, 415}, {283.8f, 310.2f}, {23, 23}, {33.060f, 33.060f}, {352, 352}, {"23,0", "23,0"}, {"33,1", "33,1"}},
    {"left insulation 16", [](DesignModel& d) { d.InsulationThicknessLeft = 16.0f; }, 300, "300,00",
     {0, 0, 0, 300, 250, 300, 500, 300, 500, 0}, {65, 435, 65, 435}, {15, 15, 285, 285}, 15, "(untouched)",
     {85, 415}, {286, 277}, {14, 23}, {24.482f, 33.060f}, {258, 352}, {"14,0", "23,0"}, {"24,5", "33,1"}},
    {"parapet, load-bearing layer 30 lower",
     [](DesignModel& d) {
         d.AttikaPresent = 1;
         d.UbolTS = 30.0f;
         d.UborTS = 30.0f;
     },
     300, "300,00", {0, 0, 0, 300, 250, 300, 500, 300, 500, 0}, {65, 435, 65, 435}, {15, 15, 262, 262}, 38,
     "38,00", {85, 415}, {238.740f, 238.740f}, {61.260f, 61.260f}, {31.260f, 31.260f}, {352, 352}, {"61,3", "61,3"},
     {"31,3", "31,3"}},
};

TEST_F(GeometryUpdateOrderTest, SequenceAfterAnInputChange)
{
    for (const UpdateCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        forms.texts.clear();
        m = std::make_unique<DesignModel>();
        ResetDesignModelDefaults(*m);
        c.change(*m);
        RunGeometrySequence();

        EXPECT_FLOAT_EQ(m->Hoeh, c.hoeh);
        EXPECT_EQ(Text("Form1", "Edit2"), c.hoehText);
        for (int i = 0; i < 10; ++i)
            EXPECT_NEAR(m->DerivedOutlineCoords[i], c.corners[i], 1e-4f) << "corner value " << i;
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(m->SleeveAbsX[i + 1], c.sleeveX[i], 1e-3f) << "sleeve " << i + 1;
            EXPECT_NEAR(m->SleeveAbsY[i + 1], c.sleeveY[i], 1e-3f) << "sleeve " << i + 1;
        }
        EXPECT_FLOAT_EQ(m->HulsObLiY, c.upperSleeveDepth);
        EXPECT_FLOAT_EQ(m->HulsObReY, c.upperSleeveDepth);
        EXPECT_EQ(Text("Form02_Anker", "E_HulsHoLi"), c.upperSleeveText);
        EXPECT_EQ(Text("Form02_Anker", "E_HulsHoRe"), c.upperSleeveText);
        EXPECT_NEAR(m->VXAbsXLi, c.vxX[0], 1e-3f);
        EXPECT_NEAR(m->VXAbsXRe, c.vxX[1], 1e-3f);
        EXPECT_NEAR(m->VXAbsYLi, c.vxY[0], 1e-3f);
        EXPECT_NEAR(m->VXAbsYRe, c.vxY[1], 1e-3f);

        const float br[2] = {m->VXLiY, m->VXReY};
        const float hx[2] = {m->hxWert1, m->hxWert2};
        const float rod[2] = {m->ThreadedRodLengthLi, m->ThreadedRodLengthRight};
        const double angle[2] = {m->MountingAngleLi, m->MountingAngleRe};
        const char* brEdit[2] = {"E_br1_Li", "E_br2_Re"};
        const char* hxEdit[2] = {"E_hx1_Li", "E_hx2_Re"};
        const char* angleLabel[2] = {"L_Montagewinkel_Li", "L_Montagewinkel_Re"};
        for (int s = 0; s < 2; ++s)
        {
            SCOPED_TRACE(s == 0 ? "left" : "right");
            EXPECT_NEAR(br[s], c.br[s], 0.001f);
            EXPECT_NEAR(hx[s], c.hx[s], 0.001f);
            EXPECT_FLOAT_EQ(rod[s], c.rod[s]);
            EXPECT_DOUBLE_EQ(angle[s], 25.0);
            EXPECT_EQ(Text("Form02_Anker", brEdit[s]), c.brText[s]);
            EXPECT_EQ(Text("Form02_Anker", hxEdit[s]), c.hxText[s]);
            EXPECT_EQ(Text("Form02_Anker", angleLabel[s]), "25,00\xC2\xBA");
        }
        EXPECT_TRUE(forms.messages.empty());
    }
}

// The anchor placement runs before the bracket geometry, so an edit that changes br places the VX
// anchors at the previous br and only the next run brings them to the new depth. From then on a
// further run changes nothing, and where br stays the first run is already final.
TEST_F(GeometryUpdateOrderTest, RepeatedSequenceSettlesWithoutDrift)
{
    for (const UpdateCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        forms.texts.clear();
        m = std::make_unique<DesignModel>();
        ResetDesignModelDefaults(*m);
        c.change(*m);

        RunGeometrySequence();
        const auto first = Snapshot();
        const auto firstTexts = forms.texts;
        RunGeometrySequence();
        const auto second = Snapshot();
        RunGeometrySequence();
        const auto third = Snapshot();

        EXPECT_EQ(third, second);
        EXPECT_EQ(forms.texts, firstTexts);

        // The brackets place their anchors again, so that the first run already settles: the VX
        // anchors hang at the depth br below the top edge.
        EXPECT_EQ(second, first);
        EXPECT_NEAR(m->VXAbsYLi, c.vxY[0], 1e-3f);
        EXPECT_NEAR(m->VXAbsYRe, c.vxY[1], 1e-3f);
        EXPECT_NEAR(m->VXLiY, c.br[0], 0.001f);
        EXPECT_NEAR(m->VXReY, c.br[1], 0.001f);
    }
}

}  // namespace
