#include "articles/Form_EinbauMontageteile.h"

#include <QFile>
#include <QListWidget>
#include <QHeaderView>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "model/mounting_parts.h"
#include "parts_list_fixture.h"
#include "platform/controls.h"
#include "articles/parts_list_report.h"
#include "platform/report_kit.h"
#include "platform/report_preview.h"
#include "platform/xml_document.h"
#include "project/project_file.h"
#include "report/report_build.h"
#include "platform/core/file_dialog_answerer.h"
#include "project/position_loader.h"
#include "report/Form_Seitenansiht.h"

namespace {

namespace ev = widget_events;
using Lines = std::vector<std::string>;

// The form's tree, depth first, one line per row: indentation, then its three column texts.
Lines Listed()
{
    const QTreeWidget& rows = *Form_Einbau_Montageteile->VST_Montageteile;
    Lines lines;
    std::function<void(QTreeWidgetItem*, const std::string&)> walk = [&](QTreeWidgetItem* item,
                                                                         const std::string& indent) {
        std::string line = indent + item->text(0).toStdString();
        if (!item->text(1).isEmpty() || !item->text(2).isEmpty())
            line += " | " + item->text(1).toStdString() + " | " + item->text(2).toStdString();
        lines.push_back(line);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), indent + "  ");
    };
    for (int i = 0; i < rows.topLevelItemCount(); ++i)
        walk(rows.topLevelItem(i), "");
    return lines;
}

// The same as one text, a line per row.
std::string ListedText()
{
    std::string text;
    for (const std::string& line : Listed())
        text += line + "\n";
    return text;
}

// The listing of the mounting-parts form, on the fixture projects.
class MountingPartsFormTest : public PartsListTest
{
protected:
    void SetUp() override
    {
        PartsListTest::SetUp();
        UseProject(PartsFixture("three_positions.vx2"), {"PosA", "PosB", "PosC"});
    }

    static QTreeWidget& Rows() { return *Form().VST_Montageteile; }

    static void ClickRow(QTreeWidgetItem* item)
    {
        ASSERT_NE(item, nullptr);
        Rows().scrollToItem(item);
        ev::Click(*Rows().viewport(), Rows().visualItemRect(item).center());
    }
};

TEST_F(MountingPartsFormTest, ShowBuildsTheDatabaseAndListsTheProjectByCategory)
{
    ASSERT_TRUE(Form().FormShow());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Form().PartsListPrintFlag, 0);
    EXPECT_TRUE(Form().RB_Projektweise->isChecked());
    const QTreeWidgetItem* header = Rows().headerItem();
    EXPECT_EQ(header->text(0), "Artikelnummer");
    EXPECT_EQ(header->text(1), "Bezeichnung");
    EXPECT_EQ(header->text(2), "Stückzahl");
    EXPECT_EQ(Listed(), (Lines{
                            "Oberteilen",
                            "  VX2-D-12 | Oberteil Quenda  C kN | 6",
                            "Zusätzliche Bewehrung",
                            "   | 2xBü Ø8-300 mm | 16",
                            "Dorne",
                            "  VX2-PNX-20-180 | VX2-Dorn Ø20 L = 180 mm, VA | 16",
                            "Druckschrauben",
                            "  VX2-CSX-M12x230 | VX2-Druckschrauben M12 L = 230 mm, VA | 0",
                        }));
}

