#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "app/drawn_panel_fixture.h"
#include "editor/VEck_Verstaerkungen.h"
#include "editor/ZEL_Aus_Anzahl.h"
#include "editor/ZEL_Form1.h"
#include "editor/ZEL_Polygon_Aussparungen.h"
#include "editor/ZEL_Rund_Aussparungen.h"
#include "editor/ZEL_Zus_Ausparung.h"
#include "platform/controls.h"
#include "platform/report_kit.h"
#include "platform/string_grid.h"
#include "platform/widget_events.h"
#include "report/report_build.h"
#include "report/report_chapters.h"
#include "shell/Form_00_Haupt.h"
#include "shell/category_panel.h"

using namespace widget_events;

namespace {

using Lines = std::vector<std::string>;

// 500 x 300 gable panel, a rectangular opening 0/100 150 x 100 and the default reinforcement, the
// outline's point 4 (500,300) moved to (500,250). A round opening at the corner, Ø 100 about
// 0/0, has three quarters outside the panel: the calculation takes the quarter the drawing shows
// whether the opening was made before or after the free outline, and the same on a second run.
TEST_F(DrawnPanelTest, ARoundOpeningIsClippedByTheFreeOutlineWhateverTheModeItWasMadeIn)
{
    const auto rectangle = [] {
        TypeInto(*Form13->Edit2, QStringLiteral("0"));
        TypeInto(*Form13->Edit1, QStringLiteral("100"));
        TypeInto(*Form13->Edit4, QStringLiteral("150"));
        TypeInto(*Form13->Edit3, QStringLiteral("100"));
        Click(*Form13->BitBtn1);
    };
    // the round-opening dialog's defaults: centre 0/0, Ø 100, 0 to 360°
    const auto defaults = [] { Click(*Form17->BitBtn1); };

    MakeGablePanel();
    AddOneItem(*Form1->SpBut_QudratWin, rectangle);
    AddOneItem(*Form1->SpBut_QudratWinG, [] { Click(*Form3->BitBtn1); });
    ASSERT_EQ(M().RectOpeningCount, 1);
    ASSERT_EQ(M().ReinforcementCount, 1);
    MoveOutlinePoint(4, "500", "250");
    ASSERT_EQ(M().PolygonOutlineMode, 1);
    Calculate();
    ASSERT_EQ(M().CalculationDone, 1);
    {
        const Lines rows = ReportRows();
        EXPECT_EQ(Row(rows, "Gewicht:"), "Gewicht: | Gk =  | 41,50 kN");
        EXPECT_EQ(RowWith(rows, "Xs = ").substr(0, 29), "Schwerpunkt: Xs = 261,82 cm, ");
    }

    AddOneItem(*Form1->SpBut_KreisWin, defaults);
    ASSERT_EQ(M().RoundOpeningCount, 1);
    ASSERT_FLOAT_EQ(M().ARD[1], 100.0f);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        Calculate();
        ASSERT_EQ(M().CalculationDone, 1);
        const Lines rows = ReportRows();
        EXPECT_EQ(Row(rows, "Gewicht:"), "Gewicht: | Gk =  | 40,91 kN");
        EXPECT_EQ(RowWith(rows, "Xs = "), "Schwerpunkt: Xs = 265,28 cm, Ys = 154,46 cm, Zs = 6,17 cm, ");
        const Lines table = OpeningRows(rows);
        ASSERT_EQ(table.size(), 2u);
        EXPECT_EQ(table[1], "2 | 0,00 | 0,00 | 50,00 | 50,00 | -");
        EXPECT_EQ(Messages(), Lines{});
    }
    const std::string centre = RowWith(ReportRows(), "Xs = ");

    // The same opening made on the standard outline, before the outline was drawn.
    TearDown();
    SetUp();
    MakeGablePanel();
    AddOneItem(*Form1->SpBut_QudratWin, rectangle);
    AddOneItem(*Form1->SpBut_QudratWinG, [] { Click(*Form3->BitBtn1); });
    AddOneItem(*Form1->SpBut_KreisWin, defaults);
    // the standard outline cuts it to the same quarter, and the table lists that quarter too
    Calculate();
    ASSERT_EQ(M().CalculationDone, 1);
    EXPECT_EQ(OpeningRows(ReportRows()).back(), "2 | 0,00 | 0,00 | 50,00 | 50,00 | -");
    MoveOutlinePoint(4, "500", "250");
    Calculate();
    ASSERT_EQ(M().CalculationDone, 1);
    const Lines rows = ReportRows();
    EXPECT_EQ(Row(rows, "Gewicht:"), "Gewicht: | Gk =  | 40,91 kN");
    EXPECT_EQ(RowWith(rows, "Xs = "), centre);
}

