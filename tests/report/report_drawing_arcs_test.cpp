#include "report/report_fixture.h"

#include <QDialog>
#include <QLineEdit>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "editor/ZEL_Aus_Anzahl.h"
#include "editor/ZEL_Form1.h"
#include "editor/ZEL_Rund_Aussparungen.h"
#include "report/report_drawing.h"

using namespace widget_events;

namespace {

// Round openings that take part of their circle, typed into the round-opening dialog as the user
// types them, in the report: the openings table, the opening chains and the sections give the
// extent of the arc the front view draws, closed by its chord, not the box of the whole circle.
class ArcDimensionTest : public ReportTest
{
protected:
    // What the user types into the round-opening dialog: centre, diameter, start and end angle.
    struct RoundInput
    {
        const char* y;
        const char* x;
        const char* diameter;
        const char* start;
        const char* end;
    };

    static void TypeInto(QLineEdit& edit, const QString& text)
    {
        edit.setFocus(Qt::MouseFocusReason);
        edit.selectAll();
        Type(text);
        Enter();
        QApplication::processEvents();
    }

    // Types the values into the round-opening dialog and confirms them.
    static void TypeIntoRoundOpeningDialog(const RoundInput& in)
    {
        ShowActive(*Form17);
        TEdit* const edits[] = {Form17->Edit1, Form17->Edit2, Form17->Edit3, Form17->Edit4, Form17->Edit5};
        const char* const typed[] = {in.y, in.x, in.diameter, in.start, in.end};
        for (size_t i = 0; i < std::size(edits); ++i)
            TypeInto(*edits[i], QString::fromLatin1(typed[i]));
        Click(*Form17->BitBtn1);
    }

    // The editor's round-opening button: the first opening through the count dialog (one opening,
    // Details), a further one straight into the round-opening dialog.
    static void EnterRoundOpening(const RoundInput& in)
    {
        const WhenShown answerTheDialog([in](QWidget& modal) {
            auto* dialog = qobject_cast<QDialog*>(&modal);
            if (!dialog)
                return;
            if (dialog == Form17) {
                TypeIntoRoundOpeningDialog(in);
                return;
            }
            ShowActive(*dialog);
            if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                edit->selectAll();
            Type(QStringLiteral("1"));
            Enter();
            const WhenShown answerTheRoundOpening([in](QWidget&) { TypeIntoRoundOpeningDialog(in); });
            Click(*Form4->BitBtn2);
            if (dialog->isVisible())
                dialog->done(QDialog::Rejected);
        });
        Click(*Form1->SpBut_KreisWin);
        QApplication::processEvents();
        ShowActive(*Form00_Haupt);
    }

    // The program started afresh, the openings entered, calculated and reported.
    void BuildPanel(std::initializer_list<RoundInput> openings)
    {
        TearDown();
        SetUp();
        Form00_Haupt->Deutsch1Click(nullptr);
        for (const RoundInput& in : openings)
            EnterRoundOpening(in);
        ASSERT_EQ(Model().RoundOpeningCount, int32_t(openings.size()));
        Calculate();
        BuildReport();
    }

    // The texts of the openings table's row `number`: number, X, Y, B, H, wind.
    std::vector<std::string> OpeningsTableRow(int number) const
    {
        const std::vector<const ReportObject*> memos = ContentMemos();
        auto heading = std::find_if(memos.begin(), memos.end(), [](const ReportObject* memo) {
            return ReportPlainText(memo->text, memo->html) == "Öffnungen (Bezug X/Y: links/Unterkante Platte)";
        });
        if (heading == memos.end())
            return {};
        const auto row = std::find_if(heading, memos.end(), [number](const ReportObject* memo) {
            return ReportPlainText(memo->text, memo->html) == std::to_string(number);
        });
        return row == memos.end() ? std::vector<std::string>{} : RowTexts(*row);
    }

