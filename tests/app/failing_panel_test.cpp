#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <ostream>
#include <string>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "app/whole_program_fixture.h"
#include "editor/ZEL_Aus_Anzahl.h"
#include "editor/ZEL_Form1.h"
#include "editor/ZEL_Rund_Aussparungen.h"
#include "editor/ZEL_Zus_Ausparung.h"
#include "calc/loads/calculation_driver.h"
#include "platform/controls.h"
#include "platform/core/file_dialog_answerer.h"
#include "platform/core/message_box_answerer.h"
#include "platform/core/number_text.h"
#include "platform/report_kit.h"
#include "platform/widget_events.h"
#include "platform/string_grid.h"
#include "report/Form_Seitenansiht.h"
#include "report/report_build.h"
#include "report/report_chapters.h"
#include "report/report_drawing.h"
#include "report/report_drawing_frame.h"
#include "report/report_drawing_primitives.h"
#include "shell/Form_00_Haupt.h"
#include "shell/ZEL_Option.h"

using namespace widget_events;

namespace {

// The panel is typed in as a user does.
class FailingPanelTest : public WholeProgramTest
{
protected:
    // Clicks the tool button of rectangular openings; `inDialog` answers the dialog it opens.
    static void ClickRectOpeningButton(const std::function<void()>& inDialog)
    {
        ClickItemButton(*Form1->SpBut_QudratWin, inDialog);
    }

    static void TypeAndEnter(const QString& text)
    {
        if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            edit->selectAll();
        Type(text);
        Enter();
    }

    // The first opening comes from the count dialog, placed by the program, and is typed over in
    // its boxes (y, x, height, length); a further one is typed into the opening dialog (x, y,
    // length, height).
    static void AddWindowAndDoor()
    {
        ClickRectOpeningButton([] {
            TypeAndEnter(QStringLiteral("1"));
            Click(*Form4->BitBtn1);
        });
        const char* window[] = {"100", "60", "140", "120"};
        for (int k = 0; k < 4; ++k)
            TypeInto(*Form1->Edit(28 + k), QString::fromLatin1(window[k]));
        ClickRectOpeningButton([] {
            for (const char* value : {"380", "0", "100", "220"})
                TypeAndEnter(QString::fromLatin1(value));
            Click(*Form13->BitBtn1);
        });
    }

    // Length, height and facing in the panel editor, the window and the door, and the building
    // height on the wind page of the anchor panel (wind zone 2 and inland are the defaults).
    static void TypeThePanel()
    {
        TypeInto(*Form1->Edit(3), QStringLiteral("600"));
        TypeInto(*Form1->Edit(1), QStringLiteral("320"));
        TypeInto(*Form1->Edit(4), QStringLiteral("8"));
        AddWindowAndDoor();
        QTabWidget* pages = Form02_Anker->PageControl1;
        Click(*pages->tabBar(), pages->tabBar()->tabRect(pages->indexOf(Form02_Anker->TS_Windlast)).center());
        TypeInto(*Form02_Anker->E_Bauwerkhoehe, QStringLiteral("40"));
        ASSERT_EQ(Form02_Anker->CB_Windzone->ItemIndex(), 1);
        ASSERT_EQ(Form02_Anker->CB_GKategorie->ItemIndex(), 0);
        ASSERT_FLOAT_EQ(Form00_Haupt->Vors, 8.0f);
        ASSERT_EQ(Form00_Haupt->RectOpeningCount, 2);
    }

    static void Calculate()
    {
        Click(*Form00_Haupt->SpBtn_Calc);
        QApplication::processEvents();
    }

    // Leaves the inputs for the box outside all of them, whose exit commits the last one typed,
    // and calculates with the window active, answering the boxes that come up; F3 then starts
    // from that box.
    static void CalculateFromOutsideTheInputs()
    {
        ASSERT_TRUE(ShowActive(*Form00_Haupt));
        Form00_Haupt->E_FocusAus->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ScopedMessageBoxAnswerer boxes;
        Calculate();
        ASSERT_EQ(QApplication::focusWidget(), Form00_Haupt->E_FocusAus);
    }

    // A 720 × 340 panel with a door (x 520–630, 240 high) beside the lower right fixing, which a
    // distance of 90 to 200 cm from the right edge puts into it, on a building 40 m high.
    static void EnterPanelWithADoorAtTheRightFixing()
    {
        TypeInto(*Form1->Edit(3), QStringLiteral("720"));
        TypeInto(*Form1->Edit(1), QStringLiteral("340"));
        ClickRectOpeningButton([] {
            TypeAndEnter(QStringLiteral("1"));
            Click(*Form4->BitBtn1);
        });
        const char* door[] = {"0", "520", "240", "110"};  // y, x, height, length
        for (int k = 0; k < 4; ++k)
            TypeInto(*Form1->Edit(28 + k), QString::fromLatin1(door[k]));
        ShowPage(Form02_Anker->TS_Windlast);
        TypeInto(*Form02_Anker->E_Bauwerkhoehe, QStringLiteral("40"));
    }

    // Presses F3 with the focus in `control`, as the user does, and counts the print previews that
    // came up (each is closed again by its exit button, after `whileShown` looked at it).
    static int PreviewsOnF3(QWidget& control, const std::function<void()>& whileShown = {})
    {
        int shown = 0;
        const WhenShown closeThePreview(*Form_FR, [&shown, &whileShown] {
            ++shown;
            if (whileShown)
                whileShown();
            Click(*Form_FR->SpBtn_ListExit);
        });
        control.setFocus(Qt::OtherFocusReason);
        // The preview is modal: the key comes back once it is closed, or at once when none came up.
        Key(Qt::Key_F3);
        // A closed preview gives the activation back to the window through the event queue, as the
        // window system would.
        WaitFor([] { return Form00_Haupt->isActiveWindow(); }, 5000);
        return shown;
    }

    static void TypeIntoCell(int table, int col, int row, const char* text)
    {
        TypeIntoLoadCell(table, col, row, QString::fromUtf8(text));
    }

    static void TypeLoadRow(int table, int row, const std::vector<const char*>& texts)
    {
        std::vector<QString> typed;
        for (const char* text : texts)
            typed.push_back(QString::fromUtf8(text));
        ::TypeLoadRow(table, row, typed);
    }

    // The calculation report as F3 shows it, pressed outside every input; `read`, where given,
    // reads the report's build while it is shown (where its first page drew the panel).
    static ReportDocument ReportOnF3(const std::function<void(const ReportBuild&)>& read = {})
    {
        ReportDocument shown;
        EXPECT_EQ(PreviewsOnF3(*Form00_Haupt->E_FocusAus,
                               [&shown, &read] {
                                   shown = Form_FR->frxReport1;
                                   if (read)
                                       read(*Form_FR->Build);
                               }),
                  1);
        return shown;
    }

    // The texts of the report's chapters, in the order of their rows and cells (mark-up left out).
    static std::vector<std::string> ReportTexts(const ReportDocument& report)
    {
        std::vector<std::string> texts;
        for (const ReportPage& page : report.pages)
            if (const ReportBand* band = page.Band(ReportBandKind::Content))
                for (const ReportObject& memo : band->objects)
                    if (memo.kind == ReportObjectKind::Memo)
                        texts.push_back(ReportPlainText(memo.text, memo.html));
        return texts;
    }

    // The texts of the report that follow the first one reading `from` (the first after one
    // reading `after`, when given), up to the next empty row.
    static std::vector<std::string> ReportTextsAfter(const ReportDocument& report, const std::string& from,
                                                     const std::string& after = {})
    {
        const std::vector<std::string> texts = ReportTexts(report);
        auto at = after.empty() ? texts.begin() : std::find(texts.begin(), texts.end(), after);
        at = std::find(at, texts.end(), from);
        if (at == texts.end())
            return {"(no \"" + from + "\" after \"" + after + "\")"};
        std::vector<std::string> rows;
        for (++at; at != texts.end() && !at->empty(); ++at)
            rows.push_back(*at);
        return rows;
    }

    // The rows of the report's table under the heading: the texts after its row number 1, its head
    // row left out where the table goes on in the next column and repeats it there.
    static std::vector<std::string> TableRows(const ReportDocument& report, const std::string& heading)
    {
        std::vector<std::string> rows = ReportTextsAfter(report, "1", ReportPlainText(heading, true));
        const std::vector<std::string> texts = ReportTexts(report);
        const auto title = std::find(texts.begin(), texts.end(), ReportPlainText(heading, true));
        if (title == texts.end())
            return rows;
        const std::vector<std::string> head(std::next(title), std::find(title, texts.end(), "1"));
        if (head.empty())
            return rows;
        const auto repeated = std::search(rows.begin(), rows.end(), head.begin(), head.end());
        if (repeated != rows.end())
            rows.erase(repeated, std::next(repeated, std::ptrdiff_t(head.size())));
        return rows;
    }