TEST_F(MountingPartsFormTest, RowClicksSelectWhatThePrintButtonPrints)
{
    ASSERT_TRUE(Form().FormShow());
    ASSERT_TRUE(ev::ShowActive(Form()));

    // Project-wise: a category row selects its category, an article row all of them.
    ClickRow(Rows().topLevelItem(2));
    EXPECT_EQ(Form().SelectedCategoryKey, "Dorn");
    EXPECT_EQ(Form().SelectedCategoryIndex, 5);
    EXPECT_TRUE(Form().BitBtnDrucken->isEnabled());
    ClickRow(Rows().topLevelItem(2)->child(0));
    EXPECT_EQ(Form().SelectedCategoryKey, "");

    // Position-wise: one row per position of the list, also one without parts of its own.
    ev::Click(*Form().RB_Positionsweise);
    ASSERT_TRUE(Form().RB_Positionsweise->isChecked());
    EXPECT_EQ(Listed(), (Lines{
                            "PosA",
                            "  Oberteilen",
                            "    VX2-D-12 | Oberteil Quenda  C kN | 6",
                            "  Zusätzliche Bewehrung",
                            "     | 2xBü Ø8-300 mm | 12",
                            "  Dorne",
                            "    VX2-PNX-20-180 | VX2-Dorn Ø20 L = 180 mm, VA | 12",
                            "PosB",
                            "  Zusätzliche Bewehrung",
                            "     | 2xBü Ø8-300 mm | 4",
                            "  Dorne",
                            "    VX2-PNX-20-180 | VX2-Dorn Ø20 L = 180 mm, VA | 4",
                            "PosC",
                            "  Druckschrauben",
                            "    VX2-CSX-M12x230 | VX2-Druckschrauben M12 L = 230 mm, VA | 0",
                        }));
    struct Click
    {
        std::vector<int> path;  // top-level row, then child rows
        bool printable;
    };
    const Click clicks[] = {
        {{1}, true}, {{1, 0}, false}, {{1, 0, 0}, false}, {{2}, true}, {{0, 1}, false},
    };
    for (const Click& click : clicks) {
        QTreeWidgetItem* item = Rows().topLevelItem(click.path[0]);
        for (size_t i = 1; i < click.path.size(); ++i)
            item = item->child(click.path[i]);
        ClickRow(item);
        EXPECT_EQ(Form().BitBtnDrucken->isEnabled(), click.printable) << item->text(0).toStdString();
    }
    ClickRow(Rows().topLevelItem(1));
    EXPECT_EQ(Form().SelectedPositionName, "PosB");
    EXPECT_EQ(Form().SelectedPositionRow, 2);
    EXPECT_EQ(Form().SelectedRowMark, 14);

    // Closing ends the print mode and leaves the position printable.
    Form().PartsListPrintFlag = 1;
    ev::Click(*Form().BitBtn_Schlissen);
    EXPECT_FALSE(Form().isVisible());
    EXPECT_EQ(Form().PartsListPrintFlag, 0);
    EXPECT_EQ(Window().CalculationDone, 1);
}

TEST_F(MountingPartsFormTest, IncompletePositionsAreNamedInOneWarning)
{
    UseProject(PartsFixture("incomplete_positions.vx2"), {"PosNoPanels", "PosFraction", "PosNoParts", "PosBadPart", "PosGood"});
    ASSERT_TRUE(Form().FormShow());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, MsgIcon::Warning);
    EXPECT_NE(boxes[0].text.find("PosNoPanels, PosFraction, PosNoParts, PosBadPart"), std::string::npos)
        << boxes[0].text;
    EXPECT_EQ(Listed(), (Lines{"Dorne", "  VX2-PNX-16-180 | VX2-Dorn Ø16 L = 180 mm, VA | 7"}));
}

