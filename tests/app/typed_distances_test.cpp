#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "app/drawn_panel_fixture.h"
#include "editor/ZEL_Form1.h"
#include "platform/controls.h"
#include "platform/core/message_box_answerer.h"
#include "platform/widget_events.h"
#include "shell/Form_00_Haupt.h"
#include "support/line_difference.h"

using namespace widget_events;

// A side distance or corner distance the user typed stays as typed when the panel changes, also
// where it equals the value a new position starts with; only the values the program placed follow
// the panel. The project file keeps which is which, so that the same inputs give the same report and
// follow the panel alike after Save as and the file opened again.

namespace {

// The distances of the anchor panel, as the model holds them.
struct Distances
{
    float corner, l1[2], l2[2], l3[2];

    bool operator==(const Distances&) const = default;
};

Distances WithoutL1(Distances d)
{
    d.l1[0] = d.l1[1] = 0.0f;
    return d;
}

std::string Shown(const Distances& d)
{
    return "Eckabstand " + std::to_string(d.corner) + ", l1 " + std::to_string(d.l1[0]) + "/" +
           std::to_string(d.l1[1]) + ", l2 " + std::to_string(d.l2[0]) + "/" + std::to_string(d.l2[1]) + ", l3 " +
           std::to_string(d.l3[0]) + "/" + std::to_string(d.l3[1]);
}

// What the user gets after Calculate: the distances, the message list and the report on F3.
struct Taken
{
    Distances distances;
    std::vector<std::string> messages;
    std::vector<std::string> report;
};

class TypedDistancesTest : public DrawnPanelTest
{
protected:
    static Distances Now()
    {
        const DesignModel& m = M();
        return {m.EckAbst, {m.VXLiX, m.VXReX}, {m.HulsObLiX, m.HulsObReX}, {m.HulsUnLiX, m.HulsUnReX}};
    }

    static void TickCornerPlate()
    {
        ShowPage(Form02_Anker->TS_Allgemein);
        ScopedMessageBoxAnswerer boxes;
        Click(*Form02_Anker->ChB_Eckplatte);
        QApplication::processEvents();
        ASSERT_EQ(M().CornerPlateOn, 1);
    }

    static void TypeCornerDistance(const char* text)
    {
        ShowPage(Form02_Anker->TS_Allgemein);
        TypeInto(*Form02_Anker->E_Eckabstand, QString::fromLatin1(text));
    }

    static void TypeOnSupportPage(TEdit* TForm02_Anker::*edit, const char* text)
    {
        ShowPage(Form02_Anker->TS_Tragsystem);
        TypeInto(*(Form02_Anker->*edit), QString::fromLatin1(text));
    }

    static void TypeLength(const char* text) { TypeInto(*Form1->Edit(3), QString::fromLatin1(text)); }

    static Taken CalculateAndTake()
    {
        ShowActive(*Form00_Haupt);
        Form00_Haupt->E_FocusAus->setFocus(Qt::OtherFocusReason);
        Calculate();
        Taken taken{Now(), Messages(), {}};
        if (M().CalculationDone == 1)
            taken.report = ReportOnF3();
        return taken;
    }

    static void ExpectSame(const Taken& expected, const Taken& actual)
    {
        EXPECT_EQ(Shown(expected.distances), Shown(actual.distances));
        EXPECT_EQ(expected.messages, actual.messages);
        EXPECT_TRUE(expected.report == actual.report)
            << "report:" << FirstDifferingLines(expected.report, actual.report, 6);
    }