    // The values the calculation report prints red.
    static std::vector<std::string> RedReportCells()
    {
        ReportDocument document;
        ReportBuild build(*Form00_Haupt, document);
        BuildCalculationReport(build);
        std::vector<std::string> cells;
        for (const ReportPage& page : document.pages)
            if (const ReportBand* band = page.Band(ReportBandKind::Content))
                for (const ReportObject& memo : band->objects)
                    if (memo.kind == ReportObjectKind::Memo && memo.fontColor == clRed)
                        cells.push_back(ReportPlainText(memo.text, memo.html));
        return cells;
    }

    // The text printed right of the report cell that reads `label` (mark-up left out).
    static std::string ReportValueAfter(const std::string& label)
    {
        ReportDocument document;
        ReportBuild build(*Form00_Haupt, document);
        BuildCalculationReport(build);
        for (const ReportPage& page : document.pages) {
            const ReportBand* band = page.Band(ReportBandKind::Content);
            if (!band)
                continue;
            for (const ReportObject& memo : band->objects) {
                if (memo.kind != ReportObjectKind::Memo || ReportPlainText(memo.text, memo.html) != label)
                    continue;
                const ReportObject* next = nullptr;
                for (const ReportObject& other : band->objects)
                    if (other.kind == ReportObjectKind::Memo && other.top == memo.top && other.left > memo.left &&
                        (!next || other.left < next->left))
                        next = &other;
                return next ? ReportPlainText(next->text, next->html) : std::string();
            }
        }
        return {};
    }
};

// The panel of a new user: 600 x 320 with a facing of 8 cm, a window and a door, wind zone 2
// inland at 40 m. Its punching fails at the top right, and its suction at the bottom left is
// beyond the largest suction anchor; the message list says so after Calculate, with the values the
// report prints.
TEST_F(FailingPanelTest, CalculateNamesTheFailedPunchingInTheMessageList)
{
    TypeThePanel();
    Calculate();
    const std::vector<std::string> german = {
        "Durchstanzen oben rechts: β_N = 1,12 > 1",
        "Sogsicherung unten links: D_u,s,k = -6,60 kN, auch der Soghalter 6,0 kN reicht nicht aus"};
    EXPECT_EQ(Messages(), german);
    // The punching utilisation and the suction force beyond the largest holder.
    EXPECT_EQ(RedReportCells(), (std::vector<std::string>{"-6,60 kN", "1,12"}));
    EXPECT_EQ(ReportValueAfter("Du,s,k = "), "-6,60 kN");

    Form00_Haupt->English1Click(nullptr);
    Calculate();
    const std::vector<std::string> english = {
        "Punching top right: β_N = 1,12 > 1",
        "Suction restraint bottom left: D_u,s,k = -6,60 kN, even the suction holder 6,0 kN does not suffice"};
    EXPECT_EQ(Messages(), english);
}

// A window typed 900 wide is held to the panel and lies over the door: Calculate names the two and
// leaves the position not calculated, with printing off.
TEST_F(FailingPanelTest, AWindowLaidOverTheDoorIsNamedAndNotCalculated)
{
    TypeThePanel();
    Calculate();
    ASSERT_EQ(Form00_Haupt->CalculationDone, 1);
    TypeInto(*Form1->Edit(31), QStringLiteral("900"));
    EXPECT_FLOAT_EQ(Form00_Haupt->AL[1], 540.0f);
    Calculate();
    const std::vector<std::string> german = {
        "Die Öffnungen überlappen sich: rechteckige Öffnung 1 und rechteckige Öffnung 2.",
        "Es wurde nicht gerechnet; die Position bleibt unberechnet."};
    EXPECT_EQ(Messages(), german);
    EXPECT_EQ(Form00_Haupt->CalculationDone, 0);
    EXPECT_FALSE(Form00_Haupt->Print->isEnabled());
}

// Openings typed into a facing of 8 cm stay openings when the facing becomes 16 cm thick, by
// the panel editor's box or by the anchor panel's: the report weighs 15,32 m² × 0,16 m × 25 kN/m³, the
// wind acts on the same area as before, and a recess drawn 3 cm deep keeps its depth.
TEST_F(FailingPanelTest, OpeningsFollowAThickerFacingAndAShallowRecessKeepsItsDepth)
{
    TypeThePanel();
    // A recess 40 x 40, 3 cm deep from the face, through the opening dialog.
    ClickRectOpeningButton([] {
        TypeInto(*Form13->Edit6, QStringLiteral("3"));
        for (auto [edit, value] : {std::pair{Form13->Edit2, "220"}, {Form13->Edit1, "200"}, {Form13->Edit4, "40"},
                                   {Form13->Edit3, "40"}})
            TypeInto(*edit, QString::fromLatin1(value));
        Click(*Form13->BitBtn1);
    });
    DesignModel& m = *Form00_Haupt;
    ASSERT_EQ(m.RectOpeningCount, 3);
    ASSERT_FLOAT_EQ(m.ADicke[3], 3.0f);
    Calculate();
    const std::string windOnSevenCentimetres = ReportValueAfter("WD,k = ");

    struct Path
    {
        const char* name;
        std::function<QLineEdit*()> facingBox;
        const char* from;  // both boxes take 8 cm at least
    };
    const Path paths[] = {
        {"panel editor", [] { return Form1->Edit(4); }, "8"},
        {"anchor panel", [] {
             QTabWidget* pages = Form02_Anker->PageControl1;
             Click(*pages->tabBar(), pages->tabBar()->tabRect(pages->indexOf(Form02_Anker->TS_Allgemein)).center());
             return static_cast<QLineEdit*>(Form02_Anker->E_WandDicke);
         }, "8"},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        TypeInto(*path.facingBox(), QString::fromLatin1(path.from));
        ASSERT_EQ(FormatGeneral(m.Vors), path.from);
        TypeInto(*path.facingBox(), QStringLiteral("16"));
        ASSERT_FLOAT_EQ(m.Vors, 16.0f);
        EXPECT_FLOAT_EQ(m.ADicke[1], 16.0f);
        EXPECT_FLOAT_EQ(m.ADicke[2], 16.0f);
        EXPECT_FLOAT_EQ(m.ADicke[3], 3.0f);
        Calculate();
        // 15,32 m² less the recess of 0,4 m × 0,4 m × 0,03 m.
        EXPECT_EQ(ReportValueAfter("Gk = "), "61,16 kN");
        EXPECT_EQ(ReportValueAfter("WD,k = "), windOnSevenCentimetres);
    }
}

// What the message list says in a language: the program's language and the user's decimal
// separator, which the numbers follow.
struct ListLanguage
{
    const char* name;
    bool english;
    char separator;
};

void PrintTo(const ListLanguage& language, std::ostream* out)
{
    *out << language.name;
}

class MessageListLanguageTest : public FailingPanelTest, public ::testing::WithParamInterface<ListLanguage>
{
protected:
    void SetUp() override
    {
        FailingPanelTest::SetUp();
        SetDecimalSeparator(GetParam().separator);
        if (GetParam().english)
            Form00_Haupt->English1Click(nullptr);
    }

