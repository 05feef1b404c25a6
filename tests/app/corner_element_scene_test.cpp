#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "anchors/ZEL_Form5.h"
#include "app/drawn_panel_fixture.h"
#include "editor/ZEL_Form1.h"
#include "platform/controls.h"
#include "platform/scene_viewer.h"
#include "platform/widget_events.h"
#include "shell/Form_00_Haupt.h"
#include "support/corner_layers.h"
#include "view3d/panel_scene.h"

using namespace widget_events;

namespace {

struct CornerPanel
{
    bool plateLeft;
    float length, cornerDistance;
    float facing, insulation, cornerInsulation, loadBearing;
    float band;  // how much thicker the facing layer is in its bands along the top and bottom edge
};

// The 3D page of a corner element: its two legs, each with its facing layer and its load-bearing
// layer, turned about the corner and closed on it as the corner-plate sketch draws the corner.
class CornerElementSceneTest : public DrawnPanelTest
{
protected:
    static void ShowTab(QTabWidget* pages, QWidget* page)
    {
        Click(*pages->tabBar(), pages->tabBar()->tabRect(pages->indexOf(page)).center());
        QApplication::processEvents();
    }

    // The corner panel typed into the panel editor's boxes and the anchor panel's corner-wall box,
    // its corner plate put at its end with the corner insulation typed into the plate's dialog.
    static void TypeCornerPanel(const CornerPanel& p)
    {
        const auto text = [](float value) { return QString::number(double(value), 'f', 1).replace('.', ','); };
        TForm00_Haupt& window = *Form00_Haupt;
        TypeInto(*Form1->Edit(3), text(p.length));
        TypeInto(*Form1->Edit(4), text(p.facing));
        TypeInto(*Form1->Edit(5), text(p.insulation));
        TypeInto(*Form1->Edit(6), text(p.loadBearing));
        ShowTab(Form02_Anker->PageControl1, Form02_Anker->TS_Allgemein);
        if (window.CornerPlateOn != 1)
            Click(*Form02_Anker->ChB_Eckplatte);
        ASSERT_EQ(window.CornerPlateOn, 1);
        TypeInto(*Form02_Anker->E_Eckabstand, text(p.cornerDistance));
        bool answered = false;
        const WhenShown answer(*Form5, [&] {
            ShowActive(*Form5);
            TypeInto(*Form5->E_DammEck, text(p.cornerInsulation));
            Click(*Form5->BitBtn1);
            answered = true;
        });
        Click(p.plateLeft ? *Form02_Anker->SpB_Eckplatte_Li : *Form02_Anker->SpB_Eckplatte_Re);
        QApplication::processEvents();
        ASSERT_TRUE(answered);
        ASSERT_TRUE(ShowActive(window));
        ASSERT_FLOAT_EQ(window.Lges, p.length);
        ASSERT_FLOAT_EQ(window.Vors, p.facing);
        ASSERT_FLOAT_EQ(window.Vovb, p.facing);
        ASSERT_FLOAT_EQ(window.Vuvb, p.facing);
        ASSERT_FLOAT_EQ(window.Damm, p.insulation);
        ASSERT_FLOAT_EQ(window.Bges, p.loadBearing);
        ASSERT_FLOAT_EQ(window.EckAbst, p.cornerDistance);
        ASSERT_FLOAT_EQ(window.DammEck, p.cornerInsulation);
        ASSERT_EQ(window.CornerPlateLeft, p.plateLeft ? 1 : 0);
    }

