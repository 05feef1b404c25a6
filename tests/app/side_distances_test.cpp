#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "app/whole_program_fixture.h"
#include "editor/ZEL_Form1.h"
#include "platform/controls.h"
#include "platform/widget_events.h"
#include "shell/Form_00_Haupt.h"

using namespace widget_events;

namespace {

using Lines = std::vector<std::string>;

const char* const kNotCalculated = "Es wurde nicht gerechnet; die Position bleibt unberechnet.";

// The anchors and fixings of a narrow panel, entered through the panel editor's boxes and the
// anchor panel's support page, then Calculate.
class SideDistancesTest : public WholeProgramTest
{
protected:
    static DesignModel& M() { return *Form00_Haupt; }

    static void ShowSupportPage()
    {
        QTabWidget* pages = Form02_Anker->PageControl1;
        Click(*pages->tabBar(), pages->tabBar()->tabRect(pages->indexOf(Form02_Anker->TS_Tragsystem)).center());
        QApplication::processEvents();
    }

    // The panel editor's length and both heights, cm.
    static void TypePanel(const char* length, const char* heights)
    {
        TypeInto(*Form1->Edit(1), QString::fromLatin1(heights));
        TypeInto(*Form1->Edit(2), QString::fromLatin1(heights));
        TypeInto(*Form1->Edit(3), QString::fromLatin1(length));
    }

    static void TypeOnSupportPage(TEdit* edit, const char* text)
    {
        ShowSupportPage();
        TypeInto(*edit, QString::fromLatin1(text));
    }

    // "VX2 nicht vorhanden" from the right anchor's type list's menu.
    static void RightAnchorAbsent() { ChooseInRightAnchorMenu(Form02_Anker->VX2nichtvorhandenRe, 0); }

    // The right VX anchor's context menu opened on its type list and `entry` clicked in it.
    static void ChooseInRightAnchorMenu(QAction* entry, int present)
    {
        ShowSupportPage();
        TComboBox* list = Form02_Anker->CB_VX2AnkerTypRe;
        const QPoint at = list->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->mapToGlobal(at));
        QApplication::sendEvent(list, &event);
        QApplication::processEvents();
        QMenu* menu = Form02_Anker->PopupMenu7;
        ASSERT_TRUE(menu->isVisible());
        Click(*menu, menu->actionGeometry(entry).center());
        QApplication::processEvents();
        ASSERT_EQ(M().VXPresentRe, present);
    }

    static void Calculate()
    {
        ShowActive(*Form00_Haupt);
        Click(*Form00_Haupt->SpBtn_Calc);
        QApplication::processEvents();
    }
};

