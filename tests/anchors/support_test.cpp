#include "anchors/anchor_panel_fixture.h"

#include <QClipboard>
#include <QMenu>

namespace {

using namespace widget_events;

// The support-system page of the docked panel, shown, with a 600 cm rectangular element whose
// centre of gravity lies at 300 cm (the geometry a recalculation leaves).
class SupportPageTest : public AnchorPanelTest
{
protected:
    void SetUp() override
    {
        AnchorPanelTest::SetUp();
        if (HasFatalFailure())
            return;
        Model().Lges = 600.0f;
        Model().CentroidX = 300.0f;
        panel->PageControl1->setCurrentWidget(panel->TS_Tragsystem);
    }
};

INSTANTIATE_TEST_SUITE_P(Separators, SupportPageTest, ::testing::Values(',', '.'),
                         [](const auto& info) { return info.param == ',' ? "Comma" : "Point"; });

TEST_P(SupportPageTest, PresenceCommandsPlaceTheAnchorsOnA600cmElement)
{
    DesignModel& m = Model();
    struct Step
    {
        TMenuItem* TForm02_Anker::*item;
        float left;  // cm
        float right;
        const char* leftShown;
        const char* rightShown;
    };
    const Step steps[] = {
        {&TForm02_Anker::VX2nichtvorhandenLi, 0.0f, 300.0f, "0,00", "300,00"},
        {&TForm02_Anker::VX2vorhandenLi, 120.0f, 120.0f, "120,00", "120,00"},
        {&TForm02_Anker::VX2nichtvorhandenRe, 300.0f, 0.0f, "300,00", "0,00"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE((panel->*s.item)->objectName().toStdString());
        const int before = redraws;
        (panel->*s.item)->trigger();
        EXPECT_FLOAT_EQ(m.VXLiX, s.left);
        EXPECT_FLOAT_EQ(m.VXReX, s.right);
        EXPECT_EQ(panel->E_VXLiX->Text(), Local(s.leftShown));
        EXPECT_EQ(panel->E_VXReX->Text(), Local(s.rightShown));
        EXPECT_GT(redraws, before);
        EXPECT_TRUE(panel->CB_OberteilTypLi->isVisible());
        EXPECT_FALSE(panel->CB_Reibung->isVisible());
    }
    EXPECT_TRUE(panel->VX2vorhandenLi->isChecked());
    EXPECT_FALSE(panel->VX2nichtvorhandenLi->isChecked());
    EXPECT_TRUE(panel->VX2nichtvorhandenRe->isChecked());
    EXPECT_EQ(panel->CB_VX2AnkerTypRe->Text(), QStringLiteral("kein VX2"));
    EXPECT_EQ(panel->CB_VX2AnkerTypLi->Items.Count(), 6);
}

// With both anchors absent the panel rests on friction supports; an anchor switched on again
// brings the anchor rows back.
TEST_P(SupportPageTest, BothAnchorsAbsentShowTheFrictionRowsAndPinTheLowerAnchorages)
{
    DesignModel& m = Model();
    panel->VX2nichtvorhandenLi->trigger();
    panel->VX2nichtvorhandenRe->trigger();
    EXPECT_EQ(m.VXPresentLi, 0);
    EXPECT_EQ(m.VXPresentRe, 0);
    EXPECT_EQ(panel->CB_VX2AnkerTypLi->Text(), QStringLiteral("kein VX2"));
    EXPECT_EQ(panel->CB_VX2AnkerTypRe->Text(), QStringLiteral("kein VX2"));
    EXPECT_EQ(panel->L_OberteilTyp->text().toStdString(), panel->FrictionForceCaption);
    EXPECT_TRUE(panel->CB_Reibung->isVisible());
    EXPECT_TRUE(panel->E_ReibKraftLi->isVisible());
    EXPECT_TRUE(panel->E_ReibKraftRe->isVisible());
    EXPECT_FALSE(panel->CB_OberteilTypLi->isVisible());
    EXPECT_EQ(panel->CB_VerankerungstypLiUn->Text(), QStringLiteral("Verstiftung"));
    EXPECT_EQ(panel->CB_VerankerungstypReUn->Text(), QStringLiteral("Verstiftung"));
    EXPECT_EQ(m.VerAnkTypUn[1], 2);
    EXPECT_EQ(m.VerAnkTypUn[2], 2);

    // The friction list carries the left presence menu: the anchor comes back under the centre.
    EXPECT_EQ(panel->CB_Reibung->contextMenuPolicy(), Qt::CustomContextMenu);
    panel->VX2vorhandenLi->trigger();
    EXPECT_FLOAT_EQ(m.VXLiX, 300.0f);
    EXPECT_EQ(panel->L_OberteilTyp->text().toStdString(), panel->UpperPartTypeCaption);
    EXPECT_FALSE(panel->CB_Reibung->isVisible());
    EXPECT_FALSE(panel->E_ReibKraftLi->isVisible());
    EXPECT_TRUE(panel->CB_OberteilTypRe->isVisible());
}

TEST_P(SupportPageTest, PresenceCommandsDoNothingWhileTheCornerPlateIsOn)
{
    DesignModel& m = Model();
    m.CornerPlateOn = 1;
    const int before = redraws;
    panel->VX2nichtvorhandenLi->trigger();
    panel->VX2nichtvorhandenRe->trigger();
    EXPECT_EQ(m.VXPresentLi, 1);
    EXPECT_EQ(m.VXPresentRe, 1);
    EXPECT_FLOAT_EQ(m.VXLiX, 85.0f);
    EXPECT_TRUE(panel->VX2vorhandenLi->isChecked());
    EXPECT_FALSE(panel->VX2nichtvorhandenRe->isChecked());
    EXPECT_EQ(redraws, before);
}

// One type for both anchors; a list holding only "kein VX2" shows no choice.
TEST_P(SupportPageTest, TypeListsChooseOneTypeForBothAnchors)
{
    DesignModel& m = Model();
    panel->VX2nichtvorhandenRe->trigger();
    Choose(panel->CB_VX2AnkerTypLi, 3);
    EXPECT_EQ(m.VXTypLi, 3);
    EXPECT_EQ(m.VXTypRe, 3);
    EXPECT_EQ(panel->CB_VX2AnkerTypRe->ItemIndex(), -1);
    EXPECT_TRUE(panel->CB_VX2AnkerTypRe->Text().isEmpty());

    Choose(panel->CB_VX2AnkerTypRe, 0);
    EXPECT_EQ(m.VXTypLi, 0);
    EXPECT_EQ(m.VXTypRe, 0);
    EXPECT_EQ(panel->CB_VX2AnkerTypLi->Text(), QStringLiteral("Auto"));
}

// l1 keeps the least edge distance of the type in use; a typed sign is dropped. Each side commits
// into its own distance.
TEST_P(SupportPageTest, DistanceKeepsTheLeastEdgeDistanceOfTheTypeInUse)
{
    struct Case
    {
        int typeInUse;
        const char* typed;
        const char* shown;
        float stored;  // cm
    };
    const Case cases[] = {
        {4, "5", "19,0", 19.0f}, {4, "-30", "30,0", 30.0f}, {1, "5", "11,0", 11.0f},
        {3, "15,96", "16,0", 16.0f}, {5, "140,44", "140,4", 140.4f},
    };
    DesignModel& m = Model();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("type ") + std::to_string(c.typeInUse) + " typed " + c.typed);
        m.VXTypeUsed = c.typeInUse;
        m.VXReX = 70.0f;
        Commit(panel->E_VXLiX, Local(c.typed));
        EXPECT_EQ(panel->E_VXLiX->Text(), Local(c.shown));
        EXPECT_FLOAT_EQ(m.VXLiX, c.stored);
        EXPECT_FLOAT_EQ(m.VXReX, 70.0f);
        EXPECT_GT(redraws, redrawsBeforeCommit);

        m.VXLiX = 70.0f;
        Commit(panel->E_VXReX, Local(c.typed));
        EXPECT_EQ(panel->E_VXReX->Text(), Local(c.shown));
        EXPECT_FLOAT_EQ(m.VXReX, c.stored);
        EXPECT_FLOAT_EQ(m.VXLiX, 70.0f);
    }
}

