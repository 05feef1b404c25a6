#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "app/create_forms.h"
#include "app/drawn_panel_fixture.h"
#include "editor/VEck_Verstaerkungen.h"
#include "editor/ZEL_Polygon_Aussparungen.h"
#include "editor/ZEL_Rund_Aussparungen.h"
#include "editor/ZEL_Zus_Ausparung.h"
#include "platform/core/file_dialog_answerer.h"
#include "shell/category_panel.h"
#include "support/line_difference.h"

using namespace widget_events;

namespace {

// What the user gets of a calculated position: the position as Save as writes it and the report
// as F3 shows it.
struct Taken
{
    std::string file;
    std::vector<std::string> report;
};

// One input of a panel, entered through the real controls.
struct Step
{
    const char* name;
    std::function<void()> enter;
};

// A panel of a handful of inputs, each entered in several orders that must give one position: the
// same file, the same report, before and after the file is opened again.
struct Case
{
    const char* name;
    std::vector<Step> steps;
    std::vector<std::vector<int>> orders;
};

class InputOrderTest : public DrawnPanelTest
{
protected:
    void Restart()
    {
        TearDown();
        SetUp();
    }

    static void ShowAnchorPanel()
    {
        Form00_Haupt->CategoryPanel2->Expand();
        QApplication::processEvents();
    }

    // "Attika am Rohbau vorhanden" ticked and 50 typed into both steps of the load-bearing layer.
    static void ParapetWithSteps()
    {
        ShowAnchorPanel();
        Click(*Form02_Anker->ChB_TSAttika);
        QApplication::processEvents();
        ASSERT_EQ(M().AttikaPresent, 1);
        TypeInto(*Form1->Edit(11), QStringLiteral("50"));
        TypeInto(*Form1->Edit(14), QStringLiteral("50"));
    }

    static void TypeIntoAnchorBox(TEdit& edit, const char* text)
    {
        ShowAnchorPanel();
        TypeInto(edit, QString::fromLatin1(text));
    }

    static void RectangularOpening(const char* x, const char* y, const char* width, const char* height)
    {
        AddOneItem(*Form1->SpBut_QudratWin, [=] {
            TypeInto(*Form13->Edit2, QString::fromLatin1(x));
            TypeInto(*Form13->Edit1, QString::fromLatin1(y));
            TypeInto(*Form13->Edit4, QString::fromLatin1(width));
            TypeInto(*Form13->Edit3, QString::fromLatin1(height));
            Click(*Form13->BitBtn1);
        });
    }

    static void RoundOpening(const char* x, const char* y, const char* diameter)
    {
        AddOneItem(*Form1->SpBut_KreisWin, [=] {
            TypeInto(*Form17->Edit2, QString::fromLatin1(x));
            TypeInto(*Form17->Edit1, QString::fromLatin1(y));
            TypeInto(*Form17->Edit3, QString::fromLatin1(diameter));
            Click(*Form17->BitBtn1);
        });
    }

