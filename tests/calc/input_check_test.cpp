/*
 * Spoils inputs of a panel that has already been calculated, runs the calculation again and checks
 * that it ends as not done and names the spoiled input. One fixture fills and calculates the
 * model; tables of cases then change fields through small functions, and the loops repeat the
 * set-up first because a case leaves the model damaged. The outcome is read from CalculationDone
 * in the model and from the messages and enabled flags recorded in forms. Two further groups mark
 * the borders of the check: forces that turn non-finite after the inputs have passed, and inputs
 * that must not be refused.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calculation_fixture.h"
#include "calc/calculation_results.h"
#include "calc/input_check.h"
#include "calc/panel_setup.h"
#include "calc/refusal_listed.h"
#include "model/design_model.h"

namespace {

// Every ordered comparison with NaN is false, so a range test written as "below the minimum or
// above the maximum" would let it pass. That is why NaN gets its own cases beside values that are
// merely too large or too small.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A calculated 500 x 300 plate-system panel; each case spoils inputs of it and calculates again.
class InputCheck : public WholeCalculationTest
{
protected:
    InputCheck() : WholeCalculationTest("rdtq-input-check") {}

    void SetUp() override
    {
        WholeCalculationTest::SetUp();
        SetUpPlatePanel(*m);
        m->PinLoadCount = 1;
        m->PinLoad[1][1] = 250.0f;
        m->PinLoad[2][1] = 150.0f;
        m->PinLoad[3][1] = 1.0f;
        m->AddLoadVertCount = 1;
        m->AddLoadVert[1][1] = 250.0f;
        m->AddLoadVert[3][1] = 2.0f;
        // The first index picks the quantity and the second the load, counted from 1. Quantity 4
        // is the factor that a case below sets to 0.
        m->AddLoadVert[4][1] = 1.5f;
        RecalculateElement(*m);
        SetTypedWind("0,80", "-0,50");
        RunCalculation(*m);
        // The baseline must be a finished calculation: without it a later CalculationDone of 0
        // would prove nothing, and there would be no earlier results to compare with.
        ASSERT_EQ(m->CalculationDone, 1);
        ASSERT_GT(m->FEDofCount, 0);
    }

public:
    using WholeCalculationTest::SetTypedWind;

    bool MessagesName(const std::string& field) const { return RefusalListed(*m, forms.messages, field); }

protected:
    // A repeated SetUp refills this same object instead of making a new one, so whatever the
    // set-up functions do not write keeps its value from the case before.
    std::unique_ptr<DesignModel> m = std::make_unique<DesignModel>();
};

struct Case
{
    const char* name;
    // The fixture is passed along for cases that type wind texts. SetTypedWind has to be public
    // for this: the test bodies belong to derived classes, and those may not reach a protected
    // member through an InputCheck reference.
    std::function<void(DesignModel&, InputCheck&)> spoil;
    std::vector<const char*> fields;  // every field the message list must name
};

// Each finding the check guards against: the spoiled input is named, nothing is computed, the
// position stays not calculated, and no result of the earlier calculation changes.
TEST_F(InputCheck, RefusedInputIsNamedAndNothingIsCalculated)
{
    // Several limits are pinned from both sides together with InputsTheFormsAllowPass: BInd 0 and
    // 15 are refused here while 1 and 14 pass there, and Holi 0.009 is refused while 0.01 passes.
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int
    // literal. The length of 2.1E-41 is positive, so a test for "greater than 0" alone would
    // accept it.
    const Case cases[] = {
        {"concrete class past the table", [](DesignModel& d, InputCheck&) { d.BInd = 15; }, {"BInd"}},
        {"concrete class very negative", [](DesignModel& d, InputCheck&) { d.BInd = -2147483647 - 1; }, {"BInd"}},
        {"concrete class 0", [](DesignModel& d, InputCheck&) { d.BInd = 0; }, {"BInd"}},
        {"safety factor of the dead load 0", [](DesignModel& d, InputCheck&) { d.GammaG = 0.0f; }, {"GammaG"}},
        {"safety factor of the wind 0", [](DesignModel& d, InputCheck&) { d.GammaQ = 0.0f; }, {"GammaQ"}},
        {"safety factor of the wind NaN", [](DesignModel& d, InputCheck&) { d.GammaQ = kNaN; }, {"GammaQ"}},
        {"material factor 0", [](DesignModel& d, InputCheck&) { d.SafetyFactorC = 0.0f; }, {"SafetyFactorC"}},
        {"factor of a vertical load 0", [](DesignModel& d, InputCheck&) { d.AddLoadVert[4][1] = 0.0f; },
         {"AddLoadVert[4][1]"}},
        {"typed wind pressure beyond a float",
         [](DesignModel& d, InputCheck& t) {
             // With WindCB 1 the typed texts are the wind input. The largest float is about
             // 3.4E38, so 1E39 cannot be stored as a finite one.
             d.WindCB = 1;
             t.SetTypedWind("1E39", "-0,50");
         },
         {"E_Winddruck"}},
        {"typed wind suction of 40 digits",
         [](DesignModel& d, InputCheck& t) {
             d.WindCB = 1;
             // Builds -1 followed by 39 zeros, which is -1E39 written without an exponent: too
             // large by its digits alone.
             t.SetTypedWind("0,80", "-1" + std::string(39, '0'));
         },
         {"E_Windsog"}},
        {"typed wind pressure that fits a float but not the forces",
         [](DesignModel& d, InputCheck& t) {
             d.WindCB = 1;
             // Both numbers are finite floats, but multiplying 3E38 by anything above about 1.13
             // overflows. Pressure and suction must both be named.
             t.SetTypedWind("3E38", "-3E38");
         },
         {"E_Winddruck", "E_Windsog"}},
        {"length NaN", [](DesignModel& d, InputCheck&) { d.Lges = kNaN; }, {"Lges"}},
        {"length 0", [](DesignModel& d, InputCheck&) { d.Lges = 0.0f; }, {"Lges"}},
        {"length of a million centimetres", [](DesignModel& d, InputCheck&) { d.Lges = 1.0e6f; }, {"Lges"}},
        {"length of 2.1E-41 cm", [](DesignModel& d, InputCheck&) { d.Lges = 2.0869538e-41f; }, {"Lges"}},
        {"height below what a box takes", [](DesignModel& d, InputCheck&) { d.Holi = 0.009f; }, {"Holi"}},
        {"facing layer thinner than a box takes", [](DesignModel& d, InputCheck&) { d.Vors = 1.0e-30f; }, {"Vors"}},
        {"facing layer thickness negative", [](DesignModel& d, InputCheck&) { d.Vors = -12.0f; }, {"Vors"}},
        {"opening width infinite", [](DesignModel& d, InputCheck&) {
             // The count puts slot 1 into use, so its infinite width belongs to an opening that
             // exists.
             d.RectOpeningCount = 1;
             d.AL[1] = kInfinity;
         },
         {"AL[1]"}},
        {"opening count past the slots", [](DesignModel& d, InputCheck&) { d.RectOpeningCount = 11; },
         {"RectOpeningCount"}},
        {"pin-load rows past the table", [](DesignModel& d, InputCheck&) { d.PinLoadCount = 21; }, {"PinLoadCount"}},
        {"pin load NaN", [](DesignModel& d, InputCheck&) { d.PinLoad[4][1] = kNaN; }, {"PinLoad[4][1]"}},
        {"grid factor infinite",
         [](DesignModel& d, InputCheck&) {
             // The factor matters only while the option is on; the passing cases show that a
             // factor of 0 counts as the option off.
             d.FEGridFactorOn = 1;
             d.FE_StepFak = kInfinity;
         },
         {"FE_StepFak"}},
        {"anchoring type past the list", [](DesignModel& d, InputCheck&) { d.VerAnkTypUn[2] = 7; }, {"VerAnkTypUn[2]"}},
        {"wind table row past the table", [](DesignModel& d, InputCheck&) { d.SeiVer_hd = 4; }, {"SeiVer_hd"}},
        {"two inputs at once",
         [](DesignModel& d, InputCheck&) {
             // One run must report both findings instead of stopping at the first. Their order in
             // the list is not checked, only the names and the number of messages.
             d.GammaG = -1.0f;
             d.Holi = kNaN;
         },
         {"Holi", "GammaG"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The copy is taken after the good calculation and before the spoiling, so it holds the
        // results that the refused run must leave untouched.
        const auto before = std::make_unique<DesignModel>(*m);
        c.spoil(*m, *this);
        // A leftover message shows whether the run empties the list first: if it stayed, the exact
        // count below would be one too high.
        forms.messages = {"a message of the earlier calculation"};
        // With the flags emptied, at() below throws unless this very run has switched the print
        // button, so an old value cannot satisfy the check.
        forms.enabled.clear();

        RunCalculation(*m);

        EXPECT_EQ(m->CalculationDone, 0);
        EXPECT_FALSE(forms.enabled.at("Form00_Haupt.Print"));
        for (const char* field : c.fields)
            EXPECT_TRUE(MessagesName(field)) << field << " is not named";
        ASSERT_FALSE(forms.messages.empty());
        EXPECT_EQ(forms.messages.back(), "Es wurde nicht gerechnet; die Position bleibt unberechnet.");
        // One message for each named field plus the closing sentence. Two spoiled inputs give 3,
        // and a larger number would mean that an untouched input was refused as well.
        EXPECT_EQ(forms.messages.size(), c.fields.size() + 1) << testing::PrintToString(forms.messages);
        ExpectSameResults(*before, *m);
        // Stops at the first failing case, whose trace names it, instead of repeating follow-up
        // failures for the rest of the table.
        if (HasFailure())
            return;
    }
}

TEST_F(InputCheck, MessagesFollowTheLanguage)
{
    m->GammaG = 0.0f;
    // Language 1 gives the English texts and 0 the German ones. The limits keep their decimal
    // comma in both, and the range includes its ends, 0.01 and 100.
    m->Language = 1;
    RunCalculation(*m);
    ASSERT_EQ(forms.messages.size(), 2u);
    EXPECT_EQ(forms.messages[0],
              "The input \"partial factor of the dead load\" = 0 cannot be used; allowed: 0,01 ≤ value ≤ 100.");
    EXPECT_EQ(forms.messages[1], "Nothing was calculated; the position stays not calculated.");

    // GammaG is still 0, so the same finding is reported again. Exactly two messages show that the
    // second run replaces the list instead of adding to it.
    m->Language = 0;
    RunCalculation(*m);
    ASSERT_EQ(forms.messages.size(), 2u);
    EXPECT_EQ(forms.messages[0], "Die Eingabe \"Teilsicherheitsbeiwert Eigengewicht\" = 0 ist nicht "
                                 "verwendbar; erlaubt: 0,01 ≤ Wert ≤ 100.");
}

// A length that is no number used to stop the recalculation with the conversion message of "NAN"
// and the calculation with another; now the recalculation goes through and the check names it.
TEST_F(InputCheck, NanLengthIsNamedInsteadOfTheConversionMessage)
{
    for (const float length : {kNaN, kInfinity, -kInfinity}) {
        SCOPED_TRACE(length);
        SetUp();
        m->Lges = length;
        // The recalculation runs before the check has seen the length, so it has to get through a
        // non-finite value without throwing; naming the input is left to RunCalculation.
        EXPECT_NO_THROW(RecalculateElement(*m));
        EXPECT_NO_THROW(RunCalculation(*m));
        EXPECT_EQ(m->CalculationDone, 0);
        EXPECT_TRUE(MessagesName("Lges")) << testing::PrintToString(forms.messages);
    }
}

// The calculation fuzzer's panel of 2.1E-41 cm (with anchor places of as little) ended as
// calculated with a horizontal VX force of -inf: such a length is refused by name.
TEST_F(InputCheck, PanelShorterThanABoxTakesIsNotCalculated)
{
    m->VXReX = 1.0446120e-40f;
    m->HulsObReY = 8.7373607e-18f;
    m->VXLiX = 1.4751567e-39f;
    m->GableInVS = 4.0091149e-42f;
    // A subnormal float, far below the smallest normal one of about 1.2E-38. Only the length has
    // to be named here; whether the other tiny values are named too is left open.
    m->Lges = 2.0869538e-41f;
    RecalculateElement(*m);
    RunCalculation(*m);
    EXPECT_EQ(m->CalculationDone, 0);
    EXPECT_TRUE(MessagesName("Lges")) << testing::PrintToString(forms.messages);
}

// Whatever the check does not foresee: a calculation whose forces are not all finite numbers
// does not count as done and says so; the print stays off.
TEST_F(InputCheck, CalculationWithANonFiniteForceDoesNotCountAsDone)
{
    struct Spoiled
    {
        // Part of the text expected in the last message. The array entry ends at the bracket, so
        // the indices shown in the message are not pinned.
        const char* named;
        std::function<void(DesignModel&)> spoil;
    };
    const Spoiled cases[] = {
        {"VXForceHorLi = ", [](DesignModel& d) { d.VXForceHorLi = -kInfinity; }},
        {"AnchorDesignForce[", [](DesignModel& d) { d.AnchorDesignForce[3][1][2] = kNaN; }},
        {"FEReaction[2] = ", [](DesignModel& d) { d.FEReaction[2] = kInfinity; }},
    };
    for (const Spoiled& c : cases) {
        SCOPED_TRACE(c.named);
        SetUp();
        // The inputs stay good, so the input check passes and only a look at the finished forces
        // can catch the value. The wrapper runs the real anchor check first and then plants the
        // value over its results. It is installed after SetUp, whose own calculation has to
        // succeed.
        CalcHooks().CheckAnchorsByType = [spoil = c.spoil](DesignModel& d) {
            CheckAnchorsByType(d);
            spoil(d);
        };
        forms.enabled.clear();
        RunCalculation(*m);
        // Puts back the default of every hook, not just this one. It must happen before the next
        // SetUp, or that calculation would receive the planted value as well.
        CalcHooks() = CalculationHooks{};
        EXPECT_EQ(m->CalculationDone, 0);
        EXPECT_FALSE(forms.enabled.at("Form00_Haupt.Print"));
        ASSERT_FALSE(forms.messages.empty());
        // The last message carries both the name of the force and the closing sentence, unlike a
        // refused input, where the closing sentence is a message of its own.
        EXPECT_NE(forms.messages.back().find(c.named), std::string::npos) << forms.messages.back();
        EXPECT_NE(forms.messages.back().find("Die Position bleibt unberechnet."), std::string::npos)
            << forms.messages.back();
    }
}

// Inputs within what the forms allow pass, and their results do not depend on the check.
// A damaged wind zone or terrain category gave a finished calculation with no wind at all.
TEST_F(InputCheck, WindListChoiceOutsideItsListIsRefusedInsteadOfCalculatingWithoutWind)
{
    struct Choice
    {
        const char* name;
        int32_t windCB, zone, category, site, pressureZone;
        const char* refused;  // null: a choice the lists offer
    };
    // The refused rows each change one value of the same good row (WindCB 0, zone 2, category 1,
    // site 0, pressure zone 1), so the named field can only come from that change. In the last row
    // zone and category are 0 and still pass, because typed wind does not use them.
    const Choice cases[] = {
        {"wind zone -3", 0, -3, 1, 0, 1, "WZon"},
        {"wind zone 5", 0, 5, 1, 0, 1, "WZon"},
        {"terrain category 9", 0, 2, 9, 0, 1, "GelKat"},
        {"terrain category 0", 0, 2, 0, 0, 1, "GelKat"},
        {"site past its list", 0, 2, 1, 2, 1, "BWLage"},
        {"pressure zone past its list", 0, 2, 1, 0, 2, "BereichD"},
        {"kind of wind load past its list", 2, 2, 1, 0, 1, "WindCB"},
        {"inland in zone 1", 0, 1, 1, 0, 1, nullptr},
        {"coast in zone 3 on a high site", 0, 3, 2, 1, 1, nullptr},
        {"islands in zone 4", 0, 4, 3, 0, 1, nullptr},
        {"typed wind leaves the zone unread", 1, 0, 0, 0, 1, nullptr},
    };
    for (const Choice& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        m->WindCB = c.windCB;
        m->WZon = c.zone;
        m->GelKat = c.category;
        m->BWLage = c.site;
        m->BereichD = c.pressureZone;
        RunCalculation(*m);
        if (c.refused) {
            EXPECT_EQ(m->CalculationDone, 0);
            EXPECT_TRUE(MessagesName(c.refused)) << testing::PrintToString(forms.messages);
        } else {
            // front() is evaluated only when the expectation fails, which means that the list has
            // an entry. On an empty list it would be undefined behaviour.
            EXPECT_TRUE(FindUnusableInputs(*m).empty()) << FindUnusableInputs(*m).front().Message;
        }
    }
}

TEST_F(InputCheck, InputsTheFormsAllowPass)
{
    // The first case changes nothing and shows that the panel itself is accepted. The sign allowed
    // depends on the field: Ubur may be -30, while a negative Vors is refused above.
    const std::function<void(DesignModel&)> cases[] = {
        [](DesignModel&) {},
        [](DesignModel& d) { d.Lges = 1500.0f; },
        [](DesignModel& d) { d.Holi = d.Vors = 0.01f; },  // the least a box takes
        [](DesignModel& d) { d.Damm = 0.0f; },
        [](DesignModel& d) { d.Ubur = -30.0f; },
        [](DesignModel& d) { d.BInd = 14; },
        [](DesignModel& d) { d.BInd = 1; },
        [](DesignModel& d) { d.BWLageH = 9999.0f; },
        [](DesignModel& d) {
            d.VXTypLi = -1;  // lists without a choice
            d.VerAnkBereichUn[1] = -1;
        },
        [](DesignModel& d) { d.GebHo = 1000.0f; },  // above the profiles: the wind message, no refusal
        [](DesignModel& d) {
            d.FEGridFactorOn = 1;
            d.FE_StepFak = 0.0f;  // counts as the option off
        },
    };
    for (const auto& spoil : cases) {
        SetUp();
        // The check is asked directly and no calculation follows, so these cases prove only that
        // no input is refused, not that the calculation finishes.
        spoil(*m);
        EXPECT_TRUE(FindUnusableInputs(*m).empty()) << FindUnusableInputs(*m).front().Message;
    }
}

}  // namespace