    // The turned drawing first: its frame is the last the report placed, and the model still holds
    // its origin; the overview is placed again as the report placed it.
    static std::vector<DrawingOrientation> DrawingOrientations()
    {
        return {DrawingOrientation::Rotated, DrawingOrientation::Overview};
    }
    std::pair<DrawingFrame, const ReportPage*> PlacedAgain(DrawingOrientation orientation)
    {
        DrawingFrame frame = build->Drawing.Frame;
        if (orientation == DrawingOrientation::Rotated)
            return {frame, &document.pages.back()};
        PlaceOverviewAsDrawn(Model(), frame, *build);
        return {frame, &document.pages.front()};
    }
};

// The numbers of the opening chains on a drawing page (size 6, one decimal), sorted.
std::multiset<std::string> OpeningChainNumbers(const ReportPage& page)
{
    std::multiset<std::string> numbers;
    for (const ReportObject& o : page.objects) {
        const size_t comma = o.text.find(',');
        if (o.kind == ReportObjectKind::Memo && o.fontSize == 6 && comma != std::string::npos &&
            o.text.size() - comma == 2)
            numbers.insert(o.text);
    }
    return numbers;
}

// An opening as a section shows it: the heights (cm) of its lines across the facing layer, and
// whether it is cut (solid) or seen beyond the cut (dotted).
struct SectionOpening
{
    std::set<int> heights;
    bool dotted = false;
};

// The lines across the facing layer (red, as deep as the layer) in section A (left of the front
// view) or B (right of it), between the panel's foot and head, in the drawing placed by `frame`.
SectionOpening OpeningInSection(const DesignModel& m, const DrawingFrame& frame, const ReportPage& page, bool sectionA)
{
    const bool overview = frame.Orientation == DrawingOrientation::Overview;
    const double s = frame.DrawingScale;
    SectionOpening found;
    for (const ReportObject& o : page.objects) {
        if (o.kind != ReportObjectKind::Line || o.lineColor != m.FacingLayerPenColor)
            continue;
        // heights run along page y in the overview, along page x in the turned drawing
        const double across = overview ? o.width : o.height;
        const double along = overview ? o.height : o.width;
        if (along != 0.0 || std::fabs(std::fabs(across) - m.Vors * s) > 0.01)
            continue;
        const double start = overview ? o.left : o.top;
        const double x = overview ? (start - m.DrawingOriginX) / s : (m.DrawingOriginY - start) / s;
        if (sectionA ? x >= 0.0 : x <= m.Lges)
            continue;
        const double height = overview ? (m.DrawingOriginY - o.top) / s : (m.DrawingOriginX - o.left) / s;
        if (height < 0.5 || height > m.Holi - 0.5)
            continue;  // the layer's foot and head
        found.heights.insert(int(std::lround(height)));
        found.dotted = o.lineStyle == ReportLineStyle::Dot;
    }
    return found;
}

// A dome (420/165, Ø 60, 0–180°) was listed as 390/135/60 × 60, its height chain had edges at
// 135 where nothing is drawn and none at its base 165, and section B cut it from 136 to 194; a
// bowl (100/120, Ø 50, 180–360°) was listed as 75/95/50 × 50 and section A cut it from 100 to 140.
// Each arc, the halves turned left and right and a quarter now give their own extent in the table,
// the chains and the sections, cut or seen beyond the cut; a full circle keeps its circle.
TEST_F(ArcDimensionTest, ArcsAreDimensionedAsTheArcsTheFrontViewDraws)
{
    struct Case
    {
        const char* name;
        RoundInput typed;
        std::vector<std::string> row;          // the openings table: X, Y, B, H
        std::multiset<std::string> chains;     // the opening chains' numbers, x and y
        bool sectionA;                         // the section of the opening's half
        std::set<int> sectionHeights;
        bool dotted;                           // the section line misses the opening
    };
    // Section A's line runs at x 85, section B's at x 415.
    const Case cases[] = {
        {"dome 420/165, Ø 60, 0–180°",
         {"165", "420", "60", "0", "180"},
         {"390,00", "165,00", "60,00", "30,00"},
         {"390,0", "60,0", "50,0", "165,0", "30,0", "105,0"},
         false,
         {165, 194},  // 5 cm off the centre: 29,6 cm up, whole cm from the centre
         false},
        {"dome 460/165, Ø 60, 0–180°, beyond section B's line",
         {"165", "460", "60", "0", "180"},
         {"430,00", "165,00", "60,00", "30,00"},
         {"430,0", "60,0", "10,0", "165,0", "30,0", "105,0"},
         false,
         {165, 195},
         true},
        {"bowl 100/120, Ø 50, 180–360°",
         {"120", "100", "50", "180", "360"},
         {"75,00", "95,00", "50,00", "25,00"},
         {"75,0", "50,0", "375,0", "95,0", "25,0", "180,0"},
         true,
         {100, 120},
         false},
        {"left half 100/150, Ø 60, 90–270°",
         {"150", "100", "60", "90", "270"},
         {"70,00", "120,00", "30,00", "60,00"},
         {"70,0", "30,0", "400,0", "120,0", "60,0", "120,0"},
         true,
         {125, 175},  // 15 cm off the centre: 26 cm up and down
         false},
        {"right half 60/150, Ø 60, 270–90° (drawn anticlockwise from 270°)",
         {"150", "60", "60", "270", "90"},
         {"60,00", "120,00", "30,00", "60,00"},
         {"60,0", "30,0", "410,0", "120,0", "60,0", "120,0"},
         true,
         {134, 166},  // 25 cm off the centre: 16,6 cm up and down
         false},
        {"quarter 60/150, Ø 80, 0–90°",
         {"150", "60", "80", "0", "90"},
         {"60,00", "150,00", "40,00", "40,00"},
         {"60,0", "40,0", "400,0", "150,0", "40,0", "110,0"},
         true,
         {165, 181},  // 25 cm right of the centre: the chord at 15 cm, the arc at 31,2 cm
         false},
        {"full circle 100/150, Ø 50, 0–360°",
         {"150", "100", "50", "0", "360"},
         {"75,00", "125,00", "50,00", "50,00"},
         {"75,0", "50,0", "375,0", "125,0", "50,0", "125,0"},
         true,
         {130, 170},  // 15 cm off the centre: 20 cm up and down
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildPanel({c.typed});
        if (HasFatalFailure())
            return;
        std::vector<std::string> row = OpeningsTableRow(1);
        ASSERT_EQ(row.size(), 6u);
        EXPECT_EQ(std::vector<std::string>(row.begin() + 1, row.begin() + 5), c.row);

        for (const DrawingOrientation orientation : DrawingOrientations()) {
            const auto [frame, page] = PlacedAgain(orientation);
            SCOPED_TRACE(page == &document.pages.front() ? "page 1" : "last page");
            EXPECT_EQ(OpeningChainNumbers(*page), c.chains);
            const SectionOpening section = OpeningInSection(Model(), frame, *page, c.sectionA);
            EXPECT_EQ(section.heights, c.sectionHeights);
            EXPECT_EQ(section.dotted, c.dotted);
            EXPECT_TRUE(OpeningInSection(Model(), frame, *page, !c.sectionA).heights.empty());
        }
    }
}

// The panel of the report: the bowl at the foot and the dome at the head together, one height
// chain each beside the panel.
TEST_F(ArcDimensionTest, DomeAndBowlTogetherKeepTheirOwnEdges)
{
    BuildPanel({{"120", "100", "50", "180", "360"}, {"165", "420", "60", "0", "180"}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(OpeningsTableRow(1), (std::vector<std::string>{"1", "75,00", "95,00", "50,00", "25,00", "-"}));
    EXPECT_EQ(OpeningsTableRow(2), (std::vector<std::string>{"2", "390,00", "165,00", "60,00", "30,00", "-"}));
    for (const DrawingOrientation orientation : DrawingOrientations()) {
        const auto [frame, page] = PlacedAgain(orientation);
        SCOPED_TRACE(page == &document.pages.front() ? "page 1" : "last page");
        // x: 75 125 390 450; y: the bowl 95 120 on one side, the dome 165 195 on the other
        EXPECT_EQ(OpeningChainNumbers(*page),
                  (std::multiset<std::string>{"75,0", "50,0", "265,0", "60,0", "50,0", "95,0", "25,0", "180,0",
                                              "165,0", "30,0", "105,0"}));
        const SectionOpening a = OpeningInSection(Model(), frame, *page, true);
        EXPECT_EQ(a.heights, (std::set<int>{100, 120}));
        EXPECT_FALSE(a.dotted);
        const SectionOpening b = OpeningInSection(Model(), frame, *page, false);
        EXPECT_EQ(b.heights, (std::set<int>{165, 194}));
        EXPECT_FALSE(b.dotted);
    }
}

}  // namespace
