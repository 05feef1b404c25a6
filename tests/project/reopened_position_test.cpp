#include "reopened_position_fixture.h"

#include "calc/geometry/round_openings.h"

namespace {
using namespace reopened;

// Ticking "Umecke" on both sides and "Detail unten" gave a file with the ticks, but the load left
// the returns and the detail off, and the panel 7 % light. The ticks come back with what they
// switch on, and a width typed after the tick stays the typed one.
TEST_F(ReopenedPositionTest, CornerReturnsAndDetailAtTheBottomComeBackWithTheirTicks)
{
    const std::string path = NewProjectOfTwoPositions();
    for (TCheckBox* box : {Form1->CheckBox3, Form1->CheckBox4, Form1->CheckBox5})
        ev::Click(*box);
    Commit(Form1->Edit(13), QStringLiteral("40"));
    const DesignModel& m = Window();
    ASSERT_EQ(m.CornerReturnLeft, 1.0f);
    ASSERT_EQ(m.CornerReturnRight, 1.0f);
    ASSERT_EQ(m.DetailBottom, 1.0f);
    ASSERT_FLOAT_EQ(m.Ubli, 40.0f);
    Calculate();
    const float weight = m.PanelWeight;
    const float right = m.Ubre;
    ASSERT_GT(right, 0.0f);

    const auto expectAsMade = [&](const char* when) {
        SCOPED_TRACE(when);
        // The window of the moment: fresh forms make a new one.
        const DesignModel& m = Window();
        EXPECT_EQ(m.CornerReturnLeft, 1.0f);
        EXPECT_EQ(m.CornerReturnRight, 1.0f);
        EXPECT_EQ(m.DetailBottom, 1.0f);
        EXPECT_FLOAT_EQ(m.Ubli, 40.0f);
        EXPECT_FLOAT_EQ(m.Ubre, right);
        EXPECT_EQ(Form1->Edit(13)->text(), QStringLiteral("40,00"));
        for (TCheckBox* box : {Form1->CheckBox3, Form1->CheckBox4, Form1->CheckBox5})
            EXPECT_TRUE(box->Checked()) << box->objectName().toStdString();
        Calculate();
        EXPECT_NEAR(m.PanelWeight, weight, 1e-3);
    };
    SaveSwitchAwayAndBack();
    expectAsMade("after switching back");
    OpenInFreshForms(path);
    expectAsMade("opened in fresh forms");
}

// With manual actions ticked, a loaded position used the typed actions while their page "mE"
// stayed hidden. The page follows the tick of the position on screen, and the typed actions stay.
TEST_F(ReopenedPositionTest, ManualActionsPageShowsWithItsTickAfterALoad)
{
    const std::string path = NewProjectOfTwoPositions();
    TForm02_Anker* anchors = Form02_Anker;
    anchors->ChB_manuelle_Angabe->SetCheckedAndClick(true);
    for (int g = 0; g < TForm02_Anker::kManualGridCount; ++g) {
        TStringGrid& grid = *anchors->ManualGrids[g];
        for (int col = 1; col <= 4; ++col)
            grid.SetCell(col, 1, QString::number(g + 1) + QStringLiteral(",") + QString::number(col));
        anchors->ManualGridExit(g);
    }
    Calculate();
    const DesignModel made = Window();
    const auto page = [] { return Form02_Anker->PageControl1->indexOf(Form02_Anker->TS_manuelleAngabe); };
    ASSERT_TRUE(anchors->PageControl1->isTabVisible(page()));

    const auto expectAsMade = [&](const char* when) {
        SCOPED_TRACE(when);
        TForm02_Anker& a = *Form02_Anker;
        EXPECT_TRUE(a.ChB_manuelle_Angabe->Checked());
        EXPECT_TRUE(a.PageControl1->isTabVisible(page()));
        EXPECT_EQ(a.ManualGrids[1]->Cell(3, 1), QStringLiteral("2,3"));
        Calculate();
        for (int action = 0; action < 16; ++action)
            for (int level = 0; level < 3; ++level)
                for (int place = 0; place < 3; ++place)
                    EXPECT_FLOAT_EQ(Window().AnchorDesignForce[action][level][place],
                                    made.AnchorDesignForce[action][level][place])
                        << action << "/" << level << "/" << place;
    };
    ev::Click(*Window().SpBtn_Save);
    ClickNode(1, 0);
    EXPECT_FALSE(Form02_Anker->ChB_manuelle_Angabe->Checked());
    EXPECT_FALSE(Form02_Anker->PageControl1->isTabVisible(page())) << "on the position without them";
    ClickNode(2, 0);
    expectAsMade("after switching back");
    OpenInFreshForms(path);
    expectAsMade("opened in fresh forms");
}

// A round opening with an arc of 0 to 180 degrees came back as a full circle until it was
// committed again: its outline, and every sum made from it, used the whole circle.
TEST_F(ReopenedPositionTest, RoundOpeningWithAnArcComesBackAsTheArc)
{
    const std::string path = NewProjectOfTwoPositions();
    AddRoundOpening({"120", "250", "60", "0", "180"});
    const DesignModel& m = Window();
    ASSERT_EQ(m.RoundOpeningCount, 1);
    ASSERT_FLOAT_EQ(m.ARE[1], 180.0f);
    Calculate();
    const DesignModel made = m;

    const auto expectAsMade = [&](const char* when) {
        SCOPED_TRACE(when);
        // The window of the moment: fresh forms make a new one.
        const DesignModel& m = Window();
        EXPECT_FLOAT_EQ(m.ARA[1], 0.0f);
        EXPECT_FLOAT_EQ(m.ARE[1], 180.0f);
        for (int p = 0; p < kRoundPolylinePoints; ++p) {
            EXPECT_FLOAT_EQ(m.RoundOpeningFacingX[1][p], made.RoundOpeningFacingX[1][p]) << p;
            EXPECT_FLOAT_EQ(m.RoundOpeningFacingY[1][p], made.RoundOpeningFacingY[1][p]) << p;
        }
        Calculate();
        EXPECT_NEAR(m.PanelWeight, made.PanelWeight, 1e-3);
    };
    SaveSwitchAwayAndBack();
    expectAsMade("after switching back");
    OpenInFreshForms(path);
    expectAsMade("opened in fresh forms");
}

// The panel editor's box took a facing layer of 7 cm, the anchor panel's only 8 to 30: a report
// printed with 7 cm came back with 8. Both boxes keep the one range and say when they change a
// typed value; the value they keep comes back from the file as it was.
TEST_F(ReopenedPositionTest, FacingThicknessHasOneRangeInBothBoxes)
{
    struct Case
    {
        const char* box;
        const char* typed;
        float used;
        const char* editorShows;
        bool told;
    };
    const Case cases[] = {
        {"Edit4", "7", 8.0f, "8,00", true},         {"Edit4", "31", 30.0f, "30,00", true},
        {"Edit4", "12", 12.0f, "12,00", false},     {"E_WandDicke", "7", 8.0f, "8,00", true},
        {"E_WandDicke", "45", 30.0f, "30,00", true}, {"E_WandDicke", "9,5", 9.5f, "9,50", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        const std::string path = NewProjectOfTwoPositions();
        TEdit* box = std::string(c.box) == "Edit4" ? Form1->Edit(4) : Form02_Anker->E_WandDicke;
        {
            ScopedMessageBoxAnswerer answers({MsgAnswer::Ok});
            Commit(box, QString::fromLatin1(c.typed));
            ASSERT_EQ(answers.Count(), c.told ? 1 : 0);
            if (c.told) {
                EXPECT_NE(answers.Last().text.find("8"), std::string::npos) << answers.Last().text;
                EXPECT_NE(answers.Last().text.find("30"), std::string::npos) << answers.Last().text;
            }
        }
        EXPECT_FLOAT_EQ(Window().Vors, c.used);
        EXPECT_EQ(Form1->Edit(4)->text().toStdString(), c.editorShows);
        const Results made = CalculateAndTake();
        {
            ScopedMessageBoxAnswerer answers;
            SaveSwitchAwayAndBack();
            EXPECT_EQ(answers.Count(), 0);
        }
        EXPECT_FLOAT_EQ(Window().Vors, c.used);
        EXPECT_EQ(Form1->Edit(4)->text().toStdString(), c.editorShows);
        Results back = CalculateAndTake();
        for (const std::string& line : back.loadLines)
            for (const char* name : {"Vors", "E_WandDicke", "Edit4", "DornZ"})
                EXPECT_EQ(line.find(name), std::string::npos) << line;
        back.loadLines.clear();
        ExpectSame(made, back, "after switching back");
    }
}

// A typed bracket height came back as the standard one (30 became 33,1) with its box still ticked,
// and the next save stored that. A ticked hx and a typed bracket width come back as typed, and
// the position calculates as it did.
TEST_F(ReopenedPositionTest, TypedBracketHeightAndWidthComeBackAsTyped)
{
    const std::string path = NewProjectOfTwoPositions();
    Window().CategoryPanel2->Expand();
    QApplication::processEvents();
    ev::Click(*Form02_Anker->ChB_hx1_Li);
    Commit(Form02_Anker->E_hx1_Li, QStringLiteral("30"));
    Commit(Form02_Anker->E_br2_Re, QStringLiteral("20"));
    const DesignModel& m = Window();
    ASSERT_FLOAT_EQ(m.hxWert1, 30.0f);
    ASSERT_FLOAT_EQ(m.VXReY, 20.0f);
    const Results made = CalculateAndTake();
    const double leftAngle = m.MountingAngleLi;

    const auto expectAsMade = [&](const char* when) {
        SCOPED_TRACE(when);
        // The window of the moment: fresh forms make a new one.
        const DesignModel& m = Window();
        TForm02_Anker& a = *Form02_Anker;
        EXPECT_TRUE(a.ChB_hx1_Li->Checked());
        EXPECT_TRUE(a.E_hx1_Li->isEnabled());
        EXPECT_EQ(a.E_hx1_Li->Text(), QStringLiteral("30,0"));
        EXPECT_EQ(a.E_br2_Re->Text(), QStringLiteral("20,0"));
        EXPECT_FLOAT_EQ(m.hxWert1, 30.0f);
        EXPECT_FLOAT_EQ(m.VXReY, 20.0f);
        EXPECT_EQ(m.BracketModeLi, 2);
        EXPECT_NEAR(m.MountingAngleLi, leftAngle, 1e-9);
        Results again = CalculateAndTake();
        ExpectSame(made, again, when);
    };
    SaveSwitchAwayAndBack();
    expectAsMade("after switching back");
    ev::Click(*Window().SpBtn_Save);
    OpenInFreshForms(path);
    expectAsMade("saved again and opened in fresh forms");
}

// The outline points of a polygonal opening are numbered from 1; the file kept them from 0, so a
// reloaded opening lost its last point and gained one at its reference point.
TEST_F(ReopenedPositionTest, PolygonalOpeningComesBackWithEveryPointOfItsShape)
{
    const std::string path = NewProjectOfTwoPositions();
    AddOneItem(Form1->SpBut_PolygonWin);
    const DesignModel& m = Window();
    ASSERT_EQ(m.PolygonOpeningCount, 1);
    ASSERT_EQ(m.PolygonPointCount[1], 6);
    Calculate();
    const DesignModel made = m;
    ASSERT_GT(made.PolygonPointX[1][6], 0.0f);

    const auto expectAsMade = [&](const char* when) {
        SCOPED_TRACE(when);
        // The window of the moment: fresh forms make a new one.
        const DesignModel& m = Window();
        ASSERT_EQ(m.PolygonPointCount[1], 6);
        for (int p = 1; p <= 6; ++p) {
            EXPECT_FLOAT_EQ(m.PolygonPointX[1][p], made.PolygonPointX[1][p]) << p;
            EXPECT_FLOAT_EQ(m.PolygonPointY[1][p], made.PolygonPointY[1][p]) << p;
        }
        Calculate();
        EXPECT_NEAR(m.PanelWeight, made.PanelWeight, 1e-3);
    };
    SaveSwitchAwayAndBack();
    expectAsMade("after switching back");
    OpenInFreshForms(path);
    expectAsMade("opened in fresh forms");
}

// A file written before kept a polygonal opening's points from 0: slot 0, which holds no point,
// and the points up to the last but one. It still loads, its points by their numbers.
TEST_F(ReopenedPositionTest, PolygonalOpeningOfAFileWrittenBeforeLoadsItsPointsByTheirNumbers)
{
    const std::string path = scratch + "Alt.vx2";
    ASSERT_TRUE(WriteFileAtomically(
        path, "<KorvestaXmlFile><Alt Name=\"Alt\" PosStk=\"1\"><Offnung><Qudrat Count=\"0\"/><Kreis Count=\"0\"/>"
              "<Poly Count=\"1\" Lage1=\"0\" Dicke1=\"12\" Punkte1=\"4\" P1_0X=\"0\" P1_0Y=\"0\" P1_1X=\"0\" "
              "P1_1Y=\"40\" P1_2X=\"60\" P1_2Y=\"40\" P1_3X=\"60\" P1_3Y=\"0\"/><Verst Count=\"0\"/></Offnung>"
              "<TForm1><TEdit><Edit101><Atributte Variable=\"APY[1]\" Enabled=\"True\" Visible=\"True\" "
              "Text=\"100,00\"/></Edit101><Edit102><Atributte Variable=\"APX[1]\" Enabled=\"True\" "
              "Visible=\"True\" Text=\"200,00\"/></Edit102></TEdit></TForm1></Alt></KorvestaXmlFile>"));
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_PrjOpen);
    }
    const DesignModel& m = Window();
    ASSERT_EQ(m.PolygonOpeningCount, 1);
    ASSERT_EQ(m.PolygonPointCount[1], 4);
    EXPECT_FLOAT_EQ(m.APX[1], 200.0f);
    const float stored[3][2] = {{0, 40}, {60, 40}, {60, 0}};
    for (int p = 1; p <= 3; ++p) {
        EXPECT_FLOAT_EQ(m.PolygonPointX[1][p], stored[p - 1][0]) << p;
        EXPECT_FLOAT_EQ(m.PolygonPointY[1][p], stored[p - 1][1]) << p;
    }
    Calculate();
    EXPECT_EQ(m.CalculationDone, 1);
}