    static std::string InLanguage(const char* german, const char* english)
    {
        return GetParam().english ? english : german;
    }
};

// An opening typed beyond the panel's end is dropped by the redraw, and "60 cm" typed as the length
// is read as 60, which drops the window and the door: the list names each with the values it had,
// so that the user can type it again, and says what the length box read. Typing 600 back keeps
// those lines; the next Calculate starts the list afresh.
TEST_P(MessageListLanguageTest, OpeningsRemovedByAMistypedLengthAreNamedInTheMessageList)
{
    TypeThePanel();
    ASSERT_EQ(Messages(), std::vector<std::string>{});

    ClickRectOpeningButton([] {
        for (const char* value : {"700", "50", "60", "80"})
            TypeAndEnter(QString::fromLatin1(value));
        Click(*Form13->BitBtn1);
    });
    EXPECT_EQ(Form00_Haupt->RectOpeningCount, 2);
    std::vector<std::string> expected = {
        InLanguage("Rechteckige Öffnung 3 (X 700, Y 50, 60 × 80) liegt außerhalb der Platte und wurde entfernt.",
                   "Rectangular opening 3 (X 700, Y 50, 60 × 80) lies outside the panel and was removed.")};
    EXPECT_EQ(Messages(), expected);

    TypeInto(*Form1->Edit(3), QStringLiteral("60 cm"));
    EXPECT_EQ(Form1->Edit(3)->text(), InLanguage("60,00", "60.00").c_str());
    EXPECT_EQ(Form00_Haupt->RectOpeningCount, 0);
    expected.push_back(InLanguage("Länge der Tragschicht: „60 cm“ gelesen als 60,00",
                                  "Length of load bearing layer: \"60 cm\" read as 60.00"));
    // the anchors and fixings at their start distances would cross on 60: they shrink with it
    expected.push_back(InLanguage("Die VX-Anker standen bei l1 = 85,0 cm; für die Elementlänge 60,00 cm ist l1 "
                                  "jetzt links und rechts 19,0 cm.",
                                  "The VX anchors stood at l1 = 85.0 cm; for the element length 60.00 cm l1 is now "
                                  "19.0 cm on the left and on the right."));
    expected.push_back(InLanguage("Die Verankerungen oben standen bei l2 = 65,0 cm; für die Elementlänge 60,00 cm "
                                  "ist l2 jetzt links und rechts 8,0 cm.",
                                  "The upper anchorings stood at l2 = 65.0 cm; for the element length 60.00 cm l2 is "
                                  "now 8.0 cm on the left and on the right."));
    expected.push_back(InLanguage("Die Verankerungen unten standen bei l3 = 65,0 cm; für die Elementlänge 60,00 cm "
                                  "ist l3 jetzt links und rechts 8,0 cm.",
                                  "The lower anchorings stood at l3 = 65.0 cm; for the element length 60.00 cm l3 is "
                                  "now 8.0 cm on the left and on the right."));
    expected.push_back(
        InLanguage("Rechteckige Öffnung 1 (X 60, Y 100, 120 × 140) liegt außerhalb der Platte und wurde entfernt.",
                   "Rectangular opening 1 (X 60, Y 100, 120 × 140) lies outside the panel and was removed."));
    expected.push_back(
        InLanguage("Rechteckige Öffnung 2 (X 380, Y 0, 100 × 220) liegt außerhalb der Platte und wurde entfernt.",
                   "Rectangular opening 2 (X 380, Y 0, 100 × 220) lies outside the panel and was removed."));
    EXPECT_EQ(Messages(), expected);

    // typed back to 600, they stand at their start again and the list says so
    TypeInto(*Form1->Edit(3), QStringLiteral("600"));
    expected.push_back(InLanguage("Die VX-Anker standen bei l1 = 19,0 cm; für die Elementlänge 600,00 cm ist l1 "
                                  "jetzt links und rechts 85,0 cm.",
                                  "The VX anchors stood at l1 = 19.0 cm; for the element length 600.00 cm l1 is now "
                                  "85.0 cm on the left and on the right."));
    expected.push_back(InLanguage("Die Verankerungen oben standen bei l2 = 8,0 cm; für die Elementlänge 600,00 cm "
                                  "ist l2 jetzt links und rechts 65,0 cm.",
                                  "The upper anchorings stood at l2 = 8.0 cm; for the element length 600.00 cm l2 is "
                                  "now 65.0 cm on the left and on the right."));
    expected.push_back(InLanguage("Die Verankerungen unten standen bei l3 = 8,0 cm; für die Elementlänge 600,00 cm "
                                  "ist l3 jetzt links und rechts 65,0 cm.",
                                  "The lower anchorings stood at l3 = 8.0 cm; for the element length 600.00 cm l3 is "
                                  "now 65.0 cm on the left and on the right."));
    EXPECT_EQ(Messages(), expected);
    EXPECT_EQ(Form00_Haupt->VXLiX, 85.0f);
    EXPECT_EQ(Form00_Haupt->HulsUnReX, 65.0f);

    Calculate();
    for (const std::string& line : Messages())
        EXPECT_EQ(std::count(expected.begin(), expected.end(), line), 0) << line;
}

// A reinforcement left beyond the end of a shortened panel is removed by the redraw, which names
// it with the values it had.
TEST_P(MessageListLanguageTest, AReinforcementLeftOutsideAShortenedPanelIsNamedInTheMessageList)
{
    TypeInto(*Form1->Edit(3), QStringLiteral("600"));
    TypeInto(*Form1->Edit(1), QStringLiteral("320"));
    ClickItemButton(*Form1->SpBut_QudratWinG, [] {
        TypeAndEnter(QStringLiteral("1"));
        Click(*Form4->BitBtn1);
    });
    ASSERT_EQ(Form00_Haupt->ReinforcementCount, 1);
    // The height box hands the focus on to the next item's boxes: the x box comes last.
    for (auto [box, value] : {std::pair{124, "100"}, {123, "50"}, {121, "100"}, {122, "450"}})
        TypeInto(*Form1->Edit(box), QString::fromLatin1(value));
    ASSERT_FLOAT_EQ(Form00_Haupt->VerX[1], 450.0f);
    ASSERT_EQ(Messages(), std::vector<std::string>{});

    TypeInto(*Form1->Edit(3), QStringLiteral("400"));
    EXPECT_EQ(Form00_Haupt->ReinforcementCount, 0);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{InLanguage(
                  "Verstärkung 1 (X 450, Y 100, 100 × 50) liegt außerhalb der Platte und wurde entfernt.",
                  "Reinforcement 1 (X 450, Y 100, 100 × 50) lies outside the panel and was removed.")});
}

// A box that uses another value than the one typed says which, in one line of the message list:
// a number beyond the box's bound, characters that no number has, or no number at all. The lines
// stay through the redraws of the next inputs and through a rebuild of the list by a load table.
TEST_P(MessageListLanguageTest, ClampedAndFilteredInputsAreNamedInTheMessageList)
{
    const auto anchorPanelWallThickness = [] {
        QTabWidget* pages = Form02_Anker->PageControl1;
        Click(*pages->tabBar(), pages->tabBar()->tabRect(pages->indexOf(Form02_Anker->TS_Allgemein)).center());
        return static_cast<QLineEdit*>(Form02_Anker->E_WandDicke);
    };
    const auto buildingHeight = [] {
        QTabWidget* pages = Form02_Anker->PageControl1;
        Click(*pages->tabBar(), pages->tabBar()->tabRect(pages->indexOf(Form02_Anker->TS_Windlast)).center());
        return static_cast<QLineEdit*>(Form02_Anker->E_Bauwerkhoehe);
    };
    struct Input
    {
        std::function<QLineEdit*()> box;
        const char* typed;
        const char* german;
        const char* english;
    };
    const Input inputs[] = {
        {[] { return Form1->Edit(3); }, "99999",
         "Länge der Tragschicht: „99999“ ist größer als erlaubt; verwendet wird 1500,00.",
         "Length of load bearing layer: \"99999\" is more than allowed; 1500.00 is used."},
        // A length has no direction: the minus is read away, and that is said too.
        {[] { return Form1->Edit(3); }, "-600", "Länge der Tragschicht: „-600“ ohne Vorzeichen gelesen als 600,00",
         "Length of load bearing layer: \"-600\" read without its sign as 600.00"},
        {[] { return Form1->Edit(3); }, "600", nullptr, nullptr},
        // A panel of no length cannot be meant: refused, the box keeps its value.
        {[] { return Form1->Edit(3); }, "0",
         "Länge der Tragschicht: „0“ ist nicht möglich, der Wert muss größer sein als 0,00; der Wert bleibt 600,00.",
         "Length of load bearing layer: \"0\" is not possible, the value must be more than 0.00; the value stays 600.00."},
        {[] { return Form1->Edit(4); }, "7",
         "Stärke der Vorsatzschicht: „7“ ist kleiner als erlaubt; verwendet wird 8,00.",
         "Thickness of facing layer: \"7\" is less than allowed; 8.00 is used."},
        {anchorPanelWallThickness, "6", "Wanddicke: „6“ ist kleiner als erlaubt; verwendet wird 8,0.",
         "Wall thickness: \"6\" is less than allowed; 8.0 is used."},
        // "1e3" is no number the box reads: not a panel 13 cm high.
        {[] { return Form1->Edit(1); }, "1e3",
         "Tragschichthöhe links: „1e3“ ist so keine Zahl; der Wert bleibt 300,00.",
         "Load bearing layer height left: \"1e3\" is no number as written; the value stays 300.00."},
        {[] { return Form1->Edit(1); }, "abc",
         "Tragschichthöhe links: „abc“ enthält keine Zahl; der Wert bleibt 300,00.",
         "Load bearing layer height left: \"abc\" holds no number; the value stays 300.00."},
        {[] { return Form1->Edit(1); }, "0",
         "Tragschichthöhe links: „0“ ist nicht möglich, der Wert muss größer sein als 0,00; der Wert bleibt 300,00.",
         "Load bearing layer height left: \"0\" is not possible, the value must be more than 0.00; the value stays 300.00."},
        {[] { return Form1->Edit(1); }, "320", nullptr, nullptr},
        // A ridge at or beyond the end of its layer cannot be meant: refused with the bound.
        {[] { return Form1->Edit(8); }, "600",
         "Firstabstand der Tragschicht: „600“ ist nicht möglich, der Wert muss kleiner sein als 600,00; der Wert "
         "bleibt 250,00.",
         "Ridge interval for load bearing layer: \"600\" is not possible, the value must be less than 600.00; the "
         "value stays 250.00."},
        {[] { return Form1->Edit(8); }, "700",
         "Firstabstand der Tragschicht: „700“ ist nicht möglich, der Wert muss kleiner sein als 600,00; der Wert "
         "bleibt 250,00.",
         "Ridge interval for load bearing layer: \"700\" is not possible, the value must be less than 600.00; the "
         "value stays 250.00."},
        {[] { return Form1->Edit(8); }, "599", nullptr, nullptr},
        // A building of no height or below cannot be meant.
        {buildingHeight, "-10",
         "Bauwerkshöhe: „-10“ ist nicht möglich, der Wert muss größer sein als 0,00; der Wert bleibt 7,00.",
         "Building height: \"-10\" is not possible, the value must be more than 0.00; the value stays 7.00."},
        {buildingHeight, "0",
         "Bauwerkshöhe: „0“ ist nicht möglich, der Wert muss größer sein als 0,00; der Wert bleibt 7,00.",
         "Building height: \"0\" is not possible, the value must be more than 0.00; the value stays 7.00."},
    };
    std::vector<std::string> expected;
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.typed);
        TypeInto(*input.box(), QString::fromLatin1(input.typed));
        if (input.german)
            expected.push_back(InLanguage(input.german, input.english));
        EXPECT_EQ(Messages(), expected);
    }
    EXPECT_FLOAT_EQ(Form00_Haupt->Lges, 600.0f);
    EXPECT_FLOAT_EQ(Form00_Haupt->Vors, 8.0f);
    EXPECT_FLOAT_EQ(Form00_Haupt->Holi, 320.0f);
    EXPECT_FLOAT_EQ(Form00_Haupt->Fiab, 599.0f);

    // A load table's buttons rebuild the list from the position's lines: the lines stay.
    QTabWidget* pages = Form02_Anker->PageControl1;
    Click(*pages->tabBar(), pages->tabBar()->tabRect(pages->indexOf(Form02_Anker->TS_andereLasten)).center());
    Click(*Form02_Anker->LoadGridButtons[0][0]);
    EXPECT_EQ(Messages(), expected);
    Click(*Form02_Anker->LoadGridButtons[0][2]);
    EXPECT_EQ(Messages(), expected);
}

