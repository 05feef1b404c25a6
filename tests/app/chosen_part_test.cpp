#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "anchors/ZEL_Form5.h"
#include "app/whole_program_fixture.h"
#include "editor/ZEL_Form1.h"
#include "platform/controls.h"
#include "platform/core/number_text.h"
#include "platform/report_kit.h"
#include "platform/report_renderer.h"
#include "platform/widget_events.h"
#include "model/mounting_parts.h"
#include "report/Form_Seitenansiht.h"
#include "shell/Form_00_Haupt.h"

using namespace widget_events;

namespace {

using Row = std::vector<std::string>;  // the cells of a report line, left to right

// A part chosen on the anchor panel larger than the one the calculation would take is checked
// with its own values: the report prints what it prints when the calculation takes that part on
// its own, on a panel that needs it.
class ChosenPartTest : public WholeProgramTest
{
protected:
    // The program started afresh, as a new position of a new user.
    void Restart()
    {
        TearDown();
        SetUp();
    }

    // Chooses an entry with the keyboard, as the user does, one step at a time.
    static void Choose(TComboBox* box, int index)
    {
        ChooseWithKeys(box, index);
        ASSERT_EQ(box->ItemIndex(), index) << box->objectName().toStdString();
    }

    // Calculate, from outside every input: an edit left afterwards would count as a change.
    static void Calculate()
    {
        Form00_Haupt->E_FocusAus->setFocus(Qt::OtherFocusReason);
        Click(*Form00_Haupt->SpBtn_Calc);
        QApplication::processEvents();
        ASSERT_EQ(Form00_Haupt->CalculationDone, 1);
    }

    // The wind pressure typed in as the user's own value on the wind page, kN/m².
    static void TypeWindPressure(const char* pressure)
    {
        ShowPage(Form02_Anker->TS_Windlast);
        Choose(Form02_Anker->CB_Windlasten, 1);
        TypeInto(*Form02_Anker->E_Winddruck, QString::fromLatin1(pressure));
    }

    // A heavy panel: 700 × 350 under a wind pressure of 2 kN/m² typed as the user's own value,
    // with the facing typed in when one is given (nullptr keeps the default).
    static std::function<void()> HeavyPanel(const char* facing)
    {
        return [facing] {
            TypeLength("700");
            TypeHeight("350");
            if (facing)
                TypeInto(*Form1->Edit(4), QString::fromLatin1(facing));
            TypeWindPressure("2");
        };
    }

    // The corner plate switched on by its check box (the warning answered with OK) at the left.
    static void SwitchCornerPlateOn()
    {
        ShowPage(Form02_Anker->TS_Allgemein);
        Click(*Form02_Anker->ChB_Eckplatte);
        ASSERT_EQ(Form00_Haupt->CornerPlateOn, 1);
    }

    // The corner plate's dialog opened by its button on the anchor panel; `inDialog` works in it,
    // then OK closes it.
    static void InCornerPlateDialog(const std::function<void()>& inDialog)
    {
        bool opened = false;
        const WhenShown answerTheDialog(*Form5, [&] {
            opened = true;
            ShowActive(*Form5);
            inDialog();
            Click(*Form5->BitBtn1);
        });
        ShowPage(Form02_Anker->TS_Allgemein);
        Click(*Form02_Anker->SpB_Eckplatte_Li);
        QApplication::processEvents();
        ASSERT_TRUE(opened);
        ASSERT_TRUE(ShowActive(*Form00_Haupt));
    }

    // Chooses a row in the row menu of an anchorage, which a right click on its type list opens.
    static void ChooseRow(TComboBox* typeList, QMenu* menu, int row)
    {
        ShowPage(Form02_Anker->TS_Tragsystem);
        const QPoint at = typeList->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, typeList->mapToGlobal(at));
        QApplication::sendEvent(typeList, &event);
        QApplication::processEvents();
        ASSERT_TRUE(menu->isVisible()) << typeList->objectName().toStdString();
        Click(*menu, menu->actionGeometry(menu->actions().at(row - 1)).center());
        QApplication::processEvents();
        ASSERT_FALSE(menu->isVisible());
    }

    // The length and the height of the panel typed into the panel editor, cm.
    static void TypeLength(const char* length) { TypeInto(*Form1->Edit(3), QString::fromLatin1(length)); }
    static void TypeHeight(const char* height) { TypeInto(*Form1->Edit(1), QString::fromLatin1(height)); }

    // The report as F3 builds it, line by line: the texts of a line of a page, left to right.
    static std::vector<Row> ReportOnF3()
    {
        std::vector<Row> rows;
        bool shown = false;
        RedCells().clear();
        const WhenShown readThePreview(*Form_FR, [&] {
            shown = true;
            for (const ReportPage& page : Form_FR->frxReport1.pages) {
                const ReportBand* band = page.Band(ReportBandKind::Content);
                if (!band)
                    continue;
                // a line of the left column and one of the right may stand at one height
                std::map<std::pair<bool, double>, std::vector<std::pair<double, std::string>>> lines;
                for (const ReportObject& memo : band->objects)
                    if (memo.kind == ReportObjectKind::Memo) {
                        const bool rightColumn = memo.left >= band->width / 2.0;
                        lines[{rightColumn, memo.top}].push_back({memo.left, ReportPlainText(memo.text, memo.html)});
                        if (memo.fontColor == clRed)
                            RedCells().push_back(Trimmed(ReportPlainText(memo.text, memo.html)));
                    }
                for (auto& [top, cells] : lines) {
                    std::sort(cells.begin(), cells.end());
                    Row row;
                    for (const auto& cell : cells)
                        row.push_back(Trimmed(cell.second));
                    rows.push_back(row);
                }
            }
            // For looking at the pages: RDTQ_REPORT_PDF_DIR=<folder> writes each report shown there.
            if (const char* folder = std::getenv("RDTQ_REPORT_PDF_DIR")) {
                static int written = 0;
                const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
                ExportReportPdf(Form_FR->frxReport1,
                                QDir(folder).filePath(QString::fromStdString(test + "_" + std::to_string(++written) + ".pdf")),
                                {}, nullptr);
            }
            Click(*Form_FR->SpBtn_ListExit);
        });
        // F3 from the active main window, as the user presses it there.
        EXPECT_TRUE(ShowActive(*Form00_Haupt));
        Form00_Haupt->E_FocusAus->setFocus(Qt::OtherFocusReason);
        Key(Qt::Key_F3);
        // The closed preview gives the activation back to the window through the event queue, as
        // the window system would.
        WaitFor([] { return Form00_Haupt->isActiveWindow(); }, 5000);
        EXPECT_TRUE(shown) << "F3 showed no report";
        return rows;
    }

    // The texts the last report of ReportOnF3 printed red, in the order of its pages.
    static std::vector<std::string>& RedCells()
    {
        static std::vector<std::string> cells;
        return cells;
    }

    static std::string Trimmed(std::string text)
    {
        text.erase(text.find_last_not_of(' ') + 1);
        text.erase(0, text.find_first_not_of(' '));
        return text;
    }

    // The line of `place` in the first table after the heading that starts with `chapter`.
    static Row PlaceRow(const std::vector<Row>& report, const std::string& chapter, const std::string& place)
    {
        bool inChapter = false;
        for (const Row& row : report) {
            if (!row.empty() && row[0].rfind(chapter, 0) == 0)
                inChapter = true;
            else if (inChapter && !row.empty() && row[0] == place)
                return row;
        }
        ADD_FAILURE() << "no line \"" << place << "\" after \"" << chapter << "\"";
        return {};
    }

    // The quantity list's line of the part of that name: article number, description, pieces.
    static std::string Article(const char* part)
    {
        const int index = MountingPartIndex(part);
        EXPECT_GE(index, 0) << part;
        if (index < 0)
            return {};
        const MountingPartEntry& entry = Form00_Haupt->MountingParts[size_t(index)];
        return entry.EBT1 + " | " + entry.EBT2 + " | " + std::to_string(entry.EBT3);
    }

    static double Number(const std::string& text)
    {
        std::string dotted = text;
        std::replace(dotted.begin(), dotted.end(), ',', '.');
        return std::stod(dotted);
    }
};