// The model reset works the brackets out before the anchor panel's upper-part list is filled: at
// the start and after New the rods were those of the second upper part (328 mm) beside the first
// one shown, in the panel and the quantity list, until a geometry edit. They are the shown part's.
TEST_F(ReopenedPositionTest, RodLengthAtStartAndAfterNewBelongsToTheUpperPartShown)
{
    const auto rods = [] {
        Calculate();
        Strings lines;
        for (const MountingPartEntry& part : Window().MountingParts)
            if (part.EBT1.find("TRX") != std::string::npos)
                lines.push_back(part.EBT1);
        return lines;
    };
    const auto expectTheShownPartsRods = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(Form02_Anker->CB_OberteilTypLi->ItemIndex(), 0);
        const float left = Window().ThreadedRodLengthLi;
        const Strings listed = rods();
        // An insulation edit that changes nothing works the brackets out for the part shown.
        Commit(Form02_Anker->E_Wandabstand, Form02_Anker->E_Wandabstand->text());
        EXPECT_FLOAT_EQ(left, Window().ThreadedRodLengthLi);
        EXPECT_EQ(listed, rods());
        EXPECT_FALSE(listed.empty());
    };
    Window().CategoryPanel2->Expand();
    QApplication::processEvents();
    expectTheShownPartsRods("at the start");

    Choose(Form02_Anker->CB_OberteilTypLi, 1);
    ASSERT_EQ(Window().ObTeilTyp1, 2);
    {
        ScopedMessageBoxAnswerer answers({MsgAnswer::No});
        ScopedFileDialogAnswerer dialogs({scratch + "Neu.vx2"});
        ev::Click(*Window().SpBtn_PrjNew);
    }
    expectTheShownPartsRods("after New");
}