// A polygonal opening whose edges cross was taken with the signed sum of its lobes. The
// correction dialog keeps it out and names it and its edges in the message list; the panel is
// calculated as it was. A crossing polygon that comes in another way (a file) is refused by the
// input check, and so is a crossing free outline at the outline editor's OK.
TEST_F(DrawnPanelTest, ASelfCrossingPolygonIsRefusedWithItsCrossingEdges)
{
    MakeGablePanel();
    AddOneItem(*Form1->SpBut_PolygonWin, [] { Click(*Form18->BitBtn1); });
    ASSERT_EQ(M().PolygonOpeningCount, 1);
    ASSERT_EQ(M().PolygonPointCount[1], 6);
    Calculate();
    ASSERT_EQ(M().CalculationDone, 1);
    const std::string weight = Row(ReportRows(), "Gewicht:");
    EXPECT_EQ(weight, "Gewicht: | Gk =  | 42,97 kN");
    const std::vector<float> xs(M().PolygonPointX[1] + 1, M().PolygonPointX[1] + 7);
    const std::vector<float> ys(M().PolygonPointY[1] + 1, M().PolygonPointY[1] + 7);

    // select the opening with a click amid its points, then correct it
    DesignModel& m = M();
    float x = m.APX[1];
    float y = m.APY[1];
    for (size_t i = 0; i < xs.size(); ++i) {
        x += xs[i] / float(xs.size());
        y += ys[i] / float(ys.size());
    }
    Click(*Form1->ElevationWidget(), QPoint(int(x * m.DrawScaleX + m.DrawOffsetX), int(m.DrawOffsetY - y * m.DrawScaleY)));
    ASSERT_EQ(m.SelectedPolygonOpening, 1);
    bool stayedOpen = false;
    const WhenShown answerTheDialog(*Form18, [&stayedOpen] {
        ShowActive(*Form18);
        TStringGrid& grid = *Form18->StringGrid1;
        TypeIntoGrid(grid, 1, 5, QStringLiteral("150"));
        TypeIntoGrid(grid, 2, 5, QStringLiteral("0"));
        TypeIntoGrid(grid, 1, 6, QStringLiteral("150"));
        TypeIntoGrid(grid, 2, 6, QStringLiteral("80"));
        Click(*Form18->BitBtn1);
        stayedOpen = Form18->isVisible();
        Click(*Form18->BitBtn2);
    });
    Form1->Aussparungkorrigieren3->trigger();
    QApplication::processEvents();
    ShowActive(*Form00_Haupt);
    EXPECT_TRUE(stayedOpen);
    const Lines refused{"Die polygonale Öffnung 1 kreuzt sich selbst: Kanten 4–5 und 6–1."};
    EXPECT_EQ(Messages(), refused);
    EXPECT_EQ(std::vector<float>(m.PolygonPointX[1] + 1, m.PolygonPointX[1] + 7), xs);
    EXPECT_EQ(std::vector<float>(m.PolygonPointY[1] + 1, m.PolygonPointY[1] + 7), ys);
    Calculate();
    ASSERT_EQ(M().CalculationDone, 1);
    EXPECT_EQ(Row(ReportRows(), "Gewicht:"), weight);

    // the same polygon from a file: the input check refuses it, nothing is calculated
    m.PolygonPointX[1][5] = 150.0f;
    m.PolygonPointY[1][5] = 0.0f;
    m.PolygonPointX[1][6] = 150.0f;
    m.PolygonPointY[1][6] = 80.0f;
    Calculate();
    EXPECT_EQ(M().CalculationDone, 0);
    EXPECT_EQ(Messages(), (Lines{refused[0], "Es wurde nicht gerechnet; die Position bleibt unberechnet."}));

    // a free outline whose edges cross stays in the outline editor
    Click(*Form1->SpBut_pol);
    QApplication::processEvents();
    TypeIntoGrid(*Form1->StringGrid_Pol, 1, 2, QStringLiteral("600"));
    TypeIntoGrid(*Form1->StringGrid_Pol, 2, 2, QStringLiteral("150"));
    Click(*Form1->Button_Pol_OK);
    QApplication::processEvents();
    EXPECT_TRUE(Form1->Panel_Pol->isVisible());
    EXPECT_EQ(m.PolygonOutlineMode, 0);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), "Die Elementkontur kreuzt sich selbst: Kanten 1–2 und 4–5.");
}