// The facing layer's ridge (box 10) of a gable stands at its place on the length. A shorter panel
// that leaves it beyond the end brings it to the end, the box's own largest value, and the list
// says what the box held and holds now; where it still fits, neither the length nor an overhang
// moves it, and nothing is said. Without the gable it is not used, and nothing of it is said.
TEST_P(MessageListLanguageTest, AFacingRidgeBeyondAShorterPanelGoesToItsEndAndIsNamed)
{
    Click(*Form1->SpBut_VS);
    QApplication::processEvents();
    ASSERT_EQ(Form00_Haupt->GableInVS, 1.0f);
    ASSERT_TRUE(Form1->Edit(10)->isVisible());
    ASSERT_EQ(Form1->Edit(10)->text(), InLanguage("250,00", "250.00").c_str());

    TypeInto(*Form1->Edit(3), QStringLiteral("200"));
    EXPECT_FLOAT_EQ(Form00_Haupt->Fiabv, 200.0f);
    EXPECT_EQ(Form1->Edit(10)->text(), InLanguage("200,00", "200.00").c_str());
    std::vector<std::string> expected = {
        InLanguage("Firstabstand der Vorsatzschicht: 250,00 liegt hinter dem Ende der Platte (Länge 200,00); der "
                   "Wert ist jetzt 200,00.",
                   "Ridge interval for facing layer: 250.00 lies beyond the end of the panel (length 200.00); the "
                   "value is now 200.00."),
        // the VX anchors the program placed keep a start distance between them on the shorter panel
        InLanguage("Die VX-Anker standen bei l1 = 85,0 cm; für die Elementlänge 200,00 cm ist l1 jetzt links und "
                   "rechts 34,0 cm.",
                   "The VX anchors stood at l1 = 85.0 cm; for the element length 200.00 cm l1 is now 34.0 cm on the "
                   "left and on the right.")};
    EXPECT_EQ(Messages(), expected);

    // Where it fits it stays: a longer panel, a ridge typed on it, an overhang beside it.
    TypeInto(*Form1->Edit(3), QStringLiteral("600"));
    expected.push_back(InLanguage("Die VX-Anker standen bei l1 = 34,0 cm; für die Elementlänge 600,00 cm ist l1 jetzt "
                                  "links und rechts 85,0 cm.",
                                  "The VX anchors stood at l1 = 34.0 cm; for the element length 600.00 cm l1 is now "
                                  "85.0 cm on the left and on the right."));
    TypeInto(*Form1->Edit(10), QStringLiteral("450"));
    Click(*Form1->CheckBox3);
    QApplication::processEvents();
    ASSERT_TRUE(Form1->Edit(13)->isVisible());
    TypeInto(*Form1->Edit(13), QStringLiteral("40"));
    EXPECT_FLOAT_EQ(Form00_Haupt->Ubli, 40.0f);
    EXPECT_FLOAT_EQ(Form00_Haupt->Fiabv, 450.0f);
    EXPECT_EQ(Form1->Edit(10)->text(), InLanguage("450,00", "450.00").c_str());
    EXPECT_EQ(Messages(), expected);

    TypeInto(*Form1->Edit(3), QStringLiteral("400"));
    EXPECT_FLOAT_EQ(Form00_Haupt->Fiabv, 400.0f);
    expected.push_back(InLanguage(
        "Firstabstand der Vorsatzschicht: 450,00 liegt hinter dem Ende der Platte (Länge 400,00); der Wert ist jetzt "
        "400,00.",
        "Ridge interval for facing layer: 450.00 lies beyond the end of the panel (length 400.00); the value is now "
        "400.00."));
    EXPECT_EQ(Messages(), expected);
    // The panel with its ridge at the end is one that can be calculated.
    CalculateFromOutsideTheInputs();
    EXPECT_EQ(Form00_Haupt->CalculationDone, 1) << testing::PrintToString(Messages());

    // Without the gable the ridge is neither shown nor used: nothing of it is said.
    Click(*Form1->SpBut_VS);
    QApplication::processEvents();
    ASSERT_EQ(Form00_Haupt->GableInVS, 0.0f);
    const std::vector<std::string> before = Messages();
    TypeInto(*Form1->Edit(3), QStringLiteral("300"));
    EXPECT_EQ(Messages(), before);
}

// The load tables drop a key that no number has as it is typed, so "1e3" typed into a cell showed
// 13 and was taken as 13 without a word. A key between the digits leaves no number that was meant:
// the cell reads 0, and its commit says so, naming the cell by its table, row and column, as the
// boxes' lines do; a cell typed without such a key says nothing.
TEST_P(MessageListLanguageTest, KeysDroppedFromALoadTableCellAreNamedInTheMessageList)
{
    ShowPage(Form02_Anker->TS_andereLasten);
    struct Input
    {
        int table;
        int col;
        const char* typed;
        const char* shown;
        const char* german;
        const char* english;
    };
    const Input inputs[] = {
        {1, 3, "5", "5,00", nullptr, nullptr},
        {1, 1, "1e3", "0,00",
         "Zusatzlasten horizontal (Bezug X/Y: linke Unterkante Wand), Zeile 1, X [cm]: „1e3“ ist so keine Zahl; "
         "gelesen als 0,00",
         "Add. loads horizontal (reference X/Y: Left bottom edge wall), row 1, X [cm]: \"1e3\" is no number as "
         "written; read as 0.00"},
        {1, 2, "40", "40,00", nullptr, nullptr},
        {0, 3, "2x5e", "0,00",
         "Zusatzlasten aus Verstiftung oben, Zeile 1, Fh,g,d [kN]: „2x5e“ ist so keine Zahl; gelesen als 0,00",
         "Additional loads from the pinned top, row 1, Fh,g,d [kN]: \"2x5e\" is no number as written; read as 0.00"},
        {0, 4, "-kN", "0,00",
         "Zusatzlasten aus Verstiftung oben, Zeile 1, Fh,wd,d [kN]: „-kN“ enthält keine Zahl; gelesen als 0,00",
         "Additional loads from the pinned top, row 1, Fh,wd,d [kN]: \"-kN\" holds no number; read as 0.00"},
    };
    std::vector<std::string> expected;
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.typed);
        TStringGrid& grid = *Form02_Anker->LoadGrids[input.table];
        QTableWidgetItem* cell = grid.item(0, input.col);
        ASSERT_NE(cell, nullptr);
        grid.setFocus(Qt::MouseFocusReason);
        Click(*grid.viewport(), grid.visualItemRect(cell).center());
        Type(QString::fromLatin1(input.typed));
        Enter();
        QApplication::processEvents();
        std::string shown = input.shown;
        if (GetParam().english)
            std::replace(shown.begin(), shown.end(), ',', '.');
        EXPECT_EQ(grid.Cell(input.col, 1).toStdString(), shown);
        if (input.german)
            expected.push_back(InLanguage(input.german, input.english));
        EXPECT_EQ(Messages(), expected);
    }
    EXPECT_FLOAT_EQ(Form00_Haupt->AddLoadHor[1][1], 0.0f);
    EXPECT_FLOAT_EQ(Form00_Haupt->AddLoadHor[3][1], 5.0f);
    EXPECT_FLOAT_EQ(Form00_Haupt->PinLoad[3][1], 0.0f);
}