// 5 positions of 999 999 999 panels with 2 147 483 647 pins each stopped the list with an English
// "integer overflow Unable to fetch row": a count beyond what a box takes is refused by name, and a
// sum beyond what the list can print is said in the program's language.
TEST_F(MountingPartsFormTest, PartsListSumsThatOverflowAreSaidInTheProgramsLanguage)
{
    struct Case
    {
        const char* name;
        int positions;
        const char* pins;  // per panel
        int language;
        const char* listed;    // the pins' row
        const char* warning;   // a fragment of the one warning
    };
    const Case cases[] = {
        {"pins beyond what a box takes", 5, "2147483647", 0, nullptr, "P1, P2, P3, P4, P5"},
        {"sum beyond what the list can print", 10, "999999999", 0,
         "Dorne | VX2-PNX-16 | Dorn | zu groß", "zu groß"},
        {"the same in English", 10, "999999999", 1, "Dorne | VX2-PNX-16 | Dorn | too large", "too large"},
        {"the largest sum the list prints", 9, "999999999", 0,
         "Dorne | VX2-PNX-16 | Dorn | 8999999982000000009", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Position> positions;
        std::vector<std::string> names;
        for (int i = 1; i <= c.positions; ++i) {
            names.push_back("P" + std::to_string(i));
            positions.push_back({names.back(), "999999999", {{"DornLi", "VX2-PNX-16", "Dorn", c.pins}}});
        }
        UseProject(WriteProject(positions), names);
        Window().Language = c.language;
        boxes.clear();
        ASSERT_NO_THROW(ASSERT_TRUE(Form().FormShow()));
        Window().Language = 0;
        const std::string listed = ListedText();
        std::string shown;
        for (const auto& box : boxes)
            shown += box.text + "\n";
        EXPECT_EQ(shown.find("overflow"), std::string::npos) << shown;
        if (c.listed) {
            std::string row = c.listed;
            EXPECT_NE(listed.find(row.substr(row.find("VX2"))), std::string::npos) << listed;
        } else {
            EXPECT_EQ(listed.find("VX2-PNX-16"), std::string::npos) << listed;
        }
        if (c.warning) {
            ASSERT_EQ(boxes.size(), 1u) << shown;
            EXPECT_EQ(boxes[0].icon, MsgIcon::Warning);
            EXPECT_NE(shown.find(c.warning), std::string::npos) << shown;
        } else {
            EXPECT_TRUE(boxes.empty()) << shown;
        }
    }
}

// Two positions named "Position1" opened without a word, and the parts list by position, which
// asks by name, merged them. A repeated name is named on opening and made unique, as the position
// dialogs keep names unique; each position keeps its own parts.
TEST_F(MountingPartsFormTest, DuplicatePositionNamesAreNamedAndMadeUniqueNeverMerged)
{
    const std::string path = WriteProject({
        {"Position1", "2", {{"DornLi", "VX2-PNX-16", "Dorn", "1"}}},
        {"Position1", "3", {{"DornLi", "VX2-PNX-16", "Dorn", "1"}}},
        {"Position1b", "1", {{"DornLi", "VX2-PNX-16", "Dorn", "4"}}},
        {"Position1", "5", {{"DornLi", "VX2-PNX-16", "Dorn", "1"}}},
    });
    boxes.clear();
    ASSERT_TRUE(OpenPositionList(Window(), path));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, MsgIcon::Warning);
    EXPECT_NE(boxes[0].text.find("Position 2: \"Position1\" → \"Position1c\"\nPosition 4: \"Position1\" → "
                                 "\"Position1d\""),
              std::string::npos)
        << boxes[0].text;
    EXPECT_EQ(ListRows(), (std::vector<std::string>{"Position1/2", "Position1c/3", "Position1b/1", "Position1d/5"}));
    const std::vector<std::string> tree = TreeRows();
    EXPECT_EQ(std::vector<std::string>(tree.begin() + 1, tree.end()), ListRows());  // after "add position"

    boxes.clear();
    ASSERT_TRUE(Form().FormShow());
    EXPECT_TRUE(boxes.empty());
    Form().ListPartsByPosition();
    EXPECT_EQ(Listed(), (Lines{
                            "Position1",
                            "  Dorne",
                            "    VX2-PNX-16 | Dorn | 2",
                            "Position1c",
                            "  Dorne",
                            "    VX2-PNX-16 | Dorn | 3",
                            "Position1b",
                            "  Dorne",
                            "    VX2-PNX-16 | Dorn | 4",
                            "Position1d",
                            "  Dorne",
                            "    VX2-PNX-16 | Dorn | 5",
                        }));

    // The first write stores the names the list shows, as tag and "Name", for every renamed
    // position, not only the one written; nothing else changes.
    ASSERT_TRUE(SaveProject(Window()));
    EXPECT_EQ(FilePositions(path), (std::vector<std::string>{"Position1=Position1", "Position1c=Position1c",
                                                             "Position1b=Position1b", "Position1d=Position1d"}));
}