// A file the program wrote gave "changed on load" lines that the next Calculate undid ("br 24,0 ->
// 23"), named internal fields and printed float noise. A file the program wrote loads without a
// line; where a stored value is not used as written, the line names the box by its caption and the
// value as the box shows it, and a box the user cannot type into (hx without its tick) is no input.
TEST_F(ReopenedPositionTest, ChangedOnLoadLinesNameOnlyRealChangesByCaptionAndShownValue)
{
    const std::string path = NewProjectOfTwoPositions();
    Window().CategoryPanel2->Expand();
    QApplication::processEvents();
    // Full load tables: the calculation chooses another anchor type, whose brackets are wider.
    for (int table = 0; table < TForm02_Anker::kLoadTableCount; ++table) {
        TStringGrid& grid = *Form02_Anker->LoadGrids[table];
        grid.SetRowCount(21);
        for (int row = 1; row <= 20; ++row)
            for (int col = 1; col < grid.ColCount(); ++col)
                grid.SetCell(col, row, col == 1 ? QString::number(20 * row) : QStringLiteral("1,5"));
        Form02_Anker->LoadGridExit(table);
    }
    Calculate();
    ASSERT_EQ(Form02_Anker->E_br1_Li->Text(), QStringLiteral("24,0"));
    SaveSwitchAwayAndBack();
    EXPECT_EQ(CalculateAndTake().loadLines, Strings{}) << "a file the program wrote";

    XmlDocument document;
    ASSERT_TRUE(document.Load(path));
    const XmlElement position = document.Root().ChildAt(1);
    const auto stored = [&position](const char* form, const char* control) {
        return position.FirstChild(form).FirstChild("TEdit").FirstChild(control).FirstChild("Atributte");
    };
    ASSERT_EQ(stored("TForm02_Anker", "E_hx1_Li").AttributeText("Enabled"), "False");
    // A facing layer of 7 cm, as an older program let the panel editor take it, with the bands
    // and pin depths that followed it; and an hx worked out by another program.
    stored("TForm02_Anker", "E_WandDicke").SetAttribute("Text", "7,0");
    for (const char* box : {"E_HulsHuLiZ", "E_HulsHuReZ"})
        stored("TForm02_Anker", box).SetAttribute("Text", "3,5");
    for (const char* box : {"Edit4", "Edit21", "Edit25"})
        stored("TForm1", box).SetAttribute("Text", "7,00");
    stored("TForm02_Anker", "E_hx1_Li").SetAttribute("Text", "15.3");
    ASSERT_TRUE(document.Save(path));
    OpenInFreshForms(path);
    EXPECT_EQ(CalculateAndTake().loadLines,
              (Strings{"Beim Laden geändert: Wanddicke ist als \"7,0\" gespeichert; verwendet: 8,0.",
                       "Beim Laden geändert: Stärke der Vorsatzschicht ist als \"7,00\" gespeichert; verwendet: 8,00.",
                       "Beim Laden geändert: Auskragung der Vorsatzschicht ist als \"7,00\" gespeichert; verwendet: 8,00.",
                       "Beim Laden geändert: Verstärkung der Vorsatzschicht ist als \"7,00\" gespeichert; verwendet: 8,00."}));

    // In English, with the English captions.
    ASSERT_TRUE(document.Save(path));
    FreshForms();
    Window().English1Click(nullptr);
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_PrjOpen);
    }
    const Strings english = CalculateAndTake().loadLines;
    ASSERT_FALSE(english.empty());
    EXPECT_EQ(english[0], "Changed on loading: Wall thickness is stored as \"7,0\"; used: 8,0.");
}