// A round or polygonal opening is held inside the panel after its box has taken the number: an
// x that would put it across the right edge moved it back without a word. The line names the box,
// what was typed and what is used, as a box's own bound does; a value that fits says nothing.
TEST_P(MessageListLanguageTest, OpeningsHeldInsideThePanelSayWhichValueTheyUse)
{
    TypeInto(*Form1->Edit(3), QStringLiteral("600"));
    TypeInto(*Form1->Edit(1), QStringLiteral("320"));
    // A half circle (a full one may cross the edge as a notch): its values typed into the dialog.
    ClickItemButton(*Form1->SpBut_KreisWin, [] {
        TypeAndEnter(QStringLiteral("1"));
        const WhenShown answerTheRoundOpening(*Form17, [] {
            ShowActive(*Form17);
            TEdit* const edits[] = {Form17->Edit1, Form17->Edit2, Form17->Edit3, Form17->Edit4, Form17->Edit5};
            const char* const typed[] = {"160", "160", "100", "0", "180"};
            for (size_t i = 0; i < std::size(edits); ++i)
                TypeInto(*edits[i], QString::fromLatin1(typed[i]));
            Click(*Form17->BitBtn1);
        });
        Click(*Form4->BitBtn2);
    });
    ClickItemButton(*Form1->SpBut_PolygonWin, [] {
        TypeAndEnter(QStringLiteral("1"));
        Click(*Form4->BitBtn1);
    });
    ASSERT_EQ(Form00_Haupt->RoundOpeningCount, 1);
    ASSERT_EQ(Form00_Haupt->PolygonOpeningCount, 1);
    ASSERT_FLOAT_EQ(Form00_Haupt->ARD[1], 100.0f);
    ASSERT_EQ(Messages(), std::vector<std::string>{});
    struct Input
    {
        int box;
        const char* typed;
        float used;
        const char* german;
        const char* english;
    };
    const Input inputs[] = {
        {72, "590", 550.0f, "Runde Öffnung 1, X: „590“ ist größer als erlaubt; verwendet wird 550,00.",
         "Round opening 1, X: \"590\" is more than allowed; 550.00 is used."},
        {72, "300", 300.0f, nullptr, nullptr},
        {102, "590", 440.0f, "Polygonale Öffnung 1, X: „590“ ist größer als erlaubt; verwendet wird 440,00.",
         "Polygonal opening 1, X: \"590\" is more than allowed; 440.00 is used."},
    };
    std::vector<std::string> expected;
    for (const Input& input : inputs) {
        SCOPED_TRACE(std::to_string(input.box) + " " + input.typed);
        TypeInto(*Form1->Edit(input.box), QString::fromLatin1(input.typed));
        EXPECT_FLOAT_EQ(input.box == 72 ? Form00_Haupt->ARX[1] : Form00_Haupt->APX[1], input.used);
        if (input.german)
            expected.push_back(InLanguage(input.german, input.english));
        EXPECT_EQ(Messages(), expected);
    }
}

// Shortening the panel from 600 to 450 turned the door (x 380, 100 wide) into a notch at the
// panel's end without a word; the window well inside says nothing.
TEST_P(MessageListLanguageTest, AnOpeningThatAShorterPanelTurnsIntoANotchIsNamed)
{
    TypeThePanel();
    ASSERT_EQ(Messages(), std::vector<std::string>{});
    TypeInto(*Form1->Edit(3), QStringLiteral("450"));
    EXPECT_EQ(Form00_Haupt->RectOpeningCount, 2);
    EXPECT_EQ(Messages(), std::vector<std::string>{InLanguage(
                              "Rechteckige Öffnung 2 (X 380, Y 0, 100 × 220) reicht jetzt an den Rand der Platte.",
                              "Rectangular opening 2 (X 380, Y 0, 100 × 220) now reaches the edge of the panel.")});
    TypeInto(*Form1->Edit(3), QStringLiteral("440"));
    EXPECT_EQ(Messages().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Languages, MessageListLanguageTest,
                         ::testing::Values(ListLanguage{"German", false, ','}, ListLanguage{"English", true, '.'}),
                         [](const ::testing::TestParamInfo<ListLanguage>& info) { return std::string(info.param.name); });

// The door of the panel stands from x 380 to 480 and 220 high; the bottom right fixing, 170 cm
// from the right edge, stands in it. A box said the fixing points lay outside the panel, the
// message list that the single-span forces were taken instead of the plate model's, and F3 printed
// that calculation, whose other fixings carried the share of the one in the door. The position is
// refused before Calculate, without a box: the list names the fixing, the door and what to change
// in the language of the window, each line wrapped inside the list, and F3 prints nothing.
TEST_F(FailingPanelTest, AFixingPointInTheDoorIsRefusedByName)
{
    TypeThePanel();
    ShowPage(Form02_Anker->TS_Tragsystem);
    TypeInto(*Form02_Anker->E_HulsL3Re, QStringLiteral("170"));
    ASSERT_FLOAT_EQ(Form00_Haupt->SleeveAbsX[2], 430.0f);

    struct Language
    {
        void (TForm00_Haupt::*choose)(QObject*);
        std::vector<std::string> lines;
    };
    const Language languages[] = {
        {&TForm00_Haupt::Deutsch1Click,
         {"Verankerung unten rechts (X 430, Y 15) steht in der rechteckigen Öffnung 2 (X 380, Y 0, 100 × 220), nicht "
          "im Beton: bitte l3 oder hu ändern oder die Öffnung verschieben.",
          "Es wurde nicht gerechnet; die Position bleibt unberechnet."}},
        {&TForm00_Haupt::English1Click,
         {"Lower anchoring right (X 430, Y 15) stands in rectangular opening 2 (X 380, Y 0, 100 × 220), not in "
          "concrete: please change l3 or hu, or move the opening.",
          "Nothing was calculated; the position stays not calculated."}},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.lines.front());
        // Each language starts from the window as the user works in it, active.
        ASSERT_TRUE(ShowActive(*Form00_Haupt));
        (Form00_Haupt->*language.choose)(nullptr);
        ScopedMessageBoxAnswerer boxes;
        Calculate();
        EXPECT_EQ(boxes.Count(), 0);
        EXPECT_EQ(Messages(), language.lines);
        // Each line wraps inside the list instead of running out of sight.
        QListWidget& list = *Form00_Haupt->LB_Feler_Meldungen;
        for (int row = 0; row < list.count(); ++row)
            EXPECT_LE(list.visualItemRect(list.item(row)).right(), list.viewport()->width()) << row;
        EXPECT_EQ(Form00_Haupt->CalculationDone, 0);
        EXPECT_EQ(PreviewsOnF3(*Form00_Haupt->E_FocusAus), 0);
    }
    Form00_Haupt->Deutsch1Click(nullptr);
}