// The least values of br and of the sleeve distances; hu keeps its least value only above a
// support.
TEST_P(SupportPageTest, BracketAndSleeveEditsKeepTheirLeastValues)
{
    DesignModel& m = Model();
    struct Case
    {
        TEdit* TForm02_Anker::*edit;
        float DesignModel::*variable;
        const char* typed;
        const char* shown;
        float stored;
    };
    const Case cases[] = {
        {&TForm02_Anker::E_br1_Li, &DesignModel::VXLiY, "0,5", "2,0", 2.0f},
        {&TForm02_Anker::E_br2_Re, &DesignModel::VXReY, "0,5", "2,0", 2.0f},
        {&TForm02_Anker::E_HulsL2Li, &DesignModel::HulsObLiX, "3", "8,0", 8.0f},
        {&TForm02_Anker::E_HulsL2Re, &DesignModel::HulsObReX, "3", "8,0", 8.0f},
        {&TForm02_Anker::E_HulsHoLi, &DesignModel::HulsObLiY, "5", "8,0", 8.0f},
        {&TForm02_Anker::E_HulsHoRe, &DesignModel::HulsObReY, "5", "8,0", 8.0f},
        {&TForm02_Anker::E_HulsL3Li, &DesignModel::HulsUnLiX, "3", "8,0", 8.0f},
        {&TForm02_Anker::E_HulsL3Re, &DesignModel::HulsUnReX, "-70", "70,0", 70.0f},
        {&TForm02_Anker::E_HulsHuLi, &DesignModel::HulsUnLiY, "3", "8,0", 8.0f},
        {&TForm02_Anker::E_HulsHuRe, &DesignModel::HulsUnReY, "3", "8,0", 8.0f},
    };
    for (const Case& c : cases) {
        TEdit* edit = panel->*c.edit;
        SCOPED_TRACE(edit->objectName().toStdString());
        Commit(edit, Local(c.typed));
        EXPECT_EQ(edit->Text(), Local(c.shown));
        EXPECT_FLOAT_EQ(m.*c.variable, c.stored);
    }
    // Above a pin the lower sleeve may sit at any height.
    Choose(panel->CB_VerankerungstypLiUn, 1);
    Commit(panel->E_HulsHuLi, Local("3"));
    EXPECT_FLOAT_EQ(m.HulsUnLiY, 3.0f);
    EXPECT_FLOAT_EQ(m.HulsUnReY, 8.0f);
}

