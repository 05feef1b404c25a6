/*
 * Drives the anchor panel through its general inputs, the corner-plate and parapet switches and
 * the wind page, then checks that captions and tabs fit. Each test acts as a user would, by
 * committing text to an edit, choosing a list entry or clicking, and compares the text shown with
 * the model. The fixture's records of message boxes and redraws show whether an input was
 * questioned or touched the drawing. All tests run once with a decimal comma and once with a
 * point, so expected numbers are written with a comma and converted by Local.
 */
#include <QTabBar>
#include "anchors/anchor_panel_fixture.h"

#include <cmath>

namespace {

using namespace widget_events;

// The separator is the test parameter; the lambda turns it into a word because a test name cannot
// contain a comma or a point.
INSTANTIATE_TEST_SUITE_P(Separators, AnchorPanelTest, ::testing::Values(',', '.'),
                         [](const auto& info) { return info.param == ',' ? "Comma" : "Point"; });

// The filling runs once per project. Marking an edit with a text no model value could produce
// shows that a second call leaves the panel alone.
TEST_P(AnchorPanelTest, StartUpFillsThePanelFromTheModelAndDocksItOnce)
{
    EXPECT_EQ(panel->parentWidget(), Window().CategoryPanel2->Content());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->E_WandDicke->Text(), Local("12,0"));
    EXPECT_EQ(panel->E_VXLiX->Text(), Local("85,0"));
    EXPECT_EQ(panel->CB_Betongute->Text(), QStringLiteral("C30/37"));
    EXPECT_EQ(panel->CB_Windzone->Text(), QStringLiteral(" Windzone 2"));
    EXPECT_EQ(panel->CB_GKategorie->Items.Count(), 2);
    EXPECT_EQ(panel->M_Oberteil_Li->Text(), QStringLiteral("FAZ II A4"));
    EXPECT_FALSE(panel->PageControl1->isTabVisible(panel->PageControl1->indexOf(panel->TS_manuelleAngabe)));
    EXPECT_FALSE(panel->E_Winddruck->Text().isEmpty());
    // A second filling without a project reset changes nothing.
    panel->E_WandDicke->SetText(QStringLiteral("x"));
    panel->InitAnchorFormFromModel();
    EXPECT_EQ(panel->E_WandDicke->Text(), QStringLiteral("x"));
}

// The concrete inputs show the model rather than fixed texts, so that panel and calculation agree.
TEST_P(AnchorPanelTest, ConcreteInputsShowTheModelAfterTheStartUp)
{
    DesignModel& m = Model();
    m.BInd = 3;
    m.Bede = 4.5f;
    m.Betonwichte = 24.0f;
    // Clearing this mark makes the next call fill the panel again; without it the call would
    // return with the old texts still shown.
    panel->Placed = 0;
    panel->InitAnchorFormFromModel();
    EXPECT_EQ(panel->CB_Betongute->Text(), QStringLiteral("C20/25"));
    // The list entry keeps its comma under both separators, while the weight edit below follows
    // the separator of the run.
    EXPECT_EQ(panel->CB_Betondeckung->Text(), QStringLiteral("4,5"));
    EXPECT_EQ(panel->E_Betonwichte->Text(), Local("24,0"));
}

