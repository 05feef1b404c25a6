#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "calc/form_access_fake.h"
#include "calc/loads/areas_centroids.h"
#include "calc/panel_setup.h"
#include "platform/core/recording_canvas.h"
#include "view2d/drawing_pixels.h"
#include "view2d/first_pass.h"
#include "view2d/hidden_zones.h"

namespace {

struct Segment
{
    float x1, y1, x2, y2;
    bool operator==(const Segment&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Segment& s)
{
    return out << "(" << s.x1 << ", " << s.y1 << ") - (" << s.x2 << ", " << s.y2 << ")";
}

// The sides of the zone sets that are hidden edges, in model coordinates.
std::vector<Segment> HiddenSides(const DesignModel& m)
{
    std::vector<Segment> sides;
    for (int n = 1; n <= m.EdgePieceCount; ++n)
        for (int k = 0; k < 4; ++k)
            if (m.EdgePiecePenUp[n][k] != -1.0f)
                sides.push_back({m.EdgePieceX[n][k], m.EdgePieceY[n][k], m.EdgePieceX[n][(k + 1) % 4],
                                 m.EdgePieceY[n][(k + 1) % 4]});
    return sides;
}

class HiddenZones : public ::testing::Test
{
protected:
    void SetUp() override { SetUpPanel(m); }
    void Build()
    {
        RunFirstPass(m, canvas);
    }

