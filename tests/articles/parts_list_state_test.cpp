#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <tuple>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "calc/fe/plate_fe.h"
#include "editor/ZEL_Form1.h"
#include "parts_list_fixture.h"
#include "platform/controls.h"
#include "platform/core/file_dialog_answerer.h"
#include "platform/core/message_box_answerer.h"
#include "platform/report_kit.h"
#include "platform/xml_document.h"
#include "articles/Form_EinbauMontageteile.h"
#include "project/Form_01_PositionHinzufugen.h"
#include "project/Form_01_Projektdaten.h"
#include "report/Form_Seitenansiht.h"
#include "support/form_typing.h"

namespace {

namespace ev = widget_events;
using Lines = std::vector<std::string>;

std::string Failing(const std::string& name)
{
    return "Position „" + name + "“: Nachweise nicht erfüllt; ihre Teile sind nicht baubar bemessen.";
}

std::string NotCalculated(const std::string& name)
{
    return "Position „" + name + "“: nicht berechnet; ihre Teile gehören zu keiner Berechnung ihrer Eingaben.";
}

Lines InTheMessageList(const Lines& lines)
{
    Lines listed;
    for (const std::string& line : lines)
        listed.push_back("Mengenliste: " + line);
    return listed;
}

// What F4 gave the user: the lines the parts list prints in red under its title, and the message
// list after it.
struct PartsListSeen
{
    Lines red;
    Lines messages;
};

// A project of positions typed in, switched in the project tree and listed by F4, as the user does
// it. The plate model runs as in the program, so that the checks that fail are those the user sees.
class PartsListStateTest : public PartsListTest
{
protected:
    void SetUp() override
    {
        PartsListTest::SetUp();
        CalcHooks().BuildFeMesh = ::BuildFeMesh;
        path = scratch + "Halle.vx2";
    }

    static Lines Messages()
    {
        Lines lines;
        QListWidget* list = Window().LB_Feler_Meldungen;
        for (int i = 0; i < list->count(); ++i)
            lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }

    // A 600 × 320 panel with a facing of 8 cm on a building 40 m high: its punching fails at both
    // upper fixings and its suction at both lower ones is beyond the largest suction holder.
    static void TypeFailingPanel()
    {
        TypePanel({.length = "600", .height = "320", .facing = "8", .buildingHeight = "40"});
        ASSERT_FLOAT_EQ(Window().Lges, 600.0f);
        ASSERT_FLOAT_EQ(Window().Holi, 320.0f);
        ASSERT_FLOAT_EQ(Window().Vors, 8.0f);
    }

    static Lines FailingPanelChecks()
    {
        return {"Durchstanzen oben links: β_N = 1,25 > 1", "Durchstanzen oben rechts: β_N = 1,25 > 1",
                "Sogsicherung unten links: D_u,s,k = -6,78 kN, auch der Soghalter 6,0 kN reicht nicht aus",
                "Sogsicherung unten rechts: D_u,s,k = -6,78 kN, auch der Soghalter 6,0 kN reicht nicht aus"};
    }

    // The same panel with a facing of 12 cm on a building 10 m high: every check passes.
    static void MendPanel()
    {
        TypePanel({.facing = "12", .buildingHeight = "10"});
        ASSERT_FLOAT_EQ(Window().Vors, 12.0f);
    }

    // An insulation that leaves the anchor no room: Calculate refuses it and calculates nothing.
    static void TypeRefusedWallDistance()
    {
        ShowPage(Form02_Anker->TS_Allgemein);
        TypeInto(*Form02_Anker->E_Wandabstand, QStringLiteral("2"));
    }

    // The project data dialog, opened from the icon in the head of the tree's third column.
    static void TypeProjectName(const char* name)
    {
        WhileModal([name] {
            ev::Type(QString::fromUtf8(name));
            ev::Click(*Form01_Projektdaten->BitBtn_Projktdaten_OK);
        });
        ClickHeader(2);
        ASSERT_EQ(Form01_Projektdaten->E_Bauvorhaben->text(), QString::fromUtf8(name));
        ASSERT_TRUE(ev::ShowActive(Window()));
    }

    static void ChangeLength(const char* length)
    {
        TypeInto(*Form1->Edit(3), QString::fromLatin1(length));
        ASSERT_FLOAT_EQ(Window().Lges, QString::fromLatin1(length).toFloat());
    }

    static void Calculate()
    {
        ScopedMessageBoxAnswerer answerer;
        ev::Click(*Window().SpBtn_Calc);
        QApplication::processEvents();
    }

    static void ShowPosition(int row)
    {
        ClickNode(row, 0);
        ASSERT_EQ(Window().CurrentPosition, row);
        ASSERT_TRUE(ev::ShowActive(Window()));
    }

    // "Position hinzufügen" with the proposed name: the tree calculates the position on screen and
    // adds a copy of it, which comes on screen.
    static void AddPosition()
    {
        const int rows = Tree().StrGrid->RowCount();
        WhileModal([] { ev::Click(*Form01_PositionHinzufugen->OkButton); });
        ClickNode(0, 2);
        ASSERT_EQ(Tree().StrGrid->RowCount(), rows + 1);
        // The dialog has closed: the keys go to the main window again.
        ASSERT_TRUE(ev::ShowActive(Window()));
    }

    // A new project at `path`: Position1 the new panel calculated (it passes), Position2 the
    // failing panel calculated, and Position1 on screen again.
    void MakeProjectOfAPassingAndAFailingPosition()
    {
        NewProject(path);
        Calculate();
        ASSERT_EQ(Messages(), Lines{});
        AddPosition();
        TypeFailingPanel();
        Calculate();
        ASSERT_EQ(Messages(), FailingPanelChecks());
        ShowPosition(1);
    }