    std::string Path(const char* name) const { return FolderText() + name; }
};

struct Case
{
    const char* name;
    std::function<void()> type;          // the inputs, the typed start value among them
    std::function<void(const Distances&)> typedStay;  // what the typing left
    std::function<void()> thenChange;    // a change of the panel after Calculate
    std::function<void(const Distances&)> stillTyped;  // what that change left
};

// A 250-cm corner element: "Eckabstand" typed 200, the value a new position starts with, became 100
// after Calculate without a line. "l3" typed 65 on a corner element, the value the box showed, moved
// to the main leg's fitted place when the corner distance was typed next. Both stay as typed, before
// and after the file is saved and opened again; the corner distance typed stays when the length
// changes too.
TEST_F(TypedDistancesTest, AValueTypedEqualToItsStartValueStaysTyped)
{
    const Case cases[] = {
        {"250-cm corner element, Eckabstand typed 200",
         [] {
             TypeLength("250");
             TickCornerPlate();
             ASSERT_FLOAT_EQ(M().EckAbst, 100.0f);
             TypeCornerDistance("200");
         },
         [](const Distances& d) {
             EXPECT_FLOAT_EQ(d.corner, 200.0f);
             EXPECT_EQ(Form02_Anker->E_Eckabstand->text(), QStringLiteral("200,00"));
         },
         [] { TypeLength("260"); },
         [](const Distances& d) { EXPECT_FLOAT_EQ(d.corner, 200.0f); }},
        {"corner element, l3 right typed 65 as the box shows it, then Eckabstand 420",
         [] {
             TickCornerPlate();
             ASSERT_FLOAT_EQ(M().HulsUnReX, 65.0f);
             TypeOnSupportPage(&TForm02_Anker::E_HulsL3Re, "65");
             TypeCornerDistance("420");
         },
         [](const Distances& d) {
             EXPECT_FLOAT_EQ(d.l3[1], 65.0f);
             EXPECT_EQ(Form02_Anker->E_HulsL3Re->text(), QStringLiteral("65,0"));
             // the upper fixing, which the program placed, follows the main leg
             EXPECT_LT(d.l2[1], 65.0f);
         },
         [] { TypeCornerDistance("430"); },
         [](const Distances& d) { EXPECT_FLOAT_EQ(d.l3[1], 65.0f); }},
        {"straight panel, l1 left typed 85, then the length 180",
         [] {
             TypeOnSupportPage(&TForm02_Anker::E_VXLiX, "85");
             TypeLength("180");
         },
         [](const Distances& d) {
             EXPECT_FLOAT_EQ(d.l1[0], 85.0f);
             EXPECT_FLOAT_EQ(d.l1[1], 85.0f);
             // the fixings the program placed shrink with the panel
             EXPECT_LT(d.l2[0], 65.0f);
         },
         [] { TypeLength("175"); },
         [](const Distances& d) { EXPECT_FLOAT_EQ(d.l1[0], 85.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.type();
        ASSERT_FALSE(HasFatalFailure());
        c.typedStay(Now());
        const Taken made = CalculateAndTake();
        c.typedStay(made.distances);
        for (const std::string& line : made.messages)
            EXPECT_EQ(line.find(" stand bei "), std::string::npos) << line;
        SaveAs(Path("Getippt.vx2"));
        c.thenChange();
        const Distances changed = Now();
        c.stillTyped(changed);

        Reopen(Path("Getippt.vx2"));
        SCOPED_TRACE("saved and opened again");
        ASSERT_FALSE(HasFatalFailure());
        ExpectSame(made, CalculateAndTake());
        c.thenChange();
        c.stillTyped(Now());
        // The fixings the program placed follow alike; where an l1 the program placed goes
        // follows the least edge distance of the VX type the last calculation chose, which the
        // file does not keep.
        EXPECT_EQ(Shown(WithoutL1(Now())), Shown(WithoutL1(changed)));
    }
}

// A file written before the boxes kept the mark reads as it always did: a distance at its start
// value follows the panel, one of another value stays. The same file with the marks keeps the
// start value typed.
TEST_F(TypedDistancesTest, AFileWithoutTypedMarksReadsAsBefore)
{
    TypeOnSupportPage(&TForm02_Anker::E_HulsL3Li, "65");
    TypeOnSupportPage(&TForm02_Anker::E_HulsL2Li, "70");
    const std::string marked = Path("Mit.vx2");
    SaveAs(marked);
    QFile file(QString::fromStdString(marked));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::string text = file.readAll().toStdString();
    file.close();
    EXPECT_NE(text.find("Text=\"65,0\" Typed=\"True\""), std::string::npos);
    const std::string unmarked = Path("Ohne.vx2");
    for (const char* mark : {" Typed=\"True\"", " Typed=\"False\""})
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.erase(at, std::string(mark).size());
    QFile out(QString::fromStdString(unmarked));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.data(), qint64(text.size()));
    out.close();

    struct Expected
    {
        const std::string& path;
        float l3;  // left and right after the length 150
        float l2Left;
    } const files[] = {{marked, 65.0f, 70.0f}, {unmarked, 19.5f, 70.0f}};
    for (const Expected& f : files) {
        SCOPED_TRACE(f.path);
        Reopen(f.path);
        ASSERT_FALSE(HasFatalFailure());
        TypeLength("150");
        EXPECT_FLOAT_EQ(M().HulsUnLiX, f.l3);
        EXPECT_FLOAT_EQ(M().HulsUnReX, f.l3);
        EXPECT_FLOAT_EQ(M().HulsObLiX, f.l2Left);
        EXPECT_FLOAT_EQ(M().HulsObReX, 65.0f);
    }
}

}  // namespace
