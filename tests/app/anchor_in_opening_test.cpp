#include <QApplication>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "app/drawn_panel_fixture.h"
#include "platform/controls.h"
#include "platform/core/message_box_answerer.h"
#include "platform/widget_events.h"
#include "shell/Form_00_Haupt.h"
#include "support/form_typing.h"

using namespace widget_events;

namespace {

// A window or a door over an anchor of the default 500 x 300 panel, typed through the editor's
// opening button, the count dialog's "Details" and the opening dialog: a fixing there has no
// concrete around it, and the other fixings would be designed for the share it is said to carry.
// In either static system the position is refused before Calculate, without a box, the message
// list naming each anchor in the opening, its place, the opening and what to change; F3 prints
// nothing. The same window beside the anchors is calculated.
class AnchorInOpeningTest : public DrawnPanelTest
{
protected:
    // The anchor panel's "Berechnungsart": 0 the plate model, 1 the single-span system.
    static void ChooseStaticSystem(int entry)
    {
        ShowPage(Form02_Anker->TS_Allgemein);
        TComboBox* list = Form02_Anker->CB_BerechnungsArt;
        list->setFocus(Qt::OtherFocusReason);
        Key(entry == 0 ? Qt::Key_Up : Qt::Key_Down);
        ASSERT_EQ(list->ItemIndex(), entry);
        ASSERT_EQ(M().BerArt, entry);
    }
};

TEST_F(AnchorInOpeningTest, AWindowOrDoorOverAnAnchorIsRefusedInBothStaticSystems)
{
    struct Case
    {
        const char* name;
        const char* x;
        const char* y;
        const char* width;
        const char* height;
        std::vector<std::string> german;
        std::vector<std::string> english;
    };
    const Case cases[] = {
        {"window over the lower left fixing",
         "40",
         "5",
         "60",
         "40",
         {"Verankerung unten links (X 65, Y 15) steht in der rechteckigen Öffnung 1 (X 40, Y 5, 60 × 40), nicht im "
          "Beton: bitte l3 oder hu ändern oder die Öffnung verschieben."},
         {"Lower anchoring left (X 65, Y 15) stands in rectangular opening 1 (X 40, Y 5, 60 × 40), not in concrete: "
          "please change l3 or hu, or move the opening."}},
        {"door over the lower left fixing",
         "40",
         "0",
         "60",
         "200",
         {"Verankerung unten links (X 65, Y 15) steht in der rechteckigen Öffnung 1 (X 40, Y 0, 60 × 200), nicht im "
          "Beton: bitte l3 oder hu ändern oder die Öffnung verschieben."},
         {"Lower anchoring left (X 65, Y 15) stands in rectangular opening 1 (X 40, Y 0, 60 × 200), not in concrete: "
          "please change l3 or hu, or move the opening."}},
        {"window over the upper left fixing and the left VX anchor with its load point",
         "60",
         "200",
         "60",
         "90",
         {"VX-Anker links (X 85, Y 277) steht in der rechteckigen Öffnung 1 (X 60, Y 200, 60 × 90), nicht im Beton: "
          "bitte l1 oder br ändern oder die Öffnung verschieben.",
          "Verankerung oben links (X 65, Y 285) steht in der rechteckigen Öffnung 1 (X 60, Y 200, 60 × 90), nicht im "
          "Beton: bitte l2 oder ho ändern oder die Öffnung verschieben."},
         {"VX anchor left (X 85, Y 277) stands in rectangular opening 1 (X 60, Y 200, 60 × 90), not in concrete: "
          "please change l1 or br, or move the opening.",
          "Upper anchoring left (X 65, Y 285) stands in rectangular opening 1 (X 60, Y 200, 60 × 90), not in "
          "concrete: please change l2 or ho, or move the opening."}},
        // The load point below the anchor is known once the loads chose the VX type: the position
        // is refused then, before anything is shown or printed.
        {"window over the left VX anchor's load point alone",
         "75",
         "255",
         "20",
         "15",
         {"Lastangriffspunkt des VX-Ankers links (X 85, Y 265,37) steht in der rechteckigen Öffnung 1 (X 75, Y 255, "
          "20 × 15), nicht im Beton: bitte l1 oder br ändern oder die Öffnung verschieben."},
         {"Load point of the VX anchor left (X 85, Y 265,37) stands in rectangular opening 1 (X 75, Y 255, 20 × 15), "
          "not in concrete: please change l1 or br, or move the opening."}},
    };
    for (const Case& c : cases) {
        for (const int system : {1, 0}) {
            for (const bool english : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (system == 0 ? ", plate model" : ", single span")
                             + (english ? ", English" : ", German"));
                TearDown();
                SetUp();
                // the language menu; the program's settings keep an earlier choice
                if (english)
                    Form00_Haupt->English1Click(nullptr);
                else
                    Form00_Haupt->Deutsch1Click(nullptr);
                AddOneItem(*Form1->SpBut_QudratWin, [&c] {
                    RectangleDetails(*Form13, QString::fromLatin1(c.x), QString::fromLatin1(c.y),
                                     QString::fromLatin1(c.width), QString::fromLatin1(c.height));
                });
                ASSERT_EQ(M().RectOpeningCount, 1);
                ChooseStaticSystem(system);
                if (HasFatalFailure())
                    return;
                ASSERT_TRUE(ShowActive(*Form00_Haupt));
                ScopedMessageBoxAnswerer boxes;
                Calculate();
                EXPECT_EQ(boxes.Count(), 0) << (boxes.Count() > 0 ? boxes.Last().text : "");
                std::vector<std::string> expected = english ? c.english : c.german;
                expected.push_back(english ? "Nothing was calculated; the position stays not calculated."
                                           : "Es wurde nicht gerechnet; die Position bleibt unberechnet.");
                EXPECT_EQ(Messages(), expected);
                EXPECT_EQ(M().CalculationDone, 0);
                EXPECT_FALSE(Form00_Haupt->Print->isEnabled());
                EXPECT_TRUE(ReportOnF3().empty());
            }
        }
    }
}

// The same window typed 30 cm further right, beside the fixing and the VX anchor, in either
// system: calculated, and F3 prints it.
TEST_F(AnchorInOpeningTest, TheWindowBesideTheAnchorsIsCalculated)
{
    for (const int system : {1, 0}) {
        SCOPED_TRACE(system == 0 ? "plate model" : "single span");
        TearDown();
        SetUp();
        Form00_Haupt->Deutsch1Click(nullptr);
        AddOneItem(*Form1->SpBut_QudratWin, [] { RectangleDetails(*Form13, "100", "200", "60", "90"); });
        ChooseStaticSystem(system);
        ASSERT_TRUE(ShowActive(*Form00_Haupt));
        Calculate();
        EXPECT_EQ(M().CalculationDone, 1) << testing::PrintToString(Messages());
        EXPECT_FALSE(ReportOnF3().empty());
    }
}

}  // namespace