    // F4 pressed outside the inputs; the print preview it brings up is read and left. With `pdf`,
    // the list is exported there from the preview first.
    static PartsListSeen PressF4(const std::string& pdf = {}, const std::function<void()>& read = {})
    {
        PartsListSeen seen;
        bool shown = false;
        const ev::WhenShown leaveThePreview(*Form_FR, [&] {
            shown = true;
            if (read)
                read();
            for (const ReportPage& page : Form_FR->frxReport_Mont.pages)
                for (const ReportBand& band : page.bands)
                    for (const ReportObject& memo : band.objects)
                        if (memo.kind == ReportObjectKind::Memo && memo.fontColor == clRed)
                            seen.red.push_back(ReportPlainText(memo.text, memo.html));
            if (!pdf.empty()) {
                const FileDialogHandler previous = SetFileDialogHandler(
                    [&pdf](const FileDialogRequest&) { return std::optional<std::string>(pdf); });
                Form_FR->SpBtn_PDFClick();
                SetFileDialogHandler(previous);
            }
            ev::Click(*Form_FR->SpBtn_ListExit);
        });
        EXPECT_TRUE(ev::ShowActive(Window()));
        Window().E_FocusAus->setFocus();
        ev::Key(Qt::Key_F4);
        EXPECT_TRUE(shown) << "F4 brought no parts list";
        seen.messages = Messages();
        return seen;
    }

    // A new project in the file, as the New button makes it (Yes to a save question).
    static void NewProject(const std::string& file)
    {
        ScopedMessageBoxAnswerer answerer;
        ScopedFileDialogAnswerer dialogs({file});
        ev::Click(*Window().SpBtn_PrjNew);
        ASSERT_EQ(Window().ProjectFilePath, file);
    }

    // Opens the project file (Yes to a save question), as the Open button does.
    static void OpenProject(const std::string& file)
    {
        ScopedMessageBoxAnswerer answerer;
        ScopedFileDialogAnswerer dialogs({file});
        ev::Click(*Window().SpBtn_PrjOpen);
        ASSERT_EQ(Window().ProjectFilePath, file);
    }

    static std::string PdfText(const std::string& pdf)
    {
        QProcess process;
        process.start(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput()).toStdString();
    }