// Length 120 and heights 500 typed into the editor: the VX anchors at their start distance of 85
// from each end stood at x 85 and x 35, crossed, and were calculated with forces of -6,74 kN. The
// distances the program set itself now shrink with the panel and the message list says so; the
// panel is calculated. A distance typed so that the anchors cross again is refused before
// Calculate, named with the panel length.
TEST_F(SideDistancesTest, AnchorsThatCrossOnANarrowPanelAreRefusedAndStartDistancesShrinkWithThePanel)
{
    TypePanel("120", "500");
    ASSERT_FLOAT_EQ(M().Lges, 120.0f);
    EXPECT_FLOAT_EQ(M().VXLiX, 20.4f);
    EXPECT_FLOAT_EQ(M().VXReX, 20.4f);
    EXPECT_FLOAT_EQ(M().HulsObLiX, 15.6f);
    EXPECT_FLOAT_EQ(M().HulsUnReX, 15.6f);
    EXPECT_EQ(Form02_Anker->E_VXLiX->text(), QStringLiteral("20,4"));
    EXPECT_EQ(Form02_Anker->E_VXReX->text(), QStringLiteral("20,4"));
    EXPECT_EQ(Form02_Anker->E_HulsL2Re->text(), QStringLiteral("15,6"));
    EXPECT_EQ(Messages(), (Lines{
                              "Die VX-Anker standen bei l1 = 85,0 cm; für die Elementlänge 120,00 cm ist l1 jetzt "
                              "links und rechts 20,4 cm.",
                              "Die Verankerungen oben standen bei l2 = 65,0 cm; für die Elementlänge 120,00 cm ist l2 "
                              "jetzt links und rechts 15,6 cm.",
                              "Die Verankerungen unten standen bei l3 = 65,0 cm; für die Elementlänge 120,00 cm ist l3 "
                              "jetzt links und rechts 15,6 cm.",
                          }));
    Calculate();
    EXPECT_EQ(M().CalculationDone, 1);
    EXPECT_LT(M().VXAbsXLi, M().VXAbsXRe);

    TypeOnSupportPage(Form02_Anker->E_VXLiX, "100");
    ASSERT_FLOAT_EQ(M().VXLiX, 100.0f);
    Calculate();
    EXPECT_EQ(M().CalculationDone, 0);
    EXPECT_EQ(Messages(), (Lines{"VX-Anker: l1 links 100,00 cm und l1 rechts 20,40 cm kreuzen sich auf der "
                                 "Elementlänge 120,00 cm (zusammen weniger als 120,00 cm).",
                                 kNotCalculated}));

    // a typed distance stays as typed when the length changes again; the fixings the program
    // moved follow the panel, back to their start where it has room again
    TypePanel("100", "500");
    EXPECT_FLOAT_EQ(M().VXLiX, 100.0f);
    EXPECT_FLOAT_EQ(M().VXReX, 20.4f);
    EXPECT_FLOAT_EQ(M().HulsObLiX, 13.0f);
    TypePanel("500", "500");
    EXPECT_FLOAT_EQ(M().VXLiX, 100.0f);
    EXPECT_FLOAT_EQ(M().VXReX, 20.4f);
    EXPECT_FLOAT_EQ(M().HulsObLiX, 65.0f);
    EXPECT_FLOAT_EQ(M().HulsUnReX, 65.0f);
    EXPECT_EQ(Form02_Anker->E_HulsL3Re->text(), QStringLiteral("65,0"));
}