    static std::string FileText(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly))
            return "<unreadable " + path + ">";
        return file.readAll().toStdString();
    }

    // Calculate, Save as into `path`, F3.
    static Taken CalculateSaveAndRead(const std::string& path)
    {
        Taken taken;
        Calculate();
        EXPECT_EQ(M().CalculationDone, 1);
        SaveAs(path);
        // The file names itself; the position in it is what two files must share.
        taken.file = FileText(path);
        const std::string name = QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString();
        for (size_t at = taken.file.find(name); at != std::string::npos; at = taken.file.find(name, at))
            taken.file.replace(at, name.size(), "<file>");
        // The outline editor's buffer, which no load reads back, holds what the last load put there.
        const size_t buffer = taken.file.find("<StringGrid_Pol_Laden>");
        if (buffer != std::string::npos)
            taken.file.erase(buffer, taken.file.find("</StringGrid_Pol_Laden>", buffer) - buffer);
        // The corner plate's row menus are set up for its fixing types by a load, not before the
        // dialog is first used: whether a row is offered is no input.
        for (const char* row : {"<Zeile3Ob>", "<Zeile4Ob>", "<Zeile3Un>", "<Zeile4Un>"})
            for (size_t at = taken.file.find(row); at != std::string::npos; at = taken.file.find(row, at + 1)) {
                const size_t end = taken.file.find("</", at);
                for (const char* state : {"Enabled=\"False\" Visible=\"False\"", "Enabled=\"True\" Visible=\"True\""})
                    if (const size_t s = taken.file.find(state, at); s != std::string::npos && s < end)
                        taken.file.replace(s, std::string(state).size(), "<offered or not>");
            }
        taken.report = ReportOnF3();
        EXPECT_FALSE(taken.report.empty()) << "F3 showed no report";
        return taken;
    }

    static Lines LinesOf(const std::string& text)
    {
        Lines lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line, '>');)
            lines.push_back(line);
        return lines;
    }

    static void ExpectSame(const Taken& expected, const Taken& actual)
    {
        EXPECT_TRUE(expected.file == actual.file) << "written position:"
                                                  << FirstDifferingLines(LinesOf(expected.file), LinesOf(actual.file), 6);
        EXPECT_TRUE(expected.report == actual.report) << "report:" << FirstDifferingLines(expected.report, actual.report, 6);
    }

    // Every order of the case from a new program: each gives the first order's file and report,
    // and so does each after Save as and the file opened again in a new program.
    void ExpectOnePosition(const Case& c)
    {
        SCOPED_TRACE(c.name);
        Taken first;
        bool firstOrder = true;
        for (const std::vector<int>& order : c.orders) {
            std::string named;
            for (int step : order)
                named += std::string(named.empty() ? "" : ", ") + c.steps[size_t(step)].name;
            SCOPED_TRACE(named);
            Restart();
            for (int step : order)
                c.steps[size_t(step)].enter();
            const std::string path = FolderText() + "Reihenfolge.vx2";
            const Taken made = CalculateSaveAndRead(path);
            if (firstOrder)
                first = made;
            else
                ExpectSame(first, made);
            firstOrder = false;
            Reopen(path);
            SCOPED_TRACE("saved and opened again");
            ExpectSame(made, CalculateSaveAndRead(FolderText() + "Wieder.vx2"));
        }
    }
};

// Panels entered in other orders give one position. The parapet comes after a free outline in
// every order here: one entered before it keeps the depths raised for the gable, which its boxes
// show and the message list names.
TEST_F(InputOrderTest, TheSameInputsInAnotherOrderGiveTheSameFileAndReport)
{
    const Step gableAndFreeOutline{"gable and free outline", [] {
                                       MakeGablePanel();
                                       MoveOutlinePoint(4, "500", "250");
                                       ASSERT_EQ(M().PolygonOutlineMode, 1);
                                   }};
    const Step parapet{"parapet with steps", [] { ParapetWithSteps(); }};
    const Step gable{"gable", [] { MakeGablePanel(); }};
    const Case cases[] = {
        {"free outline lower on the right, parapet, rectangular opening, left sleeve depth",
         {gableAndFreeOutline,
          parapet,
          {"rectangular opening", [] { RectangularOpening("100", "50", "100", "80"); }},
          {"70 into the left depth", [] { TypeIntoAnchorBox(*Form02_Anker->E_HulsHoLi, "70"); }}},
         {{0, 1, 2, 3}, {2, 0, 3, 1}, {3, 2, 0, 1}}},
        {"gable, parapet, round opening, lower left sleeve place",
         {gable,
          parapet,
          {"round opening", [] { RoundOpening("250", "150", "60"); }},
          {"60 into the lower left sleeve place", [] { TypeIntoAnchorBox(*Form02_Anker->E_HulsL3Li, "60"); }}},
         {{0, 1, 2, 3}, {1, 0, 3, 2}, {2, 3, 1, 0}}},
        {"standard outline, polygonal opening, reinforcement, sleeve places",
         {{"polygonal opening", [] { AddOneItem(*Form1->SpBut_PolygonWin, [] { Click(*Form18->BitBtn1); }); }},
          {"reinforcement", [] { AddOneItem(*Form1->SpBut_QudratWinG, [] { Click(*Form3->BitBtn1); }); }},
          {"50 into the upper left sleeve place",
           [] { TypeIntoAnchorBox(*Form02_Anker->E_HulsL2Li, "50"); }},
          {"40 into the lower right sleeve height", [] { TypeIntoAnchorBox(*Form02_Anker->E_HulsHuRe, "40"); }}},
         {{0, 1, 2, 3}, {3, 2, 1, 0}, {2, 0, 3, 1}}},
    };
    for (const Case& c : cases)
        ExpectOnePosition(c);
}

