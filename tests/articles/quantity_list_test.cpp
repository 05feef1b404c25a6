/*
 * Checks how BuildQuantityList turns a calculated position into the table of mounting parts, the
 * position being a design model plus the texts and selections of faked input forms. A table case
 * starts from a bare German model, lets its set-up switch on anchors, supports, channels or pins,
 * builds the list, then compares the entries it names and requires the rest to be empty.
 * BuildQuantityList receives only the model, so the fake forms have to exist before it is called.
 * Separate tests cover the joining of multi-line fixing texts and the clearing of the list by the
 * model reset.
 */
#include "articles/quantity_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/form_access_fake.h"
#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "platform/core/number_text.h"
#include "texts/apply_texts.h"

namespace {

constexpr const char* kAnchor = "Form02_Anker";
constexpr const char* kCornerPlate = "Form5";

// One table entry that must be filled. The part name is turned into an index by MountingPartIndex;
// designation, description and pieces are then compared with EBT1, EBT2 and EBT3 of that entry.
struct Expected
{
    const char* part;
    const char* designation;
    const char* description;
    int pieces;
};

struct Case
{
    const char* name;
    // Runs on the bare model before the final build. It may call BuildQuantityList itself to leave
    // an earlier result behind.
    std::function<void(DesignModel&, FakeFormAccess&)> setUp;
    std::vector<Expected> filled;  // every other entry is empty with 0 pieces
};

// A calculated position in German without any VX anchor and without fastening places: a case
// switches on what it needs, so that every entry it does not name must stay empty.
std::unique_ptr<DesignModel> BareModel()
{
    // The reset comes first so that the texts and the switched-off places below are applied on top
    // of the defaults. The callback drops the entries it is given, because no windows exist here
    // to receive them.
    auto m = std::make_unique<DesignModel>();
    ResetDesignModelDefaults(*m);
    ApplyTexts(WindowTexts(0), *m, [](const TextEntry&) {});
    m->VXPresentLi = m->VXPresentRe = 0;
    // In both arrays index 0 is the middle place, 1 the left and 2 the right.
    for (int k3 = 0; k3 < 3; ++k3)
        m->VerAnkTypOb[k3] = m->VerAnkTypUn[k3] = 0;
    // With the corner plate off, the middle places yield nothing even if a fixing type is set for
    // them.
    m->CornerPlateOn = 0;
    return m;
}

// Type 1 and 2 lead to M10 rods, 3 to M12 and 5 to M20; type 0 matches no article. The left rod is
// 250 mm and the right 300 mm, so a mix-up of the sides shows in the designation.
void TwoAnchors(DesignModel& m, FakeFormAccess& f, int type)
{
    m.VXPresentLi = m.VXPresentRe = 1;
    m.VXTypeUsed = type;
    m.ThreadedRodLengthLi = 250.0f;
    m.ThreadedRodLengthRight = 300.0f;
    f.itemIndex["Form02_Anker.CB_OberteilTypLi"] = 0;
    f.itemIndex["Form02_Anker.CB_OberteilTypRe"] = 0;
}

// A support at the top left with bolt class `bolt`, and a negative force of suction class `suction`
// (0: no negative force).
void TopLeftSupport(DesignModel& m, int bolt, int suction)
{
    m.VerAnkTypOb[1] = 1;
    m.FixingClassType1Ob = bolt;
    // The threaded sleeve GewHulLiOb depends on this variant: with 0 it stays empty while bolt,
    // nut, washer and nail plate are still listed.
    m.ChosenSupportVariant[2] = 1;
    // The first index is 1 for the top and 0 for the bottom, the second is the place. The value 20
    // gives a pressure bolt of 230 mm here.
    m.RestraintLength[1][1] = 20.0f;
    // Flag and class are separate inputs, and a suction holder needs both: a class without the
    // flag lists none.
    m.NegativeForceOb[1] = suction > 0 ? 1 : 0;
    m.SuctionAnchorClassOb[1] = suction;
}

// Fixing type 2 means a channel at the top but a pin at the bottom, where the channel is type 3.
// The parapet flag selects the tie: 1 gives the straight one of 320 mm, 0 the angle tie of 200 mm,
// which is ten times the restraint length of 20.
void TopLeftChannel(DesignModel& m, FakeFormAccess& f, int parapet)
{
    m.VerAnkTypOb[1] = 2;
    m.FixingClassType2Ob = 1;
    m.RestraintLength[1][1] = 20.0f;
    m.AttikaDetailLeft = parapet;
    // The channel's designation is this text with "-150-A4" added, and the tie takes its "28" from
    // it too.
    f.texts["Form02_Anker.CB_VerankBerechLiOb"] = "RDTS-CHX 28/15";
}

// Class 1 gives one pin of Ø16, class 2 one of Ø20 and class 3 two of Ø20, with as many sleeves as
// pins. A second row of 1 selects the oval sleeve, 0 the round one.
void BottomLeftPin(DesignModel& m, int pinClass, int secondRow)
{
    m.VerAnkTypUn[1] = 2;
    m.FixingClassType2Un[1] = pinClass;
    m.LowerPinSecondRow[1] = secondRow;
}

// The parts of a top left support with bolt class 1, shared by the cases that differ only in the
// suction holder. It must stand above kCases, whose initialiser copies it while the file's globals
// are set up in order.
const std::vector<Expected> kBoltsTopLeftClass1 = {
    {"SchraubLiOb", "VX2-CSX-M12x230", "VX2-Druckschrauben M12 L = 230 mm, VA", 1},
    {"MutterLiOb", "VX2-NUX-M12", "VX2-Sechskantmutter M12 nach DIN 934, VA", 1},
    {"UScheibeLiOb", "VX2-WSX-13x37", "VX2-U-Scheibe für M12 nach DIN 9021, VA", 1},
    {"GewHulLiOb", "VX2-TSX-M12x60", "VX2-Gewindehülse M12 L = 60 mm, VA", 1},
    {"NagTelLiOb", "VX2-CPX-M12", "VX2-Nagelteller M12, PVC", 1},
};

// Takes the base list by value, so adding a case's own entries leaves the shared list unchanged.
std::vector<Expected> With(std::vector<Expected> entries, std::initializer_list<Expected> more)
{
    entries.insert(entries.end(), more);
    return entries;
}

// The names become parts of test names, so they must be unique and hold only letters, digits and
// underscores.
const Case kCases[] = {
    {"NoAnchorAfterARunWithTwoLeavesTheAnchorGroupEmpty",
     [](DesignModel& m, FakeFormAccess& f) {
         TwoAnchors(m, f, 5);
         // This first build fills the left and right anchor entries, the extra bars of type 5
         // included. The build in the test body then has to clear them, not merely skip the anchor
         // group.
         BuildQuantityList(m);
         m.VXPresentLi = m.VXPresentRe = 0;
     },
     {}},
    {"GermanExampleOfTheAnchorGroup",
     [](DesignModel& m, FakeFormAccess& f) {
         m.VXPresentLi = 1;
         m.VXTypeUsed = 3;
         m.ThreadedRodLengthLi = 250.0f;
         f.itemIndex["Form02_Anker.CB_OberteilTypLi"] = 0;
     },
     {{"ObteilLi", "VX2-D-12", "Oberteil Quenda  C kN", 1},
      {"GewStangeLi", "VX2-TRX M12x250", "VX2-Gewindezugstange M12 L = 250 mm, VA mit Zubehör", 1},
      {"GarniturLi", "VX2-C-G", "Panel Anker C kN Garnitur", 1},
      {"ZusBewLi", "", "2xBü Ø8-300 mm", 2},
      {"BefOTeilLi", "", "", 1}}},
    {"SingleRightAnchorIsListedFromTheRightInputs",
     [](DesignModel& m, FakeFormAccess& f) {
         TwoAnchors(m, f, 1);
         // Only the right anchor remains, yet its parts are expected in the left entries, with the
         // right rod length of 300 mm and the right text.
         m.VXPresentLi = 0;
         f.itemIndex["Form02_Anker.CB_OberteilTypRe"] = 1;
         f.texts["Form02_Anker.M_Oberteil_Li"] = "left dowels";
         // The outer blanks are trimmed and the break becomes a space. The two lines give 2
         // pieces, while the "2x " in front goes with the two-hole upper part chosen by index 1.
         f.texts["Form02_Anker.M_Oberteil_Re"] = "  Dübel M12\nje Loch  ";
     },
     {{"ObteilLi", "VX2-D-10-D", "Zweiloch-Oberteil Quenda -D A-B kN", 1},
      {"GewStangeLi", "VX2-TRX M10x300", "VX2-Gewindezugstange M10 L = 300 mm, VA mit Zubehör", 1},
      {"GarniturLi", "VX2-A-G", "Panel Anker A-B kN Garnitur", 1},
      {"ZusBewLi", "", "2xBü Ø6-250 mm", 2},
      {"BefOTeilLi", "", "2x Dübel M12 je Loch", 2}}},
    {"TypeEWithTwoAnchorsAddsTheExtraBars",
     [](DesignModel& m, FakeFormAccess& f) {
         TwoAnchors(m, f, 5);
         // Index 2 is the two-hole parapet upper part. Its fixing text is empty, so the right
         // entry holds just "2x " with 1 piece: prefix and count have different sources.
         f.itemIndex["Form02_Anker.CB_OberteilTypRe"] = 2;
     },
     {{"ObteilLi", "VX2-D-20", "Oberteil Quenda  D-E kN", 1},
      {"ObteilRe", "VX2-D-20-A", "Zweiloch-Oberteil Quenda Attika -A D-E kN", 1},
      {"GewStangeLi", "VX2-TRX M20x250", "VX2-Gewindezugstange M20 L = 250 mm, VA mit Zubehör", 1},
      {"GewStangeRe", "VX2-TRX M20x300", "VX2-Gewindezugstange M20 L = 300 mm, VA mit Zubehör", 1},
      {"GarniturLi", "VX2-E-G", "Panel Anker D-E kN Garnitur", 1},
      {"GarniturRe", "VX2-E-G", "Panel Anker D-E kN Garnitur", 1},
      {"ZusBewLi", "", "2xBü Ø12-500 mm", 2},
      {"ZusBewZusLi", "", "2 Ø12-750 mm", 2},
      {"ZusBewRe", "", "2xBü Ø12-500 mm", 2},
      {"ZusBewZusRe", "", "2 Ø12-750 mm", 2},
      {"BefOTeilLi", "", "", 1},
      {"BefOTeilRe", "", "2x ", 1}}},
    {"TypeBHasStirrupsOnly",
     [](DesignModel& m, FakeFormAccess& f) {
         TwoAnchors(m, f, 2);
         // An uneven length must appear unchanged as 252, not moved to a round step.
         m.ThreadedRodLengthLi = 252.0f;
         // The index is the VX type. The value is multiplied by ten for the text, and 250.4 must
         // be printed as 250 without a fraction.
         m.StirrupLength[2] = 25.04f;
     },
     {{"ObteilLi", "VX2-D-10", "Oberteil Quenda  A-B kN", 1},
      {"ObteilRe", "VX2-D-10", "Oberteil Quenda  A-B kN", 1},
      {"GewStangeLi", "VX2-TRX M10x252", "VX2-Gewindezugstange M10 L = 252 mm, VA mit Zubehör", 1},
      {"GewStangeRe", "VX2-TRX M10x300", "VX2-Gewindezugstange M10 L = 300 mm, VA mit Zubehör", 1},
      {"GarniturLi", "VX2-B-G", "Panel Anker A-B kN Garnitur", 1},
      {"GarniturRe", "VX2-B-G", "Panel Anker A-B kN Garnitur", 1},
      {"ZusBewLi", "", "2xBü Ø6-250 mm", 2},
      {"ZusBewRe", "", "2xBü Ø6-250 mm", 2},
      {"BefOTeilLi", "", "", 1},
      {"BefOTeilRe", "", "", 1}}},
    {"CornerPlateOffLeavesTheMiddlePlacesEmpty",
     [](DesignModel& m, FakeFormAccess& f) {
         // Both middle places get valid types, classes and texts, so the corner plate being off is
         // the only thing that keeps their entries empty.
         m.VerAnkTypOb[0] = 1;
         m.VerAnkTypUn[0] = 2;
         m.FixingClassType1Ob = 1;
         m.FixingClassType2Un[0] = 1;
         f.texts["Form5.M_Befest_Mi_Ob"] = "Schrauben oben";
         f.texts["Form5.M_Befest_Mi_Un"] = "Schrauben unten";
     },
     {}},
    {"ChannelAtTheBottomLeft",
     [](DesignModel& m, FakeFormAccess& f) {
         m.VerAnkTypUn[1] = 3;
         m.FixingClassType3Un = 1;
         // Bottom row, left place: 18 leads to an angle tie of 180 mm.
         m.RestraintLength[0][1] = 18.0f;
         f.texts["Form02_Anker.CB_VerankBerechLiUn"] = "RDTS-CHX 28/15";
     },
     {{"SchieneLiUn", "RDTS-CHX 28/15-150-A4", "KOR Ankerschiene RDTS-CHX 28/15-150-A4", 1},
      {"ZALascheLiUn", "ZRV-L-28 40-4-180", "KOR Winkelzahnankerlasche ZRV-L-28 40-4-180", 1}}},
    {"PinInTheSecondRowTakesTheOvalSleeve",
     [](DesignModel& m, FakeFormAccess&) { BottomLeftPin(m, 1, 1); },
     {{"DornLi", "VX2-PNX-16-180", "VX2-Dorn Ø16 L = 180 mm, VA", 1},
      {"HuelseLi", "VX2-KBSX-17-100", "VX2-Passhülse oval Ø17x40 L = 100 mm, VA", 1}}},
    {"PinInTheFirstRowTakesTheRoundSleeve",
     [](DesignModel& m, FakeFormAccess&) { BottomLeftPin(m, 2, 0); },
     {{"DornLi", "VX2-PNX-20-180", "VX2-Dorn Ø20 L = 180 mm, VA", 1},
      {"HuelseLi", "VX2-KASX-21-100", "VX2-Passhülse rund Ø21 L = 100 mm, VA", 1}}},
    {"ClassThreePinningCountsTwoPinsAndTwoSleeves",
     [](DesignModel& m, FakeFormAccess&) { BottomLeftPin(m, 3, 0); },
     {{"DornLi", "VX2-PNX-20-180", "VX2-Dorn Ø20 L = 180 mm, VA", 2},
      {"HuelseLi", "VX2-KASX-21-100", "VX2-Passhülse rund Ø21 L = 100 mm, VA", 2}}},
    {"SupportWithSuctionClassThree",
     [](DesignModel& m, FakeFormAccess&) { TopLeftSupport(m, 1, 3); },
     With(kBoltsTopLeftClass1, {{"SogHaltLiOb", "VX2-LX0-M16-6,0", "VX2-Soghalter 6,0 kN, VA", 1}})},
    {"SupportWithoutNegativeForceHasNoSuctionHolder",
     [](DesignModel& m, FakeFormAccess&) {
         TopLeftSupport(m, 1, 0);
         // Set after the helper, which stored class 0. Now only the missing negative force keeps
         // the holder out of the list.
         m.SuctionAnchorClassOb[1] = 2;
     },
     kBoltsTopLeftClass1},
    {"SuctionClassTwoWithBoltClassOne",
     [](DesignModel& m, FakeFormAccess&) { TopLeftSupport(m, 1, 2); },
     With(kBoltsTopLeftClass1, {{"SogHaltLiOb", "VX2-LX0-M12-3,5", "VX2-Soghalter 3,5 kN, VA", 1}})},
    {"SuctionClassOneWithBoltClassOne",
     [](DesignModel& m, FakeFormAccess&) { TopLeftSupport(m, 1, 1); },
     With(kBoltsTopLeftClass1, {{"SogHaltLiOb", "VX2-LX0-M12-2,0", "VX2-Soghalter 2,0 kN, VA", 1}})},
    {"SuctionClassTwoWithBoltClassTwo",
     [](DesignModel& m, FakeFormAccess&) { TopLeftSupport(m, 2, 2); },
     {{"SchraubLiOb", "VX2-CSX-M16x230", "VX2-Druckschrauben M16 L = 230 mm, VA", 1},
      {"MutterLiOb", "VX2-NUX-M16", "VX2-Sechskantmutter M16 nach DIN 934, VA", 1},
      {"UScheibeLiOb", "VX2-WSX-17x56", "VX2-U-Scheibe für M16 nach DIN 9021, VA", 1},
      {"GewHulLiOb", "VX2-TSX-M16x70", "VX2-Gewindehülse M16 L = 70 mm, VA", 1},
      {"NagTelLiOb", "VX2-CPX-M16", "VX2-Nagelteller M16, PVC", 1},
      {"SogHaltLiOb", "VX2-LX0-M16-3,5", "VX2-Soghalter 3,5 kN, VA", 1}}},
    {"TopLeftChannelWithParapetDetailTakesTheStraightTie",
     [](DesignModel& m, FakeFormAccess& f) { TopLeftChannel(m, f, 1); },
     {{"SchieneLiOb", "RDTS-CHX 28/15-150-A4", "KOR Ankerschiene RDTS-CHX 28/15-150-A4", 1},
      {"ZALascheLiOb", "ZRV-28 40-4-320", "KOR Zahnankerlasche ZRV-28 40-4-320", 1}}},
    {"TopLeftChannelWithoutParapetDetailTakesTheAngleTie",
     [](DesignModel& m, FakeFormAccess& f) { TopLeftChannel(m, f, 0); },
     {{"SchieneLiOb", "RDTS-CHX 28/15-150-A4", "KOR Ankerschiene RDTS-CHX 28/15-150-A4", 1},
      {"ZALascheLiOb", "ZRV-L-28 40-4-200", "KOR Winkelzahnankerlasche ZRV-L-28 40-4-200", 1}}},
    {"TopMiddleChannelOfARightCornerPlateFollowsTheRightParapet",
     [](DesignModel& m, FakeFormAccess& f) {
         m.CornerPlateOn = 1;
         // With 0 the plate is on the right, so the middle tie follows the right parapet flag. The
         // two flags differ on purpose: following the left one would give the straight tie instead
         // of the expected angle tie.
         m.CornerPlateLeft = 0;
         m.AttikaDetailLeft = 1;
         m.AttikaDetailRight = 0;
         m.VerAnkTypOb[0] = 2;
         // Class 4 gives a "40-8" tie where class 1 gives "40-4"; the length of 150 mm comes from
         // the 15 below.
         m.FixingClassType2Ob = 4;
         m.RestraintLength[1][0] = 15.0f;
         f.texts["Form5.CB_VerankBerechMitteOb"] = "RDTS-CHX 38/17";
     },
     {{"SchieneMiOb", "RDTS-CHX 38/17-150-A4", "KOR Ankerschiene RDTS-CHX 38/17-150-A4", 1},
      {"ZALascheMiOb", "ZRV-L-38 40-8-150", "KOR Winkelzahnankerlasche ZRV-L-38 40-8-150", 1}}},
    // Values outside their tables (a failed check, a damaged file) leave their own entries empty.
    {"OutOfTableValuesLeaveTheirEntryEmpty",
     [](DesignModel& m, FakeFormAccess& f) {
         // Upper part, rod, set and bars all depend on the type and drop out, but the anchors are
         // present, so both fixing text entries remain with 1 piece.
         TwoAnchors(m, f, 0);                                  // no VX type
         f.itemIndex["Form02_Anker.CB_OberteilTypRe"] = -1;    // no upper part chosen
         f.texts["Form02_Anker.M_Oberteil_Re"] = "Anker";
         BottomLeftPin(m, 0, 0);                               // no pin class passed
         TopLeftSupport(m, 1, 4);                              // no suction class 4
         // Must follow TopLeftSupport, which sets the variant to 1.
         m.ChosenSupportVariant[2] = 0;                        // no support variant
         m.VerAnkTypOb[2] = 2;                                 // a channel of tie class 5
         // Only the tie is looked up by this class, so the right channel itself is still listed.
         m.FixingClassType2Ob = 5;
         f.texts["Form02_Anker.CB_VerankBerechReOb"] = "RDTS-CHX 38/17";
         m.VerAnkTypUn[2] = 3;                                 // a channel the system does not have
         m.FixingClassType3Un = 1;
         // Here the channel name is what fails, and neither the channel nor its tie may appear.
         f.texts["Form02_Anker.CB_VerankBerechReUn"] = "RDTS-CHX 48/20";
     },
     {{"BefOTeilLi", "", "", 1},
      {"BefOTeilRe", "", "Anker", 1},
      {"SchraubLiOb", "VX2-CSX-M12x230", "VX2-Druckschrauben M12 L = 230 mm, VA", 1},
      {"MutterLiOb", "VX2-NUX-M12", "VX2-Sechskantmutter M12 nach DIN 934, VA", 1},
      {"UScheibeLiOb", "VX2-WSX-13x37", "VX2-U-Scheibe für M12 nach DIN 9021, VA", 1},
      {"NagTelLiOb", "VX2-CPX-M12", "VX2-Nagelteller M12, PVC", 1},
      {"SchieneReOb", "RDTS-CHX 38/17-150-A4", "KOR Ankerschiene RDTS-CHX 38/17-150-A4", 1}}},
};

class QuantityListCases : public testing::TestWithParam<Case>
{
protected:
    // The suction holders print their force with a decimal comma, as in "6,0".
    void SetUp() override { SetDecimalSeparator(','); }
    FakeFormAccess forms;
};

TEST_P(QuantityListCases, FillsExactlyTheseEntries)
{
    const Case& c = GetParam();
    std::unique_ptr<DesignModel> m = BareModel();
    c.setUp(*m, forms);
    BuildQuantityList(*m);

    std::vector<bool> named(kMountingPartCount, false);
    for (const Expected& e : c.filled) {
        const int index = MountingPartIndex(e.part);
        // Has to stop the test: a negative index cast to size_t would reach far outside both
        // arrays.
        ASSERT_GE(index, 0) << e.part;
        named[size_t(index)] = true;
        const MountingPartEntry& entry = m->MountingParts[size_t(index)];
        EXPECT_EQ(entry.EBT1, e.designation) << e.part;
        EXPECT_EQ(entry.EBT2, e.description) << e.part;
        EXPECT_EQ(entry.EBT3, e.pieces) << e.part;
    }
    // The reverse check, which finds parts filled by mistake or left over from an earlier build.
    for (int i = 0; i < kMountingPartCount; ++i) {
        if (named[size_t(i)])
            continue;
        const MountingPartEntry& entry = m->MountingParts[size_t(i)];
        EXPECT_TRUE(entry.EBT1.empty() && entry.EBT2.empty() && entry.EBT3 == 0)
            << kMountingPartNames[size_t(i)] << " holds \"" << entry.EBT1 << "\", \"" << entry.EBT2 << "\", "
            << entry.EBT3;
    }
    // Expected in every case, even where no other part is listed.
    EXPECT_EQ(m->MortarSleeveArticle, "VX2-KCSX-40-100");
    // An empty list counts as up to date too, once it has been built.
    EXPECT_EQ(m->MountingPartsCurrent, 1);
}

INSTANTIATE_TEST_SUITE_P(Positions, QuantityListCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Places 0 to 2 are top left, middle and right, 3 to 5 the same at the bottom. Left and right
// texts come from the anchor form, the middle ones from the corner plate form.
TEST(QuantityList, FixingTextsOfTheSixPlaces)
{
    FakeFormAccess forms;
    std::unique_ptr<DesignModel> m = BareModel();
    forms.texts["Form02_Anker.M_SoghalterObLi"] = "Anker oben\nlinks";
    forms.texts["Form5.M_Befest_Mi_Ob"] = "Eckplatte oben";
    // The closing line break is trimmed before lines are counted, so this counts as 1.
    forms.texts["Form02_Anker.M_SoghalterObRe"] = "\t rechts oben \r\n";
    forms.texts["Form02_Anker.M_SoghalterUnLi"] = "";
    forms.texts["Form5.M_Befest_Mi_Un"] = "Eckplatte\nunten";
    forms.texts["Form02_Anker.M_SoghalterUnRe"] = "a\nb\nc";

    struct Place
    {
        int32_t cornerPlate;
        const char* texts[6];
        int32_t counts[6];
    };
    // Without the corner plate, places 1 and 4 are empty with count 1 although their forms hold
    // text. "a\nb\nc" counts 2, since a break followed by a single last character adds nothing.
    const Place cases[] = {
        {0, {"Anker oben links", "", "rechts oben", "", "", "a b c"}, {2, 1, 1, 1, 1, 2}},
        {1, {"Anker oben links", "Eckplatte oben", "rechts oben", "", "Eckplatte unten", "a b c"}, {2, 1, 1, 1, 2, 2}},
    };
    // Both cases rebuild the same model, so the second build must replace the middle texts and
    // counts of the first.
    for (const Place& c : cases) {
        m->CornerPlateOn = c.cornerPlate;
        BuildQuantityList(*m);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(m->FixingText[k], c.texts[k]) << "corner plate " << c.cornerPlate << ", place " << k;
            EXPECT_EQ(m->FixingCount[k], c.counts[k]) << "corner plate " << c.cornerPlate << ", place " << k;
        }
    }
}

TEST(QuantityList, JoinFixingLines)
{
    struct Join
    {
        const char* text;
        const char* joined;
        int32_t count;
    };
    // The count starts at 1 and grows with each joined break that has more than one character
    // after it, so "abc\nd" gives 1 and "ab\n\ncd" gives 3. At most five breaks are joined: of
    // seven lines, the last keeps its original break and the count ends at 6. CR, LF and CRLF each
    // count as one break.
    const Join cases[] = {
        {"abc\r\ndef", "abc def", 2},
        {"abc\ndef", "abc def", 2},
        {"abc\rdef", "abc def", 2},
        {"abc\r\nd", "abc d", 1},
        {"abc\nd", "abc d", 1},
        {"abc\nØ", "abc Ø", 1},      // one character, two bytes
        {"abc\nØx", "abc Øx", 2},
        {"", "", 1},
        {"abc", "abc", 1},
        {"1a\r\n2b\r\n3c\r\n4d\r\n5e\r\n6f\r\n7g", "1a 2b 3c 4d 5e 6f\r\n7g", 6},
        {"1a\n2b\n3c\n4d\n5e\n6f\n7g", "1a 2b 3c 4d 5e 6f\n7g", 6},
        {"ab\n\ncd", "ab  cd", 3},
    };
    for (const Join& c : cases) {
        const JoinedLines joined = JoinFixingLines(c.text);
        EXPECT_EQ(joined.text, c.joined) << c.text;
        EXPECT_EQ(joined.count, c.count) << c.text;
    }
}

TEST(QuantityList, LoadedPositionStartsWithoutTheMountingPartsOfAnother)
{
    FakeFormAccess forms;
    std::unique_ptr<DesignModel> m = BareModel();
    TwoAnchors(*m, forms, 3);
    forms.texts["Form02_Anker.M_SoghalterObLi"] = "Anker";
    BuildQuantityList(*m);
    // Proves that there is something to clear; without it the checks after the reset could pass on
    // a list that was never filled.
    ASSERT_EQ(m->MountingPartsCurrent, 1);
    ASSERT_EQ(m->MountingParts[size_t(MountingPartIndex("ObteilLi"))].EBT1, "VX2-D-12");

    // New and every position load run the model reset.
    ResetDesignModelDefaults(*m);
    // Marks the list as not built for this position, unlike an empty list after a build, which
    // leaves 1.
    EXPECT_EQ(m->MountingPartsCurrent, 0);
    for (const MountingPartEntry& entry : m->MountingParts)
        EXPECT_TRUE(entry.EBT1.empty() && entry.EBT2.empty() && entry.EBT3 == 0);
    EXPECT_EQ(m->FixingText[0], "");
    // The cleared count is 1, not 0, the same as for an empty fixing text.
    EXPECT_EQ(m->FixingCount[0], 1);
    EXPECT_EQ(m->MortarSleeveArticle, "");
}

}  // namespace