    std::string path;
};

// Three positions: one passing, one whose punching and suction holders fail, and one that passed
// when it was calculated and was then changed to fail after it came from the file again, never
// calculated so. Wherever F4 is pressed, its list names the failing and the uncalculated one in red
// above the parts, in the preview and in the PDF, and the message list names them too.
TEST_F(PartsListStateTest, F4NamesEveryPositionWhoseChecksFailOrThatWasNeverCalculated)
{
    MakeProjectOfAPassingAndAFailingPosition();
    ShowPosition(2);
    AddPosition();
    ASSERT_EQ(Window().CurrentPosition, 3);
    MendPanel();
    Calculate();
    ASSERT_EQ(Messages(), Lines{});
    ShowPosition(1);
    ShowPosition(3);
    TypeFailingPanel();
    ShowPosition(2);
    ShowPosition(1);

    const Lines unsound = {Failing("Position2"), NotCalculated("Position3")};
    const std::string pdf = scratch + "Halle.pdf";
    const PartsListSeen onThePassingOne = PressF4(pdf);
    EXPECT_EQ(onThePassingOne.red, unsound);
    EXPECT_EQ(onThePassingOne.messages, InTheMessageList(unsound));
    const std::string text = PdfText(pdf);
    for (const std::string& line : unsound)
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_NE(text.find("Oberteilen"), std::string::npos) << text;

    // On the failing position its own checks come first, as after Calculate.
    ShowPosition(2);
    const PartsListSeen onTheFailingOne = PressF4();
    EXPECT_EQ(onTheFailingOne.red, unsound);
    Lines messages = FailingPanelChecks();
    for (const std::string& line : InTheMessageList(unsound))
        messages.push_back(line);
    EXPECT_EQ(onTheFailingOne.messages, messages);

    // F4 on the uncalculated one calculates it: its checks fail as well.
    ShowPosition(3);
    const PartsListSeen onTheUncalculatedOne = PressF4();
    EXPECT_EQ(onTheUncalculatedOne.red, (Lines{Failing("Position2"), Failing("Position3")}));
}

// Whatever the user does to a position after its calculation, and in whatever order, its stored
// state is that of its inputs as they stand: F4 on the other position names it as failing only
// when its own inputs were calculated and fail, as not calculated when they were changed or refused
// since, and not at all when they pass. Closed and opened again, the project lists the same.
TEST_F(PartsListStateTest, ThePartsListNamesAPositionByTheStateOfItsInputsAsTheyStand)
{
    struct Case
    {
        const char* name;
        int row;                       // the position the user changes: 1 passing, 2 failing
        std::function<void()> change;  // on screen, after it came from the file
        Lines red;                     // F4 on the other position
    };
    const Case cases[] = {
        {"a passing one changed so that it fails", 1, [] { TypeFailingPanel(); },
         {Failing("Position2"), NotCalculated("Position1")}},
        {"a passing one changed so that it fails, and calculated", 1, [] { TypeFailingPanel(); Calculate(); },
         {Failing("Position1"), Failing("Position2")}},
        {"a passing one calculated again, then changed so that it fails", 1,
         [] { Calculate(); TypeFailingPanel(); }, {Failing("Position2"), NotCalculated("Position1")}},
        {"a passing one whose calculation is refused", 1, [] { TypeRefusedWallDistance(); Calculate(); },
         {Failing("Position2"), NotCalculated("Position1")}},
        {"a passing one changed and changed back", 1, [] { ChangeLength("550"); ChangeLength("500"); },
         {Failing("Position2")}},
        // The report's header is no input of the calculation.
        {"a passing one whose project data changed", 1, [] { TypeProjectName("Halle Ost"); }, {Failing("Position2")}},
        {"a failing one mended", 2, [] { MendPanel(); }, {NotCalculated("Position2")}},
        {"a failing one mended and calculated", 2,
         [] {
             MendPanel();
             Calculate();
             EXPECT_EQ(Messages(), Lines{});
         },
         {}},
        {"a failing one whose calculation is refused", 2, [] { TypeRefusedWallDistance(); Calculate(); },
         {NotCalculated("Position2")}},
        {"a failing one changed and changed back", 2, [] { ChangeLength("550"); ChangeLength("600"); },
         {Failing("Position2")}},
    };
    int project = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        path = scratch + "Halle" + std::to_string(++project) + ".vx2";
        MakeProjectOfAPassingAndAFailingPosition();
        const int other = c.row == 1 ? 2 : 1;
        ShowPosition(other);
        ShowPosition(c.row);
        c.change();
        ShowPosition(other);
        // F4 lists the other position's own checks first, as Calculate does.
        Lines messages = other == 2 ? FailingPanelChecks() : Lines{};
        for (const std::string& line : InTheMessageList(c.red))
            messages.push_back(line);
        const PartsListSeen seen = PressF4();
        EXPECT_EQ(seen.red, c.red);
        EXPECT_EQ(seen.messages, messages);

        // Closed (a new project made) and opened again.
        NewProject(scratch + "Andere" + std::to_string(project) + ".vx2");
        OpenProject(path);
        ShowPosition(other);
        const PartsListSeen reopened = PressF4();
        EXPECT_EQ(reopened.red, c.red);
        EXPECT_EQ(reopened.messages, messages);
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

// The rule over many paths: random sequences of inputs typed, Calculate, Save and switches between
// three positions, then F4. Whatever the order, the list names each position by the state a
// calculation of its inputs as they stand gave: failing, not calculated (changed since, refused,
// never), or nothing when it passes. The model of the rule below is the user's view of it.
TEST_F(PartsListStateTest, EveryOrderOfChangesCalculationsAndSwitchesListsEachPositionByItsInputs)
{
    enum Variant { Pass, Fail, Mended, Refused };
    // Length, height, facing, building height, wall distance, as typed.
    const char* const typed[4][5] = {{"500", "300", "12", "7", "20"},
                                     {"600", "320", "8", "40", "20"},
                                     {"600", "320", "12", "10", "20"},
                                     {"500", "300", "12", "7", "2"}};
    const char* const variantNames[4] = {"passing", "failing", "mended", "refused"};
    const auto typeVariant = [&typed](Variant v) {
        TypeInto(*Form1->Edit(3), QString::fromLatin1(typed[v][0]));
        TypeInto(*Form1->Edit(1), QString::fromLatin1(typed[v][1]));
        TypeInto(*Form1->Edit(4), QString::fromLatin1(typed[v][2]));
        ShowPage(Form02_Anker->TS_Windlast);
        TypeInto(*Form02_Anker->E_Bauwerkhoehe, QString::fromLatin1(typed[v][3]));
        ShowPage(Form02_Anker->TS_Allgemein);
        TypeInto(*Form02_Anker->E_Wandabstand, QString::fromLatin1(typed[v][4]));
    };
    enum State { Passes, Fails, NotCalc };
    struct Stored
    {
        Variant variant;
        State state;
    };
    const auto result = [](Variant v) { return v == Fail ? Fails : v == Refused ? NotCalc : Passes; };

    for (unsigned round = 1; round <= 8; ++round) {
        std::mt19937 random(round);
        std::string trace = "round " + std::to_string(round) + ":";
        path = scratch + "Zufall" + std::to_string(round) + ".vx2";
        NewProject(path);
        // Position1 passing, Position2 failing and Position3 mended, each calculated, Position1 on
        // screen again.
        typeVariant(Pass);
        Calculate();
        AddPosition();
        typeVariant(Fail);
        Calculate();
        AddPosition();
        typeVariant(Mended);
        Calculate();
        ShowPosition(1);
        std::vector<Stored> stored = {{Pass, Passes}, {Fail, Fails}, {Mended, Passes}};
        int current = 0;
        Variant onScreen = Pass;
        bool calculatedSinceLoad = false;  // a calculation made the parts on screen
        bool calculated = false;           // and nothing changed since
        // What a write stores of the position on screen: the state of its calculation while nothing
        // changed since; parts kept from the file keep theirs while the inputs are those they were
        // made for.
        const auto written = [&] {
            if (calculatedSinceLoad)
                return Stored{onScreen, calculated ? result(onScreen) : NotCalc};
            const Stored& before = stored[size_t(current)];
            return Stored{onScreen, onScreen == before.variant ? before.state : NotCalc};
        };

        for (int step = 0; step < 12; ++step) {
            const unsigned action = random() % 20;
            if (action < 8) {
                const auto v = Variant(random() % 4);
                trace += std::string(" type ") + variantNames[v] + ";";
                typeVariant(v);
                if (v != onScreen)
                    calculated = false;
                onScreen = v;
            } else if (action < 13) {
                trace += " calculate;";
                Calculate();
                if (onScreen == Refused) {
                    calculated = false;
                } else {
                    calculatedSinceLoad = true;
                    calculated = true;
                }
            } else if (action < 15) {
                trace += " save;";
                ev::Click(*Window().SpBtn_Save);
                stored[size_t(current)] = written();
            } else {
                const int next = (current + 1 + int(random() % 2)) % 3;
                trace += " show " + std::to_string(next + 1) + ";";
                ShowPosition(next + 1);
                stored[size_t(current)] = written();
                current = next;
                onScreen = stored[size_t(current)].variant;
                calculatedSinceLoad = false;
                calculated = false;
            }
        }
        // F4 calculates the position on screen; an input it refuses gets no list.
        if (onScreen == Refused) {
            trace += " type passing;";
            typeVariant(Pass);
            onScreen = Pass;
        }
        trace += " F4";
        SCOPED_TRACE(trace);
        stored[size_t(current)] = {onScreen, result(onScreen)};
        Lines red;
        for (State listed : {Fails, NotCalc})
            for (size_t p = 0; p < stored.size(); ++p)
                if (stored[p].state == listed) {
                    const std::string name = "Position" + std::to_string(p + 1);
                    red.push_back(listed == Fails ? Failing(name) : NotCalculated(name));
                }
        Lines messages = onScreen == Fail ? FailingPanelChecks() : Lines{};
        for (const std::string& line : InTheMessageList(red))
            messages.push_back(line);
        const PartsListSeen seen = PressF4();
        EXPECT_EQ(seen.red, red);
        EXPECT_EQ(seen.messages, messages);
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

}  // namespace

namespace {

// What F4 orders and what each position's report calls for, read as the user reads them: the
// printed parts list row by row, and the legend and header of the report F3 shows.
class PartsOrderTest : public PartsListStateTest
{
protected:
    // An article of the list: its category caption, designation and description.
    using Article = std::tuple<std::string, std::string, std::string>;
    using Quantities = std::map<Article, int64_t>;

    // The printed list: the project's totals (under "") and the parts listed apart under each
    // heading of a position not ordered.
    struct OrderedList
    {
        std::map<std::string, Quantities> sections;
        Lines red;
        Lines headings;  // the headings of the parts listed apart, in their order
    };

    static OrderedList ReadPartsList()
    {
        OrderedList list;
        std::string section;
        std::string category;
        std::set<std::string> captions;
        for (const std::string& caption : Window().PartCategoryTexts)
            captions.insert(caption);
        for (const ReportPage& page : Form_FR->frxReport_Mont.pages) {
            const ReportBand* band = page.Band(ReportBandKind::Content);
            if (!band)
                continue;
            // A heading of parts listed apart has a row of them below it on its page: once it stood
            // alone at the foot of a page.
            bool headingWithoutRow = false;
            std::map<double, std::vector<std::pair<double, const ReportObject*>>> lines;
            for (const ReportObject& memo : band->objects)
                if (memo.kind == ReportObjectKind::Memo)
                    lines[memo.top].push_back({memo.left, &memo});
            for (auto& [top, cells] : lines) {
                std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
                Lines texts;
                for (const auto& cell : cells)
                    texts.push_back(ReportPlainText(cell.second->text, cell.second->html));
                // A heading of parts listed apart stands on a line of its own: on a new page the column
                // heads of the totals once printed over it.
                for (const std::string& text : texts)
                    EXPECT_TRUE(texts.size() == 1 || (text.find(": nicht bestellt") == std::string::npos &&
                                                      text.find(": not ordered") == std::string::npos))
                        << "page line at " << top << " holds a heading among other texts: " << text;
                if (cells.size() == 1 && cells[0].second->fontColor == clRed) {
                    list.red.push_back(texts[0]);
                } else if (texts.size() == 1 && (texts[0].find("“: nicht bestellt") != std::string::npos ||
                                                 texts[0].find("\": not ordered") != std::string::npos)) {
                    section = texts[0];
                    list.headings.push_back(section);
                    headingWithoutRow = true;
                } else if (texts.size() == 1 && captions.count(texts[0])) {
                    category = texts[0];
                } else if (texts.size() == 3 && !texts[2].empty() &&
                           texts[2].find_first_not_of("0123456789") == std::string::npos) {
                    list.sections[section][{category, texts[0], texts[1]}] += std::stoll(texts[2]);
                    headingWithoutRow = false;
                }
            }
            EXPECT_FALSE(headingWithoutRow) << section << " stands alone at the foot of its page";
        }
        return list;
    }

    // F4 with the list read before the preview is left.
    static OrderedList PressF4AndRead(const std::string& pdf = {})
    {
        OrderedList list;
        PressF4(pdf, [&list] { list = ReadPartsList(); });
        return list;
    }

    // The report F3 shows of the position on screen: the legend's items and the header's texts.
    struct ReportSeen
    {
        Lines legend;
        Lines header;  // of the first page
    };

    static ReportSeen PressF3()
    {
        ReportSeen seen;
        bool shown = false;
        const ev::WhenShown readThePreview(*Form_FR, [&] {
            shown = true;
            for (const ReportPage& page : Form_FR->frxReport1.pages) {
                const auto take = [&](const ReportObject& object) {
                    if (object.kind != ReportObjectKind::Memo)
                        return;
                    const std::string text = ReportPlainText(object.text, object.html);
                    if (text.starts_with("-  "))
                        seen.legend.push_back(text.substr(3));
                };
                for (const ReportObject& object : page.objects)
                    take(object);
                for (const ReportBand& band : page.bands) {
                    for (const ReportObject& object : band.objects) {
                        take(object);
                        if (&page == &Form_FR->frxReport1.pages.front() && band.kind == ReportBandKind::PageHeader &&
                            object.kind == ReportObjectKind::Memo)
                            seen.header.push_back(ReportPlainText(object.text, object.html));
                    }
                }
            }
            ev::Click(*Form_FR->SpBtn_ListExit);
        });
        EXPECT_TRUE(ev::ShowActive(Window()));
        Window().E_FocusAus->setFocus();
        ev::Key(Qt::Key_F3);
        ev::WaitFor([] { return Window().isActiveWindow(); }, 5000);
        EXPECT_TRUE(shown) << "F3 showed no report";
        return seen;
    }

    // The texts of the page header of the parts list's first page.
    static Lines PartsListHeader()
    {
        Lines header;
        if (Form_FR->frxReport_Mont.pages.empty())
            return header;
        for (const ReportBand& band : Form_FR->frxReport_Mont.pages.front().bands)
            if (band.kind == ReportBandKind::PageHeader)
                for (const ReportObject& object : band.objects)
                    if (object.kind == ReportObjectKind::Memo)
                        header.push_back(ReportPlainText(object.text, object.html));
        return header;
    }

    struct ProjectDataTyped
    {
        std::string project;
        std::string component;
        std::string office1;
        std::string office2;
        std::string editor;
    };

    // Opens the project data dialog from the tree's head and types the data over what it shows.
    static void TypeProjectData(const ProjectDataTyped& data)
    {
        WhileModal([data] {
            TForm01_Projektdaten& dialog = *Form01_Projektdaten;
            const auto typeInto = [](QWidget& field, const std::string& text) {
                ev::Click(field);
                if (QApplication::focusWidget() != &field)
                    field.setFocus(Qt::MouseFocusReason);
                if (auto* edit = qobject_cast<QLineEdit*>(&field))
                    edit->selectAll();
                else
                    static_cast<QPlainTextEdit&>(field).selectAll();
                ev::Type(QString::fromStdString(text));
            };
            typeInto(*dialog.E_Bauvorhaben, data.project);
            typeInto(*dialog.E_Bauteil, data.component);
            typeInto(*dialog.M_BuroFirma, data.office1);
            ev::Key(Qt::Key_Return);
            ev::Type(QString::fromStdString(data.office2));
            typeInto(*dialog.E_Bearbeiter, data.editor);
            ev::Click(*dialog.BitBtn_Projktdaten_OK);
        });
        ClickHeader(2);
        ASSERT_TRUE(ev::ShowActive(Window()));
        ASSERT_EQ(Form01_Projektdaten->E_Bauvorhaben->text().toStdString(), data.project);
    }

    // The header shows the data: the office's lines, the editor and the project.
    static void ExpectHeaderShows(const Lines& header, const ProjectDataTyped& data, const char* editorLabel,
                                  const char* projectLabel, const std::string& where)
    {
        const auto holds = [&header](const std::string& text) {
            return std::any_of(header.begin(), header.end(),
                               [&text](const std::string& memo) { return memo.find(text) != std::string::npos; });
        };
        for (const std::string& text : {data.office1 + "\n" + data.office2, std::string(editorLabel) + ": " + data.editor,
                                        std::string(projectLabel) + ": " + data.project})
            EXPECT_TRUE(holds(text)) << where << ": the header does not show \"" << text << "\"";
    }

    static std::string TreeHead() { return Tree().VST_Form01->headerItem()->text(0).toStdString(); }

    // The parts of one legend item, as the report joins them.
    static Lines ItemParts(const std::string& item)
    {
        Lines parts;
        size_t from = 0;
        for (size_t at; (at = item.find(" + ", from)) != std::string::npos; from = at + 3)
            parts.push_back(item.substr(from, at - from));
        parts.push_back(item.substr(from));
        return parts;
    }
};

// The heading of a position's parts listed apart.
std::string NotOrdered(const std::string& name)
{
    return "Position „" + name + "“: nicht bestellt";
}

// Seeded projects of two to five positions typed in through the forms and the tree: each passing,
// failing, or changed after its calculation, with anchor channels or pins at some places and
// several panels. F4 orders exactly what the reports of the positions that pass call for, and
// lists every other position apart under its name: its totals equal the sum, taken from each
// counted position's stored parts and its report's legend, and its fixings to the building equal
// the "FAZ II A4" entries of those legends.
// The seeds run in two ranges, side by side.
class PartsOrderSeeds : public PartsOrderTest, public testing::WithParamInterface<std::pair<unsigned, unsigned>>
{
};

TEST_P(PartsOrderSeeds, F4OrdersWhatTheReportsOfThePassingPositionsCallFor)
{
    enum Variant { Pass, Fail, Mended };
    enum Kind { Counted, Fails, Changed };
    const char* const typed[3][4] = {{"500", "300", "12", "7"}, {"600", "320", "8", "40"}, {"600", "320", "12", "10"}};
    struct Made
    {
        std::string name;
        int panels;
        Variant variant;
        Kind kind;
    };
    for (unsigned seed = GetParam().first; seed <= GetParam().second; ++seed) {
        std::mt19937 random(seed);
        std::string trace = "seed " + std::to_string(seed) + ":";
        path = scratch + "Auftrag" + std::to_string(seed) + ".vx2";
        NewProject(path);
        std::vector<Made> made;
        const int count = 2 + int(random() % 4);
        for (int p = 0; p < count; ++p) {
            const int panels = p == 0 ? 1 : 1 + int(random() % 3);
            if (p > 0) {
                WhileModal([this, panels] {
                    TEdit& pieces = *Form01_PositionHinzufugen->E_Stuckzahl;
                    ev::Click(pieces);
                    if (QApplication::focusWidget() != &pieces)
                        pieces.setFocus(Qt::MouseFocusReason);
                    pieces.selectAll();
                    ev::Type(QString::number(panels));
                    ev::Click(*Form01_PositionHinzufugen->OkButton);
                    // A refused dialog fails the test instead of waiting for a user.
                    if (Form01_PositionHinzufugen->isVisible()) {
                        ADD_FAILURE() << "the position was not added: " << (boxes.empty() ? "" : boxes.back().text);
                        Form01_PositionHinzufugen->reject();
                    }
                });
                ClickNode(0, 2);
                ASSERT_TRUE(ev::ShowActive(Window()));
            }
            // The first position is the one F4 is pressed on: it stands as calculated.
            const auto variant = Variant(random() % 3);
            const bool change = p > 0 && random() % 3 == 0;
            TypeInto(*Form1->Edit(3), QString::fromLatin1(typed[variant][0]));
            TypeInto(*Form1->Edit(1), QString::fromLatin1(typed[variant][1]));
            TypeInto(*Form1->Edit(4), QString::fromLatin1(typed[variant][2]));
            ShowPage(Form02_Anker->TS_Windlast);
            TypeInto(*Form02_Anker->E_Bauwerkhoehe, QString::fromLatin1(typed[variant][3]));
            ShowPage(Form02_Anker->TS_Allgemein);
            const int upper = int(random() % 2);  // support or anchor channel
            const int lower = int(random() % 3);  // support, pins or anchor channel
            Choose(Form02_Anker->CB_VerankerungstypLiOb, upper);
            Choose(Form02_Anker->CB_VerankerungstypReUn, lower);
            Calculate();
            // Whether it passes is what the message list says after Calculate.
            const Kind kind = change ? Changed : Messages().empty() ? Counted : Fails;
            // Changed after its calculation, and left through the tree, which writes it.
            if (kind == Changed) {
                ChangeLength(variant == Pass ? "510" : "610");
                ShowPosition(1);
            }
            made.push_back({Tree().StrGrid->Cell(0, p + 1).toStdString(), panels, variant, kind});

            trace += " " + made.back().name + "(" + std::to_string(variant) + "," + std::to_string(kind) + ",top " +
                     std::to_string(upper) + ",bottom " + std::to_string(lower) + ",x" + std::to_string(panels) + ")";
        }
        SCOPED_TRACE(trace);
        ShowPosition(1);
        const OrderedList list = PressF4AndRead();

        Lines red, headings;
        for (const Kind listed : {Fails, Changed})
            for (const Made& position : made)
                if (position.kind == listed) {
                    red.push_back(listed == Fails ? Failing(position.name) : NotCalculated(position.name));
                    headings.push_back(NotOrdered(position.name));
                }
        EXPECT_EQ(list.red, red);
        EXPECT_EQ(list.headings, headings);

        // What each position stores, as F4 saved the project, and what its report calls for.
        XmlDocument saved;
        ASSERT_TRUE(saved.Load(path));
        Quantities totals;
        int64_t fixingsCalledFor = 0;
        for (size_t p = 0; p < made.size(); ++p) {
            const Made& position = made[p];
            const XmlElement element = saved.Root().ChildAt(int(p));
            ASSERT_EQ(element.AttributeText("Name"), position.name);
            ASSERT_EQ(element.AttributeText("PosStk"), std::to_string(position.panels));
            Quantities own;
            const XmlElement parts = element.FirstChild("Einbau_Montageteile");
            for (const XmlElement& part : parts.Children()) {
                const int64_t pieces = std::stoll(part.AttributeText("EBT3"));
                if (pieces == 0)
                    continue;
                std::string caption;
                for (int k = 0; k < 15; ++k)
                    if (part.Name().starts_with(Form_Einbau_Montageteile->PartCategoryKeys[k]))
                        caption = Window().PartCategoryTexts[k];
                own[{caption, part.AttributeText("EBT1"), part.AttributeText("EBT2")}] += pieces * position.panels;
            }
            if (position.kind != Counted) {
                // Listed apart: its parts, with one fixing per suction holder and channel.
                for (const char* key : {"SogHalt", "Schiene"})
                    for (const XmlElement& part : parts.Children())
                        if (part.Name().starts_with(key) && part.AttributeText("EBT3") != "0")
                            own[{Window().PartCategoryTexts[key == std::string("SogHalt") ? 12 : 13], "",
                                 "FAZ II A4"}] += position.panels;
                EXPECT_EQ(list.sections.count(NotOrdered(position.name)) ? list.sections.at(NotOrdered(position.name))
                                                                         : Quantities{},
                          own)
                    << position.name;
                continue;
            }
            ShowPosition(int(p) + 1);
            Calculate();
            const ReportSeen report = PressF3();
            ASSERT_FALSE(report.legend.empty()) << position.name;
            for (const std::string& item : report.legend) {
                const Lines itemParts = ItemParts(item);
                fixingsCalledFor += position.panels * (item.find("FAZ II A4") != std::string::npos);
                // A suction holder or an anchor channel's tie is followed by its fixing.
                for (size_t i = 0; i + 1 < itemParts.size(); ++i) {
                    if (itemParts[i].starts_with("VX2-LX0-"))
                        own[{Window().PartCategoryTexts[12], "", itemParts[i + 1]}] += position.panels;
                    if (itemParts[i].starts_with("ZRV"))
                        own[{Window().PartCategoryTexts[13], "", itemParts[i + 1]}] += position.panels;
                }
                // Every article the legend names is ordered.
                for (const std::string& part : itemParts) {
                    if (part.starts_with("VX2-D-") || part.starts_with("VX2-LX0-") || part.starts_with("ZRV")) {
                        EXPECT_TRUE(std::any_of(own.begin(), own.end(),
                                                [&](const auto& row) { return std::get<1>(row.first) == part; }))
                            << position.name << ": " << part;
                    }
                }
            }
            for (const auto& [article, pieces] : own)
                totals[article] += pieces;
        }
        EXPECT_EQ(list.sections.count("") ? list.sections.at("") : Quantities{}, totals);
        int64_t fixingsOrdered = 0;
        for (const auto& [article, pieces] : list.sections.count("") ? list.sections.at("") : Quantities{})
            if (std::get<2>(article).find("FAZ II A4") != std::string::npos)
                fixingsOrdered += pieces;
        EXPECT_EQ(fixingsOrdered, fixingsCalledFor);
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

INSTANTIATE_TEST_SUITE_P(Seeds, PartsOrderSeeds, testing::Values(std::pair(1u, 20u), std::pair(21u, 40u)),
                         [](const testing::TestParamInfo<std::pair<unsigned, unsigned>>& info) {
                             return "From" + std::to_string(info.param.first) + "To" + std::to_string(info.param.second);
                         });

// Project data typed once, with any position on screen, are the project's: the tree's head keeps
// the project's name whichever position is shown, every position's report and the parts list
// print them in their header, and so they stay after Save, closing and opening the project again.
TEST_F(PartsOrderTest, ProjectDataTypedWithAnyPositionOnScreenHeadEveryReport)
{
    const char* const offices[] = {"Ingenieurbüro Maß", "Statik Nord GmbH", "Büro Ölmühle"};
    const char* const editors[] = {"J. Groß", "A. Weiß", "K. Özdemir"};
    for (unsigned seed = 1; seed <= 10; ++seed) {
        std::mt19937 random(seed);
        path = scratch + "Projektdaten" + std::to_string(seed) + ".vx2";
        NewProject(path);
        const int count = 2 + int(random() % 4);
        Calculate();
        for (int p = 1; p < count; ++p)
            AddPosition();
        const int typedOn = 1 + int(random() % count);
        const ProjectDataTyped data{"Halle " + std::to_string(seed), "Fassade West", offices[random() % 3],
                                    "Straße " + std::to_string(seed), editors[random() % 3]};
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + std::to_string(count) + " positions, typed on " +
                     std::to_string(typedOn));
        ShowPosition(typedOn);
        TypeProjectData(data);
        EXPECT_EQ(TreeHead(), data.project);
        const auto everyReport = [&](const char* when) {
            std::vector<int> order(static_cast<size_t>(count));
            std::iota(order.begin(), order.end(), 1);
            std::shuffle(order.begin(), order.end(), random);
            for (int row : order) {
                ShowPosition(row);
                EXPECT_EQ(TreeHead(), data.project) << when << ", position " << row;
                Calculate();
                ExpectHeaderShows(PressF3().header, data, "Bearbeiter", "Bauvorhaben",
                                  std::string(when) + ", report of position " + std::to_string(row));
            }
            Lines header;
            PressF4({}, [&header] { header = PartsListHeader(); });
            ExpectHeaderShows(header, data, "Bearbeiter", "Bauvorhaben", std::string(when) + ", parts list");
        };
        everyReport("switched");
        ev::Click(*Window().SpBtn_Save);
        NewProject(scratch + "Anderes" + std::to_string(seed) + ".vx2");
        EXPECT_NE(TreeHead(), data.project);
        OpenProject(path);
        EXPECT_EQ(TreeHead(), data.project);
        everyReport("reopened");
        // Every position's element carries them.
        XmlDocument saved;
        ASSERT_TRUE(saved.Load(path));
        for (const XmlElement& position : saved.Root().Children())
            EXPECT_EQ(position.FirstChild("TForm01_Projektdaten").FirstChild("TEdit").FirstChild("E_Bauvorhaben")
                          .FirstChild("Atributte").AttributeText("Text"),
                      data.project)
                << position.AttributeText("Name");
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

// A project whose positions store different project data (typed by an older program, position by
// position) opens with the data most positions hold, says so in the message list, and the
// position on screen takes them at its next write. Of equally many, the first position's count.
TEST_F(PartsOrderTest, AProjectOfDifferentProjectDataOpensWithThoseMostPositionsHold)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> stored;  // each position's project name
        const char* opened;
    };
    const Case cases[] = {
        {"the last one differs", {"Halle Nord", "Halle Nord", "Halle Süd"}, "Halle Nord"},
        {"the first one differs", {"Halle Süd", "Halle Nord", "Halle Nord"}, "Halle Nord"},
        {"as many of each", {"Halle Süd", "Halle Nord"}, "Halle Süd"},
        {"all alike", {"Halle Ost", "Halle Ost"}, "Halle Ost"},
    };
    int project = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        path = scratch + "Verschieden" + std::to_string(++project) + ".vx2";
        NewProject(path);
        for (size_t p = 1; p < c.stored.size(); ++p)
            AddPosition();
        TypeProjectName("Halle");
        ev::Click(*Window().SpBtn_Save);
        NewProject(scratch + "Zwischen" + std::to_string(project) + ".vx2");
        {
            XmlDocument file;
            ASSERT_TRUE(file.Load(path));
            for (size_t p = 0; p < c.stored.size(); ++p)
                file.Root().ChildAt(int(p)).FirstChild("TForm01_Projektdaten").FirstChild("TEdit")
                    .FirstChild("E_Bauvorhaben").FirstChild("Atributte").SetAttribute("Text", c.stored[p]);
            ASSERT_TRUE(file.Save(path));
        }
        Window().LB_Feler_Meldungen->clear();
        OpenProject(path);
        EXPECT_EQ(TreeHead(), c.opened);
        const bool differ = std::any_of(c.stored.begin(), c.stored.end(),
                                        [&c](const char* name) { return std::string(name) != c.stored[0]; });
        const std::string said = "Die Positionen des Projekts enthalten verschiedene Projektdaten; es gelten die der "
                                 "meisten Positionen (Bauvorhaben „" + std::string(c.opened) +
                                 "“), und jede Position übernimmt sie, wenn sie das nächste Mal geschrieben wird.";
        EXPECT_EQ(Messages(), differ ? Lines{said} : Lines{});
        // The position on screen (the last) takes them when it is left.
        ShowPosition(1);
        EXPECT_EQ(TreeHead(), c.opened);
        XmlDocument file;
        ASSERT_TRUE(file.Load(path));
        EXPECT_EQ(file.Root().ChildAt(int(c.stored.size()) - 1).FirstChild("TForm01_Projektdaten").FirstChild("TEdit")
                      .FirstChild("E_Bauvorhaben").FirstChild("Atributte").AttributeText("Text"),
                  c.opened);
    }
}

// The six-position facade of the trial, in English: five positions that pass (two of them with
// suction holders at every lower support, one with two anchor channels) and one whose checks fail,
// its project data typed with the failing one on screen. F4 orders the five, lists the sixth apart
// as not ordered, orders a fixing for every "FAZ II A4" of the five reports' legends, and every
// report and the list carry the project data, before and after Save and opening again.
TEST_F(PartsOrderTest, SixPositionFacadeOrdersWhatItsReportsCallFor)
{
    Window().English1->trigger();
    path = scratch + "Facade.vx2";
    NewProject(path);
    Calculate();
    for (int p = 2; p <= 6; ++p) {
        AddPosition();
        if (p == 3) {
            ShowPage(Form02_Anker->TS_Allgemein);
            Choose(Form02_Anker->CB_VerankerungstypLiOb, 1);
            Choose(Form02_Anker->CB_VerankerungstypReUn, 2);
        } else if (p == 4) {
            ShowPage(Form02_Anker->TS_Allgemein);
            Choose(Form02_Anker->CB_VerankerungstypLiOb, 0);
            Choose(Form02_Anker->CB_VerankerungstypReUn, 0);
        } else if (p == 6) {
            TypeFailingPanel();
        }
        Calculate();
        ASSERT_EQ(Messages().empty(), p != 6) << "Position" << p;
    }
    const ProjectDataTyped data{"Riverside Offices", "Facade", "Miller Engineers", "12 Quay Street", "R. Miller"};
    TypeProjectData(data);
    const std::string failing = "Position \"Position6\": checks not fulfilled; its parts are not designed to be built.";
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        ShowPosition(1);
        Lines header;
        OrderedList list;
        const std::string pdf = scratch + "Facade-" + when + ".pdf";
        PressF4(pdf, [&] {
            list = ReadPartsList();
            header = PartsListHeader();
        });
        EXPECT_EQ(list.red, Lines{failing});
        EXPECT_EQ(list.headings, Lines{"Position \"Position6\": not ordered"});
        ExpectHeaderShows(header, data, "Designer", "Construction project", "parts list");
        const Quantities& totals = list.sections[""];
        int64_t upperParts = 0, fixings = 0;
        for (const auto& [article, pieces] : totals) {
            if (std::get<0>(article) == Window().PartCategoryTexts[0])
                upperParts += pieces;
            if (std::get<2>(article).find("FAZ II A4") != std::string::npos)
                fixings += pieces;
        }
        EXPECT_EQ(upperParts, 10);
        int64_t calledFor = 0, besideHolders = 0, besideChannels = 0;
        for (int row = 1; row <= 6; ++row) {
            ShowPosition(row);
            EXPECT_EQ(TreeHead(), data.project) << row;
            Calculate();
            const ReportSeen report = PressF3();
            ExpectHeaderShows(report.header, data, "Designer", "Construction project",
                              "report of position " + std::to_string(row));
            if (row == 6)
                continue;
            for (const std::string& item : report.legend) {
                calledFor += item.find("FAZ II A4") != std::string::npos;
                besideHolders += item.find("VX2-LX0-") != std::string::npos && item.ends_with(" + FAZ II A4");
                besideChannels += item.find("ZRV") != std::string::npos && item.ends_with(" + FAZ II A4");
            }
        }
        EXPECT_EQ(besideChannels, 2);
        EXPECT_EQ(calledFor, 10 + besideHolders + besideChannels);
        EXPECT_EQ(fixings, calledFor);
        // Each under its category.
        EXPECT_EQ(totals.at({Window().PartCategoryTexts[4], "", "FAZ II A4"}), 10);
        EXPECT_EQ(totals.at({Window().PartCategoryTexts[12], "", "FAZ II A4"}), besideHolders);
        EXPECT_EQ(totals.at({Window().PartCategoryTexts[13], "", "FAZ II A4"}), besideChannels);
    };
    check("typed");
    ev::Click(*Window().SpBtn_Save);
    NewProject(scratch + "Other.vx2");
    OpenProject(path);
    check("reopened");
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    Window().Deutsch1->trigger();
}

}  // namespace