// The two orders of one panel: the parapet before the free outline keeps the depths raised
// for the gable (the boxes show them, the message list says so), the parapet after it raises them
// to what the free outline asks. Each comes back from the file as it was saved: the load raised the
// right depth for the gable it passes on its way to the free outline (28,80 came back as 65,80,
// the right D_u,d,max 5,52 kN as 2,91).
TEST_F(InputOrderTest, EachOrderOfParapetAndFreeOutlineComesBackFromTheFileAsSaved)
{
    struct Order
    {
        const char* name;
        std::function<void()> enter;
        const char* boxes;
        const char* pressure;
    };
    const auto freeOutline = [] {
        MakeGablePanel();
        MoveOutlinePoint(4, "500", "250");
        ASSERT_EQ(M().PolygonOutlineMode, 1);
    };
    const Order orders[] = {
        {"parapet, then the free outline",
         [&] {
             MakeGablePanel();
             ParapetWithSteps();
             MoveOutlinePoint(4, "500", "250");
         },
         "65,80 / 65,80", "Du,d,max =  | 5,44 kN | 2,91 kN"},
        {"free outline, then the parapet",
         [&] {
             freeOutline();
             ParapetWithSteps();
         },
         "65,80 / 28,80", "Du,d,max =  | 5,42 kN | 5,52 kN"},
    };
    bool first = true;
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        if (!first)
            Restart();
        first = false;
        order.enter();
        const std::string path = FolderText() + "Reihenfolge.vx2";
        const Taken made = CalculateSaveAndRead(path);
        const auto boxes = [] {
            return Form02_Anker->E_HulsHoLi->text().toStdString() + " / " +
                   Form02_Anker->E_HulsHoRe->text().toStdString();
        };
        EXPECT_EQ(boxes(), order.boxes);
        EXPECT_EQ(Row(made.report, "Du,d,max"), order.pressure);
        Reopen(path);
        SCOPED_TRACE("saved and opened again");
        EXPECT_EQ(boxes(), order.boxes);
        const Taken again = CalculateSaveAndRead(FolderText() + "Wieder.vx2");
        EXPECT_EQ(Row(again.report, "Du,d,max"), order.pressure);
        ExpectSame(made, again);
    }
}

// Typed on one side, the anchor distance l1 comes back on that side only: the load's replay of
// the anchors' presence put the left distance into the right box, which the next calculation took
// (85,0 came back as 90,00, the right threaded rod 255 mm as 254).
TEST_F(InputOrderTest, AnAnchorDistanceTypedOnOneSideComesBackOnThatSideOnly)
{
    MakeGablePanel();
    TypeIntoAnchorBox(*Form02_Anker->E_VXLiX, "90");
    ASSERT_FLOAT_EQ(M().VXLiX, 90.0f);
    ASSERT_FLOAT_EQ(M().VXReX, 85.0f);
    const std::string path = FolderText() + "Reihenfolge.vx2";
    const Taken made = CalculateSaveAndRead(path);
    const std::string right = Row(made.report, "Gewindestange:");
    Reopen(path);
    EXPECT_EQ(Form02_Anker->E_VXLiX->text().toStdString(), "90,0");
    EXPECT_EQ(Form02_Anker->E_VXReX->text().toStdString(), "85,0");
    const Taken again = CalculateSaveAndRead(FolderText() + "Wieder.vx2");
    EXPECT_FLOAT_EQ(M().VXLiX, 90.0f);
    EXPECT_FLOAT_EQ(M().VXReX, 85.0f);
    EXPECT_EQ(Row(again.report, "Gewindestange:").substr(right.rfind('|')), right.substr(right.rfind('|')));
}

}  // namespace
