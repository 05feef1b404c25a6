/*
 * Checks the corner plate at three levels: the layout of its sketch, the drawing of that layout on
 * a recording canvas, and the dialog driven by simulated clicks and keys. The tests start from one
 * example corner, written into a design model after its defaults. The dialog tests share a fixture
 * with one model and one form: input goes into the form, and the test then compares the text shown
 * with the model field and, in places, with the sketch layout. The decimal separator outlives a
 * test, so the fixture sets a comma before the form loads and puts the point back afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <cmath>
#include <memory>

#include "anchors/ZEL_Form5.h"
#include "anchors/corner_plate_sketch.h"
#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "platform/controls.h"
#include "platform/core/message_box_answerer.h"
#include "platform/core/number_text.h"
#include "platform/core/recording_canvas.h"
#include "platform/memo.h"
#include "platform/widget_events.h"
#include "texts/text_entry.h"

using namespace widget_events;

namespace {

// Copies only the entries meant for UiText, each to its own index, and skips those with another
// target. Tests that compare German wording need this before they paint or load the dialog.
void LoadGermanTexts(DesignModel& m)
{
    for (const TextEntry& entry : WindowTexts(LanguageGerman))
        if (entry.target == TextTarget::UiText)
            m.UiText[entry.index] = entry.text;
}

// The corner of the sketch's example: facing layer 12, insulation 20 in both walls, load-bearing
// layer 18 cm.
void SetExampleCorner(DesignModel& m, int left)
{
    m.Vors = 12.0f;
    m.Damm = 20.0f;
    m.DammEck = 20.0f;
    m.Bges = 18.0f;
    m.CornerPlateLeft = left;
}

class CornerPlateDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDecimalSeparator(',');
        ResetDesignModelDefaults(model);
        LoadGermanTexts(model);
        SetExampleCorner(model, 1);
        // The form gets the address of the fixture's model, so a test can change a field directly
        // and then see the dialog work with it.
        form = std::make_unique<TForm5>(nullptr, &model);
        form->LoadCornerPlateDialog();
        // A fatal failure here skips the test body, which would otherwise send its keys to a
        // window that is not active. TearDown still runs.
        ASSERT_TRUE(ShowActive(*form));
    }
    void TearDown() override { SetDecimalSeparator('.'); }

    // Types into the edit as a user: click, type, Enter.
    void TypeInto(TEdit& edit, const QString& text)
    {
        Click(edit);
        edit.setFocus();
        // With everything selected, the typed text replaces the old value instead of being
        // inserted into it.
        edit.selectAll();
        Type(text);
        Enter();
    }
    // Chooses an entry of a list with the arrow keys, as a user does.
    void Choose(TComboBox& list, int index)
    {
        // A type change hands the focus to its position edit: each step starts from the list.
        for (int step = 0; step < 4 && list.ItemIndex() != index; ++step) {
            list.setFocus();
            // One key press moves one entry, so going from entry 0 to entry 2 presses Down twice.
            // The limit of four steps ends the loop even if the list refuses to move.
            Key(list.ItemIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        }
    }

    // Declared before the form, so it is destroyed after it: the pointer the form holds stays
    // valid for the form's whole life.
    DesignModel model;
    std::unique_ptr<TForm5> form;
};

}  // namespace

// Runs the same corner on the left and on the right. The outer face lands at 198 or 401, about
// equally far from 300, the middle of a 600-pixel width, while scale and height stay the same. The
// casts cut off the fraction, so the comparison is by whole pixels.
TEST(CornerPlateSketchLayout, ScalesAndCentresTheExampleCornerOnAFormOf600By480)
{
    struct Case
    {
        int left;
        int x;  // screen x of the corner's outer face
    };
    const Case cases[] = {{1, 198}, {0, 401}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        DesignModel m;
        ResetDesignModelDefaults(m);
        SetExampleCorner(m, c.left);
        const CornerPlateSketchLayout layout = LayoutCornerPlateSketch(m, CornerPlateSketchFrame{}, {});
        EXPECT_NEAR(layout.Scale, 1.8421, 1e-4);
        EXPECT_EQ(static_cast<int>(layout.X(0)), c.x);
        EXPECT_EQ(static_cast<int>(layout.Y(0)), 275);
        // The mirror runs the return wall's far end the other way.
        EXPECT_EQ(static_cast<int>(layout.X(layout.LU)), c.left ? 401 : 198);
    }
}

TEST(CornerPlateSketchLayout, ShortUpperDimensionPutsItsEditBesideTheFarEnd)
{
    DesignModel m;
    ResetDesignModelDefaults(m);
    SetExampleCorner(m, 1);
    m.EckBoltObX = 10.0f;  // 18 pixels: shorter than the 40-pixel edit
    CornerPlateSketchLayout layout = LayoutCornerPlateSketch(m, CornerPlateSketchFrame{}, {});
    // The dimension starts behind facing layer and insulation at 12 + 20 = 32 and ends at 42. The
    // edit stands 3 pixels past that end; in the mirrored corner below it lies on the other side,
    // so its own width of 40 is subtracted as well.
    EXPECT_EQ(layout.E_EckBoltOb.Left, static_cast<int>(layout.X(12 + 20 + 10) + 3));
    m.CornerPlateLeft = 0;
    layout = LayoutCornerPlateSketch(m, CornerPlateSketchFrame{}, {});
    EXPECT_EQ(layout.E_EckBoltOb.Left, static_cast<int>(layout.X(12 + 20 + 10) - 40 - 3));
    m.EckBoltObX = 40.0f;  // long enough: centred on the dimension
    layout = LayoutCornerPlateSketch(m, CornerPlateSketchFrame{}, {});
    // From 32 to 72 the dimension is about 73 pixels long at a scale of 1.84, which leaves room
    // for the edit. Subtracting 20, half its width, centres it.
    EXPECT_EQ(layout.E_EckBoltOb.Left, static_cast<int>((layout.X(32) + layout.X(72)) / 2) - 20);
}

// Paints from a layout computed beforehand and looks the results up in the canvas records. The
// second point of the first polygon must be the outer corner at 198, 275, the same pixel the
// layout test expects for a left corner.
TEST(CornerPlateSketchPaint, DrawsTheFacingLayerAndTheRowLabelsWhereTheLayoutSaysAndMovesNothing)
{
    DesignModel m;
    ResetDesignModelDefaults(m);
    LoadGermanTexts(m);
    SetExampleCorner(m, 1);
    const CornerPlateSketchLayout layout = LayoutCornerPlateSketch(m, CornerPlateSketchFrame{}, {});
    const CornerPlateSketchLayout before = layout;
    RecordingCanvas canvas(586, 445);
    PaintCornerPlateSketch(m, canvas, layout, clSilver);
    const auto polygons = canvas.RecordsOf(CanvasOp::Polygon);
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].points[1], (CanvasPoint{198, 275}));
    EXPECT_EQ(polygons[0].brush.color, clGray);
    bool legend = false;
    for (const CanvasRecord& text : canvas.RecordsOf(CanvasOp::TextOut))
        legend = legend || (text.text == "Befestigung am Rohbau" && text.points[0] == (CanvasPoint{23, layout.LegendY}));
    EXPECT_TRUE(legend);
    EXPECT_EQ(layout.E_EckBoltOb, before.E_EckBoltOb);
}

// With the channel, the position may not lie inside the facing layer or the corner insulation: 12
// + 20 = 32 replaces the 10 shown at first. The list counts from 0 and the model from 1, so entry
// 1 is stored as type 2.
TEST_F(CornerPlateDialog, UpperChannelRaisesThePositionToFacingAndCornerInsulation)
{
    ASSERT_EQ(form->E_EckBoltOb->Text(), QStringLiteral("10,00"));
    Choose(*form->CB_VerankTypMitteOb, 1);
    EXPECT_EQ(model.VerAnkTypOb[0], 2);
    EXPECT_EQ(form->E_EckBoltOb->Text(), QStringLiteral("32,00"));
    EXPECT_FLOAT_EQ(model.EckBoltObX, 32.0f);
    EXPECT_EQ(form->CB_VerankBerechMitteOb->Text(), QStringLiteral("RDTS-KX 28/15"));
    // The edit on the form must stand exactly where the sketch layout puts it, so a changed
    // position has to move both together.
    EXPECT_EQ(form->SketchLayout().E_EckBoltOb, (SketchPlace{form->E_EckBoltOb->x(), form->E_EckBoltOb->y()}));
    EXPECT_TRUE(form->E_EckBoltOb->hasFocus());
    // Back to the support keeps the raised position.
    Choose(*form->CB_VerankTypMitteOb, 0);
    EXPECT_EQ(form->E_EckBoltOb->Text(), QStringLiteral("32,00"));
}

// The lower bound here is half the facing layer, 12 / 2 = 6, so a typed 3 comes back as 6,00. The
// choice also changes the row captions, hides the third row and shows the pin distance edit, which
// is hidden before.
TEST_F(CornerPlateDialog, LowerPinningChoosesDornAutoAndRaisesToHalfTheFacingLayer)
{
    EXPECT_FALSE(form->E_BoltUntenZ->isVisible());
    Choose(*form->CB_VerankTypMitteUn, 1);
    EXPECT_EQ(model.VerAnkTypUn[0], 2);
    EXPECT_EQ(form->CB_VerankBerechMitteUn->Text(), QStringLiteral("Dorn auto"));
    EXPECT_EQ(form->ZeileUn[0]->text(), QStringLiteral("Passhülse rund"));
    EXPECT_EQ(form->ZeileUn[1]->text(), QStringLiteral("Passhülse oval"));
    EXPECT_FALSE(form->ZeileUn[2]->isVisible());
    EXPECT_TRUE(form->E_BoltUntenZ->isVisible());
    TypeInto(*form->E_EckBoltUn, QStringLiteral("3"));
    EXPECT_EQ(form->E_EckBoltUn->Text(), QStringLiteral("6,00"));
    EXPECT_FLOAT_EQ(model.EckBoltUnX, 6.0f);
}

// Each case names its edit and its model field by member pointer, so one loop serves them all.
TEST_F(CornerPlateDialog, EditsCommitTheirTypingUnderTheirBounds)
{
    struct Case
    {
        TEdit* TForm5::*edit;
        const char* typed;
        const char* shown;
        float DesignModel::*field;
        float stored;
    };
    // The cases run in order on one form, and the third relies on the 8 left behind by the second.
    const Case cases[] = {
        {&TForm5::E_DammEck, "14,5", "14,50", &DesignModel::DammEck, 14.5f},
        {&TForm5::E_DammEck, "-8", "8,00", &DesignModel::DammEck, 8.0f},     // the minus is dropped
        {&TForm5::E_DammEck, "", "8,00", &DesignModel::DammEck, 8.0f},       // empty keeps the old value
        {&TForm5::E_EckBoltOb, "4", "10,00", &DesignModel::EckBoltObX, 10.0f},
        {&TForm5::E_BoltOben, "3", "8,00", &DesignModel::HulsMiOY, 8.0f},
        {&TForm5::E_BoltUnten, "22,25", "22,25", &DesignModel::HulsMiUY, 22.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeInto(*(form.get()->*c.edit), QString::fromUtf8(c.typed));
        EXPECT_EQ((form.get()->*c.edit)->Text(), QString::fromUtf8(c.shown));
        EXPECT_FLOAT_EQ(model.*c.field, c.stored);
    }
}

// A value outside the permitted range is not moved to the nearest bound but replaced by half the
// facing layer, 12 / 2 = 6. That happens without a message: each recorded box is reported as a
// failure.
TEST_F(CornerPlateDialog, PinDistanceOutsideTheFacingLayerBecomesItsMiddle)
{
    Choose(*form->CB_VerankTypMitteUn, 2);
    struct Case
    {
        const char* typed;
        const char* shown;
        float stored;
    };
    // 7,96 is rounded to one decimal and accepted as 8,0, while 8,5 lies too high and becomes 6,0.
    const Case cases[] = {{"5", "5,0", 5.0f}, {"2", "6,0", 6.0f}, {"7,96", "8,0", 8.0f}, {"8,5", "6,0", 6.0f}};
    ScopedMessageBoxAnswerer answerer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeInto(*form->E_BoltUntenZ, QString::fromUtf8(c.typed));
        EXPECT_EQ(form->E_BoltUntenZ->Text(), QString::fromUtf8(c.shown));
        EXPECT_FLOAT_EQ(model.DornZ[3], c.stored);
    }
    for (const auto& request : answerer.Requests())
        ADD_FAILURE() << request.text;
}

// Text with two commas is no number: one box appears, the typing stays in the edit for correction,
// and neither the model nor the place of the other edit changes.
TEST_F(CornerPlateDialog, NoNumberShowsTheConversionBoxAndChangesNothing)
{
    ScopedMessageBoxAnswerer answerer;
    const QPoint before = form->E_EckBoltOb->pos();
    TypeInto(*form->E_DammEck, QStringLiteral("1,2,3"));
    EXPECT_EQ(answerer.Count(), 1);
    EXPECT_FLOAT_EQ(model.DammEck, 20.0f);
    EXPECT_EQ(form->E_DammEck->Text(), QStringLiteral("1,2,3"));
    EXPECT_EQ(form->E_EckBoltOb->pos(), before);
}

// The corner plate's insulation must reach the side where the corner lies, while the other side
// gets the general 20. With the corner on the left a typed 26 gives 26 and 20, on the right 20 and
// 26.
TEST_F(CornerPlateDialog, EveryWayOfClosingRunsTheClosingSteps)
{
    enum class Way { OkButton, Escape, CloseWindow };
    struct Case
    {
        Way way;
        int left;
        float expectedLeft;
        float expectedRight;
    };
    const Case cases[] = {
        {Way::OkButton, 1, 26.0f, 20.0f}, {Way::Escape, 1, 26.0f, 20.0f}, {Way::CloseWindow, 1, 26.0f, 20.0f},
        {Way::OkButton, 0, 20.0f, 26.0f}, {Way::Escape, 0, 20.0f, 26.0f}, {Way::CloseWindow, 0, 20.0f, 26.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.way) * 10 + c.left);
        model.CornerPlateLeft = c.left;
        model.DammEck = 20.0f;
        // Zero matches neither expected value, so the checks below pass only if closing has
        // written both sides.
        model.InsulationThicknessLeft = model.InsulationThicknessRight = 0.0f;
        ASSERT_TRUE(ShowActive(*form));
        // The typing is committed on the way out, however the dialog closes.
        form->E_DammEck->setFocus();
        form->E_DammEck->selectAll();
        // No Enter follows, so the value is still uncommitted when the dialog is told to close.
        Type(QStringLiteral("26"));
        switch (c.way) {
        case Way::OkButton: Click(*form->BitBtn1); break;
        case Way::Escape: Key(Qt::Key_Escape); break;
        case Way::CloseWindow: form->close(); break;
        }
        EXPECT_FALSE(form->isVisible());
        EXPECT_FLOAT_EQ(model.DammEck, 26.0f);
        EXPECT_FLOAT_EQ(model.InsulationThicknessLeft, c.expectedLeft);
        EXPECT_FLOAT_EQ(model.InsulationThicknessRight, c.expectedRight);
    }
}

// The rows behave as one exclusive choice. Actions are indexed from 0 but the model stores row
// numbers from 1, so action 3 gives row 4.
TEST_F(CornerPlateDialog, RowOneAfterRowFourOfAnUpperChannelIsTheOnlyCheckedRow)
{
    Choose(*form->CB_VerankTypMitteOb, 1);
    form->ZeileOb[3]->trigger();
    EXPECT_EQ(model.UpperType2Row[0], 4);
    form->ZeileOb[0]->trigger();
    EXPECT_EQ(model.UpperType2Row[0], 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(form->ZeileOb[i]->Checked(), i == 0) << i;
}

// The limit of two lines holds for typing and for text set by code. At the limit Enter leaves the
// memo instead of adding a line.
TEST_F(CornerPlateDialog, AMemoNeverHoldsAThirdLine)
{
    TMemo& memo = *form->M_Befest_Mi_Ob;
    memo.setFocus();
    memo.moveCursor(QTextCursor::End);
    Enter();
    Type(QStringLiteral("M12"));
    ASSERT_EQ(memo.Lines.Count(), 2);
    Enter();  // the memo is full: Enter moves on
    EXPECT_EQ(memo.Lines.Count(), 2);
    EXPECT_FALSE(memo.hasFocus());
    // Of four lines only the first two are kept; the rest is dropped.
    memo.SetText(QStringLiteral("a\nb\nc\nd"));
    EXPECT_EQ(memo.Lines.ToList(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}