struct ChapterColumns
{
    const char* chapter;          // the start of the table's heading
    std::vector<int> ofThePart;   // the cells that the part alone gives (resistances, factors, sizes)
    int action;                   // the cell of the design force
    int resistance;               // the cell of the resistance the ratio is taken of
    int ratio;                    // the cell of the utilisation
};

struct Case
{
    const char* name;
    // The panel: its inputs before the part is chosen, the default panel when empty.
    std::function<void()> panel;
    // Chooses the entry in the choice list of the place, as the user does.
    std::function<void(int)> choose;
    int lowerType;        // entry of both lower type lists: 0 support, 1 pinning
    int entry;            // the entry chosen, above the one the calculation takes on the default panel
    const char* place;    // the place whose line is compared
    ChapterColumns table;
    const char* part;     // the name of the place's part in the quantity list
    const char* article;  // the start of its article number
    // Inputs of a panel on which the calculation takes the chosen part on its own.
    std::function<void()> needingIt;
    // The part the calculation takes, by the model: the size class, or the VX type.
    std::function<int()> taken;
};

}  // namespace

namespace {

// Every choice of the anchor panel that sets a least part, each entry above the part the
// calculation takes: the bolt, pin and VX type lists on the default panel (upper bolts M16, lower
// bolts M12, pins Ø16, VX type D) and on a light one (bolts M12 at both levels, VX type C); the
// lists of the corner plate's middle places in its dialog (bolts M12); the row menus of rails
// (straps of 4 mm below, 6 mm above). Chosen by the keyboard or the mouse, Calculate, F3: the line
// of the place prints the values of the chosen part, never 0: those the report prints when the
// calculation takes that part on its own, on a panel that needs it (more wind, or a longer panel
// for the VX types), and a utilisation that is the printed force over the printed resistance. The
// quantity list orders the chosen part at that place, as it does on the panel that needs it.
TEST_F(ChosenPartTest, APartChosenAboveTheCalculatedOneIsCheckedWithItsOwnValues)
{
    const ChapterColumns bolt{"Knicknachweis Druckschraube", {2, 3, 4}, 1, 4, 5};
    const ChapterColumns pin{"Verstiftung", {2, 3, 4, 5}, 1, 5, 6};
    const ChapterColumns strap{"Knicknachweis Zahnhalteanker", {2, 3, 4}, 1, 4, 5};
    const ChapterColumns anchor{"Statische Nachweise für Fassadenplattenanker", {1}, 2, 1, 3};
    const auto upperBolt = [] { return int(Form00_Haupt->FixingClassType1Ob); };
    const auto lowerBolt = [] { return int(Form00_Haupt->FixingClassType1Un); };
    const auto leftPin = [] { return int(Form00_Haupt->FixingClassType2Un[1]); };
    const auto rightPin = [] { return int(Form00_Haupt->FixingClassType2Un[2]); };
    const auto vxType = [] { return int(Form00_Haupt->VXTypeUsed); };
    const auto lowerStrap = [] { return int(Form00_Haupt->FixingClassType3Un); };
    const auto upperStrap = [] { return int(Form00_Haupt->FixingClassType2Ob); };
    const auto wind = [](const char* pressure) { return [pressure] { TypeWindPressure(pressure); }; };
    const auto length = [](const char* cm) { return [cm] { TypeLength(cm); }; };
    const auto onPanel = [](TComboBox* TForm02_Anker::*list) {
        return [list](int entry) {
            ShowPage(Form02_Anker->TS_Tragsystem);
            Choose(Form02_Anker->*list, entry);
        };
    };
    const auto inCornerPlate = [](TComboBox* TForm5::*list) {
        return [list](int entry) { InCornerPlateDialog([&] { Choose(Form5->*list, entry); }); };
    };
    // The row menus of the rails: row 1 to 4 is the strap of 4, 5, 6 and 8 mm.
    const auto inRowMenu = [](TComboBox* TForm02_Anker::*typeList, int menu) {
        return [typeList, menu](int row) { ChooseRow(Form02_Anker->*typeList, Form02_Anker->RowMenus[menu], row); };
    };
    // The default panel anchored by rails above and below: straps of 4 mm below, 6 mm above.
    const auto rails = [] {
        ShowPage(Form02_Anker->TS_Tragsystem);
        for (TComboBox* list : {Form02_Anker->CB_VerankerungstypLiUn, Form02_Anker->CB_VerankerungstypReUn})
            Choose(list, 2);
        for (TComboBox* list : {Form02_Anker->CB_VerankerungstypLiOb, Form02_Anker->CB_VerankerungstypReOb})
            Choose(list, 1);
    };
    // The default panel with the corner plate at the left: bolts M12 at both levels.
    const auto corner = [] { SwitchCornerPlateOn(); };
    // A panel of 400 × 200 whose calculation takes M12 at both levels and the VX type C.
    const auto light = [] {
        TypeLength("400");
        TypeHeight("200");
    };
    const Case cases[] = {
        {"strap of 5 mm at the lower left", rails,
         inRowMenu(&TForm02_Anker::CB_VerankerungstypLiUn, 0), 0, 2, "unten links", strap, "ZALascheLiUn", "ZRV",
         wind("2"), lowerStrap},
        {"strap of 6 mm at the lower left", rails,
         inRowMenu(&TForm02_Anker::CB_VerankerungstypLiUn, 0), 0, 3, "unten links", strap, "ZALascheLiUn", "ZRV",
         wind("4"), lowerStrap},
        {"strap of 8 mm at the lower right", rails,
         inRowMenu(&TForm02_Anker::CB_VerankerungstypReUn, 1), 0, 4, "unten rechts", strap, "ZALascheReUn", "ZRV",
         wind("5"), lowerStrap},
        {"strap of 8 mm at the upper left", rails,
         inRowMenu(&TForm02_Anker::CB_VerankerungstypLiOb, 2), 0, 4, "oben links", strap, "ZALascheLiOb", "ZRV",
         wind("3"), upperStrap},
        {"M16 at the upper middle of a corner plate", corner,
         inCornerPlate(&TForm5::CB_VerankBerechMitteOb), 0, 2, "oben zwischen", bolt, "SchraubMiOb", "VX2-CSX-M16",
         wind("2"), upperBolt},
        {"M20 at the upper middle of a corner plate", corner,
         inCornerPlate(&TForm5::CB_VerankBerechMitteOb), 0, 3, "oben zwischen", bolt, "SchraubMiOb", "VX2-CSX-M20",
         wind("5"), upperBolt},
        {"M16 at the lower middle of a corner plate", corner,
         inCornerPlate(&TForm5::CB_VerankBerechMitteUn), 0, 2, "unten zwischen", bolt, "SchraubMiUn", "VX2-CSX-M16",
         wind("2"), lowerBolt},
        {"M20 at the lower middle of a corner plate", corner,
         inCornerPlate(&TForm5::CB_VerankBerechMitteUn), 0, 3, "unten zwischen", bolt, "SchraubMiUn", "VX2-CSX-M20",
         wind("5"), lowerBolt},
        {"M16 at the upper left of a light panel", light,
         onPanel(&TForm02_Anker::CB_VerankBerechLiOb), 0, 2, "oben links", bolt, "SchraubLiOb", "VX2-CSX-M16",
         wind("2"), upperBolt},
        {"M16 at the upper right of a light panel", light,
         onPanel(&TForm02_Anker::CB_VerankBerechReOb), 0, 2, "oben rechts", bolt, "SchraubReOb", "VX2-CSX-M16",
         wind("2"), upperBolt},
        {"M16 at the lower left of a light panel", light,
         onPanel(&TForm02_Anker::CB_VerankBerechLiUn), 0, 2, "unten links", bolt, "SchraubLiUn", "VX2-CSX-M16",
         wind("4"), lowerBolt},
        {"M16 at the lower right of a light panel", light,
         onPanel(&TForm02_Anker::CB_VerankBerechReUn), 0, 2, "unten rechts", bolt, "SchraubReUn", "VX2-CSX-M16",
         wind("4"), lowerBolt},
        {"VX type D on the left list of a light panel", light,
         onPanel(&TForm02_Anker::CB_VX2AnkerTypLi), 0, 4, "Links", anchor, "GarniturLi", "VX2-D-G",
         length("600"), vxType},
        {"M20 at the upper left", {},
         onPanel(&TForm02_Anker::CB_VerankBerechLiOb), 0, 3, "oben links", bolt, "SchraubLiOb", "VX2-CSX-M20",
         wind("2"), upperBolt},
        {"M20 at the upper right", {},
         onPanel(&TForm02_Anker::CB_VerankBerechReOb), 0, 3, "oben rechts", bolt, "SchraubReOb", "VX2-CSX-M20",
         wind("2"), upperBolt},
        {"M16 at the lower left", {},
         onPanel(&TForm02_Anker::CB_VerankBerechLiUn), 0, 2, "unten links", bolt, "SchraubLiUn", "VX2-CSX-M16",
         wind("2"), lowerBolt},
        {"M20 at the lower left", {},
         onPanel(&TForm02_Anker::CB_VerankBerechLiUn), 0, 3, "unten links", bolt, "SchraubLiUn", "VX2-CSX-M20",
         wind("4"), lowerBolt},
        {"M16 at the lower right", {},
         onPanel(&TForm02_Anker::CB_VerankBerechReUn), 0, 2, "unten rechts", bolt, "SchraubReUn", "VX2-CSX-M16",
         wind("2"), lowerBolt},
        {"M20 at the lower right", {},
         onPanel(&TForm02_Anker::CB_VerankBerechReUn), 0, 3, "unten rechts", bolt, "SchraubReUn", "VX2-CSX-M20",
         wind("4"), lowerBolt},
        {"pin Ø20 at the left", {},
         onPanel(&TForm02_Anker::CB_VerankBerechLiUn), 1, 2, "unten links", pin, "DornLi", "VX2-PNX-20",
         wind("1,1"), leftPin},
        {"pin Ø20 at the right", {},
         onPanel(&TForm02_Anker::CB_VerankBerechReUn), 1, 2, "unten rechts", pin, "DornRe", "VX2-PNX-20",
         wind("1,1"), rightPin},
        {"VX type E on the left list", {},
         onPanel(&TForm02_Anker::CB_VX2AnkerTypLi), 0, 5, "Links", anchor, "GarniturLi", "VX2-E-G",
         length("600"), vxType},
        {"VX type E on the right list", {},
         onPanel(&TForm02_Anker::CB_VX2AnkerTypRe), 0, 5, "Rechts", anchor, "GarniturRe", "VX2-E-G",
         length("600"), vxType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entries count the parts from 1 up: M12 to M20, Ø16 and Ø20, the VX types A to E.
        const int wanted = c.entry;
        const auto startPanel = [&] {
            Restart();
            if (c.panel)
                c.panel();
            ShowPage(Form02_Anker->TS_Tragsystem);
            if (c.lowerType != 0) {
                Choose(Form02_Anker->CB_VerankerungstypLiUn, c.lowerType);
                Choose(Form02_Anker->CB_VerankerungstypReUn, c.lowerType);
            }
        };

        // The panel that needs the part: the calculation takes it on its own.
        startPanel();
        c.needingIt();
        Calculate();
        ASSERT_EQ(c.taken(), wanted) << "the panel that needs the part";
        const std::vector<Row> needed = ReportOnF3();
        const Row expected = PlaceRow(needed, c.table.chapter, c.place);
        const std::string expectedArticle = Article(c.part);

        // The panel whose calculation takes a smaller part, with the part chosen.
        startPanel();
        Calculate();
        ASSERT_LT(c.taken(), wanted) << "the panel before the choice";
        c.choose(c.entry);
        Calculate();
        ASSERT_EQ(c.taken(), wanted);
        const Row printed = PlaceRow(ReportOnF3(), c.table.chapter, c.place);
        ASSERT_EQ(printed.size(), expected.size());
        for (int cell : c.table.ofThePart) {
            SCOPED_TRACE("cell " + std::to_string(cell));
            EXPECT_EQ(printed[cell], expected[cell]);
            EXPECT_NE(Number(printed[cell]), 0.0);
        }
        const double action = Number(printed[c.table.action]);
        const double resistance = Number(printed[c.table.resistance]);
        const double ratio = Number(printed[c.table.ratio]);
        EXPECT_GT(ratio, 0.0);
        EXPECT_NEAR(ratio, action / resistance, 0.006 + 0.006 * ratio);
        // The chosen part carries its load: no check fails. The level's other places take the
        // chosen part too; the message list says that of them, and nothing of the chosen place.
        EXPECT_LE(ratio, 1.0);
        for (const std::string& line : Messages()) {
            EXPECT_NE(line.find(": gewählt "), std::string::npos) << line;
            EXPECT_EQ(line.find(std::string(" ") + c.place + ": gewählt"), std::string::npos) << line;
        }
        EXPECT_EQ(expectedArticle.rfind(c.article, 0), 0u) << expectedArticle;
        EXPECT_EQ(Article(c.part), expectedArticle);
    }
}

// Rails at the lower left, middle and right of a corner plate at the left whose own insulation is
// thicker than the wall's: the left strap stands free over 30 cm of insulation, the middle and the
// right one over 20 cm (the middle takes the insulation of the side away from the plate). Typed and
// chosen on the panel and in the plate's dialog, Calculate, F3: each place's line of the tooth
// anchor check prints the buckling resistance of its own free length, so the printed force over the
// printed resistance is the printed utilisation at every place.
TEST_F(ChosenPartTest, EachRailPlacePrintsTheResistanceOfItsOwnFreeLength)
{
    SwitchCornerPlateOn();
    InCornerPlateDialog([] {
        TypeInto(*Form5->E_DammEck, QStringLiteral("30"));
        Choose(Form5->CB_VerankTypMitteUn, 2);
    });
    ShowPage(Form02_Anker->TS_Tragsystem);
    Choose(Form02_Anker->CB_VerankerungstypLiUn, 2);
    Choose(Form02_Anker->CB_VerankerungstypReUn, 2);
    Calculate();
    ASSERT_EQ(Form00_Haupt->InsulationThicknessLeft, 30.0f);
    ASSERT_EQ(Form00_Haupt->InsulationThicknessRight, 20.0f);

    const std::vector<Row> report = ReportOnF3();
    const char* chapter = "Knicknachweis Zahnhalteanker";
    std::map<std::string, double> resistance;
    for (const char* place : {"unten links", "unten zwischen", "unten rechts"}) {
        SCOPED_TRACE(place);
        const Row row = PlaceRow(report, chapter, place);
        ASSERT_EQ(row.size(), 6u);
        const double action = Number(row[1]);
        resistance[place] = Number(row[4]);
        const double ratio = Number(row[5]);
        EXPECT_NEAR(ratio, action / resistance[place], 0.006 + 0.006 * ratio);
        // The middle fixing carries no pressure on this panel.
        if (std::string(place) != "unten zwischen") {
            EXPECT_GT(action, 0.0);
        }
    }
    // The longer free length buckles at a smaller force; the middle and the right strap stand
    // alike.
    EXPECT_LT(resistance["unten links"], 0.8 * resistance["unten rechts"]);
    EXPECT_EQ(resistance["unten zwischen"], resistance["unten rechts"]);
}

// A choice of the anchor panel that the calculation takes more than was printed and ordered
// without a word: upper bolts "M12" on the default panel (the calculation takes M16), M20 at the
// lower left only (both lower places take M20), Ø20 at the left pin (the right one takes Ø20), a
// strap of 6 mm at the lower left rail (the right one takes 6 mm). Each place whose choice was
// overruled gets a line that says what was chosen, what was taken and why; the calculation before
// the choice has none.
TEST_F(ChosenPartTest, AChoiceTheCalculationOverrulesIsSaidInTheMessageList)
{
    const auto onPanel = [](TComboBox* TForm02_Anker::*list, int entry) {
        return [list, entry] {
            ShowPage(Form02_Anker->TS_Tragsystem);
            Choose(Form02_Anker->*list, entry);
        };
    };
    const auto both = [](std::function<void()> a, std::function<void()> b) {
        return [a, b] {
            a();
            b();
        };
    };
    const auto pinned = [] {
        ShowPage(Form02_Anker->TS_Tragsystem);
        Choose(Form02_Anker->CB_VerankerungstypLiUn, 1);
        Choose(Form02_Anker->CB_VerankerungstypReUn, 1);
    };
    const auto rails = [] {
        ShowPage(Form02_Anker->TS_Tragsystem);
        for (TComboBox* list : {Form02_Anker->CB_VerankerungstypLiUn, Form02_Anker->CB_VerankerungstypReUn})
            Choose(list, 2);
    };
    struct Case
    {
        const char* name;
        std::function<void()> panel;
        std::function<void()> choose;
        std::vector<std::string> lines;  // a line ending in "…" is compared up to there
        std::function<int()> taken;
        int takenBefore;  // the size class the calculation takes before the choice
        int expectedTaken;
    };
    const Case cases[] = {
        {"upper bolts M12", {},
         both(onPanel(&TForm02_Anker::CB_VerankBerechLiOb, 1), onPanel(&TForm02_Anker::CB_VerankBerechReOb, 1)),
         {"Horizontalverankerung oben links: gewählt M12, genommen M16, weil M12 hier nicht ausreicht (β_N = …",
          "Horizontalverankerung oben rechts: gewählt M12, genommen M16, weil M12 hier nicht ausreicht (β_N = …"},
         [] { return int(Form00_Haupt->FixingClassType1Ob); }, 2, 2},
        {"M20 at the lower left", {}, onPanel(&TForm02_Anker::CB_VerankBerechLiUn, 3),
         {"Horizontalverankerung unten rechts: gewählt Bolt auto, genommen M20, weil unten links M20 gewählt ist "
          "und diese Wahl für die ganze Lage gilt"},
         [] { return int(Form00_Haupt->FixingClassType1Un); }, 1, 3},
        {"Ø20 at the left pin", pinned, onPanel(&TForm02_Anker::CB_VerankBerechLiUn, 2),
         {"Verstiftung unten rechts: gewählt Dorn auto, genommen Ø20, weil unten links Ø20 gewählt ist und diese "
          "Wahl für die ganze Lage gilt"},
         [] { return int(Form00_Haupt->FixingClassType2Un[2]); }, 1, 2},
        {"strap of 6 mm at the lower left rail", rails,
         [] { ChooseRow(Form02_Anker->CB_VerankerungstypLiUn, Form02_Anker->RowMenus[0], 3); },
         {"Zahnhalteanker unten rechts: gewählt DOV t = 4 mm, genommen DOV t = 6 mm, weil unten links DOV t = 6 mm "
          "gewählt ist und diese Wahl für die ganze Lage gilt"},
         [] { return int(Form00_Haupt->FixingClassType3Un); }, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        if (c.panel)
            c.panel();
        Calculate();
        ASSERT_EQ(c.taken(), c.takenBefore) << "before the choice";
        EXPECT_EQ(Messages(), std::vector<std::string>{});
        c.choose();
        Calculate();
        EXPECT_EQ(c.taken(), c.expectedTaken);
        const std::vector<std::string> shown = Messages();
        ASSERT_EQ(shown.size(), c.lines.size());
        for (size_t k = 0; k < shown.size(); ++k) {
            const std::string& line = c.lines[k];
            const size_t cut = line.rfind("…");
            if (cut == line.size() - std::string("…").size()) {
                EXPECT_EQ(shown[k].substr(0, cut), line.substr(0, cut));
                EXPECT_EQ(shown[k].substr(shown[k].size() - 5), " > 1)") << shown[k];
            } else {
                EXPECT_EQ(shown[k], line);
            }
        }
    }
}

// The same line in the other languages of the program: English, and Chinese, whose message list
// has these lines in its own words.
TEST_F(ChosenPartTest, AnOverruledChoiceIsSaidInTheLanguageOfTheWindow)
{
    struct Language
    {
        void (TForm00_Haupt::*choose)(QObject*);
        const char* line;
    };
    const Language languages[] = {
        {&TForm00_Haupt::English1Click,
         "Horizontal restraint bottom right: chosen Bolt auto, taken M20, because the choice M20 at bottom left "
         "holds for the whole level"},
        {&TForm00_Haupt::Chinesisch1Click, "水平锚固 右下：选择了 Bolt auto，采用 M20，因为左下 选择了 M20，该选择适用于整层"},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.line);
        Restart();
        (Form00_Haupt->*language.choose)(nullptr);
        ASSERT_TRUE(ShowActive(*Form00_Haupt));
        ShowPage(Form02_Anker->TS_Tragsystem);
        Choose(Form02_Anker->CB_VerankBerechLiUn, 3);
        Calculate();
        EXPECT_EQ(Messages(), std::vector<std::string>{language.line});
        Form00_Haupt->Deutsch1Click(nullptr);
    }
}

// Ticking "Eckwand" switches the static system to "Einfeldträger"; unticking it left that system,
// so a plain panel was then calculated and reported as a single-span beam nobody chose. Unticking
// gives back the system the panel had before the tick, the plate model or the single-span system.
TEST_F(ChosenPartTest, UntickingTheCornerWallGivesBackTheStaticSystemChosenBefore)
{
    for (const int before : {0, 1}) {
        SCOPED_TRACE(before);
        Restart();
        ShowPage(Form02_Anker->TS_Allgemein);
        Choose(Form02_Anker->CB_BerechnungsArt, before);
        ASSERT_EQ(Form00_Haupt->BerArt, before);
        const QString chosen = Form02_Anker->CB_BerechnungsArt->Text();
        SwitchCornerPlateOn();
        ASSERT_EQ(Form00_Haupt->BerArt, 1);
        Click(*Form02_Anker->ChB_Eckplatte);
        ASSERT_EQ(Form00_Haupt->CornerPlateOn, 0);
        EXPECT_EQ(Form00_Haupt->BerArt, before);
        EXPECT_EQ(Form02_Anker->CB_BerechnungsArt->Text(), chosen);
        Calculate();
        const std::vector<Row> report = ReportOnF3();
        bool found = false;
        for (size_t k = 0; k + 1 < report.size() && !found; ++k)
            if (!report[k].empty() && report[k][0] == "Statisches System für Berechnung:") {
                found = true;
                ASSERT_FALSE(report[k + 1].empty());
                EXPECT_EQ(QString::fromStdString(report[k + 1][0]), chosen);
            }
        EXPECT_TRUE(found);
    }
}

// Buckling of a strap of 40 mm by hand: L_cr = 0,7 L, i = 0,289 t, curve c, E 170 000, f_y 275,
// γ 1,25; the reduction factor and the resistance in kN.
std::pair<double, double> HandStrapBuckling(double freeLengthCm, double thicknessMm)
{
    const double lambdaBar = 0.7 * freeLengthCm * 10.0 / (0.289 * thicknessMm) / (M_PI * std::sqrt(170000.0 / 275.0));
    const double phi = 0.5 * (1.0 + 0.49 * (lambdaBar - 0.2) + lambdaBar * lambdaBar);
    const double chi = std::min(1.0 / (phi + std::sqrt(phi * phi - lambdaBar * lambdaBar)), 1.0);
    return {chi, chi * 40.0 * thicknessMm * 275.0 / 1.25 / 1000.0};
}

// Rails above and below on the default panel (facing 12 cm, insulation 20 cm) with a band of
// 18 cm, 30 cm high, along its foot, typed into the panel editor's boxes 25 and 26: the lower
// sleeves stand in the band, 14 cm free, the upper ones in the facing of 12 cm, 20 cm free.
// Calculate, F3: the upper straps are checked over their own 20 cm, on which the 4 mm strap fails
// (κ 0,2987, N_Rd 10,52 kN, β 1,51), so the 5 mm one is printed (κ 0,4150, N_Rd 18,26 kN, β 0,87)
// and ordered; the lower ones over the band's 14 cm. Each printed line is the hand value of its
// place's own free length and strap.
TEST_F(ChosenPartTest, UpperRailsOverABandAreCheckedWithTheirOwnFreeLength)
{
    ShowPage(Form02_Anker->TS_Tragsystem);
    for (TComboBox* list : {Form02_Anker->CB_VerankerungstypLiUn, Form02_Anker->CB_VerankerungstypReUn})
        Choose(list, 2);
    for (TComboBox* list : {Form02_Anker->CB_VerankerungstypLiOb, Form02_Anker->CB_VerankerungstypReOb})
        Choose(list, 1);
    TypeInto(*Form1->Edit(25), QStringLiteral("18"));
    TypeInto(*Form1->Edit(26), QStringLiteral("30"));
    Calculate();
    const DesignModel& m = *Form00_Haupt;
    ASSERT_EQ(m.SleeveLayerThickness[1], 18.0f);
    ASSERT_EQ(m.SleeveLayerThickness[3], 12.0f);

    // By the model: the 4 mm strap of the upper places fails over their 20 cm.
    for (int p : {1, 2}) {
        EXPECT_NEAR(m.RailChi[1][1][p], 0.2987, 5e-5);
        EXPECT_NEAR(m.RailResistance[1][1][p], 10.52, 5e-3);
        EXPECT_NEAR(m.RailRatio[1][1][p], 1.51, 5e-3);
    }
    EXPECT_EQ(m.FixingClassType2Ob, 2);

    const std::vector<Row> report = ReportOnF3();
    const char* chapter = "Knicknachweis Zahnhalteanker";
    const struct
    {
        const char* place;
        double freeLength;  // cm
        int strapClass;
    } places[] = {
        {"oben links", 20.0, 2}, {"oben rechts", 20.0, 2},
        {"unten links", 14.0, m.FixingClassType3Un}, {"unten rechts", 14.0, m.FixingClassType3Un},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.place);
        const Row row = PlaceRow(report, chapter, place.place);
        ASSERT_EQ(row.size(), 6u);
        const double thickness = m.StrapThickness[place.strapClass];
        const auto [chi, resistance] = HandStrapBuckling(place.freeLength, thickness);
        EXPECT_NEAR(Number(row[2]), 40.0 * thickness, 5e-3);
        EXPECT_NEAR(Number(row[3]), chi, 5e-5);
        EXPECT_NEAR(Number(row[4]), resistance, 5e-3);
        EXPECT_NEAR(Number(row[5]), Number(row[1]) / resistance, 6e-3);
        EXPECT_LE(Number(row[5]), 1.0);
    }
    EXPECT_EQ(PlaceRow(report, chapter, "oben links"), (Row{"oben links", PlaceRow(report, chapter, "oben links")[1],
                                                            "200,00", "0,4150", "18,26", "0,87"}));
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    for (const char* part : {"ZALascheLiOb", "ZALascheReOb"})
        EXPECT_NE(Article(part).find(" 40-5-"), std::string::npos) << Article(part);
}

struct BoltPanel
{
    const char* name;
    std::function<void()> panel;  // the inputs on the default panel
    int upperClass;               // the rod the upper level takes, 1..3 = M12..M20
    int lowerClass;
    // The β of the bearing line of each place where it fails, by the report's place name.
    std::map<std::string, std::string> bearing;
    // What the model holds of the rods the level did not take.
    std::function<void(const DesignModel&)> byTheModel;
};

// The bearing under the nut of the compression bolts decides the rod as its buckling does. On the
// default panel and a few heavier ones (a wind pressure of 2 kN/m² typed as the user's own value on
// a panel of 700 × 350; the same with a facing of 20 cm), Calculate, F3: the report prints a bearing
// line for every bolt place, with N_Ed, the nut's width across flats and area, the resistance
// F_Rdu = 3 · f_cd · π s² / 4 (f_cd = 0,85 · 30 / 1,5 = 17) and the utilisation, red above 1; the
// printed β is the printed force over the printed resistance, and every β the message list names
// stands red in the report. On the 700 × 350 panel the nut at the upper left fails even with M20:
// 39,04 / 36,05 = 1,08; with the facing of 20 cm the lower level takes M20, as M16's nut would
// carry too little.
TEST_F(ChosenPartTest, TheBearingUnderTheNutIsPrintedForEveryBoltPlace)
{
    const BoltPanel panels[] = {
        {"default panel", {}, 2, 1, {}, {}},
        {"700 x 350, pressure 2", HeavyPanel(nullptr), 3, 2, {{"oben links", "1,08"}, {"oben rechts", "1,08"}},
         [](const DesignModel& m) {
             // Even M20 fails by its nut alone: 39,04 / 36,05.
             EXPECT_NEAR(m.SupportBucklingRatio[3][1][1], 0.6383, 5e-5);
             EXPECT_NEAR(m.SupportBearingRatio[3][1][1], 39.04 / 36.05, 5e-4);
         }},
        {"700 x 350, facing 20, pressure 2", HeavyPanel("20"), 3, 3, {{"oben links", "1,44"}, {"oben rechts", "1,44"}},
         [](const DesignModel& m) {
             // Below, M16 would buckle at 0,72 but its nut bear 1,02.
             for (int p : {1, 2}) {
                 EXPECT_NEAR(m.SupportBucklingRatio[2][0][p], 0.7244, 5e-5);
                 EXPECT_NEAR(m.SupportBearingRatio[2][0][p], 1.0195, 5e-5);
             }
         }},
    };
    const char* chapter = "Nachweis der Teilflächenpressung";
    for (const BoltPanel& panel : panels) {
        SCOPED_TRACE(panel.name);
        Restart();
        if (panel.panel)
            panel.panel();
        Calculate();
        const DesignModel& m = *Form00_Haupt;
        EXPECT_EQ(m.FixingClassType1Ob, panel.upperClass);
        EXPECT_EQ(m.FixingClassType1Un, panel.lowerClass);
        if (panel.byTheModel)
            panel.byTheModel(m);
        const std::vector<Row> report = ReportOnF3();
        for (const char* place : {"oben links", "oben rechts", "unten links", "unten rechts"}) {
            SCOPED_TRACE(place);
            const bool top = std::string(place).rfind("oben", 0) == 0;
            const int c = top ? panel.upperClass : panel.lowerClass;
            const double s = c == 1 ? 18.0 : c == 2 ? 24.0 : 30.0;
            const double resistance = 3.0 * 17.0 * M_PI * s * s / 4.0 / 1000.0;
            const Row row = PlaceRow(report, chapter, place);
            if (row.size() != 6u) {
                ADD_FAILURE() << "the bearing line has " << row.size() << " cells";
                continue;
            }
            EXPECT_EQ(row[2], FormatFixed(s, 0, 0) + " (M" + std::to_string(8 + 4 * c) + ")");
            EXPECT_NEAR(Number(row[3]), M_PI * s * s / 4.0, 5e-3);
            EXPECT_NEAR(Number(row[4]), resistance, 5e-3);
            // The force is that of the buckling line.
            EXPECT_EQ(row[1], PlaceRow(report, "Knicknachweis Druckschraube", place)[1]);
            EXPECT_NEAR(Number(row[5]), Number(row[1]) / resistance, 6e-3);
            const auto named = panel.bearing.find(place);
            if (named != panel.bearing.end())
                EXPECT_EQ(row[5], named->second);
            else
                EXPECT_LE(Number(row[5]), 1.0);
        }
        // Every β the message list names stands red in the report.
        for (const std::string& line : Messages()) {
            const size_t at = line.find("β_N = ");
            if (at == std::string::npos)
                continue;
            const std::string value = line.substr(at + 7, line.find(' ', at + 7) - (at + 7));
            EXPECT_NE(std::find(RedCells().begin(), RedCells().end(), value), RedCells().end()) << line;
        }
    }
}

// The 700 × 350 panel under a wind pressure of 2 kN/m², whose upper level no rod carries, with M12
// chosen at the upper left: the level takes M20, the largest rod, as without a choice. The report,
// the quantity list and the message list (its line for the overruled choice included) name the
// same rod, and the bearing line and the message list the same failing β; in German, English and
// with the Chinese interface (whose report and check lines stay in the last language of the two).
TEST_F(ChosenPartTest, ARodChosenBelowAFailingLevelGivesWayToTheLargest)
{
    TypeLength("700");
    TypeHeight("350");
    TypeWindPressure("2");
    ShowPage(Form02_Anker->TS_Tragsystem);
    Choose(Form02_Anker->CB_VerankBerechLiOb, 1);
    Calculate();
    EXPECT_EQ(Form00_Haupt->FixingClassType1Ob, 3);
    EXPECT_EQ(Article("SchraubLiOb").rfind("VX2-CSX-M20", 0), 0u) << Article("SchraubLiOb");
    EXPECT_EQ(Article("SchraubReOb").rfind("VX2-CSX-M20", 0), 0u) << Article("SchraubReOb");

    const struct
    {
        std::function<void()> language;
        const char* chapter;
        std::vector<std::string> messages;
    } languages[] = {
        {[] { Form00_Haupt->Deutsch1Click(nullptr); }, "Nachweis der Teilflächenpressung",
         {"Teilflächenpressung unter der Mutter oben links: β_N = 1,08 > 1",
          "Teilflächenpressung unter der Mutter oben rechts: β_N = 1,08 > 1", "Durchstanzen oben links: β_N = 1,64 > 1",
          "Durchstanzen oben rechts: β_N = 1,64 > 1",
          "Horizontalverankerung oben links: auch die Druckschraube M20 reicht nicht aus, β_N = 1,08 > 1",
          "Horizontalverankerung oben rechts: auch die Druckschraube M20 reicht nicht aus, β_N = 1,08 > 1",
          "Horizontalverankerung oben links: gewählt M12, genommen M20, weil M16 hier nicht ausreicht (β_N = 1,69 > 1)"}},
        {[] { Form00_Haupt->English1Click(nullptr); }, "Verification of the bearing pressure under the nut",
         {"Bearing under the nut top left: β_N = 1,08 > 1", "Bearing under the nut top right: β_N = 1,08 > 1",
          "Punching top left: β_N = 1,64 > 1", "Punching top right: β_N = 1,64 > 1",
          "Horizontal restraint top left: even the compression bolt M20 does not suffice, β_N = 1,08 > 1",
          "Horizontal restraint top right: even the compression bolt M20 does not suffice, β_N = 1,08 > 1",
          "Horizontal restraint top left: chosen M12, taken M20, because M16 does not suffice here (β_N = 1,69 > 1)"}},
        {[] { Form00_Haupt->Chinesisch1Click(nullptr); }, "Verification of the bearing pressure under the nut",
         {"Bearing under the nut top left: β_N = 1,08 > 1", "Bearing under the nut top right: β_N = 1,08 > 1",
          "Punching top left: β_N = 1,64 > 1", "Punching top right: β_N = 1,64 > 1",
          "Horizontal restraint top left: even the compression bolt M20 does not suffice, β_N = 1,08 > 1",
          "Horizontal restraint top right: even the compression bolt M20 does not suffice, β_N = 1,08 > 1",
          "水平锚固 左上：选择了 M12，采用 M20，因为M16 在此处不够（β_N = 1,69 > 1）"}},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.chapter);
        language.language();
        Calculate();
        EXPECT_EQ(Messages(), language.messages);
        const std::vector<Row> report = ReportOnF3();
        const std::string place = language.messages[0].find("top left") != std::string::npos ? "top left"
                                                                                                : "oben links";
        const Row row = PlaceRow(report, language.chapter, place);
        ASSERT_EQ(row.size(), 6u);
        EXPECT_EQ(row[2], "30 (M20)");
        EXPECT_EQ(row[4], "36,05");
        EXPECT_EQ(row[5], "1,08");
        EXPECT_EQ(RedCells(), (std::vector<std::string>{"1,08", "1,08", "1,64", "1,64"}));
        // The size and the ratio the list gives for the overruled choice stand in the report's line
        // under the check that passed M16 over.
        bool named = false;
        for (const Row& r : report)
            named = named || (!r.empty() && r[0].find("M16") != std::string::npos && r[0].find("1,69") != std::string::npos);
        EXPECT_TRUE(named);
    }
}