// Commits a thickness in a fixed order of outcomes: a number outside 8 to 30 is set to the nearer
// bound and reported, a minus is dropped, and further decimals are rounded to one. Input such as
// abc or a lone minus silently brings back the stored 14. Comma and point are both accepted,
// whichever separator is set.
TEST_P(AnchorPanelTest, WallThicknessCommitsWithinItsBounds)
{
    struct Case
    {
        const char* typed;
        const char* shown;
        float stored;
        bool told;  // a bound replaced the typed number, and a box says which value is used
    };
    const Case cases[] = {
        {"7", "8,0", 8.0f, true},        {"45", "30,0", 30.0f, true},  {"-12", "12,0", 12.0f, false},
        {"12,34", "12,3", 12.3f, false}, {"12.34", "12,3", 12.3f, false}, {"", "14,0", 14.0f, false},
        {"abc", "14,0", 14.0f, false},   {"-", "14,0", 14.0f, false},  {"=2*7", "14,0", 14.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Every case starts from 14 in the model, so a rejected input has a known value to return
        // to, even though the edit still shows the result of the case before.
        Model().Vors = 14.0f;
        Model().DornZ[1] = 7.0f;
        boxes.clear();
        Commit(panel->E_WandDicke, QString::fromUtf8(c.typed));
        EXPECT_EQ(panel->E_WandDicke->Text(), Local(c.shown));
        EXPECT_FLOAT_EQ(Model().Vors, c.stored);
        // The pin distance stays at the middle of the layer: a typed 45 is stored as 30 and gives
        // 15.
        EXPECT_FLOAT_EQ(Model().DornZ[1], c.stored / 2.0f);
        // A thickness that stays draws nothing again.
        EXPECT_EQ(redraws, redrawsBeforeCommit + (c.stored != 14.0f ? 1 : 0));
        ASSERT_EQ(boxes.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(boxes[0].text, "Die Vorsatzschicht ist 8 bis 30 cm stark; verwendet wird " +
                                         Local(c.shown).toStdString() + " cm.");
        }
    }
}

// Unlike abc, which is ignored silently, a number with two commas raises an error box. Nothing
// derived from the thickness may change either, so the upper band is compared too.
TEST_P(AnchorPanelTest, TextThatIsNoNumberShowsTheBoxAndChangesNothing)
{
    DesignModel& m = Model();
    const float vors = m.Vors;
    const float vovb = m.Vovb;
    const QString shown = panel->E_WandDicke->Text();
    Commit(panel->E_WandDicke, QStringLiteral("1,2,3"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, MsgIcon::Error);
    EXPECT_FLOAT_EQ(m.Vors, vors);
    EXPECT_FLOAT_EQ(m.Vovb, vovb);
    EXPECT_EQ(redraws, 0);
    // After the box it shows the thickness kept, which a calculation takes, not the typing.
    EXPECT_EQ(panel->E_WandDicke->Text(), shown);
}

// A leading star is a command and not part of the number: it switches off the dimension at index
// 4, leaves the one at index 5 alone, and the 14 behind it is committed as usual.
TEST_P(AnchorPanelTest, StarHidesTheThicknessDimensionAndCommitsTheValue)
{
    Model().GeometryDim[4] = 1;
    Model().GeometryDim[5] = 1;
    Commit(panel->E_WandDicke, QStringLiteral("*14"));
    EXPECT_EQ(Model().GeometryDim[4], 0);
    EXPECT_EQ(Model().GeometryDim[5], 1);
    EXPECT_FLOAT_EQ(Model().Vors, 14.0f);
}

// A band thinner than the facing layer is no band: the thickness commit raises it to the layer.
TEST_P(AnchorPanelTest, BandsFollowTheThicknessAndABandLeftBelowItIsRaised)
{
    struct Case
    {
        float band;
        const char* typed;
        float expected;
    };
    // In the last case the old layer is 12, the band 13 and the new layer 10. The band neither
    // equalled the old layer nor lies below the new one, so it stays at 13.
    const Case cases[] = {
        {12.0f, "14", 14.0f},  // equal to the old thickness: follows
        {20.0f, "14", 20.0f},  // a thicker band stays
        {8.0f, "13", 13.0f},   // below the new thickness: raised
        {13.0f, "10", 13.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        DesignModel& m = Model();
        // Model and edit are both put back to 12, the old thickness that decides whether a band
        // follows.
        m.Vors = 12.0f;
        panel->E_WandDicke->SetText(Local("12,0"));
        m.Vovb = c.band;
        m.Vuvb = c.band;
        Commit(panel->E_WandDicke, QString::fromUtf8(c.typed));
        EXPECT_FLOAT_EQ(m.Vovb, c.expected);
        EXPECT_FLOAT_EQ(m.Vuvb, c.expected);
    }
}

// Zero is a valid distance, 250 is cut to 100, and a minus is dropped. With no corner plate, both
// side insulations take the distance just committed.
TEST_P(AnchorPanelTest, WallDistanceHasOnlyAnUpperBound)
{
    struct Case
    {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{"0", "0,0"}, {"250", "100,0"}, {"-5", "5,0"}, {"16,04", "16,0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Commit(panel->E_Wandabstand, QString::fromUtf8(c.typed));
        EXPECT_EQ(panel->E_Wandabstand->Text(), Local(c.shown));
        EXPECT_FLOAT_EQ(Model().InsulationThicknessLeft, Model().Damm);
        EXPECT_FLOAT_EQ(Model().InsulationThicknessRight, Model().Damm);
    }
}

// The corner insulation follows only while it equals the old wall distance. At 16 and 16 it goes
// along to 18; set to 25 by hand, it differs from 18 and survives the change to 20.
TEST_P(AnchorPanelTest, KeepsACornerPlateInsulationThatDifferedFromTheWallDistance)
{
    DesignModel& m = Model();
    m.Damm = 16.0f;
    m.DammEck = 16.0f;
    Commit(panel->E_Wandabstand, QStringLiteral("18"));
    EXPECT_FLOAT_EQ(m.DammEck, 18.0f);
    m.DammEck = 25.0f;
    Commit(panel->E_Wandabstand, QStringLiteral("20"));
    EXPECT_FLOAT_EQ(m.DammEck, 25.0f);
}

// Ticking the corner plate switches the system from 0 to 1 and says so in a box. The panel
// remembers the system from before the tick and restores it when the tick is removed.
TEST_P(AnchorPanelTest, CornerPlateForcesTheSingleSpanSystemAndWarnsOnce)
{
    DesignModel& m = Model();
    ASSERT_EQ(m.BerArt, 0);
    Click(*panel->ChB_Eckplatte);
    EXPECT_EQ(m.CornerPlateOn, 1);
    EXPECT_EQ(m.BerArt, 1);
    EXPECT_EQ(panel->CB_BerechnungsArt->Text(), QStringLiteral("Einfeldträger"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Korvesta");
    EXPECT_EQ(m.ShowItemDimensions, 1);
    EXPECT_TRUE(panel->E_Eckabstand->isEnabled());
    EXPECT_TRUE(panel->SpB_Eckplatte_Li->isEnabled());

    // The plate system cannot be chosen while the corner plate is on.
    Choose(panel->CB_BerechnungsArt, 0);
    // The list jumps back to entry 1, so list and model cannot disagree while the corner plate is
    // on.
    EXPECT_EQ(panel->CB_BerechnungsArt->ItemIndex(), 1);
    EXPECT_EQ(m.BerArt, 1);

    // Off again: the plate model the panel had before the tick is back.
    Click(*panel->ChB_Eckplatte);
    EXPECT_EQ(m.CornerPlateOn, 0);
    EXPECT_FALSE(panel->E_Eckabstand->isEnabled());
    EXPECT_EQ(m.BerArt, 0);
    EXPECT_EQ(panel->CB_BerechnungsArt->ItemIndex(), 0);

    // With the single-span system chosen before the tick: no box, and the system stays.
    Choose(panel->CB_BerechnungsArt, 1);
    Click(*panel->ChB_Eckplatte);
    // The records are not cleared in this test, so a count still at 1 means the second tick raised
    // no box: there was no system to change.
    EXPECT_EQ(boxes.size(), 1u);
    Click(*panel->ChB_Eckplatte);
    EXPECT_EQ(m.BerArt, 1);
}

// The two options exclude each other. The click is taken back at once, leaving the box unticked,
// the model unchanged and the drawing untouched.
TEST_P(AnchorPanelTest, CornerPlateIsRefusedWithThePolygonOutline)
{
    Model().PolygonOutlineMode = 1;
    Click(*panel->ChB_Eckplatte);
    EXPECT_FALSE(panel->ChB_Eckplatte->Checked());
    EXPECT_EQ(Model().CornerPlateOn, 0);
    EXPECT_EQ(redraws, 0);
}

// The distance keeps the insulation plus 10 free at each end. With insulation 20 and length 500
// that allows 20 + 10 = 30 up to 500 - 20 - 10 = 470.
TEST_P(AnchorPanelTest, CornerDistanceKeepsClearOfTheInsulationAtBothEnds)
{
    struct Case
    {
        float damm;
        float length;
        const char* typed;
        const char* shown;
    };
    // In the last case the lower bound is 100 + 10 = 110 and the upper one 150 - 100 - 10 = 40, so
    // 70 ends at 40.
    const Case cases[] = {
        {20.0f, 500.0f, "10", "30,00"},
        {20.0f, 500.0f, "600", "470,00"},
        {20.0f, 500.0f, "-100", "100,00"},
        {100.0f, 150.0f, "70", "40,00"},  // the bounds cross: the upper one wins
    };
    // The distance edit is enabled only while the corner plate is ticked.
    Click(*panel->ChB_Eckplatte);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Model().Damm = c.damm;
        Model().Lges = c.length;
        Commit(panel->E_Eckabstand, QString::fromUtf8(c.typed));
        EXPECT_EQ(panel->E_Eckabstand->Text(), Local(c.shown));
    }
}

// A commit shows the weight with two decimals, whereas filling the panel from the model shows it
// with one.
TEST_P(AnchorPanelTest, ConcreteWeightTakesTheSizeOfTheNumber)
{
    Commit(panel->E_Betonwichte, QStringLiteral("-24"));
    EXPECT_EQ(panel->E_Betonwichte->Text(), Local("24,00"));
    EXPECT_FLOAT_EQ(Model().Betonwichte, 24.0f);
}

// The strength class is stored as list position plus 1, so entry 6 becomes 7, while the cover is
// stored as its value. After a choice the focus goes to the main window's neutral control, and
// nothing is redrawn because neither input changes the geometry.
TEST_P(AnchorPanelTest, ConcreteListsStoreTheirChoice)
{
    Choose(panel->CB_Betongute, 6);
    EXPECT_EQ(Model().BInd, 7);
    Choose(panel->CB_Betondeckung, 7);
    EXPECT_FLOAT_EQ(Model().Bede, 5.5f);
    EXPECT_EQ(QApplication::focusWidget(), Window().E_FocusAus);
    EXPECT_EQ(redraws, 0);
}

TEST_P(AnchorPanelTest, ParapetOnTheShellChoosesQuendaAAndOffResetsTheOverhangs)
{
    DesignModel& m = Model();
    // An overhang other than 0 is needed beforehand, or the reset on switching off could not be
    // seen.
    m.UbolTS = 5.0f;
    Click(*panel->ChB_TSAttika);
    EXPECT_EQ(m.AttikaPresent, 1);
    EXPECT_EQ(m.ObTeilTyp1, 3);
    EXPECT_EQ(panel->CB_OberteilTypRe->Text(), QStringLiteral("Quenda A"));
    EXPECT_FALSE(panel->E_hx1_Li->isEnabled());
    Click(*panel->ChB_TSAttika);
    EXPECT_EQ(m.AttikaPresent, 0);
    EXPECT_EQ(m.ObTeilTyp1, 2);
    EXPECT_FLOAT_EQ(m.UbolTS, 0.0f);
    EXPECT_FLOAT_EQ(m.GableInTS, 0.0f);
    EXPECT_TRUE(panel->E_hx2_Re->isEnabled());
    // One redraw for each of the two clicks.
    EXPECT_EQ(redraws, 2);
}

TEST_P(AnchorPanelTest, ParapetAnchorChoicesAndPositionsKeepBothSides)
{
    // The group is shown by hand, since hidden controls cannot take the focus and keys the steps
    // below rely on.
    panel->GB_Bruestungsanker->show();
    Choose(panel->CB_AuswahlTQTypLi, 4);
    EXPECT_EQ(panel->CB_AuswahlTQTypRe->Text(), QStringLiteral("TQ4"));
    // One choice in the left list is written to both sides, and the right list shows it as well.
    // Positions are separate: the commit below changes the right one and leaves the left at 100.
    EXPECT_EQ(Model().TQTypVor[1], 4);
    EXPECT_EQ(Model().TQTypVor[2], 4);
    // The position commits like every other length.
    Commit(panel->E_Lre_TQ, QStringLiteral("-120,56"));
    EXPECT_EQ(panel->E_Lre_TQ->Text(), Local("120,6"));
    EXPECT_FLOAT_EQ(Model().TQReX, 120.6f);
    EXPECT_FLOAT_EQ(Model().TQLiX, 100.0f);
}

// ---- Wind -------------------------------------------------------------------------------------------

TEST_P(AnchorPanelTest, WindZoneDecidesTheTerrainCategories)
{
    // Brings the wind page to the front, because controls on a page behind another are hidden and
    // take no keys.
    panel->PageControl1->setCurrentWidget(panel->TS_Windlast);
    struct Case
    {
        int zoneIndex;
        int categories;
    };
    const Case cases[] = {{3, 3}, {0, 1}, {2, 2}};
    for (const Case& c : cases) {
        // Choosing the last category first gives the zone change something to reset where the list
        // has more than one entry. From zone 2 with its two categories, the step to zone 4 must
        // refill the list with three and return to the first.
        Choose(panel->CB_GKategorie, panel->CB_GKategorie->Items.Count() - 1);
        Choose(panel->CB_Windzone, c.zoneIndex);
        EXPECT_EQ(Model().WZon, c.zoneIndex + 1);
        EXPECT_EQ(panel->CB_GKategorie->Items.Count(), c.categories);
        EXPECT_EQ(panel->CB_GKategorie->ItemIndex(), 0);
        EXPECT_EQ(Model().GelKat, 1);
    }
    EXPECT_EQ(redraws, 0);
}

// Values above the limit are cut to it, 350 to 300 and 12000 to 9999. A negative height is refused
// outright instead of losing its minus as a wall thickness does.
TEST_P(AnchorPanelTest, WindEditsClampFromAboveAndKeepTheSign)
{
    panel->PageControl1->setCurrentWidget(panel->TS_Windlast);
    Commit(panel->E_Bauwerkhoehe, QStringLiteral("350"));
    EXPECT_EQ(panel->E_Bauwerkhoehe->Text(), Local("300,00"));
    // A building of no height or below cannot be meant: refused, the box keeps its value.
    for (const char* typed : {"-5", "0", "abc"}) {
        Commit(panel->E_Bauwerkhoehe, QString::fromLatin1(typed));
        EXPECT_FLOAT_EQ(Model().GebHo, 300.0f) << typed;
        EXPECT_EQ(panel->E_Bauwerkhoehe->Text(), Local("300,00")) << typed;
    }

    Choose(panel->CB_Bauwerkstandort, 1);
    EXPECT_TRUE(panel->E_Bauwerkstandort->isVisible());
    Commit(panel->E_Bauwerkstandort, QStringLiteral("12000"));
    EXPECT_EQ(panel->E_Bauwerkstandort->Text(), QStringLiteral("9999"));
    Commit(panel->E_Bauwerkstandort, Local("850,7"));
    // Only the display is rounded to whole numbers; the model keeps 850.7. Going back to the first
    // list entry hides the edit but does not discard that value.
    EXPECT_EQ(panel->E_Bauwerkstandort->Text(), QStringLiteral("851"));
    EXPECT_FLOAT_EQ(Model().BWLageH, 850.7f);
    Choose(panel->CB_Bauwerkstandort, 0);
    EXPECT_FALSE(panel->E_Bauwerkstandort->isVisible());
    EXPECT_FLOAT_EQ(Model().BWLageH, 850.7f);
    EXPECT_EQ(redraws, 0);
}

// Typed wind values and the standard's inputs lock each other: entry 1 opens the pressure edit and
// disables the zone list, entry 0 reverses this.
TEST_P(AnchorPanelTest, UserDefinedWindStoresTheTypedPressureAndSuction)
{
    panel->PageControl1->setCurrentWidget(panel->TS_Windlast);
    DesignModel& m = Model();
    Choose(panel->CB_Windlasten, 1);
    EXPECT_EQ(m.WindCB, 1);
    EXPECT_TRUE(panel->E_Winddruck->isEnabled());
    EXPECT_FALSE(panel->CB_Windzone->isEnabled());
    Commit(panel->E_Winddruck, Local("1,5"));
    EXPECT_EQ(panel->E_Winddruck->Text(), Local("1,50"));
    EXPECT_FLOAT_EQ(m.Wdd, 1.5f);
    Commit(panel->E_Windsog, Local("-0,905"));
    // Suction keeps its minus. The edit shows two decimals while the model keeps all three that
    // were typed.
    EXPECT_EQ(panel->E_Windsog->Text(), Local("-0,91"));
    EXPECT_FLOAT_EQ(m.Wsd, -0.905f);

    // Back to the standard: both edits show the computed values again.
    Choose(panel->CB_Windlasten, 0);
    EXPECT_FALSE(panel->E_Winddruck->isEnabled());
    EXPECT_NE(m.Wdd, 1.5f);
    // Compares against the model's own value and number format, so the test does not depend on the
    // computed pressure itself.
    EXPECT_EQ(panel->E_Winddruck->Text().toStdString(), FormatFixed(m.Wdd, m.NumberPrecision, m.NumberDigits));
}

// Moves every wind input away from its default before the command runs. The order matters:
// category entry 2 exists only once zone 4 is chosen, and the zone list is disabled as soon as
// user-defined wind is selected.
TEST_P(AnchorPanelTest, WindDefaultCommandReturnsToTheStandard)
{
    panel->PageControl1->setCurrentWidget(panel->TS_Windlast);
    Choose(panel->CB_Windzone, 3);
    Choose(panel->CB_GKategorie, 2);
    Commit(panel->E_Bauwerkhoehe, QStringLiteral("40"));
    Choose(panel->CB_Windlasten, 1);
    panel->Standardeinstellungen1->trigger();
    DesignModel& m = Model();
    EXPECT_EQ(m.WindCB, 0);
    EXPECT_EQ(m.WZon, 2);
    EXPECT_EQ(m.GelKat, 1);
    // The category list must be refilled too, from the three entries of zone 4 to the two of zone
    // 2.
    EXPECT_EQ(panel->CB_GKategorie->Items.Count(), 2);
    EXPECT_EQ(panel->E_Bauwerkhoehe->Text(), Local("7,00"));
    EXPECT_FLOAT_EQ(m.GebHo, 7.0f);
}

// The calculation-system caption is longer than the labels' column: it shows in full beside its
// list in German and in English, and the list keeps room for its entries.
TEST_P(AnchorPanelTest, CalculationSystemCaptionShowsInFull)
{
    for (const char* caption : {"Statisches Berechnungssytem", "Static calculation system"}) {
        SCOPED_TRACE(caption);
        panel->L_BerechnungsArt->setText(QString::fromUtf8(caption));
        // Lets the layout react to the new caption before the positions are read.
        QApplication::processEvents();
        const QRect label = panel->L_BerechnungsArt->geometry();
        const QRect list = panel->CB_BerechnungsArt->geometry();
        EXPECT_GE(label.width(), panel->L_BerechnungsArt->fontMetrics().horizontalAdvance(QString::fromUtf8(caption)));
        EXPECT_LT(label.right(), list.left());
        const QRect group = panel->GB_Allgemein->rect();
        // The geometry is relative to the list's parent, but mapTo expects a point in the list's
        // own coordinates; subtracting the top left corner converts it.
        EXPECT_TRUE(group.contains(panel->CB_BerechnungsArt->mapTo(panel->GB_Allgemein, list.bottomRight() - list.topLeft())));
        EXPECT_GE(list.width(), panel->CB_BerechnungsArt->fontMetrics().horizontalAdvance(QStringLiteral("Single-span beam")));
    }
}

// Walks through every choice of tab in both languages, because selecting one tab could push
// another out of view. After each click, the visible tabs must lie inside the bar and be wide
// enough for their captions. Hidden pages are skipped.
TEST_P(AnchorPanelTest, EveryPageTabStaysReachableAfterAnyTabIsChosen)
{
    struct Case
    {
        const char* captions[4];
    };
    const Case cases[] = {{{"Allgemein", "Tragsystem", "Windlast", "andere Lasten"}},
                          {{"General", "Support system", "Wind load", "Other loads"}}};
    QTabBar* bar = panel->PageControl1->tabBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.captions[0]);
        for (int i = 0; i < 4; ++i)
            panel->PageControl1->setTabText(i, QString::fromUtf8(c.captions[i]));
        for (int chosen = 0; chosen < 4; ++chosen) {
            SCOPED_TRACE(chosen);
            widget_events::Click(*bar, bar->tabRect(chosen).center());
            ASSERT_EQ(panel->PageControl1->currentIndex(), chosen);
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i)) {
                    EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << i;
                    EXPECT_GE(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)));
                }
        }
    }
}

