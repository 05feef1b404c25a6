#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "anchors/ZEL_Form5.h"
#include "app/drawn_panel_fixture.h"
#include "editor/ZEL_Aus_Anzahl.h"
#include "editor/ZEL_Form1.h"
#include "editor/ZEL_Rund_Aussparungen.h"
#include "editor/ZEL_Zus_Ausparung.h"
#include "model/mounting_parts.h"
#include "platform/controls.h"
#include "platform/core/message_box_answerer.h"
#include "platform/core/number_text.h"
#include "calc/loads/calculation_driver.h"
#include "platform/widget_events.h"
#include "report/Form_Seitenansiht.h"
#include "shell/Form_00_Haupt.h"

using namespace widget_events;

namespace {

using Lines = std::vector<std::string>;

// Inputs the program cannot build, typed into the real boxes and dialogs: each is refused where it
// is entered or before Calculate, with the box named, and nothing of it is printed or ordered.
class RefusedInputTest : public DrawnPanelTest
{
protected:
    static DesignModel& M() { return *Form00_Haupt; }

    static void TypeWallDistance(const QString& text)
    {
        ShowPage(Form02_Anker->TS_Allgemein);
        TypeInto(*Form02_Anker->E_Wandabstand, text);
    }

    static void Calculate()
    {
        ScopedMessageBoxAnswerer boxes;
        Click(*Form00_Haupt->SpBtn_Calc);
        QApplication::processEvents();
    }

    // F4 pressed outside the inputs; true when a print preview (the parts list) came up.
    static bool PartsListShownOnF4()
    {
        bool shown = false;
        const WhenShown closeThePreview(*Form_FR, [&shown] {
            shown = true;
            Click(*Form_FR->SpBtn_ListExit);
        });
        Form00_Haupt->E_FocusAus->setFocus(Qt::OtherFocusReason);
        // The preview is modal: the key comes back once it is closed, or at once when none came up.
        Key(Qt::Key_F4);
        return shown;
    }

    // The count dialog of an item button: "1", then "Details" and `inDetails` in the kind's dialog.
    static void AddOneItemByDetails(QWidget& button, const std::function<void()>& inDetails)
    {
        ClickItemButton(button, [inDetails] {
            Form4->Edit27->setFocus(Qt::OtherFocusReason);
            Form4->Edit27->selectAll();
            Type(QStringLiteral("1"));
            const WhenShown answerTheDetails([inDetails](QWidget& dialog) {
                ShowActive(dialog);
                inDetails();
            });
            Click(*Form4->BitBtn2);
        });
    }

