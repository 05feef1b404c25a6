#include <QApplication>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "app/drawn_panel_fixture.h"
#include "editor/ZEL_Form1.h"
#include "platform/controls.h"
#include "platform/core/number_text.h"
#include "shell/Form_00_Haupt.h"
#include "shell/category_panel.h"

using namespace widget_events;

namespace {

// The upper side sleeves' depth ho is raised under a parapet to what the outline asks and never
// lowered, so the same inputs in another order left another depth without a word: a free outline
// after the parapet kept the depth raised for the gable (65,80 where the outline gives 28,80, the
// right D_u,d,max 2,91 kN against 5,52). The depth stays, as the box is the user's, and the
// message list says so, naming the box and both depths.
class KeptSleeveDepthTest : public DrawnPanelTest
{
protected:
    void Restart()
    {
        TearDown();
        SetUp();
    }

    static void TickParapet()
    {
        Form00_Haupt->CategoryPanel2->Expand();
        QApplication::processEvents();
        Click(*Form02_Anker->ChB_TSAttika);
        QApplication::processEvents();
    }

    // "Attika am Rohbau vorhanden" ticked and 50 typed into both steps of the load-bearing layer.
    static void ParapetWithSteps()
    {
        TickParapet();
        ASSERT_EQ(M().AttikaPresent, 1);
        TypeInto(*Form1->Edit(11), QStringLiteral("50"));
        TypeInto(*Form1->Edit(14), QStringLiteral("50"));
        ASSERT_FLOAT_EQ(M().UbolTS, 50.0f);
        ASSERT_FLOAT_EQ(M().UborTS, 50.0f);
    }

    // The gable panel's free outline with the right corner (500,300) moved to (500,y): the facing
    // top over the right sleeve (x 435) drops to 270,8 for y 250.
    static void FreeOutlineRightCornerAt(const char* y) { MoveOutlinePoint(4, "500", y); }

    static std::string Boxes()
    {
        return Form02_Anker->E_HulsHoLi->text().toStdString() + " / " + Form02_Anker->E_HulsHoRe->text().toStdString();
    }

    // The lines of the message list about the sleeve depths.
    static Lines SleeveLines()
    {
        Lines lines;
        for (const std::string& line : Messages())
            if (line.starts_with("Verankerung oben, ho"))
                lines.push_back(line);
        return lines;
    }

    static std::string KeptRaised(const char* side, const char* kept, const char* gives)
    {
        return std::string("Verankerung oben, ho ") + side + ": " + kept +
               " cm wurden für eine frühere Kontur ermittelt und bleiben stehen; die Kontur in Gebrauch ergibt " +
               gives + " cm.";
    }

    static std::string KeptGiven(const char* side, const char* kept, const char* gives)
    {
        return std::string("Verankerung oben, ho ") + side + ": " + kept +
               " cm bleiben stehen; die Kontur in Gebrauch ergibt " + gives + " cm.";
    }

    // A depth as the lines show it.
    static std::string Cm(float depth) { return FormatFixed(depth, M().NumberPrecision, M().NumberDigits); }