// A panel 720 × 340 with a door 110 wide and 240 high at x 520, its bottom right fixing 140 cm
// from the right edge (x 580): the fixing stands in the door. The plate model was skipped and the
// report printed the single-span system's forces. The position is refused in every language (the
// Chinese window shows the English line); with the fixing out of the door the report names the
// plate model it was calculated on.
TEST_F(FailingPanelTest, AFixingInTheDoorIsRefusedAndBesideItThePlateModelIsPrinted)
{
    EnterPanelWithADoorAtTheRightFixing();
    ASSERT_EQ(Form00_Haupt->RectOpeningCount, 1);

    struct Language
    {
        void (TForm00_Haupt::*choose)(QObject*);
        const char* plate;
        const char* refusal;
    };
    const char* english = "Lower anchoring right (X 580, Y 15) stands in rectangular opening 1 (X 520, Y 0, 110 × 240), "
                          "not in concrete: please change l3 or hu, or move the opening.";
    const Language languages[] = {
        {&TForm00_Haupt::Deutsch1Click, "Platte (FEM)",
         "Verankerung unten rechts (X 580, Y 15) steht in der rechteckigen Öffnung 1 (X 520, Y 0, 110 × 240), nicht "
         "im Beton: bitte l3 oder hu ändern oder die Öffnung verschieben."},
        {&TForm00_Haupt::English1Click, "Slab (FEM)", english},
        // The anchor panel and the message list have no Chinese texts and keep the English ones.
        {&TForm00_Haupt::Chinesisch1Click, "Slab (FEM)", english},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.refusal);
        ASSERT_TRUE(ShowActive(*Form00_Haupt));
        (Form00_Haupt->*language.choose)(nullptr);
        const std::string heading = ReportPlainText(Form00_Haupt->ReportTexts[38], true);
        ShowPage(Form02_Anker->TS_Tragsystem);
        TypeInto(*Form02_Anker->E_HulsL3Re, QStringLiteral("140"));
        ASSERT_FLOAT_EQ(Form00_Haupt->SleeveAbsX[2], 580.0f);
        CalculateFromOutsideTheInputs();
        EXPECT_EQ(Form00_Haupt->CalculationDone, 0);
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(Messages().front(), language.refusal);
        EXPECT_EQ(PreviewsOnF3(*Form00_Haupt->E_FocusAus), 0);

        // 40 cm from the right edge the fixing stands beside the door, on the panel.
        ASSERT_TRUE(ShowActive(*Form00_Haupt));
        TypeInto(*Form02_Anker->E_HulsL3Re, QStringLiteral("40"));
        ASSERT_FLOAT_EQ(Form00_Haupt->SleeveAbsX[2], 680.0f);
        CalculateFromOutsideTheInputs();
        ASSERT_EQ(Form00_Haupt->CalculationDone, 1);
        EXPECT_EQ(ReportTextsAfter(ReportOnF3(), heading), std::vector<std::string>{language.plate});
    }
    Form00_Haupt->Deutsch1Click(nullptr);
}

// Pin loads and horizontal loads whose point lies off the panel or in the door: the plate model
// leaves them out and the message list says so, but the report listed them as any other row, drew
// their symbols (one beyond the panel's end, one in the door) and ran the pin chain to 650 on a
// panel 600 long. The tables say below each such row that it is left out, in the message list's
// words; the drawings leave it out, and the pin chain dimensions the one pin on the panel.
TEST_F(FailingPanelTest, LoadsThePlateModelLeavesOutAreMarkedInTheReportAndNotDrawn)
{
    TypeThePanel();
    ShowPage(Form02_Anker->TS_andereLasten);
    // Pin loads: beyond the right end, in the door (x 380 to 480, 220 high), on the panel beside the
    // window (x 60 to 180).
    TypeLoadRow(0, 1, {"650", "100", "1", "0,5", "0,5"});
    TypeLoadRow(0, 2, {"430", "100", "1", "0,5", "0,5"});
    TypeLoadRow(0, 3, {"250", "150", "1", "0,5", "0,5"});
    // Horizontal loads: on the panel, in the door.
    TypeLoadRow(1, 1, {"200", "200", "5"});
    TypeLoadRow(1, 2, {"430", "100", "5"});
    ASSERT_EQ(Form00_Haupt->PinLoadCount, 3);
    ASSERT_EQ(Form00_Haupt->AddLoadHorCount, 2);

    const std::string pinLeftOut[] = {
        "Die Last in Zeile 1 der Tabelle \"Stiftlasten\" (X 650, Y 100) liegt außerhalb der Platte und wird nicht "
        "angesetzt.",
        "Die Last in Zeile 2 der Tabelle \"Stiftlasten\" (X 430, Y 100) liegt in einer Öffnung der Platte und wird "
        "nicht angesetzt."};
    const std::string horizontalLeftOut = "Die Last in Zeile 2 der Tabelle \"Zusatzlasten horizontal\" (X 430, Y 100) "
                                          "liegt in einer Öffnung der Platte und wird nicht angesetzt.";
    CalculateFromOutsideTheInputs();
    ASSERT_EQ(Form00_Haupt->CalculationDone, 1);
    const std::vector<std::string> messages = Messages();
    for (const std::string& line : {pinLeftOut[0], pinLeftOut[1], horizontalLeftOut})
        EXPECT_EQ(std::count(messages.begin(), messages.end(), line), 1) << line;
    // page 1's frame placed again as the report drew it, on the model as it was then
    DesignModel placed;
    DrawingFrame frame;
    const ReportDocument report = ReportOnF3([&](const ReportBuild& build) {
        placed = *Form00_Haupt;
        PlaceOverviewAsDrawn(placed, frame, build);
    });
    ASSERT_FALSE(report.pages.empty());

    // The rows of the tables, each number followed by its cells, a row left out by its note.
    EXPECT_EQ(TableRows(report, Form00_Haupt->ReportTexts[48]),
              (std::vector<std::string>{"650,00", "100,00", "1,00", "0,50", "0,50", pinLeftOut[0],
                                        "2", "430,00", "100,00", "1,00", "0,50", "0,50", pinLeftOut[1],
                                        "3", "250,00", "150,00", "1,00", "0,50", "0,50"}));
    EXPECT_EQ(TableRows(report, Form00_Haupt->ReportTexts[46]),
              (std::vector<std::string>{"200,00", "200,00", "5,00", "1,50",
                                        "2", "430,00", "100,00", "5,00", "1,50", horizontalLeftOut}));

    // The drawings: the pin symbols (dotted, grey in the elevation, white in the sections) of the
    // pin on the panel only, on the overview page and on the last page's turned drawing.
    int elevationPins = 0;
    int sectionPins = 0;
    for (const ReportPage& page : report.pages)
        for (const ReportObject& o : page.objects)
            if (o.kind == ReportObjectKind::Shape && o.shape == ReportShapeKind::Rectangle &&
                o.lineStyle == ReportLineStyle::Dot)
                ++(o.fillColor == clMedGray ? elevationPins : sectionPins);
    EXPECT_EQ(elevationPins, 2);
    EXPECT_EQ(sectionPins, 2);

    // On the overview the pin stands at its point, and its chain runs from the panel's left end
    // over the pin to its right end: its end discs are there and nowhere else.
    const ReportPage& overview = report.pages.front();
    const PagePoint pin = ToPage(placed, frame, 250.0f, 150.0f);
    int pinsAtPoint = 0;
    for (const ReportObject& o : overview.objects)
        if (o.kind == ReportObjectKind::Shape && o.lineStyle == ReportLineStyle::Dot && o.fillColor == clMedGray &&
            std::fabs(o.left + o.width / 2.0 - pin.x) < 0.5 && std::fabs(o.top - pin.y) < 0.5)
            ++pinsAtPoint;
    EXPECT_EQ(pinsAtPoint, 1);
    const float chainY =
        ToPage(placed, frame, 0.0f, placed.ElementHeight + ChainLevelsAt(placed, frame.DrawingScale).PinChainLevel).y;
    std::vector<double> discs;
    for (const ReportObject& o : overview.objects)
        if (o.kind == ReportObjectKind::Shape && o.shape == ReportShapeKind::Ellipse &&
            std::fabs(o.top + o.height / 2.0 - chainY) < 0.5)
            discs.push_back(o.left + o.width / 2.0);
    std::sort(discs.begin(), discs.end());
    const std::vector<float> chain = {0.0f, 250.0f, 250.0f, 600.0f};
    ASSERT_EQ(discs.size(), chain.size());
    for (size_t k = 0; k < chain.size(); ++k)
        EXPECT_NEAR(discs[k], ToPage(placed, frame, chain[k], 0.0f).x, 0.5) << chain[k];

    // The horizontal load on the panel is drawn in its section, the one in the door is not.
    auto labelled = [&overview](const char* text) {
        return std::count_if(overview.objects.begin(), overview.objects.end(), [text](const ReportObject& o) {
            return o.kind == ReportObjectKind::Memo && ReportPlainText(o.text, o.html) == text;
        });
    };
    EXPECT_EQ(labelled("Zh1"), 1);
    EXPECT_EQ(labelled("Zh2"), 0);
}