    // The 3D page shown by its tab, as the user opens it.
    static void ShowThreeDPage()
    {
        TPageControl* pages = Form00_Haupt->PageControl1;
        ShowTab(pages, pages->widget(1));
        ASSERT_EQ(pages->currentIndex(), 1);
        ASSERT_EQ(PanelSceneObjects().SceneRootCornerExists, 1);
    }
};

std::string Describe(const CornerPanel& p)
{
    return std::string(p.plateLeft ? "left" : "right") + " corner, Lges " + std::to_string(p.length) + ", EckAbst " +
           std::to_string(p.cornerDistance) + ", Vors " + std::to_string(p.facing) + ", Damm " +
           std::to_string(p.insulation) + ", DammEck " + std::to_string(p.cornerInsulation) + ", Bges " +
           std::to_string(p.loadBearing) + ", bands " + std::to_string(p.band) + " thicker";
}

// Corner panels at both ends, short and long, with the corner near either end or in the middle,
// thin and thick layers, a corner insulation thinner, equal and thicker than the wall's, and with
// and without thicker bands of the facing layer along the top and bottom edges.
std::vector<CornerPanel> GeneratedCornerPanels()
{
    struct Layers
    {
        float facing, insulation, cornerInsulation, loadBearing;
    };
    const Layers layers[] = {{6, 8, 8, 15}, {8, 12, 16, 18}, {12, 20, 14, 17.5f}, {10, 16, 24, 25}};
    const float lengths[][2] = {{300, 100}, {520, 200}, {760, 560}, {520, 330}};
    std::vector<CornerPanel> panels;
    for (bool left : {true, false})
        for (const Layers& l : layers)
            for (const auto& [length, distance] : lengths)
                for (float band : {0.0f, 4.0f})
                    panels.push_back(
                        {left, length, distance, l.facing, l.insulation, l.cornerInsulation, l.loadBearing, band});
    return panels;
}

// Seen from above, every corner panel's legs close on the corner: the main leg's facing layer runs
// to the outer corner, the return leg's stops against its inner face; the main leg's load-bearing
// layer runs to the return wall's outer face of that layer, the return leg's stops against the
// main leg's inner face of it. Neither layer leaves a gap at the corner, and neither corner stands
// in both legs. The legs had been drawn apart: the scene was shifted by half the main leg's length,
// but the return leg was turned about the corner measured from the element's middle. The facing
// layer's thicker bands had run on along the whole unfolded element in the main leg, past the
// corner into the open, and the return leg had none.
TEST_F(CornerElementSceneTest, TheLegsLayersCloseOnTheCornerOfEveryCornerPanel)
{
    TForm00_Haupt& window = *Form00_Haupt;
    constexpr double tolerance = 0.01;  // cm
    for (const CornerPanel& p : GeneratedCornerPanels()) {
        SCOPED_TRACE(Describe(p));
        window.Lges = p.length;
        window.Vors = p.facing;
        window.Vovb = window.Vuvb = p.facing + p.band;  // the facing layer's thickness in its bands
        window.Damm = p.insulation;
        window.DammEck = p.cornerInsulation;
        window.Bges = p.loadBearing;
        window.CornerPlateOn = 1;
        window.CornerPlateLeft = p.plateLeft ? 1 : 0;
        window.EckAbst = p.cornerDistance;
        ShowThreeDPage();
        const CornerLayers l = CornerLayersOf(PanelSceneObjects(), p.plateLeft, p.facing);
        const double v = p.facing, d = p.insulation, e = p.cornerInsulation, b = p.loadBearing, t = p.band;

        // Facing layer: one L round the outer corner, nothing of it beyond.
        EXPECT_NEAR(l.facing[0].u0, 0.0, tolerance) << "nothing of the main leg beyond the corner";
        EXPECT_NEAR(l.facing[0].v0, 0.0, tolerance);
        EXPECT_NEAR(l.facing[0].v1, v + t, tolerance) << "main leg's facing thickness";
        EXPECT_NEAR(l.facing[0].u1, p.length - p.cornerDistance, tolerance) << "main leg's length";
        EXPECT_NEAR(l.facing[1].u0, 0.0, tolerance) << "return leg's outer face flush with the main leg's end";
        EXPECT_NEAR(l.facing[1].u1, v + t, tolerance) << "return leg's facing thickness";
        EXPECT_NEAR(l.facing[1].v0, v, tolerance) << "return leg's facing against the main leg's inner face";
        EXPECT_NEAR(l.facing[1].v1, p.cornerDistance, tolerance) << "return leg's length from the outer corner";

        // Thicker bands: the return leg's run on to the main leg's facing layer, the main leg's stop
        // behind them.
        for (int leg = 0; leg < 2; ++leg)
            EXPECT_EQ(l.thickened[leg], t > 0.0) << "bands of leg " << leg;
        if (t > 0.0 && l.thickened[0] && l.thickened[1]) {
            EXPECT_NEAR(l.thickening[0].u0, v + t, tolerance) << "main leg's bands behind the return leg's";
            EXPECT_NEAR(l.thickening[0].v0, v, tolerance);
            EXPECT_NEAR(l.thickening[0].v1, v + t, tolerance);
            EXPECT_NEAR(l.thickening[1].u0, v, tolerance);
            EXPECT_NEAR(l.thickening[1].u1, v + t, tolerance);
            EXPECT_NEAR(l.thickening[1].v0, v, tolerance) << "return leg's bands against the main leg's facing";
            EXPECT_NEAR(l.thickening[1].v1, p.cornerDistance, tolerance);
        }

        // Load-bearing layer: one L round the inner corner, behind each leg's own insulation.
        EXPECT_NEAR(l.loadBearing[0].v0, v + d, tolerance) << "main leg's insulation";
        EXPECT_NEAR(l.loadBearing[0].v1, v + d + b, tolerance) << "main leg's load-bearing thickness";
        EXPECT_NEAR(l.loadBearing[0].u0, v + e, tolerance) << "main leg's load-bearing layer to the return wall's";
        EXPECT_NEAR(l.loadBearing[1].u0, v + e, tolerance) << "return leg's insulation";
        EXPECT_NEAR(l.loadBearing[1].u1, v + e + b, tolerance) << "return leg's load-bearing thickness";
        EXPECT_NEAR(l.loadBearing[1].v0, v + d + b, tolerance)
            << "return leg's load-bearing layer against the main leg's inner face";
        Click(*window.SpBut_2D);
    }
}

// An opening through the wall at the corner, placed along the main leg from the corner line (cm,
// negative in the return leg): a rectangle from `from` to `to`, 80 to 200 cm high, or a circle
// about `from` with the diameter `to`, its centre 150 cm high.
struct CornerOpening
{
    const char* name;
    bool round;
    float from, to;

