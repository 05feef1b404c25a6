/*
 * Lays pairs of openings into the running program's model and checks that an overlap is refused by
 * name in German and English, while openings that only touch are calculated. The helpers append
 * openings to the model, and DrawAndCalculate then takes it through the redraw to the Calculate
 * button. One test walks a table of cases; they share one program, so each case first empties the
 * opening counts and then runs the same openings once per language.
 */
#include <QApplication>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/whole_program_fixture.h"
#include "calc/panel_setup.h"
#include "calc/geometry/round_openings.h"
#include "calc/loads/calculation_driver.h"
#include "platform/controls.h"
#include "platform/widget_events.h"
#include "shell/Form_00_Haupt.h"

using namespace widget_events;

namespace {

using Lines = std::vector<std::string>;

// The whole program on its default panel (500 x 300, facing 12 cm); the openings are laid into
// the model and drawn, as the editor's dialogs leave them.
class OpeningOverlapTest : public WholeProgramTest
{
protected:
    static DesignModel& M() { return *Form00_Haupt; }

    // x and y give the corner with the smallest coordinates: Rect(100, 100, 80, 80) covers 100 to
    // 180 both ways.
    static void Rect(float x, float y, float length, float height)
    {
        AddRectOpening(M(), x, y, length, height, 0.0f, M().Vors);
    }
    // x and y give the centre, and the angles 0 to 360 make it a full circle.
    static void Round(float x, float y, float diameter)
    {
        AddRoundOpening(M(), x, y, diameter, 0.0f, 360.0f, 0.0f, M().Vors);
    }
    // A polygon of corners (x, y) relative to its reference point (x0, y0).
    static void Polygon(float x0, float y0, std::initializer_list<std::pair<float, float>> corners)
    {
        AddPolygonOpening(M(), x0, y0, corners, 0.0f, M().Vors);
    }

    // Round openings are turned into polygons before the recalculation and redraw, and Calculate
    // is clicked last, on the finished drawing. Pending events are then handled before the caller
    // reads the messages.
    static void DrawAndCalculate()
    {
        DesignModel& m = M();
        PolygonizeRoundOpenings(m);
        CalcHooks().RecalcAndRedraw(m);
        Click(*Form00_Haupt->SpBtn_Calc);
        QApplication::processEvents();
    }
};

struct OverlapCase
{
    const char* name;
    // Run inside the loop, after the counts are reset, because it writes straight into the live
    // model.
    std::function<void()> openings;
    const char* german;   // the overlap line; empty when the openings only touch
    const char* english;
};

// Each pair of kinds laid over each other is named and not calculated; openings that only touch,
// at an edge or a corner, are calculated.
TEST_F(OpeningOverlapTest, OverlappingOpeningsAreNamedAndNotCalculated)
{
    // The first two rectangles share 150 to 180 both ways. The circle at 190 with radius 20
    // reaches back to 170, inside the rectangle that ends at 180; moved to 200 it starts at 180
    // and only touches. The circle inside the polygon crosses none of its edges, and the doubled
    // rectangle has only coinciding edges, yet both count as overlaps.
    const OverlapCase cases[] = {
        {"rectangle over rectangle", [] { Rect(100, 100, 80, 80); Rect(150, 150, 80, 80); },
         "Die Öffnungen überlappen sich: rechteckige Öffnung 1 und rechteckige Öffnung 2.",
         "The openings overlap: rectangular opening 1 and rectangular opening 2."},
        {"rectangle over circle", [] { Rect(100, 100, 80, 80); Round(190, 140, 40); },
         "Die Öffnungen überlappen sich: rechteckige Öffnung 1 und runde Öffnung 1.",
         "The openings overlap: rectangular opening 1 and round opening 1."},
        {"rectangle over polygon", [] { Rect(100, 100, 80, 80); Polygon(170, 120, {{0, 0}, {60, 0}, {30, 50}}); },
         "Die Öffnungen überlappen sich: rechteckige Öffnung 1 und polygonale Öffnung 1.",
         "The openings overlap: rectangular opening 1 and polygonal opening 1."},
        {"circle over circle", [] { Round(150, 150, 40); Round(180, 150, 40); },
         "Die Öffnungen überlappen sich: runde Öffnung 1 und runde Öffnung 2.",
         "The openings overlap: round opening 1 and round opening 2."},
        {"circle in a polygon", [] { Round(150, 150, 20); Polygon(100, 100, {{0, 0}, {120, 0}, {120, 100}, {0, 100}}); },
         "Die Öffnungen überlappen sich: runde Öffnung 1 und polygonale Öffnung 1.",
         "The openings overlap: round opening 1 and polygonal opening 1."},
        {"polygon over polygon",
         [] {
             // Both triangles hang on the reference point (100, 100); the point (130, 115), for
             // one, lies in both.
             Polygon(100, 100, {{0, 0}, {80, 0}, {0, 80}});
             Polygon(100, 100, {{10, 10}, {90, 10}, {90, 90}});
         },
         "Die Öffnungen überlappen sich: polygonale Öffnung 1 und polygonale Öffnung 2.",
         "The openings overlap: polygonal opening 1 and polygonal opening 2."},
        {"the same rectangle twice", [] { Rect(100, 100, 80, 80); Rect(100, 100, 80, 80); },
         "Die Öffnungen überlappen sich: rechteckige Öffnung 1 und rechteckige Öffnung 2.",
         "The openings overlap: rectangular opening 1 and rectangular opening 2."},
        {"rectangles side by side", [] { Rect(100, 100, 80, 80); Rect(180, 100, 80, 120); }, "", ""},
        {"circle touching a rectangle", [] { Rect(100, 100, 80, 80); Round(200, 140, 40); }, "", ""},
        {"polygon on a rectangle's corner", [] { Rect(100, 100, 80, 80); Polygon(180, 180, {{0, 0}, {60, 0}, {0, 60}}); },
         "", ""},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        DesignModel& m = M();
        // Drops the previous case's openings, so numbering starts at 1 again for each kind.
        m.RectOpeningCount = m.RoundOpeningCount = m.PolygonOpeningCount = 0;
        c.openings();
        // The German text alone decides what is expected, so a touching case must leave both texts
        // empty.
        const bool overlap = *c.german != '\0';
        const Lines german = overlap ? Lines{c.german, "Es wurde nicht gerechnet; die Position bleibt unberechnet."}
                                     : Lines{};
        const Lines english = overlap ? Lines{c.english, "Nothing was calculated; the position stays not calculated."}
                                      : Lines{};

        Form00_Haupt->Deutsch1Click(nullptr);
        DrawAndCalculate();
        EXPECT_EQ(Messages(), german);
        EXPECT_EQ(m.CalculationDone, overlap ? 0 : 1);
        EXPECT_EQ(Form00_Haupt->Print->isEnabled(), !overlap);

        // The openings are not laid again: the second run works on the same model and has to reach
        // the same verdict, with the German lines gone from the list.
        Form00_Haupt->English1Click(nullptr);
        DrawAndCalculate();
        EXPECT_EQ(Messages(), english);
    }
    Form00_Haupt->Deutsch1Click(nullptr);
}

}  // namespace