// Gable panel with the parapet ticked and 50 in both step boxes, then the free outline's point 4
// (500,300) moved to (500,250): the facing top at the right anchor drops by 33, and the bracket
// there takes it (br - hx = 277.2 - 250), while the left one stays. Unticking the parapet resets
// the typed steps and says so; ticking it again works the brackets out on the free outline.
TEST_F(DrawnPanelTest, ParapetBracketsTakeTheTopEdgeOfTheFreeOutline)
{
    MakeGablePanel();
    Form00_Haupt->CategoryPanel2->Expand();
    QApplication::processEvents();
    Click(*Form02_Anker->ChB_TSAttika);
    ASSERT_EQ(M().AttikaPresent, 1);
    TypeInto(*Form1->Edit(11), QStringLiteral("50"));
    TypeInto(*Form1->Edit(14), QStringLiteral("50"));
    ASSERT_FLOAT_EQ(M().UbolTS, 50.0f);
    ASSERT_FLOAT_EQ(M().UborTS, 50.0f);
    Calculate();
    ASSERT_EQ(M().CalculationDone, 1);
    Lines rows = ReportRows(0);
    EXPECT_EQ(Row(rows, "br "), "br  | 90,82 cm | 90,82 cm");
    EXPECT_EQ(Row(rows, "hx = "), "hx =  | 30,62 cm | 30,62 cm");

    MoveOutlinePoint(4, "500", "250");
    ASSERT_EQ(M().PolygonOutlineMode, 1);
    Calculate();
    ASSERT_EQ(M().CalculationDone, 1);
    rows = ReportRows(0);
    EXPECT_EQ(Row(rows, "br "), "br  | 90,82 cm | 57,82 cm");
    EXPECT_EQ(Row(rows, "hx = "), "hx =  | 30,62 cm | 30,62 cm");

    Click(*Form02_Anker->ChB_TSAttika);
    ASSERT_EQ(M().AttikaPresent, 0);
    EXPECT_FLOAT_EQ(M().UbolTS, 0.0f);
    EXPECT_FLOAT_EQ(M().UborTS, 0.0f);
    // The calculation on the free outline said that the right sleeve keeps the depth raised for the
    // gable; the line stays until the next calculation.
    EXPECT_EQ(Messages(), (Lines{"Verankerung oben, ho rechts: 65,80 cm wurden für eine frühere Kontur ermittelt und "
                                 "bleiben stehen; die Kontur in Gebrauch ergibt 28,80 cm.",
                                 "\"Attika am Rohbau vorhanden\" abgewählt: der Vorsatzschichtüberstand oben links (50) "
                                 "und rechts (50) wurde auf 0 gesetzt."}));
    Click(*Form02_Anker->ChB_TSAttika);
    Calculate();
    ASSERT_EQ(M().CalculationDone, 1);
    rows = ReportRows(0);
    EXPECT_EQ(Row(rows, "br "), "br  | 40,82 cm | 7,82 cm");
    EXPECT_EQ(Row(rows, "hx = "), "hx =  | 30,62 cm | 30,62 cm");
}