// Another copy of the program, or another program, rewrote the project file after it was opened:
// the positions in another order, one added, one taken out. The list by position named the n-th
// element of the file by the n-th row of the position list, so each position showed another's
// parts. Each position is listed by its name in the file as it is now, with its own parts.
TEST_F(MountingPartsFormTest, PartsByPositionNameEachPositionAsTheFileHoldsItNow)
{
    const auto position = [](const std::string& name, const std::string& pins) {
        return Position{name, "1", {{"DornLi", "VX2-PNX-16", "Dorn", pins}}};
    };
    const struct
    {
        const char* name;
        std::vector<Position> now;
    } cases[] = {
        {"reversed", {position("P3", "3"), position("P2", "2"), position("P1", "1")}},
        {"one added before, one taken out", {position("Fremd", "7"), position("P1", "1"), position("P3", "3")}},
        {"a name stored twice",
         {position("P2", "2"), position("P1", "1"), position("P1", "4"), position("P3", "3")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteProject({position("P1", "1"), position("P2", "2"), position("P3", "3")},
                                              std::string("opened-") + std::to_string(&c - cases) + ".vx2");
        ASSERT_TRUE(OpenPositionList(Window(), path));
        ASSERT_EQ(ListRows(), (std::vector<std::string>{"P1/1", "P2/1", "P3/1"}));
        // The other copy writes its file over the one opened.
        std::rename(WriteProject(c.now, "theirs.vx2").c_str(), path.c_str());
        boxes.clear();
        ASSERT_TRUE(Form().FormShow());
        Form().ListPartsByPosition();
        Lines expected;
        std::vector<std::string> seen;
        for (const Position& p : c.now) {
            const std::string name = std::count(seen.begin(), seen.end(), p.name) ? p.name + "b" : p.name;
            seen.push_back(p.name);
            expected.insert(expected.end(), {name, "  Dorne", "    VX2-PNX-16 | Dorn | " + p.parts[0].pieces});
        }
        EXPECT_EQ(Listed(), expected);
    }
}

TEST_F(MountingPartsFormTest, ListThatCannotBeMadeStopsTheQuantityListWithOneMessage)
{
    const std::string blocked = scratch + "blocked";
    { std::ofstream(blocked) << "x"; }
    struct Case
    {
        const char* name;
        std::string project;
        std::string database;
        std::string named;  // the file the message names
    };
    const Case cases[] = {
        {"database below a file", PartsFixture("three_positions.vx2"), blocked + "/DBTempMont.tmp",
         blocked + "/DBTempMont.tmp"},
        {"project file missing", scratch + "missing.vx2", scratch + "cache/DBTempMont.tmp", scratch + "missing.vx2"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        ProjectFile::Instance().SetProjectFilePath(c.project);
        Form().SetDatabasePath(c.database);
        ASSERT_TRUE(HostedForms().PrintQuantityList);
        HostedForms().PrintQuantityList();
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].icon, MsgIcon::Error) << c.name;
        EXPECT_NE(boxes[0].text.find(c.named), std::string::npos) << c.name << ": " << boxes[0].text;
        EXPECT_EQ(Form().PartsListPrintFlag, 0) << c.name;
    }
}

class QuantityListFromFileTest : public PartsListTest
{
protected:
    // F4 as the user presses it; the print preview it opens is left at once.
    static void PressF4()
    {
        // Looks again until the preview is up, however long a busy machine takes to show it.
        QTimer leave;
        leave.setInterval(20);
        QObject::connect(&leave, &QTimer::timeout, [] {
            if (Form_FR->isVisible())
                ev::Click(*Form_FR->SpBtn_ListExit);
        });
        leave.start();
        ASSERT_TRUE(ev::ShowActive(Window()));
        Window().E_FocusAus->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), Window().E_FocusAus);
        Form().VST_Montageteile->clear();
        ev::Key(Qt::Key_F4);
        // The list of this press, not one left from before.
        ASSERT_GT(Form().VST_Montageteile->topLevelItemCount(), 0);
    }
};