    // The threaded rods the calculation put into the position's parts.
    static Lines ThreadedRods()
    {
        Lines rods;
        for (const char* name : {"GewStangeLi", "GewStangeRe"}) {
            const MountingPartEntry& part = M().MountingParts[size_t(MountingPartIndex(name))];
            if (part.EBT3 != 0)
                rods.push_back(part.EBT1);
        }
        return rods;
    }
};

struct WallDistanceCase
{
    const char* typed;
    Lines german;  // the message list after Calculate; empty when it calculates
};

// A wall distance too small for the VX anchors' bracket and rod (a mistyped "2O" read as 2,0) is
// refused before Calculate, naming the box, the parts that would come out and the least wall
// distance that builds them: the report would print "hx = -4,21 cm" and the parts list a rod of
// -55 mm. From that least value on, the position is calculated.
TEST_F(RefusedInputTest, AWallDistanceThatLeavesTheAnchorNoRoomIsRefusedNamingTheBox)
{
    const char* notCalculated = "Es wurde nicht gerechnet; die Position bleibt unberechnet.";
    const WallDistanceCase cases[] = {
        {"2O",
         {"Die Eingabe \"Wandabstand\" = 2 lässt dem VX-Anker links keinen Platz: Konsolhöhe hx = -4,21 cm, "
          "Gewindestange L = -55 mm.",
          "Die Eingabe \"Wandabstand\" = 2 lässt dem VX-Anker rechts keinen Platz: Konsolhöhe hx = -4,21 cm, "
          "Gewindestange L = -55 mm. Ein Wandabstand ab 4,0 cm ist verwendbar.",
          notCalculated}},
        {"0",
         {"Die Eingabe \"Wandabstand\" = 0 lässt dem VX-Anker links keinen Platz: Konsolhöhe hx = -8,50 cm, "
          "Gewindestange ohne Länge.",
          "Die Eingabe \"Wandabstand\" = 0 lässt dem VX-Anker rechts keinen Platz: Konsolhöhe hx = -8,50 cm, "
          "Gewindestange ohne Länge. Ein Wandabstand ab 4,0 cm ist verwendbar.",
          notCalculated}},
        {"3",
         {"Die Eingabe \"Wandabstand\" = 3 lässt dem VX-Anker links keinen Platz: Konsolhöhe hx = -2,07 cm.",
          "Die Eingabe \"Wandabstand\" = 3 lässt dem VX-Anker rechts keinen Platz: Konsolhöhe hx = -2,07 cm. "
          "Ein Wandabstand ab 4,0 cm ist verwendbar.",
          notCalculated}},
        // The box keeps one decimal: 3,94 is 3,9, and 3,96 is the least wall distance, 4,0.
        {"3,94",
         {"Die Eingabe \"Wandabstand\" = 3,9 lässt dem VX-Anker links keinen Platz: Konsolhöhe hx = -0,14 cm.",
          "Die Eingabe \"Wandabstand\" = 3,9 lässt dem VX-Anker rechts keinen Platz: Konsolhöhe hx = -0,14 cm. "
          "Ein Wandabstand ab 4,0 cm ist verwendbar.",
          notCalculated}},
        {"3,96", {}},
        {"4", {}},
        {"8", {}},
    };
    for (const WallDistanceCase& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeWallDistance(QString::fromUtf8(c.typed));
        Calculate();
        EXPECT_EQ(Messages(), c.german);
        const bool refused = !c.german.empty();
        EXPECT_EQ(M().CalculationDone, refused ? 0 : 1);
        EXPECT_EQ(Form00_Haupt->Print->isEnabled(), !refused);
        if (refused)
            continue;
        EXPECT_GT(M().PlacedHxLi, 0.0f);
        EXPECT_GT(M().PlacedHxRe, 0.0f);
        for (const std::string& rod : ThreadedRods())
            EXPECT_EQ(rod.find("x-"), std::string::npos) << rod;
    }

    TypeWallDistance(QStringLiteral("2"));
    Form00_Haupt->English1Click(nullptr);
    Calculate();
    EXPECT_EQ(Messages(),
              (Lines{"The input \"Wall distance\" = 2 leaves no room for the VX anchor left: bracket height hx = "
                     "-4,21 cm, threaded rod L = -55 mm.",
                     "The input \"Wall distance\" = 2 leaves no room for the VX anchor right: bracket height hx "
                     "= -4,21 cm, threaded rod L = -55 mm. A wall distance from 4,0 cm can be used.",
                     "Nothing was calculated; the position stays not calculated."}));
    Form00_Haupt->Deutsch1Click(nullptr);
}

// The rule over many wall distances: a position is calculated exactly when each VX anchor's bracket
// height and threaded rod come out longer than 0, and the least wall distance the refusal names
// is the first one calculated.
TEST_F(RefusedInputTest, EveryWallDistanceIsCalculatedExactlyWhenItsAnchorPartsHaveALength)
{
    for (int tenths = 0; tenths <= 120; tenths += 3) {
        const double wallDistance = tenths / 10.0;
        SCOPED_TRACE(wallDistance);
        TypeWallDistance(QString::fromStdString(FormatFixed(wallDistance, 15, 1)));
        ASSERT_NEAR(M().Damm, wallDistance, 1e-4);
        Calculate();
        const bool buildable = M().hxWert1 > 0.0f && M().hxWert2 > 0.0f && M().ThreadedRodLengthLi > 0.0f &&
                               M().ThreadedRodLengthRight > 0.0f && M().MountingAngleLi > 0.0;
        EXPECT_EQ(M().CalculationDone, buildable ? 1 : 0);
        EXPECT_EQ(tenths >= 40, buildable);
        const Lines lines = Messages();
        if (!buildable) {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.front().rfind("Die Eingabe \"Wandabstand\" = ", 0), 0u) << lines.front();
        }
    }
}