// The default panel 500 long with both lower places pinned, a pin-load row at X 650 (beyond its
// right end) and a vertical additional load at X -40 (before its left end). The plate model left
// the pin row out and said so, the single-span system applied it without a word (D_u,g,d 1,40 /
// 2,48 instead of 1,62 / 1,62), and both took the vertical load by the lever rule and drew it in
// section A. One rule now holds in both static systems: a row whose point is not on the panel acts
// nowhere, the message list and the note under its table row say where it lies, the sections do
// not draw it, and the legend does not list the pins' sleeve that no marker shows. Every other
// printed value is that of the panel without those rows.
TEST_F(FailingPanelTest, ALoadOffThePanelIsLeftOutAndSaidInBothStaticSystems)
{
    const auto pinLowerPlaces = [] {
        ShowPage(Form02_Anker->TS_Tragsystem);
        for (TComboBox* list : {Form02_Anker->CB_VerankerungstypLiUn, Form02_Anker->CB_VerankerungstypReUn}) {
            list->setFocus(Qt::OtherFocusReason);
            Key(Qt::Key_Down);
            ASSERT_EQ(list->ItemIndex(), 1);
        }
    };
    const auto chooseSystem = [](int entry) {
        ShowPage(Form02_Anker->TS_Allgemein);
        TComboBox* list = Form02_Anker->CB_BerechnungsArt;
        list->setFocus(Qt::OtherFocusReason);
        Key(entry == 0 ? Qt::Key_Up : Qt::Key_Down);
        ASSERT_EQ(list->ItemIndex(), entry);
        ASSERT_EQ(Form00_Haupt->BerArt, entry);
    };
    const auto reportWithoutTables = [](const ReportDocument& report) {
        // The report's texts without the chapters of the pin loads and the vertical loads.
        std::vector<std::string> texts = ReportTexts(report);
        for (int heading : {48, 47}) {
            const std::string title = ReportPlainText(Form00_Haupt->ReportTexts[heading], true);
            const auto from = std::find(texts.begin(), texts.end(), title);
            if (from == texts.end())
                continue;
            auto to = std::find(from, texts.end(), std::string());
            to = to == texts.end() ? to : to + 1;
            // A footnote of the chapter, with its empty row.
            if (to != texts.end() && to->rfind("*", 0) == 0)
                to = std::find(to, texts.end(), std::string()) + (to == texts.end() ? 0 : 1);
            texts.erase(from, std::min(to, texts.end()));
        }
        return texts;
    };
    const std::string pinLeftOut = "Die Last in Zeile 1 der Tabelle \"Stiftlasten\" (X 650, Y 100) liegt außerhalb "
                                   "der Platte und wird nicht angesetzt.";
    const std::string verticalLeftOut = "Die Last in Zeile 1 der Tabelle \"Zusatzlasten vertikal\" (X -40, Z 5) liegt "
                                        "außerhalb der Platte und wird nicht angesetzt.";
    struct System
    {
        int entry;
        const char* name;
    };
    for (const System& system : {System{0, "Platte (FEM)"}, System{1, "Einfeldträger"}}) {
        SCOPED_TRACE(system.name);
        TearDown();
        SetUp();
        pinLowerPlaces();
        chooseSystem(system.entry);
        CalculateFromOutsideTheInputs();
        const std::vector<std::string> without = reportWithoutTables(ReportOnF3());
        const std::vector<std::string> withoutLines = Messages();

        // The preview's window gives the activation back now and then only: the user's window is
        // made active as the user's is.
        ASSERT_TRUE(ShowActive(*Form00_Haupt));
        ShowPage(Form02_Anker->TS_andereLasten);
        TypeLoadRow(0, 1, {"650", "100", "1", "0,5", "0,5"});
        TypeLoadRow(2, 1, {"-40", "5", "2"});
        ASSERT_EQ(Form00_Haupt->PinLoadCount, 1);
        ASSERT_EQ(Form00_Haupt->AddLoadVertCount, 1);
        CalculateFromOutsideTheInputs();
        ASSERT_EQ(Form00_Haupt->CalculationDone, 1);

        std::vector<std::string> lines = withoutLines;
        lines.insert(lines.begin(), {pinLeftOut, verticalLeftOut});
        EXPECT_EQ(Messages(), lines);
        const ReportDocument report = ReportOnF3();
        EXPECT_EQ(TableRows(report, Form00_Haupt->ReportTexts[48]),
                  (std::vector<std::string>{"650,00", "100,00", "1,00", "0,50", "0,50", pinLeftOut}));
        EXPECT_EQ(TableRows(report, Form00_Haupt->ReportTexts[47]),
                  (std::vector<std::string>{"-40,00", "5,00", "2,00", "1,50", verticalLeftOut}));
        EXPECT_EQ(ReportTextsAfter(report, ReportPlainText(Form00_Haupt->ReportTexts[38], true)),
                  std::vector<std::string>{system.name});
        // The report of the panel without the rows is there, text by text and in its order, with
        // every value it prints; the chapters of the vertical-load case add the line that it has no load.
        const std::vector<std::string> with = reportWithoutTables(report);
        auto at = with.begin();
        for (const std::string& text : without) {
            at = std::find(at, with.end(), text);
            ASSERT_NE(at, with.end()) << "missing or moved: \"" << text << "\"";
            ++at;
        }

        // Neither load is drawn, and the legend lists no sleeve of a pin load.
        for (const ReportPage& page : report.pages)
            for (const ReportObject& o : page.objects)
                if (o.kind == ReportObjectKind::Memo) {
                    const std::string text = ReportPlainText(o.text, o.html);
                    EXPECT_NE(text, "Zv1");
                    EXPECT_EQ(text.find(Form00_Haupt->MortarSleeveArticle), std::string::npos) << text;
                }
    }
}

// A load case whose only row was left out (a vertical load at X -40, a horizontal one at X 650 on
// the 500 cm panel) printed its "Lastfall" blocks with values of 0,00, as if the case had been
// calculated and carried nothing. Typed into the load tables, Calculate (both static systems, the
// pins' table left empty), F3: each block of that case says that no row of its table is applied,
// in the report's language; a case with one row applied and one left out prints its values as
// before, and the other blocks keep theirs.
TEST_F(FailingPanelTest, ALoadCaseWhoseRowsAreAllLeftOutSaysSoInsteadOfPrintingZeros)
{
    struct Row
    {
        int table;  // 1 horizontal, 2 vertical additional loads
        std::vector<const char*> cells;
    };
    struct Case
    {
        const char* name;
        std::vector<Row> rows;
        int system;                        // 0 plate model, 1 single-span beam
        bool english;
        const char* heading;               // the load case's block
        int blocks;                        // blocks of the case in the report
        const char* said;                  // what each block says instead of its values; none: values
    };
    const char* vertical = "Keine Last: keine Zeile der Tabelle \"Zusatzlasten vertikal\" wird angesetzt.";
    const char* horizontal = "Keine Last: keine Zeile der Tabelle \"Zusatzlasten horizontal\" wird angesetzt.";
    const Case cases[] = {
        {"vertical row at X -40, plate model", {{2, {"-40", "5", "2"}}}, 0, false, "Lastfall Zv:", 2, vertical},
        {"vertical row at X -40, single span", {{2, {"-40", "5", "2"}}}, 1, false, "Lastfall Zv:", 2, vertical},
        {"two vertical rows off the panel", {{2, {"-40", "5", "2"}}, {2, {"540", "5", "2"}}}, 0, false, "Lastfall Zv:",
         2, vertical},
        {"vertical row at X -40, English", {{2, {"-40", "5", "2"}}}, 0, true, "Load case Zv:", 2,
         "No load: no row of the table \"vertical additional loads\" is applied."},
        {"horizontal row at X 650", {{1, {"650", "100", "5"}}}, 0, false, "Lastfall Zh:", 1, horizontal},
        {"horizontal row at X 650, single span", {{1, {"650", "100", "5"}}}, 1, false, "Lastfall Zh:", 1, horizontal},
        {"one vertical row on the panel, one off it", {{2, {"-40", "5", "2"}}, {2, {"200", "5", "2"}}}, 0, false,
         "Lastfall Zv:", 2, nullptr},
        {"one horizontal row on the panel, one off it", {{1, {"650", "100", "5"}}, {1, {"200", "200", "5"}}}, 0, false,
         "Lastfall Zh:", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.english)
            Form00_Haupt->English1Click(nullptr);
        else
            Form00_Haupt->Deutsch1Click(nullptr);
        ShowPage(Form02_Anker->TS_Allgemein);
        TComboBox* system = Form02_Anker->CB_BerechnungsArt;
        system->setFocus(Qt::OtherFocusReason);
        Key(c.system == 0 ? Qt::Key_Up : Qt::Key_Down);
        ASSERT_EQ(Form00_Haupt->BerArt, c.system);
        ShowPage(Form02_Anker->TS_andereLasten);
        int rowOf[3] = {};
        for (const Row& row : c.rows)
            TypeLoadRow(row.table, ++rowOf[row.table], row.cells);
        ASSERT_EQ(Form00_Haupt->AddLoadHorCount, rowOf[1]);
        ASSERT_EQ(Form00_Haupt->AddLoadVertCount, rowOf[2]);
        CalculateFromOutsideTheInputs();
        ASSERT_EQ(Form00_Haupt->CalculationDone, 1);

        const std::vector<std::string> texts = ReportTexts(ReportOnF3());
        int blocks = 0;
        for (auto at = std::find(texts.begin(), texts.end(), c.heading); at != texts.end();
             at = std::find(at + 1, texts.end(), c.heading)) {
            ++blocks;
            ASSERT_NE(at + 1, texts.end());
            if (c.said) {
                // The heading, the line, and the empty row that closes the block.
                EXPECT_EQ(*(at + 1), c.said);
                ASSERT_NE(at + 2, texts.end());
                EXPECT_EQ(*(at + 2), "");
            } else {
                // A label with its values, at least one of them not 0.
                bool nonZero = false;
                for (auto value = at + 1; value != texts.end() && !value->empty(); ++value)
                    nonZero = nonZero || (value->find(" kN") != std::string::npos && value->find("0,00 kN") != 0 &&
                                          value->find("-0,00 kN") != 0);
                EXPECT_TRUE(nonZero) << "no value of the case after \"" << c.heading << "\"";
            }
        }
        EXPECT_EQ(blocks, c.blocks);
        // No label of the case's values stands in the report without its load.
        const std::string label = std::string(c.heading).find("Zv") != std::string::npos ? "zv,d =" : "zh,d =";
        const auto labelled = std::count_if(texts.begin(), texts.end(),
                                            [&](const std::string& text) { return text.find(label) != std::string::npos; });
        EXPECT_EQ(labelled, c.said ? 0 : 2 + 3 * (c.blocks - 1)) << label;
    }
    Form00_Haupt->Deutsch1Click(nullptr);
}