// F4 calculates the position and shows its parts list; leaving that preview keeps the position
// calculated, so that F3 then shows the calculation report.
TEST_F(QuantityListFromFileTest, F3PrintsThePositionAfterTheF4PartsList)
{
    const std::string project = scratch + "Haus.vx2";
    const FileDialogHandler previous =
        SetFileDialogHandler([&](const FileDialogRequest&) { return std::optional<std::string>(project); });
    PressF4();
    SetFileDialogHandler(previous);
    EXPECT_EQ(Window().PageControl1->currentIndex(), 0);
    EXPECT_EQ(Window().CalculationDone, 1);
    EXPECT_TRUE(Window().Print->isEnabled());

    int reportPages = -1;
    QTimer leave;
    leave.setInterval(20);
    QObject::connect(&leave, &QTimer::timeout, [&] {
        if (!Form_FR->isVisible())
            return;
        if (Form_FR->frxPreview1->isVisible())
            reportPages = Form_FR->frxReport1.PageCount();
        ev::Click(*Form_FR->SpBtn_ListExit);
    });
    leave.start();
    ASSERT_TRUE(ev::ShowActive(Window()));
    Window().E_FocusAus->setFocus();
    ev::Key(Qt::Key_F3);
    EXPECT_GE(reportPages, 2);
}

// F4 on a project file whose position holds part elements no calculation makes (a second
// "ObteilLi", an unknown "DornOb", a second "Einbau_Montageteile"): the list counted them beside
// the real parts. The write replaces the whole element, so the list and the file hold exactly the
// parts of the calculation.
TEST_F(QuantityListFromFileTest, PartsTheCalculationDidNotMakeAreNotCounted)
{
    const std::string project = scratch + "Haus.vx2";
    const FileDialogHandler previous =
        SetFileDialogHandler([&](const FileDialogRequest&) { return std::optional<std::string>(project); });
    PressF4();
    ASSERT_TRUE(QFile::exists(QString::fromStdString(project)));
    ASSERT_NE(ListedText().find("Oberteilen"), std::string::npos) << ListedText();

    // The file as another program or a hand left it.
    {
        XmlDocument document;
        ASSERT_TRUE(document.Load(project));
        XmlElement position = document.Root().ChildAt(0);
        XmlElement parts = position.FirstChild("Einbau_Montageteile");
        ASSERT_TRUE(parts);
        struct Stray
        {
            XmlElement parent;
            const char* name;
            const char* designation;
        };
        XmlElement secondList = position.AppendChild("Einbau_Montageteile");
        const Stray strays[] = {{parts, "ObteilLi", "STRAY-SECOND"},
                                {parts, "DornOb", "STRAY-UNKNOWN"},
                                {secondList, "DornLi", "STRAY-SECOND-LIST"}};
        for (const Stray& stray : strays) {
            XmlElement part = XmlElement(stray.parent).AppendChild(stray.name);
            part.SetAttribute("EBT1", stray.designation);
            part.SetAttribute("EBT2", "Fremdteil");
            part.SetAttribute("EBT3", "5");
        }
        ASSERT_TRUE(document.Save(project));
    }
    ASSERT_TRUE(OpenPositionList(Window(), project));
    PressF4();
    SetFileDialogHandler(previous);

    const std::string listed = ListedText();
    EXPECT_NE(listed.find("Oberteilen"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("STRAY"), std::string::npos) << listed;
    XmlDocument saved;
    ASSERT_TRUE(saved.Load(project));
    const XmlElement position = saved.Root().ChildAt(0);
    int lists = 0;
    for (const XmlElement& child : position.Children())
        lists += child.Name() == "Einbau_Montageteile";
    EXPECT_EQ(lists, 1);
    std::vector<std::string> names;
    for (const XmlElement& part : position.FirstChild("Einbau_Montageteile").Children())
        names.push_back(part.Name());
    EXPECT_EQ(names, std::vector<std::string>(kMountingPartNames.begin(), kMountingPartNames.end()));
}

}  // namespace