    FakeFormAccess forms;
    std::unique_ptr<DesignModel> model = std::make_unique<DesignModel>();
    DesignModel& m = *model;
    RecordingCanvas canvas{kTestImageWidth, kTestImageHeight};
};

TEST_F(HiddenZones, LeftReturnIsOneHiddenLineAtItsWidthWithItsWeightInTheElement)
{
    RunFirstPass(m, canvas);
    RebuildElementArrays(m);
    const float plainWeight = m.PanelWeight;
    const float plainArea = m.ElementArea;

    m.CornerReturnLeft = 1.0f;
    m.Vorl = 30.0f;
    m.Umbl = 40.0f;
    RunFirstPass(m, canvas);
    ASSERT_EQ(m.EdgePieceCount, 1);
    EXPECT_EQ(m.EdgePieceThickness[1][0], 28.0f);
    EXPECT_EQ(HiddenSides(m), (std::vector<Segment>{{30, 300, 30, 0}}));

    // the pass's zone set reaches the weight: 30 x 300 cm more, 28 cm thick, on the 12 cm layer
    m.SurroundSegmentCount = 0;
    BuildItemPolygonArrays(m);
    m.PartCount = 1;
    BuildElementPolygonArrays(m);
    ComputePartCentroids(m);
    ComputeOutlineCentroid(m);
    EXPECT_NEAR(m.ElementArea, plainArea, 1e-4);
    EXPECT_NEAR(m.PanelWeight / plainWeight, (500.0 * 300 * 12 + 30.0 * 300 * 28) / (500.0 * 300 * 12), 1e-4);
    EXPECT_LT(m.CentroidX, 250.0f);
}

TEST_F(HiddenZones, LeftReturnLineIsDrawnDotted)
{
    m.CornerReturnLeft = 1.0f;
    m.Vorl = 30.0f;
    m.Umbl = 40.0f;
    Build();
    const int x = Pixel(FrontPixelX(m, 30.0f));
    std::vector<CanvasRecord> dotted;
    for (const CanvasRecord& r : canvas.RecordsOf(CanvasOp::LineTo))
        if (r.pen.style == PenStyle::Dot && r.pen.color == m.FacingLayerPenColor)
            dotted.push_back(r);
    ASSERT_EQ(dotted.size(), 1u);
    EXPECT_EQ(dotted[0].points[0], (CanvasPoint{x, Pixel(FrontPixelY(m, 300.0f))}));
    EXPECT_EQ(dotted[0].points[1], (CanvasPoint{x, Pixel(FrontPixelY(m, 0.0f))}));
}

TEST_F(HiddenZones, DeeperZoneTakesTheCornerFromTheShallowerOne)
{
    struct Case
    {
        const char* name;
        float vovb;
        std::vector<Segment> expected;
    };
    // Vovo 20 on a flat top: the projection's line lies exactly 20 below the top edge.
    const Case cases[] = {
        {"projection deeper than the return", 50.0f, {{30, 280, 30, 0}, {500, 280, 0, 280}}},
        {"projection shallower than the return", 30.0f, {{30, 300, 30, 0}, {500, 280, 30, 280}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpPanel(m);
        m.CornerReturnLeft = 1.0f;
        m.Vorl = 30.0f;
        m.Umbl = 40.0f;
        m.Vovb = c.vovb;
        m.Vovo = 20.0f;
        Build();
        EXPECT_EQ(HiddenSides(m), c.expected);
    }
}

TEST_F(HiddenZones, ThickeningLineRunsParallelToTheBottomEdge)
{
    m.Vuvb = 20.0f;
    m.Vuvo = 15.0f;
    Build();
    ASSERT_EQ(m.EdgePieceCount, 1);
    EXPECT_EQ(m.EdgePieceThickness[1][0], 8.0f);
    EXPECT_EQ(HiddenSides(m), (std::vector<Segment>{{0, 15, 500, 15}}));
}

TEST_F(HiddenZones, PolygonOutlineHasNoZones)
{
    m.CornerReturnLeft = 1.0f;
    m.Vorl = 30.0f;
    m.Umbl = 40.0f;
    m.PolygonOutlineMode = 1;
    ClearZoneSets(m);
    BuildZoneSets(m);
    EXPECT_EQ(m.EdgePieceCount, 0);
}

// A deep thickening shortens the right return from below; the return's top stays on the element's
// top edge instead of rising by the thickening's height.
TEST_F(HiddenZones, RightReturnStaysWithinTheElementAboveADeepThickening)
{
    m.CornerReturnRight = 1.0f;
    m.Vorr = 30.0f;
    m.Umbr = 40.0f;
    m.Vuvb = 50.0f;
    m.Vuvo = 20.0f;
    Build();
    ASSERT_EQ(m.EdgePieceCount, 2);
    // the right return comes first, then the thickening, deeper than the return, along the whole bottom
    EXPECT_EQ(HiddenSides(m), (std::vector<Segment>{{470, 20, 470, 300}, {0, 20, 500, 20}}));
    for (int k = 0; k < 4; ++k)
        EXPECT_LE(m.EdgePieceY[1][k], 300.0f) << k;
}

// Every corner of every hidden zone lies within the 500-cm gable of 300 cm eaves and a 50-cm rise
// at `ridge`.
void ExpectZonesWithinTheGable(const DesignModel& m, float ridge)
{
    auto top = [&](float x) {
        return x <= ridge ? 300.0f + (ridge > 0.0f ? x / ridge : 1.0f) * 50.0f
                          : 350.0f - (x - ridge) / (500.0f - ridge) * 50.0f;
    };
    for (int n = 1; n <= m.EdgePieceCount; ++n)
        for (int k = 0; k < 4; ++k) {
            const float x = m.EdgePieceX[n][k], y = m.EdgePieceY[n][k];
            EXPECT_TRUE(x >= -0.01f && x <= 500.01f && y >= -0.01f && y <= top(x) + 0.01f)
                << "zone " << n << " point " << k << " at (" << x << ", " << y << ")";
        }
}

// The top projection follows both roofs of a gable. Where one roof is short and steep (the ridge
// 1 cm from the panel's end, 50 cm above its eaves) its zone dropped by the projection's height
// over the roof's cosine: 750 cm, far below the panel, a dotted line through the report's text
// and a zone of that height in the panel's weight. A roof of no length (the ridge at the end) has
// no zone. Every zone stays within the panel, and its weight within the projection's thickness,
// also where an opening through the top breaks the zone in pieces.
TEST_F(HiddenZones, GableProjectionStaysWithinThePanelWhateverItsRidge)
{
    const float ridges[] = {250.0f, 400.0f, 480.0f, 499.0f, 499.9f, 500.0f, 0.0f, 0.1f, 1.0f, 20.0f};
    for (const bool cut : {false, true})
    for (const float ridge : ridges) {
        SCOPED_TRACE("ridge at " + std::to_string(ridge) + (cut ? ", an opening through the top" : ""));
        PanelShape shape;
        shape.gable = true;
        shape.gableX = ridge;
        shape.gableHeight = 50.0f;
        SetUpPanel(m, shape);
        if (cut)
            AddRectOpening(m, 200.0f, 250.0f, 40.0f, 200.0f, 0.0f, 12.0f);
        RunFirstPass(m, canvas);
        RebuildElementArrays(m);
        const float plainWeight = m.PanelWeight;
        m.Vovb = 20.0f;
        m.Vovo = 15.0f;
        RunFirstPass(m, canvas);
        ASSERT_GE(m.EdgePieceCount, 1);
        ExpectZonesWithinTheGable(m, ridge);
        RebuildElementArrays(m);
        EXPECT_GT(m.PanelWeight, plainWeight);
        EXPECT_LT(m.PanelWeight, plainWeight * 20.0f / 12.0f);
    }
}

// The ridge typed at the panel's end after the rise, as the outline editor takes them: the roof of
// no length keeps the slope it had with the ridge a centimetre short of the end (50), and the zone
// under it dropped by the projection's height over that slope's cosine, 750 cm, far below the
// panel. Every zone stays within the panel, also where an opening through the top breaks it.
TEST_F(HiddenZones, GableProjectionStaysWithinThePanelOnceItsRidgeMovesToAnEnd)
{
    const struct
    {
        float first, then;
    } moves[] = {{499.0f, 500.0f}, {1.0f, 0.0f}};
    for (const bool cut : {false, true})
    for (const auto& move : moves) {
        SCOPED_TRACE("ridge from " + std::to_string(move.first) + " to " + std::to_string(move.then) +
                     (cut ? ", an opening through the top" : ""));
        PanelShape shape;
        shape.gable = true;
        shape.gableX = move.first;
        shape.gableHeight = 50.0f;
        SetUpPanel(m, shape);
        if (cut)
            AddRectOpening(m, 200.0f, 250.0f, 40.0f, 200.0f, 0.0f, 12.0f);
        m.Vovb = 20.0f;
        m.Vovo = 15.0f;
        RunFirstPass(m, canvas);
        m.Fiabv = move.then;
        RunFirstPass(m, canvas);
        ASSERT_GE(m.EdgePieceCount, 1);
        ExpectZonesWithinTheGable(m, move.then);
    }
}

TEST_F(HiddenZones, ZoneSetsBeyondTheLastSlotAreRefused)
{
    // ten openings through the whole height break the projection and the thickening into eleven
    // pieces each: 22 sets for 21 slots
    m.Vuvb = 20.0f;
    m.Vovb = 20.0f;
    m.Lges = 1200.0f;
    for (int i = 0; i < 10; ++i)
        AddRectOpening(m, 50.0f + 110.0f * i, -10.0f, 40.0f, 400.0f, 0.0f, 12.0f);
    Build();
    ASSERT_EQ(m.RectOpeningCount, 10);
    EXPECT_EQ(m.EdgePieceCount, 21);
    // the last set kept is a thickening piece, whole
    EXPECT_EQ(m.EdgePieceThickness[21][0], 8.0f);
    EXPECT_EQ(m.EdgePieceY[21][1], 8.0f);
    EXPECT_EQ(m.EdgePieceX[0][0], 0.0f);
}

}  // namespace
