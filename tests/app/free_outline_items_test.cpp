#include <QApplication>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/drawn_panel_fixture.h"
#include "editor/VEck_Verstaerkungen.h"
#include "editor/ZEL_Polygon_Aussparungen.h"
#include "editor/ZEL_Rund_Aussparungen.h"
#include "editor/ZEL_Zus_Ausparung.h"

using namespace widget_events;

namespace {

// A free outline with a sloped top, a lower step on the right and a notch from below; 500 wide,
// 300 high. Its plain weight is 39,69 kN.
const std::vector<std::pair<const char*, const char*>> kSteppedOutline{
    {"0", "0"},     {"0", "270"},   {"380", "300"}, {"380", "240"}, {"500", "240"},
    {"500", "0"},   {"280", "0"},   {"280", "60"},  {"200", "60"},  {"200", "0"}};

// Items that reach past the edge of the outline in use: the calculation takes the piece the
// drawing shows, never the whole item nor a piece closed along a chord.
class CutItemsTest : public DrawnPanelTest
{
protected:
    // Pixels of the elevation in the box (panel cm) that are neither background nor white: where
    // nothing but the background may be, an item drawn whole shows up here.
    static int DrawnPixelsIn(float left, float bottom, float right, float top)
    {
        const DesignModel& m = M();
        const QImage& picture = Form1->ElevationPicture();
        const QColor background(int(m.BackgroundPenColor & 0xFF), int((m.BackgroundPenColor >> 8) & 0xFF),
                                int((m.BackgroundPenColor >> 16) & 0xFF));
        int drawn = 0;
        for (int px = int(left * m.DrawScaleX + m.DrawOffsetX); px <= int(right * m.DrawScaleX + m.DrawOffsetX); ++px)
            for (int py = int(m.DrawOffsetY - top * m.DrawScaleY); py <= int(m.DrawOffsetY - bottom * m.DrawScaleY);
                 ++py) {
                const QColor c = picture.pixelColor(px, py);
                if (c != background && c != QColor(Qt::white))
                    ++drawn;
            }
        return drawn;
    }

    // Selects the item under the point (panel cm) with a click on the drawing.
    static void ClickOnPanel(float x, float y)
    {
        const DesignModel& m = M();
        Click(*Form1->ElevationWidget(),
              QPoint(int(x * m.DrawScaleX + m.DrawOffsetX), int(m.DrawOffsetY - y * m.DrawScaleY)));
    }

