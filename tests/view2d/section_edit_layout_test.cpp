/*
 * Checks where the panel drawing puts its edit boxes and check boxes, and which of them it shows.
 * A fake form records the positions the layout sends. The fixture fills a design model, and
 * drawing that model also places the controls. The expected pixels are worked out from scales and
 * offsets kept in the same model, so they have to be read after the drawing. Positions computed
 * from fractions are allowed one pixel of tolerance.
 */
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "calc/form_access_fake.h"
#include "calc/geometry/round_openings.h"
#include "calc/panel_setup.h"
#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "model/drawing_surface.h"
#include "platform/core/null_canvas.h"
#include "view2d/dimension_edit_layout.h"
#include "view2d/elevation.h"

namespace {

struct Box
{
    // Minus one marks a control that was never placed, since At hands out a default Box for an
    // unknown name.
    int left = -1;
    int top = -1;
};

// Keeps where the layout puts each control and answers the check boxes' designed sizes.
class LayoutForms : public FakeFormAccess
{
public:
    std::map<std::string, Box> boxes;

    void SetPosition(const std::string& form, const std::string& control, int left, int top) override
    {
        boxes[Key(form, control)] = {left, top};
    }
    int ControlWidth(const std::string&, const std::string& control) const override
    {
        // The expectations below build on these widths: half of 46 is the 23 taken off to centre
        // an edit box, and 89 is taken off for CheckBox4.
        return control == "CheckBox4" ? 89 : 46;
    }
    int ControlHeight(const std::string&, const std::string&) const override { return 15; }

    Box At(const std::string& control) { return boxes["Form1." + control]; }
    bool Shown(const std::string& control)
    {
        // A control whose visibility was never set fails the test instead of passing as hidden, so
        // a check for false needs the layout to hide it explicitly.
        const auto it = visible.find("Form1." + control);
        EXPECT_NE(it, visible.end()) << control << " has no visibility";
        return it != visible.end() && it->second;
    }
};

class SectionEditLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetDesignModelDefaults(m);
        SetUpPanel(m);
        std::fill(std::begin(m.GeometryDim), std::end(m.GeometryDim), 1);
        ComputeDrawingArea(m, 1600, 1000);
    }

    void Draw()
    {
        NullCanvas canvas(m.DrawingWidth, m.DrawingHeight);
        DrawPanelView(m, canvas);
    }

    LayoutForms forms;
    std::unique_ptr<DesignModel> model = std::make_unique<DesignModel>();
    DesignModel& m = *model;
};