// Distances that fit are calculated as before, also at the limits; those that cross or leave the
// panel are refused with the distance and the panel length.
TEST_F(SideDistancesTest, DistancesThatFitAreCalculatedAndThoseThatDoNotAreNamed)
{
    struct Case
    {
        const char* name;
        bool rightAbsent;
        TEdit* TForm02_Anker::*left;
        const char* leftText;
        TEdit* TForm02_Anker::*right;
        const char* rightText;
        const char* refusal;  // nullptr: calculated
    };
    const Case cases[] = {
        {"narrow panel whose anchors fit", false, &TForm02_Anker::E_VXLiX, "40", &TForm02_Anker::E_VXReX, "40",
         nullptr},
        {"anchors at the least edge distance", false, &TForm02_Anker::E_VXLiX, "19", &TForm02_Anker::E_VXReX, "19",
         nullptr},
        // the left one under the centre of gravity carries the whole weight, the right one nothing
        {"anchors a millimetre apart", false, &TForm02_Anker::E_VXLiX, "60", &TForm02_Anker::E_VXReX, "59,9",
         nullptr},
        {"anchors a centimetre either side of the centre of gravity", false, &TForm02_Anker::E_VXLiX, "59",
         &TForm02_Anker::E_VXReX, "59", nullptr},
        // both on one point would each carry the whole weight
        {"anchors that meet", false, &TForm02_Anker::E_VXLiX, "60", &TForm02_Anker::E_VXReX, "60",
         "VX-Anker: l1 links 60,00 cm und l1 rechts 60,00 cm stehen auf einem Punkt auf der Elementlänge 120,00 cm "
         "(zusammen weniger als 120,00 cm)."},
        {"anchors that cross by a millimetre", false, &TForm02_Anker::E_VXLiX, "60", &TForm02_Anker::E_VXReX, "60,1",
         "VX-Anker: l1 links 60,00 cm und l1 rechts 60,10 cm kreuzen sich auf der Elementlänge 120,00 cm (zusammen "
         "weniger als 120,00 cm)."},
        {"single anchor at the least distance from the far end", true, &TForm02_Anker::E_VXLiX, "101", nullptr, nullptr,
         nullptr},
        {"single anchor too near the far end", true, &TForm02_Anker::E_VXLiX, "110", nullptr, nullptr,
         "VX-Anker links: l1 = 110,00 cm liegt nicht im Element: höchstens 101,00 cm bei der Elementlänge 120,00 cm."},
        {"upper fixings that cross", false, &TForm02_Anker::E_HulsL2Li, "70", &TForm02_Anker::E_HulsL2Re, "60",
         "Verankerung oben: l2 links 70,00 cm und l2 rechts 60,00 cm kreuzen sich auf der Elementlänge 120,00 cm "
         "(zusammen weniger als 120,00 cm)."},
        {"lower fixings that meet", false, &TForm02_Anker::E_HulsL3Li, "70", &TForm02_Anker::E_HulsL3Re, "50",
         "Verankerung unten: l3 links 70,00 cm und l3 rechts 50,00 cm stehen auf einem Punkt auf der Elementlänge "
         "120,00 cm (zusammen weniger als 120,00 cm)."},
        {"lower fixings that cross", false, &TForm02_Anker::E_HulsL3Li, "70", &TForm02_Anker::E_HulsL3Re, "50,5",
         "Verankerung unten: l3 links 70,00 cm und l3 rechts 50,50 cm kreuzen sich auf der Elementlänge 120,00 cm "
         "(zusammen weniger als 120,00 cm)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        TypePanel("120", "500");
        if (c.rightAbsent)
            RightAnchorAbsent();
        TypeOnSupportPage(Form02_Anker->*c.left, c.leftText);
        if (c.right)
            TypeOnSupportPage(Form02_Anker->*c.right, c.rightText);
        Calculate();
        if (!c.refusal) {
            EXPECT_EQ(M().CalculationDone, 1) << testing::PrintToString(Messages());
            EXPECT_LT(M().VXAbsXLi, M().VXAbsXRe);
            EXPECT_LT(M().SleeveAbsX[1], M().SleeveAbsX[2]);
            EXPECT_LT(M().SleeveAbsX[3], M().SleeveAbsX[4]);
            continue;
        }
        EXPECT_EQ(M().CalculationDone, 0);
        EXPECT_EQ(Messages(), (Lines{c.refusal, kNotCalculated}));
    }
}

// The presence menu places the anchors itself: on a 60 cm panel the remaining anchor under the
// centre of gravity at 30, and both anchors back at 0.2 of the length (12) raised to the least edge
// distance of the type in use, 19, where they still fit; the panel is calculated.
TEST_F(SideDistancesTest, AnchorsPlacedByThePresenceMenuKeepTheLeastEdgeDistance)
{
    TypePanel("60", "300");
    RightAnchorAbsent();
    EXPECT_FLOAT_EQ(M().VXLiX, 30.0f);
    ChooseInRightAnchorMenu(Form02_Anker->VX2vorhandenRe, 1);
    if (HasFatalFailure())
        return;
    EXPECT_FLOAT_EQ(M().VXLiX, 19.0f);
    EXPECT_FLOAT_EQ(M().VXReX, 19.0f);
    EXPECT_EQ(Form02_Anker->E_VXReX->text(), QStringLiteral("19,00"));
    Calculate();
    EXPECT_EQ(M().CalculationDone, 1);
}

// The upper fixings hang ho below the top edge and the lower ones stand hu above the bottom edge:
// on a panel 25 high the defaults of 15 and 15 cross and are refused with the height; on one 30
// high they meet on one point and are refused too; on one 40 high (room for the VX anchors' load
// points as well) the panel is calculated.
TEST_F(SideDistancesTest, FixingsThatCrossOnALowPanelAreRefusedWithTheHeight)
{
    TypePanel("500", "40");
    Calculate();
    EXPECT_EQ(M().CalculationDone, 1);

    TypePanel("500", "30");
    Calculate();
    EXPECT_EQ(M().CalculationDone, 0);
    EXPECT_EQ(Messages(), (Lines{"Verankerung links: hu unten 15,00 cm und ho oben 15,00 cm stehen auf einem Punkt "
                                 "auf der Elementhöhe 30,00 cm (zusammen weniger als 30,00 cm).",
                                 "Verankerung rechts: hu unten 15,00 cm und ho oben 15,00 cm stehen auf einem Punkt "
                                 "auf der Elementhöhe 30,00 cm (zusammen weniger als 30,00 cm).",
                                 kNotCalculated}));

    TypePanel("500", "25");
    Calculate();
    EXPECT_EQ(M().CalculationDone, 0);
    EXPECT_EQ(Messages(), (Lines{"Verankerung links: hu unten 15,00 cm und ho oben 15,00 cm kreuzen sich auf der "
                                 "Elementhöhe 25,00 cm (zusammen weniger als 25,00 cm).",
                                 "Verankerung rechts: hu unten 15,00 cm und ho oben 15,00 cm kreuzen sich auf der "
                                 "Elementhöhe 25,00 cm (zusammen weniger als 25,00 cm).",
                                 kNotCalculated}));
}

// A gable 600 long whose eaves are 10 high and whose ridge rises 100 higher at 300: the lower left
// fixing typed 10 from the end stands where the panel is 13,33 high, and its support's hu of 15
// put it above the top edge there, while the upper left fixing stood higher up the slope, so that
// the side did not cross and the panel was calculated. Calculate now names the hu with the height
// at the fixing; the hu typed below it is calculated, with the fixing on the panel.
TEST_F(SideDistancesTest, ALowerFixingAboveASlopingTopIsRefusedByItsHu)
{
    TypeInto(*Form1->Edit(1), QStringLiteral("10"));
    TypeInto(*Form1->Edit(3), QStringLiteral("600"));
    Click(*Form1->SpBut_VS);
    QApplication::processEvents();
    ASSERT_EQ(M().GableInVS, 1.0f);
    TypeInto(*Form1->Edit(9), QStringLiteral("100"));
    TypeInto(*Form1->Edit(10), QStringLiteral("300"));
    ASSERT_FLOAT_EQ(M().Fiabv, 300.0f);
    TypeOnSupportPage(Form02_Anker->E_HulsL3Li, "10");
    ASSERT_FLOAT_EQ(M().HulsUnLiX, 10.0f);
    ASSERT_FLOAT_EQ(M().HulsUnLiY, 15.0f);
    Calculate();
    EXPECT_EQ(M().CalculationDone, 0);
    EXPECT_EQ(Messages(), (Lines{"Verankerung unten links: hu = 15,00 cm liegt nicht auf dem Element: kleiner als "
                                 "13,33 cm (Elementhöhe an der Befestigung).",
                                 kNotCalculated}));

    TypeOnSupportPage(Form02_Anker->E_HulsHuLi, "10");
    ASSERT_FLOAT_EQ(M().HulsUnLiY, 10.0f);
    Calculate();
    EXPECT_EQ(M().CalculationDone, 1) << testing::PrintToString(Messages());
    EXPECT_LT(M().SleeveAbsY[1], 13.34f);
}

// The corner plate hangs the element on the VX anchor of each leg. With "VX2 nicht vorhanden" on
// the right before the corner plate was ticked (the menu does not change while it is), the weight
// share of that leg went nowhere and the balance check refused the position without naming an
// input. Now the missing anchor is named before Calculate with the way back, and that way leads
// to a corner element on both anchors.
TEST_F(SideDistancesTest, ACornerElementWithoutOneVXAnchorNamesIt)
{
    const auto tickCornerPlate = [] {
        QTabWidget* pages = Form02_Anker->PageControl1;
        Click(*pages->tabBar(), pages->tabBar()->tabRect(pages->indexOf(Form02_Anker->TS_Allgemein)).center());
        QApplication::processEvents();
        Click(*Form02_Anker->ChB_Eckplatte);
        QApplication::processEvents();
    };
    const std::string missing = "VX-Anker rechts: nicht vorhanden; die Eckwand hängt an beiden VX-Ankern. Bitte die "
                                "Eckplatte abwählen und \"VX2 vorhanden\" wählen.";
    RightAnchorAbsent();
    tickCornerPlate();
    ASSERT_EQ(M().CornerPlateOn, 1);
    ASSERT_EQ(M().VXPresentRe, 0);
    Calculate();
    EXPECT_EQ(M().CalculationDone, 0);
    Lines list = Messages();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front(), missing);
    EXPECT_EQ(list.back(), kNotCalculated);

    tickCornerPlate();
    ASSERT_EQ(M().CornerPlateOn, 0);
    ChooseInRightAnchorMenu(Form02_Anker->VX2vorhandenRe, 1);
    tickCornerPlate();
    ASSERT_EQ(M().CornerPlateOn, 1);
    Calculate();
    list = Messages();
    EXPECT_EQ(std::find(list.begin(), list.end(), missing), list.end());
    EXPECT_EQ(M().CalculationDone, 1) << testing::PrintToString(list);
}

}  // namespace