    static std::string Weight(const Lines& rows) { return Row(rows, "Gewicht:"); }
    static std::string Centre(const Lines& rows) { return RowWith(rows, "Xs = "); }
};

// X 445, Y 200, 50 x 80: 40 cm of it above the step's edge at 240, which the calculation took off
// with the rest.
TEST_F(CutItemsTest, ARectangularOpeningPastTheFreeOutlineIsCutByIt)
{
    DrawFreeOutline(kSteppedOutline);
    Calculate();
    ASSERT_EQ(M().CalculationDone, 1);
    EXPECT_EQ(Weight(ReportRows()), "Gewicht: | Gk =  | 39,69 kN");

    AddOneItem(*Form1->SpBut_QudratWin, [] { RectangleDetails(*Form13, "445", "200", "50", "80"); });
    ASSERT_EQ(M().RectOpeningCount, 1);
    Calculate();
    ASSERT_EQ(M().CalculationDone, 1);
    const Lines rows = ReportRows(0);
    EXPECT_EQ(Weight(rows), "Gewicht: | Gk =  | 39,09 kN");
    EXPECT_EQ(Centre(rows).substr(0, 29), "Schwerpunkt: Xs = 241,89 cm, ");
    EXPECT_EQ(Row(rows, "Fv,g,k = "), "Fv,g,k =  | 20,51 kN | 18,58 kN");
    EXPECT_EQ(Messages(), Lines{});
    // above the step's edge the drawing shows nothing of the opening either
    EXPECT_EQ(DrawnPixelsIn(440.0f, 245.0f, 497.0f, 290.0f), 0);
    EXPECT_GT(DrawnPixelsIn(440.0f, 195.0f, 497.0f, 235.0f), 0);
}

// The polygon dialog's default shape (150 x 100, its upper corners cut off) at X 130, Y 200: its top
// reaches up to 17 cm through the sloped edge, and the whole 14 250 cm² were taken off. By hand the
// 1 443,5 cm² above the edge stay: 12 806,5 cm² are taken off, G_k 35,85, Xs 249,54, Ys 130,97.
TEST_F(CutItemsTest, APolygonalOpeningPastTheFreeOutlineIsCutByIt)
{
    DrawFreeOutline(kSteppedOutline);
    AddOneItem(*Form1->SpBut_PolygonWin, [] {
        TypeInto(*Form18->Edit1, QStringLiteral("130"));
        TypeInto(*Form18->Edit2, QStringLiteral("200"));
        Click(*Form18->BitBtn1);
    });
    ASSERT_EQ(M().PolygonOpeningCount, 1);
    EXPECT_FLOAT_EQ(M().APX[1], 130.0f);
    EXPECT_FLOAT_EQ(M().APY[1], 200.0f);
    Calculate();
    ASSERT_EQ(M().CalculationDone, 1);
    const Lines rows = ReportRows(0);
    EXPECT_EQ(Weight(rows), "Gewicht: | Gk =  | 35,85 kN");
    EXPECT_EQ(Centre(rows), "Schwerpunkt: Xs = 249,54 cm, Ys = 130,97 cm, Zs = 6,00 cm, ");
    EXPECT_EQ(Row(rows, "Fv,g,k = "), "Fv,g,k =  | 17,97 kN | 17,87 kN");
    EXPECT_EQ(Messages(), Lines{});
    // the drawing shows nothing of it above the sloped edge
    EXPECT_EQ(DrawnPixelsIn(175.0f, 292.0f, 235.0f, 305.0f), 0);
    // nor does the 3D page cut the load-bearing layer there: its holes are the piece below the edge
    Form00_Haupt->PageControl1->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_EQ(M().LoadBearingOpeningCount[0], 1);
    for (const PolygonPoint& p : M().LoadBearingOpeningOutlines[0][0])
        EXPECT_LE(p.Y, 270.0f + 30.0f * p.X / 380.0f + 1e-3f) << p.X;
    Form00_Haupt->PageControl1->setCurrentIndex(0);
    QApplication::processEvents();
}

// The boxes beside a polygonal opening hold it within the outline in use: on a free outline 600
// wide and 250 high (the standard panel is 500 x 300) the opening may stand at X 420, and its top
// stays at 250.
TEST_F(CutItemsTest, APolygonalOpeningIsHeldWithinTheFreeOutlineNotTheStandardOne)
{
    DrawFreeOutline({{"0", "0"}, {"0", "250"}, {"600", "250"}, {"600", "0"}});
    AddOneItem(*Form1->SpBut_PolygonWin, [] {
        TypeInto(*Form18->Edit1, QStringLiteral("130"));
        TypeInto(*Form18->Edit2, QStringLiteral("100"));
        Click(*Form18->BitBtn1);
    });
    ASSERT_EQ(M().PolygonOpeningCount, 1);
    TypeInto(*Form1->Edit(102), QStringLiteral("420"));
    EXPECT_FLOAT_EQ(M().APX[1], 420.0f);
    EXPECT_EQ(Messages(), Lines{});
    TypeInto(*Form1->Edit(101), QStringLiteral("200"));
    EXPECT_FLOAT_EQ(M().APY[1], 150.0f);
    EXPECT_EQ(Form1->Edit(101)->text(), QStringLiteral("150,00"));
    EXPECT_EQ(Messages(), Lines{"Polygonale Öffnung 1, Y: „200“ ist größer als erlaubt; verwendet wird 150,00."});
}
// A reinforcement X 470, Y 100, 50 x 50 x 10 on a panel 500 wide: 20 cm of it lie off the panel,
// and the whole 25 000 cm³ (0,625 kN) were added. Only the 30 x 50 x 10 on the panel count
// (0,375 kN), on the standard outline as on the free one. By hand: 45,38 kN, Xs 251,94, Ys 149,79,
// Zs 6,09 on the standard panel; 36,22 kN, Xs 251,98, Ys 130,91, Zs 6,11 on the free outline with
// the cut polygonal opening.
TEST_F(CutItemsTest, AReinforcementPartlyOffThePanelIsCutByTheOutlineInUse)
{
    const auto reinforcement = [] {
        TypeInto(*Form3->Edit2, QStringLiteral("470"));
        TypeInto(*Form3->Edit1, QStringLiteral("100"));
        TypeInto(*Form3->Edit4, QStringLiteral("50"));
        TypeInto(*Form3->Edit3, QStringLiteral("50"));
        TypeInto(*Form3->Edit6, QStringLiteral("10"));
        Click(*Form3->BitBtn1);
    };
    // the standard 500 x 300 panel: 45,00 kN plain
    AddOneItem(*Form1->SpBut_QudratWinG, reinforcement);
    ASSERT_EQ(M().ReinforcementCount, 1);
    ASSERT_FLOAT_EQ(M().VerDicke[1], 10.0f);
    Calculate();
    ASSERT_EQ(M().CalculationDone, 1);
    Lines rows = ReportRows(0);
    EXPECT_EQ(Weight(rows), "Gewicht: | Gk =  | 45,38 kN");
    EXPECT_EQ(Centre(rows), "Schwerpunkt: Xs = 251,94 cm, Ys = 149,79 cm, Zs = 6,09 cm, ");
    EXPECT_EQ(Row(rows, "Fv,g,k = "), "Fv,g,k =  | 22,42 kN | 22,95 kN");

    // the free outline with the polygonal opening cut by its sloped edge: 35,85 kN
    DrawFreeOutline(kSteppedOutline);
    AddOneItem(*Form1->SpBut_PolygonWin, [] {
        TypeInto(*Form18->Edit1, QStringLiteral("130"));
        TypeInto(*Form18->Edit2, QStringLiteral("200"));
        Click(*Form18->BitBtn1);
    });
    Calculate();
    ASSERT_EQ(M().CalculationDone, 1);
    rows = ReportRows(0);
    EXPECT_EQ(Weight(rows), "Gewicht: | Gk =  | 36,22 kN");
    EXPECT_EQ(Centre(rows), "Schwerpunkt: Xs = 251,98 cm, Ys = 130,91 cm, Zs = 6,11 cm, ");
    EXPECT_EQ(Row(rows, "Fv,g,k = "), "Fv,g,k =  | 17,89 kN | 18,33 kN");
    EXPECT_EQ(Messages(), Lines{});
    // the drawing shows nothing of it right of the panel
    EXPECT_EQ(DrawnPixelsIn(503.0f, 95.0f, 525.0f, 155.0f), 0);
}

// A round opening X 250, Y 0, Ø 60 is cut to its upper half by the bottom edge. The next round
// opening's dialog proposed that half's angles (0 / 180), so a circle typed in the middle of the
// panel became a half circle; the correction dialog showed 0 / 180 and kept the half circle when
// the opening was moved inside. The dialogs propose and keep the typed angles; the cut is made
// again at each redraw.
TEST_F(CutItemsTest, TheRoundOpeningDialogsKeepTheTypedAnglesNotTheCutArc)
{
    AddOneItem(*Form1->SpBut_KreisWin, [] { RoundDetails("250", "0", "60", "0", "360"); });
    ASSERT_EQ(M().RoundOpeningCount, 1);
    Calculate();
    ASSERT_EQ(M().CalculationDone, 1);
    // the half circle, 18 steps along its arc (1 406,5 cm²): 45,00 - 0,42
    EXPECT_EQ(Weight(ReportRows()), "Gewicht: | Gk =  | 44,58 kN");

    std::pair<QString, QString> proposed;
    // with an opening there, the button opens the round-opening dialog at once
    ClickItemButton(*Form1->SpBut_KreisWin, [&proposed] { RoundDetails("150", "150", "60", "", "", &proposed); });
    ASSERT_EQ(M().RoundOpeningCount, 2);
    EXPECT_EQ(proposed, std::make_pair(QStringLiteral("0,00"), QStringLiteral("360,00")));
    EXPECT_EQ(M().RoundOpeningFullCircle[2], 1);
    Calculate();
    ASSERT_EQ(M().CalculationDone, 1);
    // and a whole one: 45,00 - 0,42 - 0,83
    EXPECT_EQ(Weight(ReportRows()), "Gewicht: | Gk =  | 43,75 kN");

    // "Aussparung korrigieren" on the cut circle: the typed angles, and moved inside it is whole
    ClickOnPanel(250.0f, 15.0f);
    ASSERT_EQ(M().SelectedRoundOpening, 1);
    const WhenShown answerTheDialog(*Form17, [&proposed] {
        ShowActive(*Form17);
        RoundDetails("350", "150", "60", "", "", &proposed);
    });
    Form1->Aussparungkorrigieren2->trigger();
    QApplication::processEvents();
    ShowActive(*Form00_Haupt);
    EXPECT_EQ(proposed, std::make_pair(QStringLiteral("0,00"), QStringLiteral("360,00")));
    EXPECT_FLOAT_EQ(M().ARY[1], 150.0f);
    Calculate();
    ASSERT_EQ(M().CalculationDone, 1);
    // two whole circles, each an 18-gon of 2 770,4 cm²: 45,00 - 2 x 0,83
    EXPECT_EQ(Weight(ReportRows()), "Gewicht: | Gk =  | 43,34 kN");
    EXPECT_EQ(Messages(), Lines{});
}

// A round opening X 380, Y 270, Ø 80 over the lower step holds both corners of the step's edge
// (380 / 240 and 380 / 300): the piece inside the outline runs along its arc from the sloped top
// edge round to the step's edge and back through the two corners; closed along its chord it
// lacked 101,4 cm². By hand (18 steps along the kept arc): 2 471,3 cm² taken off, G_k 38,95,
// Xs 243,07, Ys 139,45. The next round opening's dialog proposes the typed angles, not the kept arc.
TEST_F(CutItemsTest, ARoundOpeningWithOutlineCornersInsideFollowsTheOutlineThroughThem)
{
    DrawFreeOutline(kSteppedOutline);
    AddOneItem(*Form1->SpBut_KreisWin, [] { RoundDetails("380", "270", "80", "0", "360"); });
    ASSERT_EQ(M().RoundOpeningCount, 1);
    Calculate();
    ASSERT_EQ(M().CalculationDone, 1);
    const Lines rows = ReportRows(0);
    EXPECT_EQ(Weight(rows), "Gewicht: | Gk =  | 38,95 kN");
    EXPECT_EQ(Centre(rows), "Schwerpunkt: Xs = 243,07 cm, Ys = 139,45 cm, Zs = 6,00 cm, ");
    EXPECT_EQ(Row(rows, "Fv,g,k = "), "Fv,g,k =  | 20,29 kN | 18,66 kN");
    EXPECT_EQ(Messages(), Lines{});
    // the drawing closes the piece along the step's edges, not along the chord across the panel
    EXPECT_EQ(DrawnPixelsIn(384.0f, 245.0f, 400.0f, 262.0f), 0);

    std::pair<QString, QString> proposed;
    ClickItemButton(*Form1->SpBut_KreisWin, [&proposed] {
        proposed = {Form17->Edit4->text(), Form17->Edit5->text()};
        Click(*Form17->BitBtn2);
    });
    EXPECT_EQ(proposed, std::make_pair(QStringLiteral("0,00"), QStringLiteral("360,00")));
    EXPECT_EQ(M().RoundOpeningCount, 1);
}

// A circle the free outline crosses more than twice falls into several pieces inside it, and only
// the piece of its longest arc was taken: over the notch (X 240, Y 30, Ø 90) the pieces beside
// both walls were left, over the step (X 420, Y 270, Ø 90) the piece left of the step's edge. By
// hand, each arc in 18 steps closed along the outline: over the notch 2 x 138,6 + 694,5 =
// 971,6 cm² taken off, G_k 39,40, Xs 245,38, Ys 142,43 (the top piece alone: 39,48 / 245,36 /
// 142,19); over the step 138,6 + 694,5 = 833,1 cm², 39,44 / 244,27 / 141,17 (alone: 39,48 /
// 244,41 / 141,31). The drawing, the FE model and the 3D page take every piece too.
TEST_F(CutItemsTest, ARoundOpeningTheFreeOutlineCutsIntoSeveralPiecesTakesThemAll)
{
    struct Case
    {
        const char* name;
        const char* x;
        const char* y;
        const char* weight;
        const char* centre;
        int pieces;
        float box[4];  // a piece the drawing left out: left, bottom, right, top (cm)
    };
    const Case cases[] = {
        {"over the notch", "240", "30", "Gewicht: | Gk =  | 39,40 kN",
         "Schwerpunkt: Xs = 245,38 cm, Ys = 142,43 cm, Zs = 6,00 cm, ", 3, {193.0f, 15.0f, 198.0f, 45.0f}},
        {"over the step", "420", "270", "Gewicht: | Gk =  | 39,44 kN",
         "Schwerpunkt: Xs = 244,27 cm, Ys = 141,17 cm, Zs = 6,00 cm, ", 2, {373.0f, 255.0f, 378.0f, 285.0f}},
    };
    DrawFreeOutline(kSteppedOutline);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DrawnPixelsIn(c.box[0], c.box[1], c.box[2], c.box[3]), 0);
        if (M().RoundOpeningCount == 0) {
            AddOneItem(*Form1->SpBut_KreisWin, [&c] { RoundDetails(c.x, c.y, "90", "0", "360"); });
        } else {
            // the opening before, picked on one of its pieces, moved with "Aussparung korrigieren"
            ClickOnPanel(240.0f, 68.0f);
            ASSERT_EQ(M().SelectedRoundOpening, 1);
            const WhenShown answerTheDialog(*Form17, [&c] {
                ShowActive(*Form17);
                RoundDetails(c.x, c.y, "90", "", "");
            });
            Form1->Aussparungkorrigieren2->trigger();
            QApplication::processEvents();
            ShowActive(*Form00_Haupt);
        }
        ASSERT_EQ(M().RoundOpeningCount, 1);
        ASSERT_FLOAT_EQ(M().ARX[1], std::stof(c.x));
        Calculate();
        ASSERT_EQ(M().CalculationDone, 1);
        const Lines rows = ReportRows(0);
        EXPECT_EQ(Weight(rows), c.weight);
        EXPECT_EQ(Centre(rows), c.centre);
        // the FE model and the 3D page: a hole per piece
        EXPECT_EQ(M().PartOpeningCount[0], c.pieces);
        // the drawing shows the piece beside the outline's edge
        EXPECT_GT(DrawnPixelsIn(c.box[0], c.box[1], c.box[2], c.box[3]), 0);
    }
}