// Checks the row from left to right: the label holds its full caption and ends before the edit,
// and the edit ends before the list. The edit must also fit a four-digit height with 8 pixels to
// spare.
TEST_P(AnchorPanelTest, TheBuildingSiteCaptionIsNoLongerCutOff)
{
    const char* captions[] = {"Bauwerksstandort:", "Building site:"};
    for (const char* caption : captions) {
        SCOPED_TRACE(caption);
        panel->L_Bauwerkstandort->setText(QString::fromUtf8(caption));
        const QRect label = panel->L_Bauwerkstandort->geometry();
        const QRect edit = panel->E_Bauwerkstandort->geometry();
        const QRect list = panel->CB_Bauwerkstandort->geometry();
        EXPECT_GE(label.width(), panel->L_Bauwerkstandort->fontMetrics().horizontalAdvance(QString::fromUtf8(caption)));
        EXPECT_LT(label.right(), edit.left());
        EXPECT_LT(edit.right(), list.left());
        EXPECT_GE(edit.width(), panel->E_Bauwerkstandort->fontMetrics().horizontalAdvance(QStringLiteral("1200")) + 8);
    }
}

// The test itself selects no text, so a stored 20 means the typing replaced the 12,0 shown. Enter
// has to commit the value and also pass the focus on.
TEST_P(AnchorPanelTest, EnterMovesOnAndCommits)
{
    widget_events::Click(*panel->E_WandDicke);
    Type(QStringLiteral("20"));
    Enter();
    EXPECT_FLOAT_EQ(Model().Vors, 20.0f);
    EXPECT_NE(QApplication::focusWidget(), panel->E_WandDicke);
}

}  // namespace
