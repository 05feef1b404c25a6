/*
 * Checks where the layout puts the dimension edit boxes over the drawing and which of them it
 * shows. A fake form access records positions and visibility under form and control name, and the
 * tests read them back by edit number. The fixture sets a simple view transform by hand instead of
 * running the drawing pass, so expected pixels can be worked out on paper. Show flags must be
 * applied to the items before the layout runs, because they take part in deciding visibility.
 */
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "calc/form_access_fake.h"
#include "calc/panel_setup.h"
#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "model/item_records.h"
#include "view2d/dimension_edit_layout.h"

namespace {

// Keeps where the layout puts each box.
class PlacedBoxes : public FakeFormAccess
{
public:
    struct Box
    {
        // -1 marks a box the layout never placed; At creates such an entry when asked for an
        // unknown edit.
        int left = -1;
        int top = -1;
    };
    std::map<std::string, Box> boxes;

    void SetPosition(const std::string& form, const std::string& control, int left, int top) override
    {
        // A later call overwrites the earlier one, so the map holds the last position of each box.
        // The key must have the same form as the "Form1." names that At and Shown build.
        boxes[Key(form, control)] = {left, top};
    }
    Box At(int edit) { return boxes["Form1." + EditName(edit)]; }
    bool Shown(int edit) { return visible["Form1." + EditName(edit)]; }
};

// The default panel under a view transform set by hand: 2 pixels per cm across, 1 up, the facing
// layer's left edge and the load-bearing layer's at pixel x 100, the base line at pixel y 600;
// boxes of 46 x 17 pixels; every show flag on.
class DimensionEditLayout : public ::testing::Test
{
protected:
    // Defaults and panel come first, because the hand-set transform and sizes have to replace
    // whatever they leave in the model.
    void SetUp() override
    {
        ResetDesignModelDefaults(m);
        SetUpPanel(m);
        m.DrawScaleX = 2.0f;
        m.DrawScaleY = 1.0f;
        m.DrawOffsetX = 100.0f;
        m.LoadBearingLeftX = 100.0f;
        m.DrawOffsetY = 600.0f;
        m.FrontBaseY = 600.0f;
        m.ElevationLeft = 50;
        m.ElevationBottom = 700;
        m.EditWidthPosition = m.EditWidthSize = 46;
        m.EditHeight = 17;
        m.ElementHeight = 300.0f;
        m.ShowItemDimensions = 1;
        ApplyShowDimensionsToItems(m);
    }