    float Low() const { return round ? from - to / 2 : from; }
    float High() const { return round ? from + to / 2 : to; }
    float Bottom() const { return round ? 150 - to / 2 : 80; }
    float Top() const { return round ? 150 + to / 2 : 200; }

    // Whether the point lies inside the opening: 1 inside, -1 outside, 0 within `margin` of its edge.
    int Where(double along, double height, double margin) const
    {
        double inside = 0.0;  // how far inside, negative outside
        if (round) {
            inside = to / 2.0 - std::hypot(along - from, height - 150.0);
        } else {
            inside = std::min({along - from, to - along, height - 80.0, 200.0 - height});
        }
        return inside > margin ? 1 : (inside < -margin ? -1 : 0);
    }
};

// Across the corner into both layers of both legs or only into some, near the corner in either leg
// (in front of a leg's load-bearing layer and partly into it) and clear of it.
const CornerOpening kCornerOpenings[] = {
    {"rectangle across the corner", false, -70, 80},
    {"rectangle across, just past the corner into the main leg", false, -70, 10},
    {"rectangle across, just past the corner into the return leg", false, -10, 80},
    {"rectangle within the corner", false, -4, 4},
    {"rectangle from the corner line along the main leg", false, 0, 60},
    {"rectangle near the corner in the main leg", false, 5, 60},
    {"rectangle clear of the corner in the main leg", false, 45, 110},
    {"rectangle near the corner in the return leg", false, -60, -5},
    {"rectangle clear of the corner in the return leg", false, -130, -60},
    {"circle across the corner", true, 5, 90},
    {"circle mostly in the main leg", true, 30, 70},
    {"circle mostly in the return leg", true, -35, 60},
    {"circle near the corner in the main leg", true, 45, 50},
    {"circle near the corner in the return leg", true, -60, 50},
};

// A layer of one leg: where it starts along the leg from the outer corner, where it ends, and how
// deep in the wall it lies (cm).
struct LegLayerPlace
{
    const char* name;
    const char* texture;
    int leg;
    double start, end, front, back;
};

// Checks one layer of one leg of the last build against an opening through the wall: everything
// of the layer, its holes' walls too, lies within the layer; and over the layer round the opening
// both faces are drawn wherever the opening is not, and neither where it is.
void ExpectCutAsTheOpeningLies(const CornerLayers& corner, const LegLayerPlace& place, const CornerOpening& opening)
{
    SCOPED_TRACE(place.name);
    constexpr double tolerance = 0.01;  // cm
    const LegLayer layer = LegLayerOf(PanelSceneObjects(), corner, place.leg, place.texture);
    ASSERT_FALSE(layer.points.empty());
    const auto outside = std::find_if(layer.points.begin(), layer.points.end(), [&](const LegPoint& p) {
        return p.along < place.start - tolerance || p.along > place.end + tolerance ||
               p.depth < place.front - tolerance || p.depth > place.back + tolerance;
    });
    if (outside != layer.points.end())
        ADD_FAILURE() << "a point of the layer outside it: " << outside->along << " cm along, " << outside->depth
                      << " cm deep, the layer " << place.start << " to " << place.end << " along, " << place.front
                      << " to " << place.back << " deep";

    // Along the leg the opening lies from -High to -Low in the return leg, Low to High in the main.
    const double sign = place.leg == 0 ? 1.0 : -1.0;
    const double low = std::min(sign * opening.Low(), sign * opening.High()) - 10.0;
    const double high = std::max(sign * opening.Low(), sign * opening.High()) + 10.0;
    constexpr double margin = 0.75;  // cm from an edge, where a point may fall either way
    int wrong = 0;
    std::string first;
    for (double along = std::max(low, place.start + margin); along <= std::min(high, place.end - margin);
         along += 1.0) {
        for (double height = opening.Bottom() - 10.0; height <= opening.Top() + 10.0; height += 2.5) {
            const int where = opening.Where(sign * along, height, margin);
            if (where == 0)
                continue;
            const int expected = where > 0 ? 0 : 2;
            const int drawn = layer.FacesAt(along, height);
            if (drawn != expected && wrong++ == 0)
                first = std::to_string(along) + " cm along, " + std::to_string(height) + " cm high: " +
                        std::to_string(drawn) + " faces drawn, " + std::to_string(expected) + " expected";
        }
    }
    EXPECT_EQ(wrong, 0) << "points of the layer not cut as the opening lies, first at " << first;
}

// A corner panel with one opening through the wall at, across or near the corner, entered in the
// panel editor's dialogs: each leg's facing layer and load-bearing layer are cut exactly where the
// opening lies in that leg, every hole within its own leg's layer, and the holes of the two legs
// together make the opening typed. The load-bearing layer's holes had been cut at other lines than
// the layer itself: the main leg's hole began at the corner, in front of its layer, and its walls
// stood in the insulation; the return leg's reached past its layer's end to the corner
// insulation's, and lay at the depth of the main leg's layer, so that its walls stood in the
// insulation as well and its faces came out torn.
TEST_F(CornerElementSceneTest, AnOpeningAtTheCornerIsCutOutOfEachLegsLayersWhereItLies)
{
    TForm00_Haupt& window = *Form00_Haupt;
    const auto text = [](double value) { return QString::number(value, 'f', 1).replace('.', ','); };
    constexpr double kAnyLength = 1e6;  // the load-bearing layer may reach past the facing layer's end
    int roomy = 0;
    for (CornerPanel p : GeneratedCornerPanels()) {
        // Panels with room for the openings on either leg and no thicker bands: three lengths for
        // each corner and layer set, of which one is taken in turn. The box takes no facing layer
        // thinner than its least.
        if (p.band != 0.0f || p.cornerDistance < 150.0f || p.length - p.cornerDistance < 150.0f)
            continue;
        const int length = roomy % 3, layers = roomy / 3;
        ++roomy;
        if (length != layers % 3)
            continue;
        p.facing = std::max(p.facing, kFacingThicknessMin);
        SCOPED_TRACE(Describe(p));
        TypeCornerPanel(p);
        if (HasFatalFailure())
            return;
        const double v = p.facing, d = p.insulation, e = p.cornerInsulation, b = p.loadBearing;
        const double mainLeg = p.length - p.cornerDistance, returnLeg = p.cornerDistance;
        const LegLayerPlace places[] = {
            {"main leg's facing layer", kConcreteFine, 0, 0.0, mainLeg, 0.0, v},
            {"return leg's facing layer", kConcreteFine, 1, v, returnLeg, 0.0, v},
            {"main leg's load-bearing layer", kConcreteCoarse, 0, v + e, kAnyLength, v + d, v + d + b},
            {"return leg's load-bearing layer", kConcreteCoarse, 1, v + d + b, kAnyLength, v + e, v + e + b},
        };
        // The corner line in the panel, and the way along the main leg.
        const double corner = p.plateLeft ? p.cornerDistance : p.length - p.cornerDistance;
        const double towardsMain = p.plateLeft ? 1.0 : -1.0;
        for (const CornerOpening& opening : kCornerOpenings) {
            SCOPED_TRACE(opening.name);
            window.RectOpeningCount = window.RoundOpeningCount = 0;  // the last case's opening away
            if (opening.round) {
                AddOneItem(*Form1->SpBut_KreisWin, [&] {
                    RoundDetails(text(corner + towardsMain * opening.from), text(150.0), text(opening.to),
                                 text(0.0), text(360.0));
                });
                ASSERT_EQ(window.RoundOpeningCount, 1);
            } else {
                const double x = p.plateLeft ? corner + opening.from : corner - opening.to;
                AddOneItem(*Form1->SpBut_QudratWin, [&] {
                    RectangleDetails(*Form13, text(x), text(80.0), text(opening.to - opening.from), text(120.0));
                });
                ASSERT_EQ(window.RectOpeningCount, 1);
            }
            ShowThreeDPage();
            const CornerLayers l = CornerLayersOf(PanelSceneObjects(), p.plateLeft, p.facing);
            for (const LegLayerPlace& place : places)
                ExpectCutAsTheOpeningLies(l, place, opening);
            Click(*window.SpBut_2D);
            if (HasFailure())
                return;
        }
    }
}

// A corner element with an opening through the wall across the corner, typed in and calculated:
// the weight and the centre of gravity in the report are those of the facing layer's two legs, each
// less the piece of the opening that lies in it, as the 3D page cuts them. By hand, 500 x 300,
// facing 12, the corner 200 from the end, the opening 120 x 120 at 80 cm height with 50 cm of it in
// the return leg and 70 cm in the main leg: the main leg 300·300·12 - 70·120·12 = 979 200 cm³ about
// u 161,84 and y 151,03; the return leg from the main leg's inner face on, 188·300·12 - 38·120·12 =
// 622 080 cm³ about v 112,60 and y 150,88; the element 1,60128 m³ · 25 kN/m³ = 40,03 kN about
// u 101,30 along the main leg from the outer corner, v 47,41 along the return leg and y 150,97. Xs
// is u at a left corner and 300 - u at a right one.
TEST_F(CornerElementSceneTest, TheCalculationTakesOffEachLegThePieceOfAnOpeningAtTheCornerThatItHolds)
{
    struct Case
    {
        bool plateLeft;
        const char* x;  // the opening's left edge
        const char* centre;
    };
    const Case cases[] = {
        {true, "150", "Schwerpunkt: Xs = 101,30 cm, Ys = 150,97 cm, Zs = 47,41 cm, "},
        {false, "230", "Schwerpunkt: Xs = 198,70 cm, Ys = 150,97 cm, Zs = 47,41 cm, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plateLeft ? "left corner" : "right corner");
        if (!c.plateLeft) {
            TearDown();
            SetUp();
        }
        TypeCornerPanel({c.plateLeft, 500, 200, 12, 20, 20, 17.5f, 0});
        if (HasFatalFailure())
            return;
        AddOneItem(*Form1->SpBut_QudratWin, [&] {
            RectangleDetails(*Form13, QString::fromLatin1(c.x), QStringLiteral("80"), QStringLiteral("120"),
                             QStringLiteral("120"));
        });
        ASSERT_EQ(M().RectOpeningCount, 1);
        Calculate();
        ASSERT_EQ(M().CalculationDone, 1);
        const Lines rows = ReportRows(0);
        EXPECT_EQ(Row(rows, "Gewicht:"), "Gewicht: | Gk =  | 40,03 kN");
        EXPECT_EQ(RowWith(rows, "Xs = "), c.centre);
        EXPECT_EQ(Messages(), Lines{});
    }
}

// The user builds a corner panel with the boxes of the panel editor, the corner-wall box and the
// corner plate's dialog, opens the 3D page and its top view: along the middle of each layer round
// the corner every point of the picture is drawn, at the left and at the right end.
TEST_F(CornerElementSceneTest, TheTopViewShowsNoGapAtTheCornerOfACornerPanelTypedIn)
{
    for (bool plateLeft : {true, false}) {
        SCOPED_TRACE(plateLeft ? "left corner" : "right corner");
        if (!plateLeft) {
            TearDown();
            SetUp();
        }
        TForm00_Haupt& window = *Form00_Haupt;
        TypeInto(*Form1->Edit(3), QStringLiteral("520"));
        TypeInto(*Form1->Edit(4), QStringLiteral("10"));
        TypeInto(*Form1->Edit(5), QStringLiteral("16"));
        TypeInto(*Form1->Edit(6), QStringLiteral("20"));
        ShowTab(Form02_Anker->PageControl1, Form02_Anker->TS_Allgemein);
        Click(*Form02_Anker->ChB_Eckplatte);
        ASSERT_EQ(window.CornerPlateOn, 1);
        TypeInto(*Form02_Anker->E_Eckabstand, QStringLiteral("180"));
        bool opened = false;
        const WhenShown answerTheDialog(*Form5, [&] {
            opened = true;
            ShowActive(*Form5);
            TypeInto(*Form5->E_DammEck, QStringLiteral("22"));
            Click(*Form5->BitBtn1);
        });
        Click(plateLeft ? *Form02_Anker->SpB_Eckplatte_Li : *Form02_Anker->SpB_Eckplatte_Re);
        QApplication::processEvents();
        ASSERT_TRUE(opened);
        ASSERT_TRUE(ShowActive(window));
        EXPECT_FLOAT_EQ(window.Lges, 520.0f);
        EXPECT_FLOAT_EQ(window.Vors, 10.0f);
        EXPECT_FLOAT_EQ(window.Damm, 16.0f);
        EXPECT_FLOAT_EQ(window.Bges, 20.0f);
        EXPECT_FLOAT_EQ(window.EckAbst, 180.0f);
        EXPECT_FLOAT_EQ(window.DammEck, 22.0f);
        EXPECT_EQ(window.CornerPlateLeft, plateLeft ? 1 : 0);

        ShowThreeDPage();
        Click(*window.SpBut_Oben);
        SceneViewer& viewer = *PanelSceneViewer();
        const QImage picture = viewer.grab().toImage();
        picture.save(QStringLiteral("/tmp/corner_top_view_%1.png").arg(plateLeft ? "left" : "right"));
        const CornerLayers l = CornerLayersOf(PanelSceneObjects(), plateLeft, 10.0);
        // Facing 10, insulation 16 and at the corner 22, load-bearing layer 20, cm.
        const std::vector<double> facingGaps =
            UndrawnAlongCorner(picture, PanelScene(), viewer.Camera(), l, 10.0 / 2, 10.0 / 2, 60.0);
        EXPECT_TRUE(facingGaps.empty()) << facingGaps.size() << " points of the facing layer's corner not drawn, first "
                                        << facingGaps.front() << " cm along";
        const std::vector<double> loadBearingGaps =
            UndrawnAlongCorner(picture, PanelScene(), viewer.Camera(), l, 10.0 + 22.0 + 10.0, 10.0 + 16.0 + 10.0, 60.0);
        EXPECT_TRUE(loadBearingGaps.empty()) << loadBearingGaps.size()
                                             << " points of the load-bearing layer's corner not drawn, first "
                                             << loadBearingGaps.front() << " cm along";
    }
}

}  // namespace