TEST_F(SectionEditLayout, ThicknessBoxesStandOnTheirLayersInThePlanBand)
{
    Draw();
    const float* d = m.DerivedOutlineCoords;
    // Half the span from d[0] to d[8] in pixels. Edit4 and Edit6 are centred on it, from middle -
    // 23 to middle + 23, and Edit5 begins where they end.
    const int middle = static_cast<int>((d[8] - d[0]) / 2.0 * m.DrawScaleX + m.DrawOffsetX);
    struct Case
    {
        const char* box;
        double centreY;  // pixel y the box is centred on
        int left;
    };
    // Pixel y falls from PlanOuterY into the wall, so layers are subtracted there, while Bges is
    // added from PlanInnerY. The 8 taken off later is about half the 15 pixel control height.
    const Case cases[] = {
        {"Edit4", m.PlanOuterY - m.Vors / 2.0 * m.PlanScale, middle - 23},
        {"Edit5", m.PlanOuterY - (m.Vors + m.Damm / 2.0) * m.PlanScale, middle + 23},
        {"Edit6", m.PlanInnerY + m.Bges / 2.0 * m.PlanScale, middle - 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_TRUE(forms.Shown(c.box));
        EXPECT_NEAR(forms.At(c.box).top, c.centreY - 8, 1.0);
        EXPECT_NEAR(forms.At(c.box).left, c.left, 1.0);
        EXPECT_GT(forms.At(c.box).top, m.ElevationBottom);
    }
    // The corner-return check boxes sit 10 pixels above the frame's bottom.
    EXPECT_EQ(forms.At("CheckBox3").top, m.DrawingFrameBottom - 25);
    EXPECT_EQ(forms.At("CheckBox3").left, m.ElevationLeft + 10);
    // With the width of 89 taken off, the box's right edge lies 25 pixels past the scaled
    // position.
    EXPECT_NEAR(forms.At("CheckBox4").left, m.ElementRightOffset * m.DrawScaleX + m.LoadBearingLeftX - 89 + 25, 1.0);
    EXPECT_TRUE(forms.Shown("CheckBox3"));
    for (const char* box : {"Edit17", "Edit18", "Edit19", "Edit20"})
        EXPECT_FALSE(forms.Shown(box)) << box;
}

TEST_F(SectionEditLayout, CornerReturnBoxesGoAcrossTheWallOrToAThinReturnsInnerLine)
{
    struct Case
    {
        float umb;
        bool acrossWall;
    };
    // At 40 both side boxes are centred on the whole wall; at 5 they flank the return's line, one
    // top 5 pixels below it and the other 5 above.
    const Case cases[] = {{40.0f, true}, {5.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.umb);
        m.CornerReturnLeft = m.CornerReturnRight = 1.0f;
        m.Umbl = m.Umbr = c.umb;
        m.Vorl = m.Vorr = 30.0f;
        Draw();
        const double wall = m.PlanOuterY - (m.Vors + m.Damm + m.Bges) / 2.0 * m.PlanScale - 8;
        const double line = m.PlanOuterY - c.umb * m.PlanScale;
        EXPECT_NEAR(forms.At("Edit17").top, c.acrossWall ? wall : line + 5, 1.0);
        EXPECT_NEAR(forms.At("Edit19").top, c.acrossWall ? wall : line - 5, 1.0);
        EXPECT_NEAR(forms.At("Edit18").left, m.Vorl * m.DrawScaleX + m.DrawOffsetX + 5, 1.0);
        EXPECT_NEAR(forms.At("Edit20").left, (m.Lges - m.Vorr) * m.DrawScaleX + m.DrawOffsetX - 46 + 3, 1.0);
        for (const char* box : {"Edit17", "Edit18", "Edit19", "Edit20"})
            EXPECT_TRUE(forms.Shown(box)) << box;
    }
}

TEST_F(SectionEditLayout, PolygonOutlineKeepsOnlyTheThicknessBoxes)
{
    // The corner return, the differing thicknesses and the opening would otherwise call for more
    // boxes, so it is the outline mode that must hide them.
    m.PolygonOutlineMode = 1;
    m.CornerReturnLeft = 1.0f;
    m.Vovb = m.Vuvb = m.Vors + 5.0f;
    AddRectOpening(m, 50.0f, 80.0f, 100.0f, 100.0f, 0.0f, m.Vors);
    LayoutSectionEdits(m);
    // Nothing is drawn in this test, so the opening count of section A is set by hand before the
    // detail layout runs.
    m.SectionAOpeningCount = 1;
    LayoutBottomDetailEdits(m, 100.0f, 500.0f);
    for (const char* box : {"Edit4", "Edit5", "Edit6"})
        EXPECT_TRUE(forms.Shown(box)) << box;
    for (const char* box : {"CheckBox3", "CheckBox4", "Edit17", "Edit18", "CheckBox5", "Edit21", "Edit22", "Edit23",
                            "Edit25", "Edit26"})
        EXPECT_FALSE(forms.Shown(box)) << box;
}

TEST_F(SectionEditLayout, SectionABoxesStraddleTheTopEdgeTheLowestOpeningAndTheBottomEdge)
{
    m.Vovb = m.Vuvb = m.Vors + 6.0f;
    m.Vovo = m.Vuvo = 20.0f;
    m.Fell = 3.0f;
    AddRectOpening(m, 60.0f, 80.0f, 100.0f, 100.0f, 0.0f, m.Vors);
    Draw();
    // The table below reads slot 1 of the opening arrays, so an empty section has to stop the test
    // here.
    ASSERT_EQ(m.SectionAOpeningCount, 1);
    const double outer = m.SectionAOuterX;
    const double facingInner = m.Vors * m.SideScale + outer;
    const double bearingFace = (m.Vors + m.InsulationThicknessLeft) * m.SideScale + outer;
    struct Case
    {
        const char* box;
        double top, left;
    };
    // Edit23 ends one pixel short of the facing's inner face: 47 is taken off for a width of 46.
    const Case cases[] = {
        {"CheckBox5", m.SectionAOpeningBottomY[1] - 20, outer},
        {"Edit21", m.SectionATopEdgeY - 45, m.Vovb / 2.0 * m.SideScale + outer - 23},
        {"Edit22", m.Vovo / 2.0 * m.SideHeightScale + m.SectionATopEdgeY - 8, bearingFace + 4},
        {"Edit23", m.SectionAOpeningTopY[1] + 3, facingInner - 47},
        {"Edit24", m.SectionAOpeningTopY[1] - 20, bearingFace + 4},
        {"Edit25", m.SectionABottomY + 6, facingInner + 3},
        {"Edit26", m.SectionABottomY - 20, bearingFace + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_TRUE(forms.Shown(c.box));
        EXPECT_NEAR(forms.At(c.box).top, c.top, 1.0);
        EXPECT_NEAR(forms.At(c.box).left, c.left, 1.0);
    }
    // The reveal boxes stand at the opening's top in the section, below the element's top.
    EXPECT_GT(m.SectionAOpeningTopY[1], m.SectionATopEdgeY);
    EXPECT_LT(m.SectionAOpeningTopY[1], m.SectionABottomY);
}

TEST_F(SectionEditLayout, EqualThicknessesAndNoRevealHideTheSecondBoxOfEachPair)
{
    // Edit22 and Edit26 need a thickness that differs from Vors, and Edit24 needs a Fell above
    // zero.
    m.Vovb = m.Vuvb = m.Vors;
    m.Fell = 0.0f;
    AddRectOpening(m, 60.0f, 80.0f, 100.0f, 100.0f, 0.0f, m.Vors);
    Draw();
    for (const char* box : {"Edit22", "Edit24", "Edit26"})
        EXPECT_FALSE(forms.Shown(box)) << box;
    for (const char* box : {"Edit21", "Edit23", "Edit25", "CheckBox5"})
        EXPECT_TRUE(forms.Shown(box)) << box;
}

// An opening in the right half only is not in section A: its reveal boxes and the detail check
// box would stand at an opening of an earlier drawing.
TEST_F(SectionEditLayout, RevealBoxesHideWhenNoOpeningLiesInSectionAsHalf)
{
    m.Fell = 3.0f;
    AddRectOpening(m, 60.0f, 80.0f, 100.0f, 100.0f, 0.0f, m.Vors);
    Draw();
    ASSERT_EQ(m.SectionAOpeningCount, 1);
    ASSERT_TRUE(forms.Shown("Edit23"));

    // Moves the opening out of the section's half. The first draw has shown the boxes, so this one
    // must hide them again.
    m.AX[1] = 380.0f;
    Draw();
    ASSERT_EQ(m.SectionAOpeningCount, 0);
    for (const char* box : {"CheckBox5", "Edit23", "Edit24"})
        EXPECT_FALSE(forms.Shown(box)) << box;
    EXPECT_TRUE(forms.Shown("Edit25"));
}

TEST_F(SectionEditLayout, RoundOpeningsAloneShowTheRevealBoxButNotTheDetailCheckBox)
{
    AddRoundOpening(m, 100.0f, 150.0f, 60.0f, 0.0f, 360.0f, 0.0f, m.Vors);
    PolygonizeRoundOpenings(m);
    Draw();
    // The section does hold an opening, so the missing check box is not the result of an empty
    // section.
    ASSERT_GT(m.SectionAOpeningCount, 0);
    EXPECT_TRUE(forms.Shown("Edit23"));
    EXPECT_FALSE(forms.Shown("CheckBox5"));
}

}  // namespace