// A top band thicker than the facing layer over thin insulation (314,5 x 225, facing 10, insulation
// 14, the band 16 thick and 20 high): the VX anchors' brackets meet the band, whose 6 cm more leave
// their threaded rods -47 mm long. The refusal named the wall distance alone; it names the band beside
// it, and every box that can end it with the values that do, in German and English, and the same
// after Save as and opening the file again. Each value named, typed into its box, is calculated; a
// step beyond it is refused again.
TEST_F(RefusedInputTest, ATopBandThatLeavesTheAnchorsNoRoomNamesEveryBoxThatEndsIt)
{
    const auto typePanel = [] {
        TypeInto(*Form1->Edit(3), QStringLiteral("314,5"));
        TypeInto(*Form1->Edit(1), QStringLiteral("225"));
        TypeInto(*Form1->Edit(4), QStringLiteral("10"));
        TypeInto(*Form1->Edit(5), QStringLiteral("14"));
        TypeInto(*Form1->Edit(21), QStringLiteral("16"));
        TypeInto(*Form1->Edit(22), QStringLiteral("20"));
    };
    const Lines german{
        "Die Eingaben \"Wandabstand\" = 14 und \"Auskragung der Vorsatzschicht\" = 16 lassen dem "
        "VX-Anker links keinen Platz: Gewindestange L = -47 mm.",
        "Die Eingaben \"Wandabstand\" = 14 und \"Auskragung der Vorsatzschicht\" = 16 lassen dem "
        "VX-Anker rechts keinen Platz: Gewindestange L = -47 mm. Ein Wandabstand ab 16,2 cm, eine Auskragung der "
        "Vorsatzschicht bis 15,01 cm oder eine Höhe der Auskragung bis 9,99 cm ist verwendbar.",
        "Es wurde nicht gerechnet; die Position bleibt unberechnet."};
    typePanel();
    Calculate();
    EXPECT_EQ(Messages(), german);
    EXPECT_EQ(M().CalculationDone, 0);

    Form00_Haupt->English1Click(nullptr);
    Calculate();
    EXPECT_EQ(Messages(),
              (Lines{"The inputs \"Wall distance\" = 14 and \"Reinforcement of facing layer\" = 16 leave "
                     "no room for the VX anchor left: threaded rod L = -47 mm.",
                     "The inputs \"Wall distance\" = 14 and \"Reinforcement of facing layer\" = 16 leave "
                     "no room for the VX anchor right: threaded rod L = -47 mm. A wall distance from 16,2 cm, a "
                     "reinforcement of facing layer up to 15,01 cm or a height of overhang up to 9,99 cm can be used.",
                     "Nothing was calculated; the position stays not calculated."}));
    Form00_Haupt->Deutsch1Click(nullptr);

    const std::string path = FolderText() + "Auskragung.vx2";
    SaveAs(path);
    Reopen(path);
    ASSERT_FALSE(HasFatalFailure());
    Calculate();
    EXPECT_EQ(Messages(), german);

    const struct
    {
        const char* name;
        std::function<TEdit&()> box;
        const char* usable;
        const char* beyond;
    } values[] = {
        {"wall distance", [] () -> TEdit& { ShowPage(Form02_Anker->TS_Allgemein); return *Form02_Anker->E_Wandabstand; },
         "16,2", "16,1"},
        {"band thickness", [] () -> TEdit& { return *Form1->Edit(21); }, "15,01", "15,02"},
        {"band height", [] () -> TEdit& { return *Form1->Edit(22); }, "9,99", "10"},
    };
    for (const auto& v : values) {
        for (const bool usable : {true, false}) {
            SCOPED_TRACE(std::string(v.name) + (usable ? " usable" : " a step beyond"));
            TearDown();
            SetUp();
            typePanel();
            TypeInto(v.box(), QString::fromLatin1(usable ? v.usable : v.beyond));
            Calculate();
            EXPECT_EQ(M().CalculationDone, usable ? 1 : 0) << testing::PrintToString(Messages());
        }
    }
}