namespace {

// The states the project file stores with each position's parts: the list F4 prints names, in red
// above the parts, each position whose parts no calculation of its inputs made or whose checks
// fail, and the message list names them too; a file of older programs, without the state, lists
// its positions as they are.
TEST_F(MountingPartsFormTest, TheListNamesPositionsNotCalculatedOrFailing)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> states;  // per position; nullptr: none stored
        std::vector<std::string> red;
    };
    const std::string failing = "Position „PosB“: Nachweise nicht erfüllt; ihre Teile sind nicht baubar bemessen.";
    const std::string notCalculated =
        "Position „PosC“: nicht berechnet; ihre Teile gehören zu keiner Berechnung ihrer Eingaben.";
    const Case cases[] = {
        {"all calculated and passing", {"erfuellt", "erfuellt", "erfuellt"}, {}},
        {"one failing, one not calculated", {"erfuellt", "nicht_erfuellt", "unberechnet"}, {failing, notCalculated}},
        {"a file without states", {nullptr, nullptr, nullptr}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Position> positions = {
            {"PosA", "1", {{"DornLi", "VX2-PNX-20-180", "VX2-Dorn", "2"}}},
            {"PosB", "1", {{"DornLi", "VX2-PNX-20-180", "VX2-Dorn", "2"}}},
            {"PosC", "1", {{"DornLi", "VX2-PNX-20-180", "VX2-Dorn", "2"}}},
        };
        const std::string path = WriteProject(positions);
        XmlDocument project;
        ASSERT_TRUE(project.Load(path));
        for (size_t p = 0; p < c.states.size(); ++p)
            if (c.states[p])
                project.Root().ChildAt(int(p)).FirstChild("Einbau_Montageteile").SetAttribute("Rechenstand",
                                                                                            c.states[p]);
        ASSERT_TRUE(project.Save(path));
        UseProject(path, {"PosA", "PosB", "PosC"});
        Form00_Haupt->LB_Feler_Meldungen->clear();
        Form00_Haupt->CalculationMessages.clear();
        ASSERT_TRUE(Form().FormShow());
        EXPECT_EQ(Form().UnsoundPositionLines, c.red);
        std::vector<std::string> messages;
        for (int i = 0; i < Form00_Haupt->LB_Feler_Meldungen->count(); ++i)
            messages.push_back(Form00_Haupt->LB_Feler_Meldungen->item(i)->text().toStdString());
        std::vector<std::string> expected;
        for (const std::string& line : c.red)
            expected.push_back("Mengenliste: " + line);
        EXPECT_EQ(messages, expected);

        // The printed list: the lines in red under the title.
        ReportDocument document;
        ReportBuild build(*Form00_Haupt, document);
        BuildPartsListReport(build);
        std::vector<std::string> red;
        for (const ReportPage& page : document.pages)
            for (const ReportBand& band : page.bands)
                for (const ReportObject& memo : band.objects)
                    if (memo.kind == ReportObjectKind::Memo && memo.fontColor == clRed)
                        red.push_back(ReportPlainText(memo.text, memo.html));
        EXPECT_EQ(red, c.red);
    }
}

}  // namespace