// A free outline of two triangles that meet at (250, 150), a point of its edge 1–2, was taken with
// no area: the report printed a weight of 0,00 kN and forces of 0,00 kN. The outline editor's OK
// keeps it out and names the edges that touch; the same outline from a file is refused before
// Calculate, with the panel's area of 0 named as well.
TEST_F(DrawnPanelTest, AFreeOutlineThatTouchesItselfIsRefusedWithItsEdges)
{
    MakeGablePanel();
    const std::vector<std::pair<const char*, const char*>> eight{{"500", "300"}, {"500", "0"}, {"250", "150"}, {"0", "300"}};
    TypeOutline(eight);
    EXPECT_TRUE(Form1->Panel_Pol->isVisible());
    EXPECT_EQ(M().PolygonOutlineMode, 0);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), "Die Elementkontur kreuzt sich selbst: Kanten 1–2 und 3–4.");
    // the gable typed back in leaves the editor
    TypeOutline({{"0", "300"}, {"250", "330"}, {"500", "300"}, {"500", "0"}});
    ASSERT_FALSE(Form1->Panel_Pol->isVisible());
    ShowActive(*Form00_Haupt);

    // the same outline from a file
    DesignModel& m = M();
    const float xs[] = {0, 500, 500, 250, 0};
    const float ys[] = {0, 300, 0, 150, 300};
    m.OutlinePolygonPointCount = 5;
    for (int i = 0; i < 5; ++i) {
        m.OutlinePolygonX[i] = xs[i];
        m.OutlinePolygonY[i] = ys[i];
    }
    m.PolygonOutlineMode = 1;
    Calculate();
    EXPECT_EQ(m.CalculationDone, 0);
    const Lines lines = Messages();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Die Elementkontur kreuzt sich selbst: Kanten 1–2 und 3–4.");
    EXPECT_EQ(lines.back(), "Es wurde nicht gerechnet; die Position bleibt unberechnet.");
}

// A polygonal opening of two triangles meeting at (50, 50), a point of its edge 1–2, removed
// nothing from the panel. The polygon dialog's OK (after "Details") and the correction dialog's OK
// keep it out with the edges named; from a file it is refused before Calculate.
TEST_F(DrawnPanelTest, APolygonalOpeningThatTouchesItselfIsRefusedInBothDialogs)
{
    const std::vector<std::pair<const char*, const char*>> eight{
        {"0", "0"}, {"100", "100"}, {"100", "0"}, {"50", "50"}, {"0", "100"}};
    const Lines refused{"Die polygonale Öffnung 1 kreuzt sich selbst: Kanten 1–2 und 3–4."};
    EXPECT_TRUE(AddPolygonOpening("100", "100", eight));
    EXPECT_EQ(M().PolygonOpeningCount, 0);
    EXPECT_EQ(Messages(), refused);

    // a square opening, then corrected into the figure eight
    const std::vector<std::pair<const char*, const char*>> square{{"0", "0"}, {"100", "0"}, {"100", "100"}, {"0", "100"}};
    ASSERT_FALSE(AddPolygonOpening("100", "100", square));
    ASSERT_EQ(M().PolygonOpeningCount, 1);
    Calculate();
    ASSERT_EQ(M().CalculationDone, 1);
    const std::string weight = Row(ReportRows(), "Gewicht:");
    DesignModel& m = M();
    Click(*Form1->ElevationWidget(),
          QPoint(int(150 * m.DrawScaleX + m.DrawOffsetX), int(m.DrawOffsetY - 150 * m.DrawScaleY)));
    ASSERT_EQ(m.SelectedPolygonOpening, 1);
    bool stayedOpen = false;
    const WhenShown answerTheDialog(*Form18, [&] {
        ShowActive(*Form18);
        TypePolygonPoints(eight);
        Click(*Form18->BitBtn1);
        stayedOpen = Form18->isVisible();
        Click(*Form18->BitBtn2);
    });
    Form1->Aussparungkorrigieren3->trigger();
    QApplication::processEvents();
    ShowActive(*Form00_Haupt);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Messages(), refused);
    ASSERT_EQ(m.PolygonPointCount[1], 4);
    Calculate();
    ASSERT_EQ(m.CalculationDone, 1);
    EXPECT_EQ(Row(ReportRows(), "Gewicht:"), weight);

    // the figure eight from a file
    m.PolygonPointCount[1] = 5;
    const float xs[] = {0, 0, 100, 100, 50, 0};
    const float ys[] = {0, 0, 100, 0, 50, 100};
    for (int j = 1; j <= 5; ++j) {
        m.PolygonPointX[1][j] = xs[j];
        m.PolygonPointY[1][j] = ys[j];
    }
    Calculate();
    EXPECT_EQ(m.CalculationDone, 0);
    EXPECT_EQ(Messages(), (Lines{refused[0], "Es wurde nicht gerechnet; die Position bleibt unberechnet."}));
}