// A corner insulation too thin for the VX anchor on the return leg, whose bracket and rod span it
// instead of the wall's: refused naming the corner plate's box and the least value of it that
// builds them, never the wall distance, which leaves it as it is. None at all leaves the return
// leg's fixings no free length. From the least value named on, the position is calculated.
TEST_F(RefusedInputTest, ACornerInsulationThatLeavesTheAnchorNoRoomIsRefusedNamingTheCornerPlatesBox)
{
    const char* notCalculated = "Es wurde nicht gerechnet; die Position bleibt unberechnet.";
    const WallDistanceCase cases[] = {
        {"0",
         {"Verankerung unten links: die Vorsatzschicht ist an der Befestigung 12,00 cm dick, nicht dünner als "
          "Vorsatzschale und Dämmung zusammen (12,00 cm), und lässt der Befestigung keine freie Länge: "
          "\"Wandabstand\" der Eckplatte = 0,00 cm muss größer sein als 0,00 cm.",
          notCalculated}},
        {"0,5",
         {"Die Eingabe \"Wandabstand der Eckplatte\" = 0,5 lässt dem VX-Anker links keinen Platz: "
          "Konsolhöhe hx = -7,43 cm, Gewindestange L = -826 mm. Ein Wandabstand der Eckplatte ab 4,24 cm ist "
          "verwendbar.",
          notCalculated}},
        {"4,23",
         {"Die Eingabe \"Wandabstand der Eckplatte\" = 4,23 lässt dem VX-Anker links keinen Platz: "
          "Gewindestange L = 0 mm. Ein Wandabstand der Eckplatte ab 4,24 cm ist verwendbar.",
          notCalculated}},
        {"4,24", {}},
        {"6", {}},
    };
    for (const WallDistanceCase& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeCornerInsulation(QString::fromUtf8(c.typed));
        if (HasFatalFailure())
            return;
        Calculate();
        EXPECT_EQ(Messages(), c.german);
        const bool refused = !c.german.empty();
        EXPECT_EQ(M().CalculationDone, refused ? 0 : 1);
        if (refused)
            continue;
        EXPECT_GT(M().PlacedHxLi, 0.0f);
        for (const std::string& rod : ThreadedRods())
            EXPECT_EQ(rod.find("x-"), std::string::npos) << rod;
    }

    TypeCornerInsulation(QStringLiteral("0,5"));
    Form00_Haupt->English1Click(nullptr);
    Calculate();
    EXPECT_EQ(Messages(),
              (Lines{"The input \"Wall distance of the corner plate\" = 0,5 leaves no room for the VX anchor "
                     "left: bracket height hx = -7,43 cm, threaded rod L = -826 mm. A wall distance of the corner plate "
                     "from 4,24 cm can be used.",
                     "Nothing was calculated; the position stays not calculated."}));
    Form00_Haupt->Deutsch1Click(nullptr);

    // Both too thin: each box is named at its own anchor, with its own least value, as a new position
    // typed alike names them, whatever this one was calculated with before; typed, each line goes,
    // the wall distance's first.
    TypeWallDistance(QStringLiteral("2"));
    Calculate();
    EXPECT_EQ(Messages(),
              (Lines{"Die Eingabe \"Wandabstand der Eckplatte\" = 0,5 lässt dem VX-Anker links keinen Platz: "
                     "Konsolhöhe hx = -7,43 cm, Gewindestange L = -640 mm. Ein Wandabstand der Eckplatte ab 3,97 cm "
                     "ist verwendbar.",
                     "Die Eingabe \"Wandabstand\" = 2 lässt dem VX-Anker rechts keinen Platz: Konsolhöhe hx = "
                     "-4,21 cm, Gewindestange L = -55 mm. Ein Wandabstand ab 4,0 cm ist verwendbar.",
                     notCalculated}));
    TypeWallDistance(QStringLiteral("4,3"));
    Calculate();
    EXPECT_EQ(Messages(),
              (Lines{"Die Eingabe \"Wandabstand der Eckplatte\" = 0,5 lässt dem VX-Anker links keinen Platz: "
                     "Konsolhöhe hx = -7,43 cm, Gewindestange L = -640 mm. Ein Wandabstand der Eckplatte ab 3,97 cm "
                     "ist verwendbar.",
                     notCalculated}));
    TypeCornerInsulation(QStringLiteral("4,24"));
    Calculate();
    EXPECT_EQ(Messages(), Lines{});
    EXPECT_EQ(M().CalculationDone, 1);
}

// F4 calculates first: a wall distance that leaves no room is refused there too, and no parts list
// with a rod of -55 mm comes up.
TEST_F(RefusedInputTest, F4OrdersNoPartsForAWallDistanceThatLeavesNoRoom)
{
    TypeWallDistance(QStringLiteral("2"));
    EXPECT_FALSE(PartsListShownOnF4());
    const Lines lines = Messages();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("Die Eingabe \"Wandabstand\" = 2 lässt dem VX-Anker links keinen Platz", 0), 0u);
    EXPECT_EQ(M().CalculationDone, 0);

    for (const std::string& rod : ThreadedRods())
        EXPECT_EQ(rod.find("x-"), std::string::npos) << rod;
}