// The 700 × 350 panel under a wind pressure of 6 kN/m², M12 chosen in all four bolt lists: every
// place takes M20, and the message list and the report name the same sizes and ratios. Each line
// for an overruled choice names the size passed over and its ratio: the report prints that size
// with that ratio at the place, and the size taken; each place where even M20 fails is named in
// the list with the β that stands red in the report's bearing table at that place, every failing
// place and no other.
TEST_F(ChosenPartTest, TheListAndTheReportNameTheSameSizesAndRatiosOfAHeavyPanel)
{
    TypeLength("700");
    TypeHeight("350");
    TypeWindPressure("6");
    ShowPage(Form02_Anker->TS_Tragsystem);
    for (TComboBox* list : {Form02_Anker->CB_VerankBerechLiOb, Form02_Anker->CB_VerankBerechReOb,
                            Form02_Anker->CB_VerankBerechLiUn, Form02_Anker->CB_VerankBerechReUn})
        Choose(list, 1);
    Calculate();
    for (const char* part : {"SchraubLiOb", "SchraubReOb", "SchraubLiUn", "SchraubReUn"})
        EXPECT_EQ(Article(part).rfind("VX2-CSX-M20", 0), 0u) << Article(part);
    const std::vector<Row> report = ReportOnF3();
    const std::regex overruled("^Horizontalverankerung (\\S+ \\S+): gewählt M12, genommen (M\\d+), weil (M\\d+) hier "
                               "nicht ausreicht \\(β_N = ([0-9,]+) > 1\\)$");
    const std::regex beyond("^Horizontalverankerung (\\S+ \\S+): auch die Druckschraube M20 reicht nicht aus, β_N = "
                            "([0-9,]+) > 1$");
    std::vector<std::string> chosen;
    std::vector<std::string> failing;
    for (const std::string& line : Messages()) {
        SCOPED_TRACE(line);
        std::smatch g;
        if (std::regex_match(line, g, overruled)) {
            chosen.push_back(g[1]);
            EXPECT_EQ(g[2], "M20");
            const std::string start = g[1].str() + ": " + g[3].str() + " reicht nicht aus (";
            const std::string end = "βN = " + g[4].str() + " > 1), genommen " + g[2].str();
            EXPECT_TRUE(std::any_of(report.begin(), report.end(), [&](const Row& row) {
                return !row.empty() && row[0].rfind(start, 0) == 0 && row[0].find(end) != std::string::npos;
            }));
        } else if (std::regex_match(line, g, beyond)) {
            failing.push_back(g[1]);
            const Row row = PlaceRow(report, "Nachweis der Teilflächenpressung", g[1]);
            ASSERT_EQ(row.size(), 6u);
            EXPECT_EQ(row[2], "30 (M20)");
            EXPECT_EQ(row[5], g[2].str());
            EXPECT_NE(std::find(RedCells().begin(), RedCells().end(), row[5]), RedCells().end());
        }
    }
    const std::vector<std::string> all = {"oben links", "oben rechts", "unten links", "unten rechts"};
    EXPECT_EQ(chosen, all);
    // The places whose bearing line is above 1 are exactly those the list names.
    std::vector<std::string> above;
    for (const std::string& place : all)
        if (Number(PlaceRow(report, "Nachweis der Teilflächenpressung", place)[5]) > 1.0)
            above.push_back(place);
    EXPECT_EQ(failing, above);
    EXPECT_FALSE(failing.empty());
}