    // The layout gets only the model as its argument, so this object has to be alive before the
    // call for the positions to arrive here.
    PlacedBoxes boxes;
    std::unique_ptr<DesignModel> model = std::make_unique<DesignModel>();
    DesignModel& m = *model;
};

TEST_F(DimensionEditLayout, ItemBoxesStandAroundTheirItemsReferencePoint)
{
    AddRectOpening(m, 50.0f, 100.0f, 40.0f, 60.0f, 0.0f, m.Vors);
    AddRoundOpening(m, 300.0f, 200.0f, 30.0f, 0.0f, 360.0f, 0.0f, m.Vors);
    AddRoundOpening(m, 100.0f, 50.0f, 30.0f, 0.0f, 360.0f, 0.0f, m.Vors);
    m.PolygonOpeningCount = 1;
    m.APX[1] = 10.0f;
    m.APY[1] = 20.0f;
    AddReinforcement(m, 200.0f, 150.0f, 60.0f, 40.0f, m.Vors, 6.0f);
    // The items were added after SetUp had applied the flags, so they are applied again to cover
    // the new items.
    ApplyShowDimensionsToItems(m);
    ClearFreeSlotFlags(m);  // as the drawing pass does before its layout
    LayoutDimensionEdits(m);

    struct Case
    {
        const char* name;
        int edit;
        int top;
        int left;
    };
    // Rectangle: bottom edge at y 500, left edge at x 200, middle at x 240.
    // Round opening 2: centre (300, 550). Polygon 1: reference point (120, 580).
    // Reinforcement 1: bottom at y 450, left at x 500, middle at x 560.
    const Case cases[] = {
        {"opening y under the corner", 28, 527, 149},   {"opening x above it", 29, 505, 149},
        {"opening height over the bottom", 30, 478, 217}, {"opening width above", 31, 456, 217},
        {"round y under the centre", 74, 553, 253},      {"round x over the centre", 75, 530, 253},
        {"round diameter beside it", 76, 542, 301},      {"polygon y", 101, 583, 71},
        {"polygon x", 102, 560, 71},                     {"reinforcement y", 121, 477, 449},
        {"reinforcement width", 124, 406, 537},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(boxes.At(c.edit).top, c.top);
        EXPECT_EQ(boxes.At(c.edit).left, c.left);
        EXPECT_TRUE(boxes.Shown(c.edit));
    }
    EXPECT_FALSE(boxes.Shown(RectOpeningEdit(2, 1)));  // a free slot
    // The layout leaves its loop counter in the model, and the value after a full run is pinned
    // here too.
    EXPECT_EQ(m.ItemLoopIndex, 10);
}

TEST_F(DimensionEditLayout, AKindWithoutItemsHidesItsBoxesWhateverTheirFlags)
{
    // Flags are switched on for all slots, so only the item count of 0 can hide the boxes. Three
    // boxes per opening, starting at edit 71, fill the range up to 100.
    for (int k = 1; k <= kMaxItems; ++k)
        m.ARXShow[k] = m.ARYShow[k] = m.ARDShow[k] = 1.0f;
    m.RoundOpeningCount = 0;
    LayoutDimensionEdits(m);
    for (int edit = 71; edit <= 100; ++edit)
        EXPECT_FALSE(boxes.Shown(edit)) << edit;
}

TEST_F(DimensionEditLayout, GeometryBoxesFollowTheirRulesAndSwitches)
{
    struct Case
    {
        const char* name;
        float fiab;
        float ubur;
        float gableTS;
        float returnLeft;
        int outlineMode;
        int edit;
        int top;   // -1: not checked
        int left;  // -1: not checked
        bool shown;
    };
    // At 2 pixels per cm a ridge distance of 25 is 50 pixels, and the box stands 5 beyond it: 100
    // + 50 + 5 = 155. A distance of 30 is 60 pixels, and the box is centred on a third of it: 100
    // + 20 - 23 = 97. The length box is centred on x 600 and ends 5 pixels above the elevation's
    // bottom: 700 - 17 - 5 = 678.
    const Case cases[] = {
        {"narrow ridge distance: beside the ridge", 25, 0, 1, 0, 0, 7, -1, 155, true},
        {"narrow ridge distance, its height box too", 25, 0, 1, 0, 0, 8, -1, 155, true},
        {"wide ridge distance: at a third of it", 30, 0, 1, 0, 0, 7, -1, 97, true},
        {"gable off hides the ridge box", 30, 0, 0, 0, 0, 8, -1, 97, false},
        {"a negative drop too low for its strip goes outside", 250, -20, 0, 0, 0, 16, 585, -1, true},
        {"no left return, no left overhang box", 250, 0, 0, 0, 0, 13, -1, -1, false},
        {"left return shows it", 250, 0, 0, 1, 0, 13, -1, -1, true},
        {"length under the element", 250, 0, 0, 0, 0, 3, 678, 577, true},
        {"polygon outline hides the length", 250, 0, 0, 0, 1, 3, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All five inputs are set in each row, since the model is shared by the rows. Recorded
        // positions also stay in the map until the layout sets them again.
        m.Fiab = c.fiab;
        m.Ubur = c.ubur;
        m.GableInTS = c.gableTS;
        m.CornerReturnLeft = c.returnLeft;
        m.PolygonOutlineMode = c.outlineMode;
        LayoutDimensionEdits(m);
        if (c.top >= 0) {
            EXPECT_EQ(boxes.At(c.edit).top, c.top);
        }
        if (c.left >= 0) {
            EXPECT_EQ(boxes.At(c.edit).left, c.left);
        }
        EXPECT_EQ(boxes.Shown(c.edit), c.shown);
    }
}

TEST_F(DimensionEditLayout, AnAsteriskFlagHidesOnlyItsOwnBox)
{
    // The index into GeometryDim is the edit number, so clearing entry 12 must leave boxes 1 and
    // 16 shown.
    m.GeometryDim[12] = 0;
    LayoutDimensionEdits(m);
    EXPECT_FALSE(boxes.Shown(12));
    EXPECT_TRUE(boxes.Shown(1));
    EXPECT_TRUE(boxes.Shown(16));
}

}  // namespace