// "1.234,5" typed into a box is no number: the error box quotes it as typed, and after it the box
// shows the value the model keeps and the calculation takes, never the typing, also after Calculate.
TEST_F(RefusedInputTest, ABoxShowsTheValueTheCalculationUsesAfterItsErrorBox)
{
    struct Box
    {
        const char* name;
        std::function<QLineEdit*()> edit;
        std::function<float()> value;
        float expected;
    };
    const Box boxes[] = {
        {"facing in the panel editor", [] { return Form1->Edit(4); }, [] { return M().Vors; }, 12.0f},
        {"length in the panel editor", [] { return Form1->Edit(3); }, [] { return M().Lges; }, 500.0f},
        {"wall thickness on the anchor panel",
         [] {
             ShowPage(Form02_Anker->TS_Allgemein);
             return static_cast<QLineEdit*>(Form02_Anker->E_WandDicke);
         },
         [] { return M().Vors; }, 12.0f},
        {"wall distance on the anchor panel",
         [] {
             ShowPage(Form02_Anker->TS_Allgemein);
             return static_cast<QLineEdit*>(Form02_Anker->E_Wandabstand);
         },
         [] { return M().Damm; }, 20.0f},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.name);
        QLineEdit* edit = b.edit();
        const QString shown = edit->text();
        {
            ScopedMessageBoxAnswerer errors;
            TypeInto(*edit, QStringLiteral("1.234,5"));
            EXPECT_EQ(errors.Count(), 1);
            // The box quotes the typing as it was typed.
            if (errors.Count() == 1) {
                EXPECT_NE(errors.Last().text.find("'1.234,5'"), std::string::npos) << errors.Last().text;
            }
        }
        EXPECT_EQ(edit->text(), shown);
        EXPECT_FLOAT_EQ(b.value(), b.expected);
        Calculate();
        EXPECT_EQ(M().CalculationDone, 1);
        EXPECT_EQ(b.edit()->text(), shown);
        EXPECT_FLOAT_EQ(b.value(), b.expected);
    }
}

struct CoveringOpeningCase
{
    const char* name;
    QWidget* button;
    std::function<void()> typeAndOk;  // types into the kind's dialog and clicks OK
    bool refused;
};

// An opening that would leave the panel no area (600 x 400 at X 0, Y 0 on the 500 x 300 panel)
// is refused where it is entered: the dialog says so and stays open with the typing, and the
// panel keeps its outline and the opening as it was before the dialog. An opening that only
// reaches past the edge is taken.
TEST_F(RefusedInputTest, AnOpeningThatLeavesThePanelNoAreaIsRefusedInItsDialog)
{
    const auto rect = [](const char* x, const char* y, const char* length, const char* height) {
        return [=] {
            for (auto [edit, value] :
                 {std::pair{Form13->Edit2, x}, {Form13->Edit1, y}, {Form13->Edit4, length}, {Form13->Edit3, height}})
                TypeInto(*edit, QString::fromLatin1(value));
            Click(*Form13->BitBtn1);
        };
    };
    const auto round = [](const char* x, const char* y, const char* diameter) {
        return [=] {
            for (auto [edit, value] : {std::pair{Form17->Edit2, x}, {Form17->Edit1, y}, {Form17->Edit3, diameter}})
                TypeInto(*edit, QString::fromLatin1(value));
            Click(*Form17->BitBtn1);
        };
    };
    const CoveringOpeningCase cases[] = {
        {"rectangle 600 x 400 at 0, 0", Form1->SpBut_QudratWin, rect("0", "0", "600", "400"), true},
        {"rectangle exactly the panel", Form1->SpBut_QudratWin, rect("0", "0", "500", "300"), true},
        {"rectangle from -50, -50", Form1->SpBut_QudratWin, rect("-50", "-50", "700", "500"), true},
        {"rectangle past the right edge", Form1->SpBut_QudratWin, rect("450", "0", "200", "400"), false},
        {"circle past the top edge", Form1->SpBut_KreisWin, round("250", "300", "100"), false},
    };
    const char* german = "Die Öffnung ist so groß, dass vom Element keine Fläche übrig bliebe. Bitte Lage oder "
                         "Größe der Öffnung ändern.";
    for (const CoveringOpeningCase& c : cases) {
        SCOPED_TRACE(c.name);
        DesignModel& m = M();
        m.RectOpeningCount = m.RoundOpeningCount = m.PolygonOpeningCount = 0;
        CalcHooks().RecalcAndRedraw(m);
        const float area = m.ElementArea;
        ASSERT_NEAR(area, 15.0f, 1e-4);
        ScopedMessageBoxAnswerer boxes;
        bool openAfterOk = false;
        AddOneItemByDetails(*c.button, [&] {
            c.typeAndOk();
            QWidget* open = QApplication::activeModalWidget();
            openAfterOk = open != nullptr && open != Form4;
            // The refused dialog kept what was typed; "Abbruch" leaves it.
            if (open == Form13)
                Click(*Form13->BitBtn2);
            else if (open == Form17)
                Click(*Form17->BitBtn2);
        });
        EXPECT_EQ(openAfterOk, c.refused);
        const bool said = boxes.Count() > 0 && boxes.Last().text == german;
        EXPECT_EQ(said, c.refused);
        // "Abbruch" after "Details" keeps the opening the count dialog placed, as it placed it.
        EXPECT_EQ(m.RectOpeningCount + m.RoundOpeningCount, 1);
        EXPECT_GT(m.ElementArea, 0.0f);
        if (c.refused) {
            EXPECT_NEAR(m.ElementArea, 13.5f, 0.1f);
        }
        Calculate();
        EXPECT_EQ(M().CalculationDone, 1) << (Messages().empty() ? "" : Messages().front());
    }
}