// The lines that say which smaller size a check passed over: each with the heading of the
// verification table it stands under.
std::vector<std::pair<std::string, std::string>> PassedOverLines(const std::vector<Row>& report, const char* marker)
{
    static const char* const kHeadings[] = {
        "Statische Nachweise für Fassadenplattenanker", "Knicknachweis Druckschraube", "Nachweis der Teilflächenpressung",
        "Durchstanznachweis", "Herausziehen der Hülse", "Knicknachweis Zahnhalteanker", "Verstiftung", "Betonkantenbruch",
        "Verification of the bearing pressure under the nut"};
    std::vector<std::pair<std::string, std::string>> lines;
    std::string chapter;
    for (const Row& row : report) {
        if (row.empty())
            continue;
        for (const char* heading : kHeadings)
            if (row[0] == heading)
                chapter = heading;
        if (row[0].find(marker) != std::string::npos)
            lines.push_back({chapter, row[0]});
    }
    return lines;
}

// When the calculation took a larger size because the smaller one failed a check, the report
// printed only the values of the size taken: that the 700 × 350 panel with a facing of 20 cm under
// a wind pressure of 2 rejected M16 at the lower level for its nut's bearing (β 1,02, buckling 0,72
// passes), so that M20 was taken, was seen nowhere. Panels typed into the editor's boxes, lists
// chosen on the anchor panel, Calculate, F3: under the table of the check that passed a smaller
// size over, a line names the place, the size, the check and its ratio, and the size taken; the
// VX anchor's table names the load level the smaller type's force passes. The rule over all
// panels: a level (a pin place, the VX type) whose size lies above its least choice has such a
// line for the size below, one that does not has none, and every ratio named is above 1.
TEST_F(ChosenPartTest, ASmallerSizePassedOverIsPrintedWithTheCheckThatRejectedIt)
{
    const auto onPanel = [](TComboBox* TForm02_Anker::*list, int entry) {
        ShowPage(Form02_Anker->TS_Tragsystem);
        Choose(Form02_Anker->*list, entry);
    };
    const auto rails = [onPanel] {
        onPanel(&TForm02_Anker::CB_VerankerungstypLiUn, 2);
        onPanel(&TForm02_Anker::CB_VerankerungstypReUn, 2);
        onPanel(&TForm02_Anker::CB_VerankerungstypLiOb, 1);
        onPanel(&TForm02_Anker::CB_VerankerungstypReOb, 1);
    };
    const auto pins = [onPanel](const char* wind) {
        return [onPanel, wind] {
            onPanel(&TForm02_Anker::CB_VerankerungstypLiUn, 1);
            onPanel(&TForm02_Anker::CB_VerankerungstypReUn, 1);
            TypeWindPressure(wind);
        };
    };
    using Lines = std::vector<std::pair<std::string, std::string>>;
    struct Case
    {
        const char* name;
        std::function<void()> panel;
        Lines lines;  // every line under the tables, with its table's heading
    };
    const char* vx = "Statische Nachweise für Fassadenplattenanker";
    const char* buckling = "Knicknachweis Druckschraube";
    const char* bearing = "Nachweis der Teilflächenpressung";
    const char* strap = "Knicknachweis Zahnhalteanker";
    const char* pinSteel = "Verstiftung";
    const char* edge = "Betonkantenbruch";
    const std::pair<std::string, std::string> defaultVX{
        vx, "VX2 Anker: VX2-C reicht nicht aus (V'Ed = 30,38 kN > Laststufe 21,51 kN), genommen VX2-D"};
    const Lines defaultUpperBolts{
        {buckling, "oben links: M12 reicht nicht aus (Knicknachweis βN = 1,29 > 1), genommen M16"},
        {buckling, "oben rechts: M12 reicht nicht aus (Knicknachweis βN = 1,29 > 1), genommen M16"},
        {bearing, "oben links: M12 reicht nicht aus (Teilflächenpressung βN = 1,16 > 1), genommen M16"},
        {bearing, "oben rechts: M12 reicht nicht aus (Teilflächenpressung βN = 1,16 > 1), genommen M16"}};
    const auto with = [](std::pair<std::string, std::string> first, Lines rest) {
        rest.insert(rest.begin(), first);
        return rest;
    };
    const Case cases[] = {
        // M16 below buckles at 0,72 only, but its nut bears 1,02; the upper level fails even with
        // M20, and M16 fails both checks there.
        {"700 x 350, facing 20, pressure 2", HeavyPanel("20"),
         {{buckling, "oben links: M16 reicht nicht aus (Knicknachweis βN = 1,59 > 1), genommen M20"},
          {buckling, "oben rechts: M16 reicht nicht aus (Knicknachweis βN = 1,59 > 1), genommen M20"},
          {bearing, "oben links: M16 reicht nicht aus (Teilflächenpressung βN = 2,24 > 1), genommen M20"},
          {bearing, "oben rechts: M16 reicht nicht aus (Teilflächenpressung βN = 2,24 > 1), genommen M20"},
          {bearing, "unten links: M16 reicht nicht aus (Teilflächenpressung βN = 1,02 > 1), genommen M20"},
          {bearing, "unten rechts: M16 reicht nicht aus (Teilflächenpressung βN = 1,02 > 1), genommen M20"}}},
        {"default panel", {}, with(defaultVX, defaultUpperBolts)},
        // Every size chosen as the calculation takes it: nothing below was tried.
        {"default panel, upper bolts M16 and VX type D chosen",
         [onPanel] {
             onPanel(&TForm02_Anker::CB_VerankBerechLiOb, 2);
             onPanel(&TForm02_Anker::CB_VerankBerechReOb, 2);
             onPanel(&TForm02_Anker::CB_VX2AnkerTypLi, 4);
         },
         {}},
        {"lower left M20 chosen", [onPanel] { onPanel(&TForm02_Anker::CB_VerankBerechLiUn, 3); },
         with(defaultVX, defaultUpperBolts)},
        {"upper bolts M12 chosen",
         [onPanel] {
             onPanel(&TForm02_Anker::CB_VerankBerechLiOb, 1);
             onPanel(&TForm02_Anker::CB_VerankBerechReOb, 1);
         },
         with(defaultVX, defaultUpperBolts)},
        {"700 x 350, pressure 2", HeavyPanel(nullptr),
         {{vx, "VX2 Anker: VX2-D reicht nicht aus (V'Ed = 49,61 kN > Laststufe 31,78 kN), genommen VX2-E"},
          {buckling, "oben links: M16 reicht nicht aus (Knicknachweis βN = 1,20 > 1), genommen M20"},
          {buckling, "oben rechts: M16 reicht nicht aus (Knicknachweis βN = 1,20 > 1), genommen M20"},
          {buckling, "unten links: M12 reicht nicht aus (Knicknachweis βN = 1,79 > 1), genommen M16"},
          {buckling, "unten rechts: M12 reicht nicht aus (Knicknachweis βN = 1,79 > 1), genommen M16"},
          {bearing, "oben links: M16 reicht nicht aus (Teilflächenpressung βN = 1,69 > 1), genommen M20"},
          {bearing, "oben rechts: M16 reicht nicht aus (Teilflächenpressung βN = 1,69 > 1), genommen M20"},
          {bearing, "unten links: M12 reicht nicht aus (Teilflächenpressung βN = 1,61 > 1), genommen M16"},
          {bearing, "unten rechts: M12 reicht nicht aus (Teilflächenpressung βN = 1,61 > 1), genommen M16"}}},
        {"light panel 400 x 200", [] { TypeLength("400"); TypeHeight("200"); },
         {{vx, "VX2 Anker: VX2-B reicht nicht aus (V'Ed = 16,20 kN > Laststufe 15,11 kN), genommen VX2-C"}}},
        // The straps of 4 mm above buckle over their 20 cm.
        {"rails above and below", rails,
         {defaultVX,
          {strap, "oben links: t = 4 mm reicht nicht aus (Knicknachweis βN = 1,46 > 1), genommen t = 5 mm"},
          {strap, "oben rechts: t = 4 mm reicht nicht aus (Knicknachweis βN = 1,46 > 1), genommen t = 5 mm"}}},
        {"rails, wind 4", [rails] { rails(); TypeWindPressure("4"); },
         {defaultVX,
          {strap, "oben links: t = 6 mm reicht nicht aus (Knicknachweis βN = 1,32 > 1), genommen t = 8 mm"},
          {strap, "oben rechts: t = 6 mm reicht nicht aus (Knicknachweis βN = 1,32 > 1), genommen t = 8 mm"},
          {strap, "unten links: t = 5 mm reicht nicht aus (Knicknachweis βN = 1,26 > 1), genommen t = 6 mm"},
          {strap, "unten rechts: t = 5 mm reicht nicht aus (Knicknachweis βN = 1,26 > 1), genommen t = 6 mm"}}},
        // Ø16's steel holds; the concrete edge in front of it does not.
        {"pins, wind 1,1", pins("1,1"),
         with(defaultVX, {{buckling, "oben links: M12 reicht nicht aus (Knicknachweis βN = 1,63 > 1), genommen M16"},
                          {buckling, "oben rechts: M12 reicht nicht aus (Knicknachweis βN = 1,63 > 1), genommen M16"},
                          {bearing, "oben links: M12 reicht nicht aus (Teilflächenpressung βN = 1,47 > 1), genommen M16"},
                          {bearing, "oben rechts: M12 reicht nicht aus (Teilflächenpressung βN = 1,47 > 1), genommen M16"},
                          {edge, "unten links: Ø16 reicht nicht aus (Betonkantenbruch βN = 1,03 > 1), genommen Ø20"},
                          {edge, "unten rechts: Ø16 reicht nicht aus (Betonkantenbruch βN = 1,03 > 1), genommen Ø20"}})},
        {"pins, wind 3", pins("3"),
         with(defaultVX, {{bearing, "oben links: M16 reicht nicht aus (Teilflächenpressung βN = 1,31 > 1), genommen M20"},
                          {bearing, "oben rechts: M16 reicht nicht aus (Teilflächenpressung βN = 1,31 > 1), genommen M20"},
                          {pinSteel, "unten links: Ø20 reicht nicht aus (Stahlversagen βN = 1,17 > 1), genommen 2 × Ø20"},
                          {pinSteel, "unten rechts: Ø20 reicht nicht aus (Stahlversagen βN = 1,17 > 1), genommen 2 × Ø20"},
                          {edge, "unten links: Ø20 reicht nicht aus (Betonkantenbruch βN = 2,34 > 1), genommen 2 × Ø20"},
                          {edge, "unten rechts: Ø20 reicht nicht aus (Betonkantenbruch βN = 2,34 > 1), genommen 2 × Ø20"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        if (c.panel)
            c.panel();
        Calculate();
        const DesignModel& m = *Form00_Haupt;
        const std::vector<Row> report = ReportOnF3();
        const Lines lines = PassedOverLines(report, " reicht nicht aus (");
        EXPECT_EQ(lines, c.lines);

        // The rule, by the sizes the model took and the choices on the anchor panel.
        const auto named = [&](const std::vector<std::string>& chapters, const std::string& start,
                               const std::string& size, const std::string& taken) {
            int count = 0;
            for (const auto& [chapter, line] : lines)
                if (std::find(chapters.begin(), chapters.end(), chapter) != chapters.end() && line.rfind(start, 0) == 0) {
                    ++count;
                    EXPECT_EQ(line.substr(line.find(": ") + 2, size.size() + 1), size + " ") << line;
                    EXPECT_EQ(line.substr(line.size() - std::min(line.size(), taken.size() + 9)), "genommen " + taken) << line;
                }
            return count;
        };
        const auto expectLines = [&](bool passedOver, int count) {
            EXPECT_EQ(passedOver, count > 0) << "lines " << count;
        };
        for (int level : {0, 1}) {
            const char* word = level == 0 ? "unten" : "oben";
            const int* choices = level == 0 ? m.VerAnkBereichUn : m.VerAnkBereichOb;
            const int* types = level == 0 ? m.VerAnkTypUn : m.VerAnkTypOb;
            int least = 1;
            bool supported = false;
            for (int p : {1, 2})
                if (types[p] == 1) {
                    supported = true;
                    least = std::max(least, choices[p]);
                }
            const int taken = level == 0 ? m.FixingClassType1Un : m.FixingClassType1Ob;
            if (supported)
                expectLines(taken > least, named({buckling, bearing}, word, "M" + std::to_string(4 + 4 * taken),
                                                 "M" + std::to_string(8 + 4 * taken)));
            const int railType = level == 0 ? 3 : 2;
            if (types[1] == railType) {
                const int strapTaken = level == 0 ? m.FixingClassType3Un : m.FixingClassType2Ob;
                const auto thickness = [&](int k) { return "t = " + FormatGeneral(m.StrapThickness[k]) + " mm"; };
                expectLines(strapTaken > 1, named({strap}, word, thickness(std::max(strapTaken - 1, 1)), thickness(strapTaken)));
            }
        }
        if (m.VerAnkTypUn[1] == 2) {
            const char* pinNames[] = {"", "Ø16", "Ø20", "2 × Ø20"};
            const int taken = m.FixingClassType2Un[1];
            expectLines(taken > std::max(1, int(m.VerAnkBereichUn[1])),
                        named({pinSteel, edge}, "unten links", pinNames[std::max(taken - 1, 1)], pinNames[taken]));
        }
        const int vxTaken = m.VXTypeUsed;
        const int vxChosen = std::max(m.VXTypLi, m.VXTypRe);
        const std::string type = std::string("VX2-") + char('A' + std::max(vxTaken, 2) - 2);
        expectLines(vxTaken > std::max(vxChosen, 1) && m.VXPresentLi == 1,
                    named({vx}, "VX2 Anker", type, std::string("VX2-") + char('A' + std::max(vxTaken, 1) - 1)));
        // Every ratio named fails.
        for (const auto& [chapter, line] : lines) {
            const size_t at = line.find(" = ");
            ASSERT_NE(at, std::string::npos) << line;
            if (chapter == vx) {
                const size_t over = line.find(" kN > ", at);
                ASSERT_NE(over, std::string::npos) << line;
                const size_t limit = line.find_first_of("0123456789", over);
                EXPECT_GT(Number(line.substr(at + 3, over - at - 3)), Number(line.substr(limit, line.find(" kN", limit) - limit)))
                    << line;
            } else {
                EXPECT_GT(Number(line.substr(at + 3, line.find(' ', at + 3) - at - 3)), 1.0) << line;
            }
        }
    }

    // In the report's language: English after an English start, and the last of German or
    // English under the Chinese window.
    const struct
    {
        std::vector<void (TForm00_Haupt::*)(QObject*)> languages;
        const char* chapter;
        const char* marker;
        Lines lines;
    } sessions[] = {
        {{&TForm00_Haupt::English1Click}, "Verification of the bearing pressure under the nut", " does not suffice (",
         {{"Verification of the bearing pressure under the nut",
           "bottom left: M16 does not suffice (bearing under the nut βN = 1,02 > 1), taken M20"},
          {"Verification of the bearing pressure under the nut",
           "bottom right: M16 does not suffice (bearing under the nut βN = 1,02 > 1), taken M20"}}},
        {{&TForm00_Haupt::English1Click, &TForm00_Haupt::Chinesisch1Click}, "Verification of the bearing pressure under the nut",
         " does not suffice (",
         {{"Verification of the bearing pressure under the nut",
           "bottom left: M16 does not suffice (bearing under the nut βN = 1,02 > 1), taken M20"},
          {"Verification of the bearing pressure under the nut",
           "bottom right: M16 does not suffice (bearing under the nut βN = 1,02 > 1), taken M20"}}},
        {{&TForm00_Haupt::Deutsch1Click, &TForm00_Haupt::Chinesisch1Click}, bearing, " reicht nicht aus (",
         {{bearing, "unten links: M16 reicht nicht aus (Teilflächenpressung βN = 1,02 > 1), genommen M20"},
          {bearing, "unten rechts: M16 reicht nicht aus (Teilflächenpressung βN = 1,02 > 1), genommen M20"}}},
    };
    for (const auto& session : sessions) {
        SCOPED_TRACE(session.marker);
        Restart();
        for (auto choose : session.languages)
            (Form00_Haupt->*choose)(nullptr);
        HeavyPanel("20")();
        Calculate();
        Lines lower;
        for (const auto& line : PassedOverLines(ReportOnF3(), session.marker))
            if (line.second.rfind("bottom", 0) == 0 || line.second.rfind("unten", 0) == 0)
                lower.push_back(line);
        EXPECT_EQ(lower, session.lines);
    }
    Form00_Haupt->Deutsch1Click(nullptr);
}

}  // namespace





// A pin depth hz closer to a face than the least edge distance goes back to the middle of the
// facing layer; typed 0 or 12 both boxes showed the middle and nothing was said. The list now names
// the typing and the depth the box shows.
TEST_F(ChosenPartTest, PinDepthThatGoesBackToTheMiddleSaysWhichDepthItUses)
{
    ShowPage(Form02_Anker->TS_Tragsystem);
    Choose(Form02_Anker->CB_VerankerungstypLiUn, 1);
    ASSERT_TRUE(Form02_Anker->E_HulsHuLiZ->isVisible());
    const struct
    {
        const char* typed;
        const char* said;
    } cases[] = {{"0", "„0“ ist kleiner als erlaubt; verwendet wird "}, {"12", "„12“ ist größer als erlaubt; verwendet wird "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeInto(*Form02_Anker->E_HulsHuLiZ, QString::fromLatin1(c.typed));
        const std::string shown = Form02_Anker->E_HulsHuLiZ->Text().toStdString();
        EXPECT_EQ(FormatGeneral(Form00_Haupt->DornZ[1] * 2.0f), FormatGeneral(Form00_Haupt->Vors));
        const std::vector<std::string> lines = Messages();
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find(std::string(c.said) + shown + "."), std::string::npos) << lines.back();
    }
}
