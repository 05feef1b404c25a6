#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "anchors/ZEL_Form5.h"
#include "app/whole_program_fixture.h"
#include "editor/ZEL_Form1.h"
#include "platform/controls.h"
#include "platform/scene_viewer.h"
#include "platform/widget_events.h"
#include "shell/Form_00_Haupt.h"
#include "support/corner_layers.h"
#include "view3d/panel_scene.h"

using namespace widget_events;

namespace {

// The 3D page of a corner element: its two legs, each with its facing layer and its load-bearing
// layer, turned about the corner and closed on it as the corner-plate sketch draws the corner.
class CornerElementSceneTest : public WholeProgramTest
{
protected:
    static void ShowTab(QTabWidget* pages, QWidget* page)
    {
        Click(*pages->tabBar(), pages->tabBar()->tabRect(pages->indexOf(page)).center());
        QApplication::processEvents();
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

struct CornerPanel
{
    bool plateLeft;
    float length, cornerDistance;
    float facing, insulation, cornerInsulation, loadBearing;
    float band;  // how much thicker the facing layer is in its bands along the top and bottom edge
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
        QTimer::singleShot(0, [&] {
            opened = Form5->isVisible();
            if (!opened)
                return;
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
