#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calculation_results.h"
#include "calc/calculation_fixture.h"
#include "calc/form_access_fake.h"
#include "calc/geometry/anchor_placement.h"
#include "calc/geometry/bracket_geometry.h"
#include "calc/loads/calculation_driver.h"
#include "calc/panel_setup.h"
#include "platform/core/message_box_answerer.h"
#include "platform/core/number_text.h"
#include "model/design_model.h"
#include "support/scratch_folder.h"

namespace {

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void AddLoads(DesignModel& m, float x)
{
    m.PinLoadCount = 1;
    m.PinLoad[1][1] = x;
    m.PinLoad[2][1] = 250.0f;
    m.PinLoad[3][1] = 1.5f;
    m.PinLoad[4][1] = 2.0f;
    m.PinLoad[5][1] = -2.0f;
    m.AddLoadHorCount = 1;
    m.AddLoadHor[1][1] = x + 40.0f;
    m.AddLoadHor[2][1] = 150.0f;
    m.AddLoadHor[3][1] = 0.8f;
    m.AddLoadHor[4][1] = 1.5f;
    m.AddLoadVertCount = 1;
    m.AddLoadVert[1][1] = x - 30.0f;
    m.AddLoadVert[2][1] = 10.0f;
    m.AddLoadVert[3][1] = 1.2f;
    m.AddLoadVert[4][1] = 1.35f;
}

void SetWindInputs(DesignModel& m)
{
    m.WindCB = 0;
    m.WZon = 2;
    m.GelKat = 1;
    m.BWLage = 0;
    m.GebHo = 18.0f;
    m.SeiVer_hd = 2;
    m.BereichS = 2;
    m.BereichD = 1;
}

// A 500 x 300 panel with a window, a recess through half the facing layer, a reinforcement, a
// pin load and additional loads; wind zone 2 inland at 18 m.
void SetStandardPanel(DesignModel& m, int berArt)
{
    SetUpPanel(m);
    m.BerArt = berArt;
    m.CornerPlateOn = 0;
    AddRectOpening(m, 60.0f, 60.0f, 100.0f, 120.0f, 0.0f, 12.0f);
    AddRectOpening(m, 300.0f, 80.0f, 120.0f, 140.0f, 0.0f, 6.0f);
    AddReinforcement(m, 200.0f, 20.0f, 60.0f, 60.0f, 12.0f, 4.0f);
    SetWindInputs(m);
    AddLoads(m, 250.0f);
    RecalculateElement(m);
}

// A corner element with the corner plate at the left: 500 cm unfolded, return leg 100 cm, a
// window across the corner, the same loads. The corner plate always calculates as single span.
void SetCornerPanel(DesignModel& m, int)
{
    SetPlainElement(m);
    m.LengthUnit = 2;
    m.Betonwichte = 25.0f;
    m.BerArt = 1;
    m.CornerPlateOn = 1;
    m.CornerPlateLeft = 1;
    m.EckAbst = 100.0f;
    m.DammEck = 16.0f;
    m.VXPresentLi = m.VXPresentRe = 1;
    AddRectOpening(m, 60.0f, 80.0f, 80.0f, 120.0f, 0.0f, m.Vors);
    SetWindInputs(m);
    AddLoads(m, 300.0f);
    RecalculateCornerElement(m);
}

class RepeatCalculation : public WholeCalculationTest
{
protected:
    RepeatCalculation() : WholeCalculationTest("rdtq-repeat-calculation") {}
};

// Calculating twice on unchanged input gives the same forces and check results: nothing the first
// run leaves behind (FE mesh, forces, check results, the system switched for the first pass)
// feeds into the second.
TEST_F(RepeatCalculation, SecondRunOnUnchangedInputGivesIdenticalResults)
{
    struct Case
    {
        const char* name;
        void (*setUp)(DesignModel&, int);
        int berArt;
    };
    const Case cases[] = {
        {"plate system", SetStandardPanel, 0},
        {"single-span system", SetStandardPanel, 1},
        {"corner element", SetCornerPanel, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = std::make_unique<DesignModel>();
        c.setUp(*m, c.berArt);
        m->Prj_Pfad = folder;
        std::filesystem::remove(folder + "Ber-Ergebnisse.txt");

        forms.messages.clear();
        RunCalculation(*m);
        const auto first = std::make_unique<DesignModel>(*m);
        const std::vector<std::string> firstMessages = forms.messages;
        const std::map<std::string, std::string> firstTexts = forms.texts;
        const std::string firstDump = FileText(folder + "Ber-Ergebnisse.txt");
        const int firstBoxes = answerer.Count();

        forms.messages.clear();
        RunCalculation(*m);
        ExpectSameResults(*first, *m);
        EXPECT_EQ(forms.messages, firstMessages);
        EXPECT_EQ(forms.texts, firstTexts);
        EXPECT_EQ(FileText(folder + "Ber-Ergebnisse.txt"), firstDump);
        EXPECT_EQ(answerer.Count(), 2 * firstBoxes);
        EXPECT_EQ(m->BerArt, c.berArt);

        // The case is what it claims to be: forces reached the anchors, the checks chose a type.
        float total = 0.0f;
        for (const auto& action : m->AnchorDesignForce)
            for (const auto& level : action)
                for (const float force : level)
                    total += std::fabs(force);
        EXPECT_GT(total, 0.0f);
        EXPECT_GE(m->VXTypeUsed, 1);
        EXPECT_LE(m->VXTypeUsed, 5);
        if (c.berArt == 0) {
            EXPECT_EQ(m->FEPossible, 1);
            EXPECT_GT(m->FEDofCount, 0);
            EXPECT_FALSE(firstDump.empty());
        }
        if (c.setUp == SetCornerPanel) {
            EXPECT_EQ(m->CornerPlateSystemSingular, 0);
            EXPECT_GT(m->WindPressureWall[1], 0.0f);
            EXPECT_LT(m->WindSuctionWall[1], 0.0f);
        } else {
            EXPECT_GT(m->Wdd, 0.0f);
            EXPECT_LT(m->Wsd, 0.0f);
        }
    }
}

// A calculation took the angles, widths and heights of the brackets worked out for the type of the
// calculation before, and a second calculation, after any input that worked them out again, gave
// other forces. Whatever type the brackets were worked out for, a calculation gives what it gives
// when they were worked out for the type it chooses, and a second run the same.
TEST_F(RepeatCalculation, BracketsFollowTheTypeTheCalculationChooses)
{
    struct Case
    {
        const char* name;
        void (*setUp)(DesignModel&, int);
        void (*recalculate)(DesignModel&);
        int berArt;
        int panelType;      // least type on the anchor panel, 0 automatic
        int bracketType;    // the type the brackets were worked out for before
        float hxGiven;      // hx typed for both sides (the angle follows from it), 0 for none
    };
    const Case cases[] = {
        {"type E chosen, brackets of type D", SetStandardPanel, RecalculateElement, 1, 5, 4, 0.0f},
        {"plate system, automatic type, brackets of type E", SetStandardPanel, RecalculateElement, 0, 0, 5, 0.0f},
        {"hx given, type E chosen, brackets of type B", SetStandardPanel, RecalculateElement, 1, 5, 2, 40.0f},
        {"corner element, brackets of type A", SetCornerPanel, RecalculateCornerElement, 1, 0, 1, 0.0f},
    };
    // The panel with its brackets worked out for one type; then, when `rework` is given, worked out
    // again for that type as the input that gave them would (hx typed again, or the geometry
    // changed); then the redraw's default heights.
    const auto prepare = [this](DesignModel& m, const Case& c, int bracketType, int rework) {
        const bool hxGiven = c.hxGiven > 0.0f;
        for (const char* box : {"ChB_hx1_Li", "ChB_hx2_Re"})
            forms.checked[FakeFormAccess::Key("Form02_Anker", box)] = hxGiven;
        c.setUp(m, c.berArt);
        m.Prj_Pfad = folder;
        m.VXTypLi = m.VXTypRe = c.panelType;
        m.VXTypeUsed = bracketType;
        c.recalculate(m);
        if (hxGiven) {
            m.hxWert1 = m.hxWert2 = c.hxGiven;
            ComputeBracketGeometry(m, 1, 2);
            ComputeBracketGeometry(m, 2, 2);
        }
        if (rework != 0) {
            m.VXTypeUsed = rework;
            if (hxGiven) {
                ComputeBracketGeometry(m, 1, 2);
                ComputeBracketGeometry(m, 2, 2);
            } else {
                c.recalculate(m);
            }
        }
        RefreshDefaultBracketHeights(m);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = std::make_unique<DesignModel>();
        prepare(*m, c, c.bracketType, 0);
        ASSERT_EQ(m->BracketVXType, c.bracketType);
        const double angleBefore = m->MountingAngleLi;
        RunCalculation(*m);
        const int type = m->VXTypeUsed;
        ASSERT_NE(type, c.bracketType) << "the case no longer switches the type";
        EXPECT_EQ(m->BracketVXType, type);

        auto fitting = std::make_unique<DesignModel>();
        prepare(*fitting, c, c.bracketType, type);
        RunCalculation(*fitting);
        ASSERT_EQ(fitting->VXTypeUsed, type);
        for (const DesignModel* d : {m.get(), fitting.get()})
            EXPECT_TRUE(std::isfinite(d->MountingAngleLi));
        EXPECT_EQ(m->MountingAngleLi, fitting->MountingAngleLi);
        EXPECT_EQ(m->MountingAngleRe, fitting->MountingAngleRe);
        EXPECT_EQ(m->VXLiY, fitting->VXLiY);
        EXPECT_EQ(m->VXReY, fitting->VXReY);
        EXPECT_EQ(m->hxWert1, fitting->hxWert1);
        EXPECT_EQ(m->hxWert2, fitting->hxWert2);
        EXPECT_EQ(m->ThreadedRodLengthLi, fitting->ThreadedRodLengthLi);
        EXPECT_EQ(m->ThreadedRodLengthRight, fitting->ThreadedRodLengthRight);
        EXPECT_EQ(m->VXAbsYLi, fitting->VXAbsYLi);
        ExpectSameResults(*fitting, *m);
        if (c.hxGiven > 0.0f) {
            // The typed hx stands; the angle is worked out from it with the new type's constants.
            EXPECT_EQ(m->hxWert1, c.hxGiven);
            EXPECT_NE(m->MountingAngleLi, angleBefore);
        }

        const auto first = std::make_unique<DesignModel>(*m);
        RunCalculation(*m);
        ExpectSameResults(*first, *m);
        EXPECT_EQ(m->MountingAngleLi, first->MountingAngleLi);
        EXPECT_EQ(m->VXLiY, first->VXLiY);
    }
}

}  // namespace