// Choosing a pinning below shows its hz box beside hu, puts hz in the middle of the facing layer
// and hu to 0; a support takes the box away again.
TEST_P(SupportPageTest, LowerPinningShowsItsDepthBoxBesideTheHeight)
{
    DesignModel& m = Model();
    m.Vors = 12.0f;
    Choose(panel->CB_VerankerungstypLiUn, 1);
    EXPECT_EQ(m.VerAnkTypUn[1], 2);
    EXPECT_TRUE(panel->E_HulsHuLiZ->isVisible());
    EXPECT_FALSE(panel->E_HulsHuReZ->isVisible());
    EXPECT_EQ(panel->L_HulseUnten->text(), QStringLiteral("hu / hz; hu [cm]"));
    EXPECT_EQ(panel->E_HulsHuLiZ->Text(), Local("6,0"));
    EXPECT_FLOAT_EQ(m.DornZ[1], 6.0f);
    EXPECT_FLOAT_EQ(m.HulsUnLiY, 0.0f);
    EXPECT_EQ(panel->E_HulsHuLi->Text(), Local("0,0"));
    EXPECT_EQ(panel->CB_VerankBerechLiUn->Text(), QStringLiteral("Dorn auto"));

    Choose(panel->CB_VerankerungstypReUn, 2);
    EXPECT_TRUE(panel->E_HulsHuReZ->isVisible());
    EXPECT_EQ(panel->L_HulseUnten->text(), QStringLiteral("hu / hz; hu / hz [cm]"));

    Choose(panel->CB_VerankerungstypLiUn, 0);
    EXPECT_FALSE(panel->E_HulsHuLiZ->isVisible());
    EXPECT_EQ(panel->L_HulseUnten->text(), QStringLiteral("hu; hu / hz [cm]"));
    EXPECT_FLOAT_EQ(m.HulsUnLiY, 15.0f);
}