// Polygons whose point lies near an edge, but not on it, are taken as before: the outline editor
// and the polygon dialog accept them, and the panel is calculated. The same point moved onto the
// edge is refused.
TEST_F(DrawnPanelTest, APolygonWithAPointNearButNotOnAnEdgeStillPasses)
{
    struct Case
    {
        const char* name;
        bool outline;  // the free outline (points from 2 on), else a polygonal opening at 100/100
        std::vector<std::pair<const char*, const char*>> points;
        const char* refusal;  // nullptr: accepted and calculated
    };
    const Case cases[] = {
        {"outline point 3 just above the bottom edge", true, {{"0", "300"}, {"250", "0,01"}, {"500", "300"}, {"500", "0"}},
         nullptr},
        {"outline point 3 on the bottom edge", true, {{"0", "300"}, {"250", "0"}, {"500", "300"}, {"500", "0"}},
         "Die Elementkontur kreuzt sich selbst: Kanten 2–3 und 5–1."},
        {"opening point 4 just above edge 1–2", false, {{"0", "0"}, {"100", "0"}, {"100", "100"}, {"50", "0,5"}, {"0", "100"}},
         nullptr},
        {"opening point 4 on edge 1–2", false, {{"0", "0"}, {"100", "0"}, {"100", "100"}, {"50", "0"}, {"0", "100"}},
         "Die polygonale Öffnung 1 kreuzt sich selbst: Kanten 1–2 und 3–4."},
        {"opening with its first point typed again at the end", false,
         {{"0", "0"}, {"100", "0"}, {"100", "100"}, {"0", "100"}, {"0", "0"}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.outline) {
            TypeOutline(c.points);
            EXPECT_EQ(Form1->Panel_Pol->isVisible(), c.refusal != nullptr);
            EXPECT_EQ(M().PolygonOutlineMode, c.refusal ? 0 : 1);
            ShowActive(*Form00_Haupt);
        } else {
            EXPECT_EQ(AddPolygonOpening("100", "100", c.points), c.refusal != nullptr);
            EXPECT_EQ(M().PolygonOpeningCount, c.refusal ? 0 : 1);
        }
        if (c.refusal) {
            ASSERT_FALSE(Messages().empty());
            EXPECT_EQ(Messages().back(), c.refusal);
            continue;
        }
        EXPECT_EQ(Messages(), Lines{});
        Calculate();
        EXPECT_EQ(M().CalculationDone, 1);
        EXPECT_EQ(Messages(), Lines{});
    }
}

// A panel whose area or weight comes out 0 is not calculated: an opening over the whole panel
// (its dialog refuses it, so it is laid through the editor's boxes), or a concrete unit weight of
// 0 typed into the anchor panel, is refused before Calculate with its reason.
TEST_F(DrawnPanelTest, APanelWithoutAreaOrWeightIsNotCalculated)
{
    AddOneItem(*Form1->SpBut_QudratWin, [] {
        TypeInto(*Form13->Edit2, QStringLiteral("100"));
        TypeInto(*Form13->Edit1, QStringLiteral("50"));
        TypeInto(*Form13->Edit4, QStringLiteral("100"));
        TypeInto(*Form13->Edit3, QStringLiteral("100"));
        Click(*Form13->BitBtn1);
    });
    ASSERT_EQ(M().RectOpeningCount, 1);
    const char* boxes[] = {"0", "0", "300", "500"};  // y, x, height, length
    for (int k = 0; k < 4; ++k)
        TypeInto(*Form1->Edit(28 + k), QString::fromLatin1(boxes[k]));
    ASSERT_EQ(M().RectOpeningCount, 1);
    Calculate();
    EXPECT_EQ(M().CalculationDone, 0);
    EXPECT_EQ(Messages(), (Lines{"Die Fläche des Elements ergibt sich zu 0,00 m²: ein Element ohne Fläche wird nicht "
                                 "berechnet. Bitte Kontur und Öffnungen prüfen.",
                                 "Es wurde nicht gerechnet; die Position bleibt unberechnet."}));

    TearDown();
    SetUp();
    Form00_Haupt->CategoryPanel2->Expand();
    QApplication::processEvents();
    TypeInto(*Form02_Anker->E_Betonwichte, QStringLiteral("0"));
    ASSERT_EQ(M().Betonwichte, 0.0f);
    Calculate();
    EXPECT_EQ(M().CalculationDone, 0);
    EXPECT_EQ(Messages(), (Lines{"Das Gewicht des Elements ergibt sich zu 0,00 kN: ein Element ohne Gewicht wird nicht "
                                 "berechnet. Bitte Betonwichte, Dicken und Öffnungen prüfen.",
                                 "Es wurde nicht gerechnet; die Position bleibt unberechnet."}));
}

}  // namespace