// The openings table lists each opening as entered, which the engineer can check against the
// input; where the outline in use cuts it, the calculation took less, and a line under the opening
// says how much (the rectangle X 445, Y 200, 50 x 80 loses the 2 000 cm² above the step's edge; the
// circle over the notch keeps its three pieces, 971,64 cm² by hand). An opening
// the outline cuts into several pieces stays one row (the table listed a row of zeros per further
// piece); one wholly on the panel keeps its row alone.
TEST_F(CutItemsTest, TheOpeningsTableSaysWhatTheCalculationTookOfACutOpening)
{
    // the rows between the table's head and the empty row after it
    const auto table = [](const Lines& rows) {
        Lines found;
        bool inTable = false;
        for (const std::string& row : rows) {
            if (!inTable) {
                inTable = row.starts_with("[cm]") || row.find("| [cm] |") != std::string::npos;
                continue;
            }
            if (row.find_first_not_of(' ') == std::string::npos)
                break;
            found.push_back(row);
        }
        return found;
    };
    AddOneItem(*Form1->SpBut_QudratWin, [] { RectangleDetails(*Form13, "100", "100", "50", "80"); });
    Calculate();
    ASSERT_EQ(M().CalculationDone, 1);
    EXPECT_EQ(table(ReportRows(0)), Lines{"1 | 100,00 | 100,00 | 50,00 | 80,00 | -"});

    DrawFreeOutline(kSteppedOutline);
    ClickOnPanel(125.0f, 140.0f);
    ASSERT_EQ(M().SelectedRectOpening, 1);
    QTimer::singleShot(0, [] {
        ShowActive(*Form13);
        RectangleDetails(*Form13, "445", "200", "50", "80");
    });
    Form1->Aussparungkorrigieren1->trigger();
    QApplication::processEvents();
    ShowActive(*Form00_Haupt);
    ASSERT_FLOAT_EQ(M().AX[1], 445.0f);
    AddOneItem(*Form1->SpBut_KreisWin, [] { RoundDetails("240", "30", "90", "0", "360"); });
    Calculate();
    ASSERT_EQ(M().CalculationDone, 1);
    EXPECT_EQ(table(ReportRows(0)), (Lines{"1 | 445,00 | 200,00 | 50,00 | 80,00 | -",
                                          "gerechnet: Teil im Element, A = 2000,00 cm²",
                                          "2 | 195,00 | 9,38 | 90,00 | 65,62 | -",
                                          "gerechnet: Teil im Element, A = 971,64 cm²"}));

    Form00_Haupt->English1Click(nullptr);
    ShowActive(*Form00_Haupt);
    Calculate();
    ASSERT_EQ(M().CalculationDone, 1);
    // in the report's number format, as the table's own numbers
    EXPECT_EQ(table(ReportRows(0)), (Lines{"1 | 445,00 | 200,00 | 50,00 | 80,00 | -",
                                          "calculated: the part within the panel, A = 2000,00 cm²",
                                          "2 | 195,00 | 9,38 | 90,00 | 65,62 | -",
                                          "calculated: the part within the panel, A = 971,64 cm²"}));
    Form00_Haupt->Deutsch1Click(nullptr);
    ShowActive(*Form00_Haupt);
}

}  // namespace