// hz: closer than 4 cm to the outside, or to the inner face of the lower band, goes back to the
// middle of the facing layer; both comparisons are strict.
TEST_P(SupportPageTest, PinDepthOutsideItsRangeGoesBackToTheMiddle)
{
    struct Case
    {
        const char* typed;
        const char* shown;
        float stored;  // cm
    };
    const Case cases[] = {
        {"3", "6,0", 6.0f}, {"9", "6,0", 6.0f}, {"4", "4,0", 4.0f}, {"5,5", "5,5", 5.5f}, {"8", "8,0", 8.0f},
        {"-8", "8,0", 8.0f},
    };
    DesignModel& m = Model();
    m.Vors = 12.0f;
    m.Vuvb = 12.0f;
    Choose(panel->CB_VerankerungstypLiUn, 1);
    Choose(panel->CB_VerankerungstypReUn, 2);
    for (TEdit* edit : {panel->E_HulsHuLiZ, panel->E_HulsHuReZ}) {
        const float& depth = edit == panel->E_HulsHuLiZ ? m.DornZ[1] : m.DornZ[2];
        for (const Case& c : cases) {
            SCOPED_TRACE(edit->objectName().toStdString() + " " + c.typed);
            Commit(edit, Local(c.typed));
            EXPECT_EQ(edit->Text(), Local(c.shown));
            EXPECT_FLOAT_EQ(depth, c.stored);
        }
    }
}

// A typed hx that makes the bracket steeper than 35 degrees is undone; unticking the box returns
// to the standard angle.
TEST_P(SupportPageTest, ManualHxIsUndoneWhenTheBracketWouldBeTooSteep)
{
    DesignModel& m = Model();
    ASSERT_EQ(m.AttikaPresent, 0);
    for (int side = 1; side <= 2; ++side) {
        SCOPED_TRACE(side);
        TCheckBox* box = side == 1 ? panel->ChB_hx1_Li : panel->ChB_hx2_Re;
        TEdit* edit = side == 1 ? panel->E_hx1_Li : panel->E_hx2_Re;
        TLabel* angleLabel = side == 1 ? panel->L_Montagewinkel_Li : panel->L_Montagewinkel_Re;
        const float& hx = side == 1 ? m.hxWert1 : m.hxWert2;
        const double& angle = side == 1 ? m.MountingAngleLi : m.MountingAngleRe;
        ASSERT_FALSE(edit->isEnabled());
        Click(*box);
        EXPECT_TRUE(edit->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), edit);

        Commit(edit, Local("30"));
        EXPECT_FLOAT_EQ(hx, 30.0f);
        const double accepted = angle;
        EXPECT_LE(accepted, 35.0);
        Commit(edit, Local("5"));
        EXPECT_FLOAT_EQ(hx, 30.0f);
        EXPECT_EQ(edit->Text(), Local("30,0"));
        EXPECT_DOUBLE_EQ(angle, accepted);

        Click(*box);
        EXPECT_FALSE(edit->isEnabled());
        EXPECT_DOUBLE_EQ(angle, 25.0);
        EXPECT_EQ(angleLabel->text(), Local("25,00"));
    }
}

TEST_P(SupportPageTest, FrictionPairingSetsItsCoefficient)
{
    struct Case
    {
        int entry;
        float mu;
    };
    const Case cases[] = {{1, 0.65f}, {2, 0.35f}, {3, 0.72f}, {4, 0.15f}, {5, 0.35f}, {0, 0.0f}};
    panel->VX2nichtvorhandenLi->trigger();
    panel->VX2nichtvorhandenRe->trigger();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const int before = redraws;
        Choose(panel->CB_Reibung, c.entry);
        EXPECT_EQ(Model().AuflagerTyp, c.entry + 1);
        EXPECT_FLOAT_EQ(Model().ReibKoef, c.mu);
        EXPECT_GT(redraws, before);
    }
}