namespace {

// The outline editor has Cancel and Escape: either closes it and leaves the position as the editor
// found it, calculated if it was. OK with nothing changed does the same; OK with a point moved
// takes the new outline, which the last calculation was not made for.
TEST_F(DrawnPanelTest, TheOutlineEditorCancelsAndAnUnchangedOkKeepsTheCalculation)
{
    DesignModel& m = M();
    // On a free outline its button is down: the first click lets it up, the second opens.
    const auto open = [] {
        for (int click = 0; click < 2 && !Form1->Panel_Pol->isVisible(); ++click) {
            Click(*Form1->SpBut_pol);
            QApplication::processEvents();
        }
        ASSERT_TRUE(Form1->Panel_Pol->isVisible());
    };
    const auto points = [&m] {
        std::vector<std::pair<float, float>> list;
        for (int i = 0; i < m.OutlinePolygonPointCount; ++i)
            list.emplace_back(m.OutlinePolygonX[i], m.OutlinePolygonY[i]);
        return list;
    };
    Calculate();
    ASSERT_EQ(m.CalculationDone, 1);
    ASSERT_TRUE(Form00_Haupt->Print->isEnabled());
    const float facingRidge = m.Fell;

    struct Leave
    {
        const char* name;
        std::function<void()> leave;
    };
    const Leave leaves[] = {
        {"Escape", [] { Key(Qt::Key_Escape); }},
        {"Cancel", [] { Click(*Form1->Button_Pol_Abbrechen); }},
    };
    // On the standard outline: a point moved in the list, then left without OK.
    for (const Leave& leave : leaves) {
        SCOPED_TRACE(leave.name);
        open();
        TypeIntoGrid(*Form1->StringGrid_Pol, 2, 3, QStringLiteral("250"));
        leave.leave();
        QApplication::processEvents();
        EXPECT_FALSE(Form1->Panel_Pol->isVisible());
        EXPECT_EQ(m.PolygonOutlineMode, 0);
        EXPECT_FALSE(Form1->SpBut_pol->Down());
        EXPECT_TRUE(Form1->SpBut_standart->Down());
        EXPECT_FLOAT_EQ(m.Fell, facingRidge);
        EXPECT_EQ(m.CalculationDone, 1);
        EXPECT_TRUE(Form00_Haupt->Print->isEnabled());
    }

    // The free outline taken and calculated; opened again and OK without a change.
    open();
    Click(*Form1->Button_Pol_OK);
    QApplication::processEvents();
    ASSERT_EQ(m.PolygonOutlineMode, 1);
    EXPECT_EQ(m.CalculationDone, 0);
    Calculate();
    ASSERT_EQ(m.CalculationDone, 1);
    const auto taken = points();
    open();
    Click(*Form1->Button_Pol_OK);
    QApplication::processEvents();
    EXPECT_FALSE(Form1->Panel_Pol->isVisible());
    EXPECT_EQ(points(), taken);
    EXPECT_EQ(m.CalculationDone, 1);
    EXPECT_TRUE(Form00_Haupt->Print->isEnabled());

    // A point moved and left with Escape: the outline as it was, still calculated.
    open();
    TypeIntoGrid(*Form1->StringGrid_Pol, 2, 3, QStringLiteral("250"));
    Key(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(points(), taken);
    EXPECT_EQ(m.CalculationDone, 1);

    // A point moved and OK: the new outline, not calculated.
    open();
    TypeIntoGrid(*Form1->StringGrid_Pol, 2, 3, QStringLiteral("250"));
    Click(*Form1->Button_Pol_OK);
    QApplication::processEvents();
    EXPECT_NE(points(), taken);
    EXPECT_EQ(m.CalculationDone, 0);
    EXPECT_FALSE(Form00_Haupt->Print->isEnabled());
}

}  // namespace
