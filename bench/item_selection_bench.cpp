#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include "calc/geometry/outline_polygon_edit.h"
#include "calc/geometry/round_openings.h"
#include "calc/items/item_edits.h"
#include "calc/panel_setup.h"
#include "editor/ZEL_Form1.h"
#include "model/drawing_surface.h"
#include "platform/controls.h"
#include "program_fixture.h"
#include "view2d/elevation.h"

namespace {

// The program's panel editor in a 1600 x 1000 main window on a 1000 x 400 panel with ten items of
// each kind: rectangular openings along the bottom, round openings above them, square polygonal
// openings above those, reinforcements along the top.
DesignModel& TenItemsOfEachKind()
{
    StartProgramOnce();
    Form00_Haupt->resize(1600, 1000);
    QApplication::processEvents();
    DesignModel& m = *Form00_Haupt;
    SetUpPanel(m, {.length = 1000.0f, .heightLeft = 400.0f});
    m.RectOpeningCount = m.RoundOpeningCount = m.PolygonOpeningCount = m.ReinforcementCount = 0;
    for (int k = 0; k < 10; ++k) {
        const float x = 20.0f + 95.0f * static_cast<float>(k);
        AddRectOpening(m, x, 20.0f, 60.0f, 60.0f, 0.0f, m.Vors);
        AddRoundOpening(m, x + 30.0f, 130.0f, 50.0f, 0.0f, 360.0f, 0.0f, m.Vors);
        AddReinforcement(m, x, 320.0f, 60.0f, 50.0f, m.Vors, 6.0f);
        const int p = k + 1;
        m.PolygonOpeningCount = p;
        m.APX[p] = x;
        m.APY[p] = 200.0f;
        m.PolygonPointCount[p] = 4;
        const float square[4][2] = {{0, 0}, {60, 0}, {60, 60}, {0, 60}};
        for (int j = 1; j <= 4; ++j) {
            m.PolygonPointX[p][j] = square[j - 1][0];
            m.PolygonPointY[p][j] = square[j - 1][1];
        }
    }
    PolygonizeRoundOpenings(m);
    ComputeDrawingArea(m, Form1->width(), Form1->height());
    RecalcAndRedraw(m);
    return m;
}

void ClickAt(QWidget& image, QPointF at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, image.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&image, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, image.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&image, &release);
}

// A left click on the elevation: the hit tests of all forty items, the selection, the menu states
// and the redraw of the whole elevation with the selected item.
void BM_ClickSelection(benchmark::State& state)
{
    DesignModel& m = TenItemsOfEachKind();
    QWidget& image = *Form1->ElevationWidget();
    auto pixel = [&](float x, float y) {
        return QPointF(x * m.DrawScaleX + m.DrawOffsetX, m.DrawOffsetY - y * m.DrawScaleY);
    };
    // The last reinforcement and the last polygonal opening, in turn: the tests run through every
    // item of every kind.
    const QPointF targets[] = {pixel(905.0f + 30.0f, 345.0f), pixel(905.0f + 30.0f, 230.0f)};
    int i = 0;
    for (auto _ : state) {
        ClickAt(image, targets[i]);
        i = 1 - i;
        benchmark::DoNotOptimize(m.SelectedReinforcement);
    }
    state.counters["selected"] = m.SelectedReinforcement + m.SelectedPolygonOpening;
    CancelMoveModes(m);
}
BENCHMARK(BM_ClickSelection)->Unit(benchmark::kMillisecond);

// A pointer move while a new outline of 101 points is drawn: the rubber band is drawn out and in
// again and the coordinates are shown.
void BM_RubberBandMove(benchmark::State& state)
{
    DesignModel& m = TenItemsOfEachKind();
    Form1->SpBut_pol->SetDown(true);
    Form1->SpBut_polClick();
    Form1->Polygonneu1Click();
    for (int i = 0; i < kOutlinePolygonSlots; ++i) {
        const int x = 200 + (i % 50) * 8;
        const int y = 150 + (i / 50) * 100 + (i % 2) * 20;
        Form1->Image_PolMouseDown(Qt::LeftButton, x, y);
    }
    int step = 0;
    for (auto _ : state) {
        step = (step + 7) % 300;
        Form1->Image_PolMouseMove(Qt::NoButton, 300 + step, 400 - step / 2);
        benchmark::DoNotOptimize(Form1->RubberBandEnd);
    }
    state.counters["points"] = m.OutlinePolygonPointCount;
    Form1->Funktionendeaktivieren1Click();
    Form1->SpBut_standartClick();
}
BENCHMARK(BM_RubberBandMove)->Unit(benchmark::kMillisecond);

}  // namespace