    static std::string PressureRow()
    {
        Calculate();
        EXPECT_EQ(M().CalculationDone, 1);
        return Row(ReportRows(0), "Du,d,max");
    }
};

// The order of the finding: gable, parapet with steps, then the free outline that lowers the top
// over the right sleeve. The depth raised for the gable stays, and so do the forces, but the list
// names the box and both depths; the same panel entered with the free outline first has the
// depth the outline gives and no line.
TEST_F(KeptSleeveDepthTest, AFreeOutlineAfterTheParapetSaysTheGableDepthItKeeps)
{
    MakeGablePanel();
    ParapetWithSteps();
    ASSERT_EQ(Boxes(), "65,80 / 65,80");
    FreeOutlineRightCornerAt("250");
    ASSERT_EQ(M().PolygonOutlineMode, 1);
    EXPECT_EQ(PressureRow(), "Du,d,max =  | 5,44 kN | 2,91 kN");
    EXPECT_EQ(Boxes(), "65,80 / 65,80");
    EXPECT_EQ(SleeveLines(), Lines{KeptRaised("rechts", "65,80", "28,80")});

    Restart();
    MakeGablePanel();
    FreeOutlineRightCornerAt("250");
    ParapetWithSteps();
    EXPECT_EQ(PressureRow(), "Du,d,max =  | 5,42 kN | 5,52 kN");
    EXPECT_EQ(Boxes(), "65,80 / 28,80");
    EXPECT_EQ(SleeveLines(), Lines{});
}

// The depth the line names, typed into the box, is the user's: the line goes, and the right
// sleeve's force is the one of the direct order.
TEST_F(KeptSleeveDepthTest, TheDepthTheLineNamesTypedIntoTheBoxEndsTheLine)
{
    MakeGablePanel();
    ParapetWithSteps();
    FreeOutlineRightCornerAt("250");
    Calculate();
    ASSERT_EQ(SleeveLines(), Lines{KeptRaised("rechts", "65,80", "28,80")});
    TypeInto(*Form02_Anker->E_HulsHoRe, QStringLiteral("28,8"));
    EXPECT_FLOAT_EQ(M().HulsObReY, 28.8f);
    const std::string row = PressureRow();
    EXPECT_EQ(row.substr(row.rfind('|')), "| 5,52 kN");
    EXPECT_EQ(Boxes(), "65,80 / 28,8");
    EXPECT_EQ(SleeveLines(), Lines{});
    // A depth typed below what the parapet asks is raised at once, as before.
    TypeInto(*Form02_Anker->E_HulsHoRe, QStringLiteral("20"));
    EXPECT_EQ(Boxes(), "65,80 / 28,80");
    EXPECT_NEAR(M().HulsObReY, 28.8, 1e-4);
    Calculate();
    EXPECT_EQ(SleeveLines(), Lines{});
}

// Outline changes in both directions, on the standard and the free outline. Each case starts from
// a new program; its boxes and lines after Calculate.
TEST_F(KeptSleeveDepthTest, EveryOutlineChangeKeepsItsDepthAndSaysWhereAnotherOrderGivesAnother)
{
    struct Case
    {
        const char* name;
        std::function<void()> enter;
        const char* boxes;
        Lines lines;
    };
    const auto gable = [] { MakeGablePanel(); };
    const auto standard = [] {
        Click(*Form1->SpBut_standart);
        QApplication::processEvents();
        ASSERT_EQ(M().PolygonOutlineMode, 0);
    };
    const Case cases[] = {
        {"gable, parapet, free outline lower on the right",
         [&] {
             gable();
             ParapetWithSteps();
             FreeOutlineRightCornerAt("250");
         },
         "65,80 / 65,80", {KeptRaised("rechts", "65,80", "28,80")}},
        {"gable, free outline lower on the right, parapet",
         [&] {
             gable();
             FreeOutlineRightCornerAt("250");
             ParapetWithSteps();
         },
         "65,80 / 28,80", {}},
        {"gable, parapet, gable off",
         [&] {
             gable();
             ParapetWithSteps();
             Click(*Form1->SpBut_VS);
             QApplication::processEvents();
             ASSERT_EQ(M().GableInVS, 0.0f);
         },
         "65,80 / 65,80", {KeptRaised("links", "65,80", "58,00"), KeptRaised("rechts", "65,80", "58,00")}},
        {"parapet, gable on",
         [&] {
             ParapetWithSteps();
             gable();
         },
         "65,80 / 65,80", {}},
        {"gable, parapet, free outline, standard outline again",
         [&] {
             gable();
             ParapetWithSteps();
             FreeOutlineRightCornerAt("250");
             standard();
         },
         "65,80 / 65,80", {}},
        {"gable, free outline, parapet, standard outline again",
         [&] {
             gable();
             FreeOutlineRightCornerAt("250");
             ParapetWithSteps();
             standard();
         },
         "65,80 / 28,80", {KeptRaised("rechts", "28,80", "65,80")}},
        {"gable, parapet, 30 typed into both depths, free outline higher on the right",
         [&] {
             gable();
             TickParapet();
             TypeInto(*Form02_Anker->E_HulsHoLi, QStringLiteral("30"));
             TypeInto(*Form02_Anker->E_HulsHoRe, QStringLiteral("30"));
             FreeOutlineRightCornerAt("420");
         },
         "30,0 / 30,0", {KeptGiven("rechts", "30,00", "104,60")}},
        {"gable, parapet, parapet off",
         [&] {
             gable();
             ParapetWithSteps();
             TickParapet();
             ASSERT_EQ(M().AttikaPresent, 0);
         },
         "65,80 / 65,80", {KeptRaised("links", "65,80", "15,00"), KeptRaised("rechts", "65,80", "15,00")}},
        {"no parapet, free outline",
         [&] {
             gable();
             FreeOutlineRightCornerAt("250");
         },
         "15,0 / 15,0", {}},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first)
            Restart();
        first = false;
        c.enter();
        Calculate();
        EXPECT_EQ(Boxes(), c.boxes);
        EXPECT_EQ(SleeveLines(), c.lines);
    }
}

