#include "report/report_fixture.h"

#include "anchors/Form_02_Anker.h"
#include "anchors/panel_edit_commit.h"
#include "platform/controls.h"

#include "report/report_drawing.h"
#include "report/report_drawing_primitives.h"
#include "report/report_rows.h"

namespace {

// The panel drawings inside a whole report of the calculated default position.
class DrawingReportTest : public ReportTest
{
protected:
    // The objects placed on a page itself (the drawings), of one kind.
    std::vector<const ReportObject*> PageObjects(const ReportPage& page, ReportObjectKind kind) const
    {
        std::vector<const ReportObject*> found;
        for (const ReportObject& o : page.objects)
            if (o.kind == kind)
                found.push_back(&o);
        return found;
    }
    const ReportPage& FirstPage() const { return document.pages.front(); }
    const ReportPage& LastPage() const { return document.pages.back(); }
    bool PageHasMemo(const ReportPage& page, const std::string& text) const
    {
        for (const ReportObject* o : PageObjects(page, ReportObjectKind::Memo))
            if (o->text == text)
                return true;
        return false;
    }
    // The numbers in the markers of the turned drawing, in drawing order.
    std::vector<std::string> MarkerNumbers() const
    {
        std::vector<std::string> numbers;
        for (const ReportObject* o : PageObjects(LastPage(), ReportObjectKind::Memo))
            if (o->fontColor == clRed)
                numbers.push_back(o->text);
        // The legend's own markers, one per item, come last.
        numbers.resize(numbers.size() - size_t(build->ReportItemCount));
        return numbers;
    }
    // The legend lines of the turned drawing, without their "-  ".
    std::vector<std::string> LegendLines() const
    {
        std::vector<std::string> lines;
        for (const ReportObject* o : PageObjects(LastPage(), ReportObjectKind::Memo))
            if (o->text.starts_with("-  "))
                lines.push_back(o->text.substr(3));
        return lines;
    }
    // Chooses an entry of an anchor-form list with the keyboard, as the user does.
    static void Choose(TComboBox* box, int index)
    {
        for (int step = 0; step < 10 && box->ItemIndex() != index; ++step) {
            box->setFocus(Qt::OtherFocusReason);
            widget_events::Key(box->ItemIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        }
        ASSERT_EQ(box->ItemIndex(), index);
    }
    static void SetSupportsEverywhere()
    {
        for (int k = 0; k < 3; ++k) {
            Model().VerAnkTypOb[k] = 1;
            Model().VerAnkTypUn[k] = 1;
        }
        Model().CornerPlateOn = 0;
    }
};

TEST_F(DrawingReportTest, SymbolsAreNumberedInTheOrderOfTheLegend)
{
    struct Case
    {
        const char* name;
        bool pins;
        int bottomLeftType;
        int bottomLeftClass;
        std::vector<std::string> numbers;
    };
    const Case cases[] = {
        {"two anchors, supports everywhere", false, 1, 1, {"1", "2", "3", "4", "5", "6"}},
        {"with pin loads item 1 is the pins' sleeve", true, 1, 1, {"1", "2", "3", "4", "5", "6", "7"}},
        {"a pin pair shows its place's number on both pins", false, 2, 3, {"1", "2", "3", "4", "5", "5", "6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetAnchors(true, true);
        SetSupportsEverywhere();
        Model().PinLoadCount = 0;
        if (c.pins)
            AddPinLoadRow(250, 150, 1, 0, 0);
        Model().VerAnkTypUn[1] = c.bottomLeftType;
        Calculate();
        Model().FixingClassType2Un[1] = c.bottomLeftClass;
        BuildReport();
        EXPECT_EQ(MarkerNumbers(), c.numbers);
    }
}

// Parts without an article number (the upper part's fixing, the stirrups) and parts a place does
// not name used to leave empty links (" +  + ", a trailing " + ") in the legend.
TEST_F(DrawingReportTest, LegendNeverJoinsEmptyParts)
{
    struct Case
    {
        const char* name;
        bool channelChosen;  // the rail places have a channel in their variant list
        std::vector<std::string> legend;
    };
    const Case cases[] = {
        {"rails top and bottom",
         true,
         {"VX2-D-20 + FAZ II A4 + VX2-TRX M20x352 + VX2-D-G + 2xBü Ø12-350 mm",
          "VX2-D-20 + FAZ II A4 + VX2-TRX M20x352 + VX2-D-G + 2xBü Ø12-350 mm",
          "RDTS-KX 28/15-150-A4 + ZRV-L-28 40-5-200 + FAZ II A4",
          "RDTS-KX 28/15-150-A4 + ZRV-L-28 40-5-200 + FAZ II A4",
          "RDTS-KX 28/15-150-A4 + ZRV-L-28 40-4-200 + FAZ II A4",
          "RDTS-KX 28/15-150-A4 + ZRV-L-28 40-4-200 + FAZ II A4"}},
        {"a rail place without a channel names its fixing alone",
         false,
         {"VX2-D-20 + FAZ II A4 + VX2-TRX M20x352 + VX2-D-G + 2xBü Ø12-350 mm",
          "VX2-D-20 + FAZ II A4 + VX2-TRX M20x352 + VX2-D-G + 2xBü Ø12-350 mm",
          "FAZ II A4",
          "RDTS-KX 28/15-150-A4 + ZRV-L-28 40-5-200 + FAZ II A4",
          "RDTS-KX 28/15-150-A4 + ZRV-L-28 40-4-200 + FAZ II A4",
          "RDTS-KX 28/15-150-A4 + ZRV-L-28 40-4-200 + FAZ II A4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetAnchors(true, true);
        Model().PinLoadCount = 0;
        TForm02_Anker& form = *Form02_Anker;
        Choose(form.CB_VerankerungstypLiOb, 1);
        Choose(form.CB_VerankerungstypReOb, 1);
        Choose(form.CB_VerankerungstypLiUn, 2);
        Choose(form.CB_VerankerungstypReUn, 2);
        form.CB_VerankBerechLiOb->SetItemIndex(c.channelChosen ? 0 : -1);
        Calculate();
        BuildReport();
        EXPECT_EQ(LegendLines(), c.legend);
    }
}

// The drawing numbered its symbols by a count of its own, which gave a place without an anchoring
// type a number and moved every later symbol one number past its legend line: the drawing's
// number of each part is now the one the chapters' item list gives it.
TEST_F(DrawingReportTest, DrawingNumbersEachPartAsTheChaptersListIt)
{
    struct Case
    {
        const char* name;
        bool left, right, pins, cornerPlate;
        int topRightType;
        std::vector<std::string> numbers;  // the markers in drawing order
    };
    const Case cases[] = {
        {"a top place without a type takes no number", true, true, false, false, 0, {"1", "2", "3", "4", "5"}},
        {"only the right anchor", false, true, false, false, 1, {"1", "2", "3", "4", "5"}},
        {"pins and the corner plate", true, true, true, true, 1, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetAnchors(c.left, c.right);
        SetSupportsEverywhere();
        Model().CornerPlateOn = c.cornerPlate ? 1 : 0;
        Model().PinLoadCount = 0;
        if (c.pins)
            AddPinLoadRow(250, 150, 1, 0, 0);
        // The redraw works out the corner element's weight, as ticking the box does.
        RunRecalcAndRedraw(Model());
        Calculate();
        Model().VerAnkTypOb[2] = c.topRightType;
        BuildReport();
        EXPECT_EQ(MarkerNumbers(), c.numbers);
        // every number has its legend line, and the list gives each part the number it shows
        const std::vector<ReportItem> items = ReportItemList(Model());
        ASSERT_EQ(build->ReportItemCount, int(items.size()));
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(ReportItemNumber(Model(), items[i].kind, items[i].level, items[i].side), int(i) + 1);
    }
}

TEST_F(DrawingReportTest, LegendLineNIsItemN)
{
    BuildReport();
    build->ReportItemCount = 2;
    build->ReportItemTexts[1] = "first part";
    build->ReportItemTexts[2] = "second part";
    build->ReportDrawingWidth = 1023;
    build->ReportDrawingHeight = 754;
    DrawPanelRotated(*build);
    EXPECT_TRUE(PageHasMemo(LastPage(), "-  first part"));
    EXPECT_TRUE(PageHasMemo(LastPage(), "-  second part"));
}

TEST_F(DrawingReportTest, PinChainDividesTheLengthAtDistinctPositions)
{
    // two pins at one x and one at the left end: segments 0 (none), 100 and 400
    AddPinLoadRow(100, 200, 1, 0, 0);
    AddPinLoadRow(0, 150, 1, 0, 0);
    AddPinLoadRow(100, 100, 1, 0, 0);
    Calculate();
    BuildReport();
    EXPECT_TRUE(PageHasMemo(FirstPage(), "100,00"));
    EXPECT_TRUE(PageHasMemo(FirstPage(), "400,00"));
    EXPECT_FALSE(PageHasMemo(FirstPage(), "0,00"));
    int pinSymbols = 0;
    for (const ReportObject* o : PageObjects(FirstPage(), ReportObjectKind::Shape))
        pinSymbols += o->shape == ReportShapeKind::Rectangle && o->fillColor == clMedGray ? 1 : 0;
    EXPECT_EQ(pinSymbols, 3);
}

// Pins 20 cm apart gave segments too short for their labels; the labels moved beside the segments
// then landed on one another, in the overview and in the turned drawing, and could not be read.
TEST_F(DrawingReportTest, PinChainLabelsLandedOnEachOther)
{
    struct Case
    {
        const char* name;
        std::vector<float> pins;  // x, ascending
        bool cornerPlate;         // its split chain stands 15 cm above the pins' chain
        int rows;                 // how many rows further off a moved label may go
    };
    std::vector<float> twenty;
    for (int k = 1; k <= 20; ++k)
        twenty.push_back(float(20 * k));
    const Case cases[] = {
        // a label wider than its segment would stand on the neighbours' ticks right beside the
        // line: the first row is taken by those that fit
        {"twenty pins 20 cm apart", twenty, false, 3},
        {"twenty pins below the corner-plate split", twenty, true, 4},
        {"every label fits its segment", {100, 200, 300, 400}, false, 0},
        {"one short segment between two long ones: its label covers nothing and stays", {240, 250}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model().PinLoadCount = 0;
        for (float x : c.pins)
            AddPinLoadRow(x, 250, 1.2f, 0.8f, -0.6f);
        Model().CornerPlateOn = c.cornerPlate ? 1 : 0;
        // The outline follows the plate as the tick's redraw makes it: the loads on the panel are
        // those within it.
        RunRecalcAndRedraw(Model());
        Calculate();
        BuildReport();
        std::vector<float> ends{0.0f};
        ends.insert(ends.end(), c.pins.begin(), c.pins.end());
        ends.push_back(Model().Lges);
        for (const DrawingOrientation orientation : {DrawingOrientation::Overview, DrawingOrientation::Rotated}) {
            const bool overview = orientation == DrawingOrientation::Overview;
            SCOPED_TRACE(overview ? "overview" : "turned");
            // Each drawing once more on a page of its own, in the box the report gives it (the
            // overview's on the first page; the turned one's is the last box the report set).
            const int32_t turnedWidth = build->ReportDrawingWidth, turnedHeight = build->ReportDrawingHeight;
            if (overview) {
                build->ReportDrawingWidth = ReportDrawingBoxWidth(*build);
                build->ReportDrawingHeight = 400;
            }
            build->ReportPageRef = &document.AddPage(std::string("Chain") + c.name + (overview ? "O" : "R"));
            if (overview)
                DrawPanelOverview(*build);
            else
                DrawPanelRotated(*build);
            build->ReportDrawingWidth = turnedWidth;
            build->ReportDrawingHeight = turnedHeight;
            const DrawingFrame& frame = build->Drawing.Frame;
            // The pins' chain's labels are the only texts of size 5 with two decimals; those of
            // the outline's chains (the corner-plate split among them) have size 6.
            std::vector<ReportRect> boxes, all;
            for (const ReportObject* o : PageObjects(*build->ReportPageRef, ReportObjectKind::Memo)) {
                const size_t comma = o->text.find(',');
                if (comma == std::string::npos || o->text.size() - comma != 3 || o->fontColor != clBlack)
                    continue;
                all.push_back(MemoTextBox(*o));
                if (o->fontSize == 5)
                    boxes.push_back(all.back());
            }
            ASSERT_EQ(boxes.size(), ends.size() - 1);
            for (size_t i = 0; i < all.size(); ++i) {
                for (size_t j = i + 1; j < all.size(); ++j) {
                    const ReportRect& a = all[i];
                    const ReportRect& b = all[j];
                    const bool apart = a.left + a.width <= b.left + 0.01 || b.left + b.width <= a.left + 0.01 ||
                                       a.top + a.height <= b.top + 0.01 || b.top + b.height <= a.top + 0.01;
                    EXPECT_TRUE(apart) << "labels " << i + 1 << " and " << j + 1;
                }
            }
            // Along the chain and across it, page coordinates: the segment's ends, the line, and
            // the label's extent; labels stand on the far side of the line from the element.
            // (the chain runs at its level above the element, beyond the upper fixings' line)
            const float chain = Model().ElementHeight + build->Drawing.Levels.PinChainLevel;
            for (size_t i = 0; i < boxes.size(); ++i) {
                const PagePoint p1 = ToPage(Model(), frame, ends[i], chain);
                const PagePoint p2 = ToPage(Model(), frame, ends[i + 1], chain);
                const ReportRect& box = boxes[i];
                const float from = overview ? p1.x : p2.y, to = overview ? p2.x : p1.y;
                const double start = overview ? box.left : box.top, length = overview ? box.width : box.height;
                const double gap = overview ? p1.y - (box.top + box.height) : p1.x - (box.left + box.width);
                const double depth = overview ? box.height : box.width;
                SCOPED_TRACE("label " + std::to_string(i + 1));
                EXPECT_GE(gap, 1.9);
                if (to - from > length + 4.0) {
                    // a label that fits stays centred on its segment right beside the line, unless
                    // the corner-plate split's line runs through that place
                    EXPECT_NEAR(start + length / 2.0, (from + to) / 2.0, 2.01);
                    EXPECT_LE(gap, 3.01 + (c.cornerPlate ? c.rows * depth : 0.0));
                } else {
                    EXPECT_LE(gap, 3.01 + c.rows * depth);
                }
            }
        }
    }
}

TEST_F(DrawingReportTest, OpeningRowsGiveCornerAndSize)
{
    struct Case
    {
        const char* name;
        bool round;
        std::vector<std::string> row;
    };
    const Case cases[] = {
        {"rectangle 100 x 120 at (50, 80)", false, {"1", "50,00", "80,00", "100,00", "120,00", "-"}},
        {"round, diameter 30 at (200, 150)", true, {"1", "185,00", "135,00", "30,00", "30,00", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignModel& m = Model();
        m.RectOpeningCount = m.RoundOpeningCount = 0;
        if (c.round) {
            m.RoundOpeningCount = 1;
            m.ARX[1] = 200;
            m.ARY[1] = 150;
            m.ARD[1] = 30;
            m.ARA[1] = 0;
            m.ARE[1] = 360;
            m.ARLage[1] = 0;
            m.ARDicke[1] = m.Vors;
        } else {
            m.RectOpeningCount = 1;
            m.AX[1] = 50;
            m.AY[1] = 80;
            m.AL[1] = 100;
            m.AH[1] = 120;
            m.ALage[1] = 0;
            m.ADicke[1] = m.Vors;
        }
        Calculate();
        BuildReport();
        const ReportObject* cell = FindMemo(c.row[2]);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(RowTexts(cell), c.row);
    }
}

TEST_F(DrawingReportTest, ReinforcementTableListsOnlyTheReinforcements)
{
    DesignModel& m = Model();
    // a projection along the top adds its edge zones to the item outlines
    m.Vovb = 20;
    m.Vovo = 10;
    m.ReinforcementCount = 1;
    m.VerX[1] = 300;
    m.VerY[1] = 40;
    m.VerL[1] = 80;
    m.VerH[1] = 70;
    m.VerDicke[1] = 4;
    Calculate();
    BuildReport();
    ASSERT_GT(m.ItemOutlineCount[0], m.ReinforcementCount);
    const ReportObject* row = FindMemo("70,00");
    ASSERT_NE(row, nullptr);
    const std::vector<std::string> texts = RowTexts(row);
    ASSERT_GE(texts.size(), 5u);
    EXPECT_EQ(texts[0], "1");
    EXPECT_EQ(texts[1], "300,00");
    EXPECT_EQ(texts[4], "70,00");
    // no second row: the table ends with its empty row
    const std::vector<const ReportObject*> memos = ContentMemos();
    const auto at = std::find(memos.begin(), memos.end(), row);
    ASSERT_NE(at, memos.end());
    for (auto it = at + 1; it != memos.end() && it != at + 8; ++it)
        EXPECT_NE(ReportPlainText((*it)->text, (*it)->html), "2");
}

}  // namespace