// "Quenda A" is the only upper part with a parapet on the shell and none without one; both lists
// show the one type, and the fastener row names it.
TEST_P(SupportPageTest, UpperPartFollowsTheParapetInBothLists)
{
    struct Case
    {
        bool parapet;
        TComboBox* TForm02_Anker::*list;
        int chosen;
        int type;
        const char* shown;
    };
    const Case cases[] = {
        {false, &TForm02_Anker::CB_OberteilTypLi, 2, 2, "Quenda D"},
        {false, &TForm02_Anker::CB_OberteilTypRe, 0, 1, "Quenda"},
        {true, &TForm02_Anker::CB_OberteilTypRe, 1, 3, "Quenda A"},
        {true, &TForm02_Anker::CB_OberteilTypLi, 0, 3, "Quenda A"},
    };
    DesignModel& m = Model();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string((panel->*c.list)->objectName().toStdString()) + " entry " + std::to_string(c.chosen));
        m.AttikaPresent = c.parapet ? 1 : 0;
        Choose(panel->*c.list, c.chosen);
        EXPECT_EQ(m.ObTeilTyp1, c.type);
        EXPECT_EQ(panel->CB_OberteilTypLi->Text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(panel->CB_OberteilTypRe->Text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(panel->L_BefestRohbauOberteil->text(),
                  QString::fromStdString(panel->UpperPartCaption) + QStringLiteral(": ") + QString::fromLatin1(c.shown));
    }
}

// A typed friction force keeps its own side, is not negative and shows all the display's decimals.
TEST_P(SupportPageTest, FrictionForceEditsCommitTheirOwnSide)
{
    DesignModel& m = Model();
    panel->VX2nichtvorhandenLi->trigger();
    panel->VX2nichtvorhandenRe->trigger();
    m.ReibKraftRe = 1.0f;
    Commit(panel->E_ReibKraftLi, Local("-3,456"));
    EXPECT_EQ(panel->E_ReibKraftLi->Text(), Local("3,46"));
    EXPECT_FLOAT_EQ(m.ReibKraftLi, 3.46f);
    EXPECT_FLOAT_EQ(m.ReibKraftRe, 1.0f);
    Commit(panel->E_ReibKraftRe, Local("2,5"));
    EXPECT_EQ(panel->E_ReibKraftRe->Text(), Local("2,50"));
    EXPECT_FLOAT_EQ(m.ReibKraftRe, 2.5f);
    EXPECT_FLOAT_EQ(m.ReibKraftLi, 3.46f);
}

// A fastener note holds two lines as displayed: a pasted third and fourth line are cut, Enter in
// the first line starts the second, Enter in the second moves on.
TEST_P(SupportPageTest, FastenerNotesHoldTwoLines)
{
    TMemo* memo = panel->M_Oberteil_Li;
    memo->SetText(QString());
    memo->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), memo);
    QApplication::clipboard()->setText(QStringLiteral("M12\nM16\nM20\nM24"));
    Key(Qt::Key_V, {}, Qt::ControlModifier);
    EXPECT_EQ(memo->DisplayedLineCount(), 2);
    EXPECT_EQ(memo->Text(), QStringLiteral("M12\nM16"));

    // The cut has turned the window's Enter handling on again: the next visit starts afresh.
    panel->E_VXLiX->setFocus(Qt::MouseFocusReason);
    memo->SetText(QString());
    memo->setFocus(Qt::MouseFocusReason);
    Type(QStringLiteral("FAZ"));
    Enter();
    EXPECT_EQ(QApplication::focusWidget(), memo);
    Type(QStringLiteral("II"));
    Enter();
    EXPECT_NE(QApplication::focusWidget(), memo);
    EXPECT_EQ(memo->Text(), QStringLiteral("FAZ\nII"));

    // The last note of the column sends the focus away from the panel's notes.
    TMemo* last = panel->M_SoghalterUnRe;
    last->SetText(QString());
    last->setFocus(Qt::MouseFocusReason);
    Type(QStringLiteral("a"));
    Enter();
    Type(QStringLiteral("b"));
    Enter();
    EXPECT_NE(QApplication::focusWidget(), last);
    EXPECT_EQ(last->Text(), QStringLiteral("a\nb"));
}

}  // namespace