// The rule over many outlines: the right corner of the free outline at heights from well below
// to well above the gable. Entered after the parapet and before it, the right sleeve has one depth,
// or the list of the later order names the depth it keeps and the one the direct order has.
TEST_F(KeptSleeveDepthTest, TheSameOutlineInEitherOrderGivesOneDepthOrALineNamingBoth)
{
    const char* heights[] = {"150", "200", "250", "280", "300", "330", "360", "420"};
    bool first = true;
    for (const char* y : heights) {
        SCOPED_TRACE(y);
        if (!first)
            Restart();
        first = false;
        MakeGablePanel();
        FreeOutlineRightCornerAt(y);
        ParapetWithSteps();
        Calculate();
        const std::string direct = Cm(M().HulsObReY);
        EXPECT_EQ(SleeveLines(), Lines{});

        Restart();
        MakeGablePanel();
        ParapetWithSteps();
        FreeOutlineRightCornerAt(y);
        Calculate();
        const std::string kept = Cm(M().HulsObReY);
        EXPECT_EQ(Cm(M().HulsObLiY), "65,80");
        if (kept == direct) {
            EXPECT_EQ(SleeveLines(), Lines{});
            continue;
        }
        // Raised for the gable and kept, or left below what the outline asks.
        const bool raisedBefore = kept == "65,80";
        const Lines expected{raisedBefore ? KeptRaised("rechts", kept.c_str(), direct.c_str())
                                          : KeptGiven("rechts", kept.c_str(), direct.c_str())};
        EXPECT_EQ(SleeveLines(), expected);
    }
}

// The line in the other languages of the window: English, and Chinese with its own words.
TEST_F(KeptSleeveDepthTest, TheKeptDepthIsSaidInTheLanguageOfTheWindow)
{
    struct Language
    {
        void (TForm00_Haupt::*choose)(QObject*);
        const char* line;
    };
    const Language languages[] = {
        {&TForm00_Haupt::English1Click,
         "Anchoring on top, ho right: 65,80 cm was worked out for an earlier outline and is kept; the outline in use "
         "gives 28,80 cm."},
        {&TForm00_Haupt::Chinesisch1Click, "上部锚固，右侧 ho：65,80 cm 是按先前的轮廓求得的，仍保留；当前使用的轮廓得出 28,80 cm。"},
    };
    bool first = true;
    for (const Language& language : languages) {
        SCOPED_TRACE(language.line);
        if (!first)
            Restart();
        first = false;
        (Form00_Haupt->*language.choose)(nullptr);
        ASSERT_TRUE(ShowActive(*Form00_Haupt));
        MakeGablePanel();
        ParapetWithSteps();
        FreeOutlineRightCornerAt("250");
        Calculate();
        EXPECT_EQ(Messages(), Lines{language.line});
        Form00_Haupt->Deutsch1Click(nullptr);
    }
}

}  // namespace