// The reason line of the static system said that a fixing in a door "liegt außerhalb der Platte",
// and a report made in Chinese (whose report texts are German after a German start) printed the
// system name in German and the reason in English. The line says why the plate model was not
// solved (here a grid factor of 0,05 in the options, whose mesh would be too fine), in the report's
// language: German after a German start, English after an English one, whatever the window's
// language is now.
TEST_F(FailingPanelTest, TheStaticSystemSaysWhyThePlateModelWasSkippedInTheReportsLanguage)
{
    EnterPanelWithADoorAtTheRightFixing();
    ASSERT_TRUE(ShowActive(*Form00_Haupt));
    ClickItemButton(*Form00_Haupt->SpBtn_Option, [] {
        Click(*ZELOption->ChB_Raster);
        TypeInto(*ZELOption->E_FE_Step, QStringLiteral("0,05"));
        Click(*ZELOption->BBt_ZELOption);
    });
    ASSERT_FLOAT_EQ(Form00_Haupt->FE_StepFak, 0.05f);

    struct Session
    {
        const char* name;
        std::vector<void (TForm00_Haupt::*)(QObject*)> languages;  // chosen one after the other
        const char* system;
        const char* reason;  // its beginning, in the report
        const char* line;    // the beginning of what the message list shows
    };
    const char* german = "FE-Berechnung: das Netz wäre zu fein (";
    const char* english = "FE calculation: the mesh would be too fine (";
    const Session sessions[] = {
        {"Chinese after German", {&TForm00_Haupt::Chinesisch1Click}, "Einfeldträger", german, german},
        {"Chinese after English", {&TForm00_Haupt::English1Click, &TForm00_Haupt::Chinesisch1Click},
         "Single-span beam", english, english},
        {"German", {&TForm00_Haupt::Deutsch1Click}, "Einfeldträger", german, german},
    };
    for (const Session& session : sessions) {
        SCOPED_TRACE(session.name);
        ASSERT_TRUE(ShowActive(*Form00_Haupt));
        for (auto choose : session.languages)
            (Form00_Haupt->*choose)(nullptr);
        const std::string heading = ReportPlainText(Form00_Haupt->ReportTexts[38], true);
        CalculateFromOutsideTheInputs();
        ASSERT_EQ(Form00_Haupt->CalculationDone, 1);
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(Messages().front().rfind(session.line, 0), 0u) << Messages().front();
        const std::vector<std::string> texts = ReportTextsAfter(ReportOnF3(), heading);
        ASSERT_EQ(texts.size(), 2u) << testing::PrintToString(texts);
        EXPECT_EQ(texts[0], session.system);
        EXPECT_EQ(texts[1].rfind(session.reason, 0), 0u) << texts[1];
    }
    Form00_Haupt->Deutsch1Click(nullptr);
}

// A step of the calculation that stops on an error (here the plate model's mesh, as when memory
// runs out) shows the error box and leaves the results of a calculation begun over the last one:
// the position is not calculated, printing is off, and the message list says why.
TEST_F(FailingPanelTest, ACalculationStoppedByAnErrorIsNamedAndNotCalculated)
{
    TypeThePanel();
    Calculate();
    ASSERT_EQ(Form00_Haupt->CalculationDone, 1);
    const CalculationHooks saved = CalcHooks();
    CalcHooks().BuildFeMesh = [](DesignModel&) { throw std::runtime_error("out of memory"); };

    struct Language
    {
        void (TForm00_Haupt::*choose)(QObject*);
        std::vector<std::string> lines;
    };
    const Language languages[] = {
        {&TForm00_Haupt::Deutsch1Click,
         {"Die Berechnung ist abgebrochen: out of memory", "Es wurde nicht gerechnet; die Position bleibt unberechnet."}},
        {&TForm00_Haupt::English1Click,
         {"The calculation stopped: out of memory", "Nothing was calculated; the position stays not calculated."}},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.lines.front());
        (Form00_Haupt->*language.choose)(nullptr);
        ScopedMessageBoxAnswerer boxes;
        Calculate();
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, "out of memory");
        EXPECT_EQ(Messages(), language.lines);
        EXPECT_EQ(Form00_Haupt->CalculationDone, 0);
        EXPECT_FALSE(Form00_Haupt->Print->isEnabled());
    }
    CalcHooks() = saved;
    Form00_Haupt->Deutsch1Click(nullptr);
}

// F3 on a position not calculated did nothing at all. It now says what is missing, once however
// often it is pressed, in the language of the window (Chinese shows the English line). Once
// calculated, F3 prints from a load table as from an edit, and Save as, which changes no input,
// keeps the position calculated, for the untitled project and for a named one.
TEST_F(FailingPanelTest, F3OnAPositionNotCalculatedSaysToCalculateFirst)
{
    TypeThePanel();
    const std::string german =
        "Drucken (F3): die Position ist nicht berechnet. Bitte zuerst rechnen (Schaltfläche „Berechnen“), dann F3.";
    const std::string english =
        "Print (F3): the position is not calculated. Please calculate first (button \"Calculate\"), then F3.";
    QWidget& outside = *Form00_Haupt->E_FocusAus;
    EXPECT_EQ(PreviewsOnF3(outside), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{german});
    EXPECT_EQ(PreviewsOnF3(outside), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{german});
    for (void (TForm00_Haupt::*choose)(QObject*) : {&TForm00_Haupt::English1Click, &TForm00_Haupt::Chinesisch1Click}) {
        (Form00_Haupt->*choose)(nullptr);
        EXPECT_EQ(PreviewsOnF3(outside), 0);
        EXPECT_EQ(Messages().back(), english);
    }
    Form00_Haupt->Deutsch1Click(nullptr);

    ShowPage(Form02_Anker->TS_andereLasten);
    TStringGrid& loadTable = *Form02_Anker->Grid2_ZusLastHor;
    loadTable.SetCurrentCell(1, 1);
    struct Place
    {
        const char* name;
        QWidget* control;
    };
    const Place places[] = {
        {"load table", &loadTable},
        {"an edit of the panel editor", Form1->Edit(3)},
        {"outside every input", &outside},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        // Calculate is a button that leaves the focus where it is. The offscreen platform hands the
        // activation back after a closed preview only now and then, so the window is made active
        // as the user's window is.
        ASSERT_TRUE(ShowActive(*Form00_Haupt));
        place.control->setFocus(Qt::OtherFocusReason);
        Calculate();
        ASSERT_EQ(QApplication::focusWidget(), place.control);
        ASSERT_EQ(Form00_Haupt->CalculationDone, 1);
        EXPECT_EQ(PreviewsOnF3(*place.control), 1);
        EXPECT_EQ(Form00_Haupt->CalculationDone, 1);
    }
    const std::vector<std::string> calculated = Messages();

    const std::string folder = FolderText();
    struct SaveAs
    {
        const char* name;
        std::vector<std::optional<std::string>> files;
    };
    const SaveAs saves[] = {
        {"untitled project", {folder + "Halle-Nord.vx2"}},
        {"named project", {folder + "Halle-Süd.vx2"}},
    };
    for (const SaveAs& save : saves) {
        SCOPED_TRACE(save.name);
        {
            ScopedFileDialogAnswerer dialogs(save.files);
            Click(*Form00_Haupt->SpBtn_SaveAs);
            EXPECT_EQ(dialogs.Count(), int(save.files.size()));
        }
        EXPECT_EQ(Form00_Haupt->CalculationDone, 1);
        EXPECT_TRUE(Form00_Haupt->Print->isEnabled());
        ASSERT_TRUE(ShowActive(*Form00_Haupt));
        EXPECT_EQ(PreviewsOnF3(outside), 1);
        EXPECT_EQ(Messages(), calculated);
    }
}

}  // namespace