// Positions of every kind made through the forms: each calculates the same after a switch to
// another position and back, and after its file is opened in fresh forms, and no load names a
// change of a file the program wrote itself.
struct PositionCase
{
    const char* name;
    std::function<void()> make;               // through the forms, on the position on screen
    std::function<bool(const DesignModel&)> took;  // the inputs are in the model
};

TEST_F(ReopenedPositionTest, AReopenedPositionCalculatesAsTheSavedOne)
{
    const auto roundOpeningWithArc = [] { AddRoundOpening({"120", "250", "60", "0", "180"}); };
    const auto fillLoadTables = [](int tables) {
        TForm02_Anker& a = *Form02_Anker;
        for (int table = 0; table < tables; ++table) {
            TStringGrid& grid = *a.LoadGrids[table];
            grid.SetRowCount(21);
            for (int row = 1; row <= 20; ++row) {
                const QString values[] = {QString::number(20 * row), QStringLiteral("50"), QStringLiteral("1,5"),
                                          QStringLiteral("0,8"), QStringLiteral("-0,6")};
                for (int col = 1; col < grid.ColCount() && col <= 5; ++col)
                    grid.SetCell(col, row, table > 0 && col == 4 ? QStringLiteral("1,5") : values[col - 1]);
            }
            a.LoadGridExit(table);
        }
    };
    const PositionCase cases[] = {
        {"default panel", [] {}, [](const DesignModel& m) { return m.Lges == 500.0f; }},
        {"corner returns and detail at the bottom",
         [] {
             for (TCheckBox* box : {Form1->CheckBox3, Form1->CheckBox4, Form1->CheckBox5})
                 ev::Click(*box);
         },
         [](const DesignModel& m) {
             return m.CornerReturnLeft == 1.0f && m.CornerReturnRight == 1.0f && m.DetailBottom == 1.0f;
         }},
        {"items of every kind",
         [&] {
             // Apart from each other: overlapping openings are not calculated.
             AddOneItem(Form1->SpBut_QudratWin);
             for (const auto& [edit, text] : {std::pair{28, "30"}, {29, "30"}, {30, "50"}, {31, "50"}})
                 Commit(Form1->Edit(edit), QString::fromLatin1(text));
             roundOpeningWithArc();
             AddOneItem(Form1->SpBut_PolygonWin);
             Commit(Form1->Edit(101), QStringLiteral("150"));
             Commit(Form1->Edit(102), QStringLiteral("330"));
             AddOneItem(Form1->SpBut_QudratWinG);
         },
         [](const DesignModel& m) {
             return m.RectOpeningCount == 1 && m.RoundOpeningCount == 1 && m.ARE[1] == 180.0f &&
                    m.PolygonOpeningCount == 1 && m.ReinforcementCount == 1;
         }},
        {"typed hx and br",
         [] {
             ShowAnchorPanel();
             ev::Click(*Form02_Anker->ChB_hx1_Li);
             Commit(Form02_Anker->E_hx1_Li, QStringLiteral("30"));
             Commit(Form02_Anker->E_br2_Re, QStringLiteral("20"));
         },
         [](const DesignModel& m) { return m.hxWert1 == 30.0f && m.VXReY == 20.0f; }},
        {"manual actions",
         [] {
             ShowAnchorPanel();
             Form02_Anker->ChB_manuelle_Angabe->SetCheckedAndClick(true);
             for (int g = 0; g < TForm02_Anker::kManualGridCount; ++g) {
                 TStringGrid& grid = *Form02_Anker->ManualGrids[g];
                 for (int row = 1; row < grid.RowCount(); ++row)
                     for (int col = 1; col <= 4; ++col)
                         grid.SetCell(col, row, QString::number(g + 1) + QStringLiteral(",") + QString::number(row + col));
                 Form02_Anker->ManualGridExit(g);
             }
         },
         [](const DesignModel&) { return Form02_Anker->ChB_manuelle_Angabe->Checked(); }},
        {"corner plate",
         [] {
             ShowAnchorPanel();
             ScopedMessageBoxAnswerer answers({MsgAnswer::Ok, MsgAnswer::Ok});
             ev::Click(*Form02_Anker->ChB_Eckplatte);
             WhileModal([] { QApplication::activeModalWidget()->close(); });
             ev::Click(*Form02_Anker->SpB_Eckplatte_Li);
         },
         [](const DesignModel& m) { return m.CornerPlateOn == 1 && m.CornerPlateLeft == 1; }},
        {"pins at the bottom, rails at the top, pin loads",
         [&] {
             ShowAnchorPanel();
             Choose(Form02_Anker->CB_VerankerungstypLiUn, 1);
             Choose(Form02_Anker->CB_VerankerungstypReUn, 1);
             Choose(Form02_Anker->CB_VerankerungstypLiOb, 1);
             Choose(Form02_Anker->CB_VerankerungstypReOb, 1);
             fillLoadTables(1);
         },
         [](const DesignModel& m) {
             // Pins are the second lower anchorage, rails the second upper one.
             return m.VerAnkTypUn[1] == 2 && m.VerAnkTypUn[2] == 2 && m.VerAnkTypOb[1] == 2 &&
                    m.VerAnkTypOb[2] == 2 && m.PinLoadCount == 20;
         }},
        {"parapet with a step",
         [] {
             ShowAnchorPanel();
             ev::Click(*Form02_Anker->ChB_TSAttika);
             Commit(Form1->Edit(11), QStringLiteral("20"));
         },
         [](const DesignModel& m) { return m.AttikaPresent == 1 && m.UbolTS == 20.0f; }},
        // The calculation chooses a larger anchor type, whose standard brackets at a parapet the
        // file shows to one decimal.
        {"parapet with full additional-load tables",
         [&] {
             ShowAnchorPanel();
             ev::Click(*Form02_Anker->ChB_TSAttika);
             fillLoadTables(3);
         },
         [](const DesignModel& m) { return m.AttikaPresent == 1 && m.AddLoadVertCount == 20; }},
        {"full additional-load tables", [&] { ShowAnchorPanel(); fillLoadTables(3); },
         [](const DesignModel& m) {
             return m.PinLoadCount == 20 && m.AddLoadHorCount == 20 && m.AddLoadVertCount == 20;
         }},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = NewProjectOfTwoPositions();
        c.make();
        ASSERT_TRUE(c.took(Window()));
        const Results made = CalculateAndTake();
        SaveSwitchAwayAndBack();
        ExpectSame(made, CalculateAndTake(), "after switching back");

        OpenInFreshForms(path);
        ExpectSame(made, CalculateAndTake(), "opened in fresh forms");
    }
}

}  // namespace
