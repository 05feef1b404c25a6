#include "articles/Form_EinbauMontageteile.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "parts_list_fixture.h"
#include "platform/controls.h"

namespace {

namespace ev = widget_events;
using Lines = std::vector<std::string>;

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

    // The tree, depth first, one line per row: indentation, then its three column texts.
    static Lines Listed()
    {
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
        for (int i = 0; i < Rows().topLevelItemCount(); ++i)
            walk(Rows().topLevelItem(i), "");
        return lines;
    }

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
                            "  VX2-D-12 | Oberteil Quenda  C kN | 3",
                            "  VX2-D-12 | Upper part Quenda  C kN | 3",
                            "Zusätzliche Bewerbung",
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
                            "    VX2-D-12 | Oberteil Quenda  C kN | 3",
                            "    VX2-D-12 | Upper part Quenda  C kN | 3",
                            "  Zusätzliche Bewerbung",
                            "     | 2xBü Ø8-300 mm | 12",
                            "  Dorne",
                            "    VX2-PNX-20-180 | VX2-Dorn Ø20 L = 180 mm, VA | 12",
                            "PosB",
                            "  Zusätzliche Bewerbung",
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
        Window().ProjectFilePath = c.project;
        Form().SetDatabasePath(c.database);
        ASSERT_TRUE(HostedForms().PrintQuantityList);
        HostedForms().PrintQuantityList();
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].icon, MsgIcon::Error) << c.name;
        EXPECT_NE(boxes[0].text.find(c.named), std::string::npos) << c.name << ": " << boxes[0].text;
        EXPECT_EQ(Form().PartsListPrintFlag, 0) << c.name;
    }
}

}  // namespace
