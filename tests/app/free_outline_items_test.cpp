#include <QApplication>
#include <QTimer>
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
    static void RectangleDetails(TForm13& dialog, const char* x, const char* y, const char* width, const char* height)
    {
        TypeInto(*dialog.Edit2, QString::fromLatin1(x));
        TypeInto(*dialog.Edit1, QString::fromLatin1(y));
        TypeInto(*dialog.Edit4, QString::fromLatin1(width));
        TypeInto(*dialog.Edit3, QString::fromLatin1(height));
        Click(*dialog.BitBtn1);
    }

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

}  // namespace