// Openings laid over the whole panel through the editor's boxes (the first opening's length and
// height typed as the panel's) are refused before Calculate with the area left.
TEST_F(RefusedInputTest, CalculateRefusesAPanelLeftWithoutArea)
{
    AddOneItemByDetails(*Form1->SpBut_QudratWin, [] {
        for (auto [edit, value] : {std::pair{Form13->Edit2, "100"}, {Form13->Edit1, "50"}, {Form13->Edit4, "100"},
                                   {Form13->Edit3, "100"}})
            TypeInto(*edit, QString::fromLatin1(value));
        Click(*Form13->BitBtn1);
    });
    ASSERT_EQ(M().RectOpeningCount, 1);
    const char* boxes[] = {"0", "0", "300", "500"};  // y, x, height, length
    for (int k = 0; k < 4; ++k)
        TypeInto(*Form1->Edit(28 + k), QString::fromLatin1(boxes[k]));
    ASSERT_EQ(M().RectOpeningCount, 1);
    Calculate();
    EXPECT_EQ(Messages(), (Lines{"Die Fläche des Elements ergibt sich zu 0,00 m²: ein Element ohne Fläche wird nicht "
                                 "berechnet. Bitte Kontur und Öffnungen prüfen.",
                                 "Es wurde nicht gerechnet; die Position bleibt unberechnet."}));
    EXPECT_EQ(M().CalculationDone, 0);
    EXPECT_FALSE(Form00_Haupt->Print->isEnabled());
}

}  // namespace

namespace {

// A box emptied and left keeps its value, and says so as every other input it does not take: in
// the panel editor (the length) and in the anchor panel (l1 right), in German and English.
TEST_F(RefusedInputTest, AnEmptiedBoxSaysThatItsValueStays)
{
    struct Case
    {
        int language;
        const char* lengthLine;  // the value follows
        const char* l1Line;
    };
    const Case cases[] = {
        {0, "Länge der Tragschicht: das Feld ist leer; der Wert bleibt ", "VX2 l1 rechts: das Feld ist leer; der Wert bleibt "},
        {1, "Length of load bearing layer: the box is empty; the value stays ",
         "VX2 l1 right: the box is empty; the value stays "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        (c.language == 0 ? Form00_Haupt->Deutsch1 : Form00_Haupt->English1)->trigger();
        QApplication::processEvents();
        // The box's text selected and deleted, then left by Enter.
        const auto empty = [](QLineEdit& box) {
            box.setFocus(Qt::MouseFocusReason);
            box.selectAll();
            Key(Qt::Key_Delete);
            Enter();
            QApplication::processEvents();
        };
        const QString length = Form1->Edit(3)->Text();
        Form00_Haupt->LB_Feler_Meldungen->clear();
        empty(*Form1->Edit(3));
        EXPECT_EQ(Form1->Edit(3)->Text(), length);
        EXPECT_EQ(Messages(), Lines{c.lengthLine + length.toStdString() + "."});

        ShowPage(Form02_Anker->TS_Allgemein);
        const QString l1 = Form02_Anker->E_VXReX->Text();
        Form00_Haupt->LB_Feler_Meldungen->clear();
        empty(*Form02_Anker->E_VXReX);
        EXPECT_EQ(Form02_Anker->E_VXReX->Text(), l1);
        EXPECT_EQ(Messages(), Lines{c.l1Line + l1.toStdString() + "."});
    }
    Form00_Haupt->Deutsch1->trigger();
}

}  // namespace
