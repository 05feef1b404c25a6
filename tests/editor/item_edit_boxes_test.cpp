/*
 * Types into the editor's item boxes on a bare window and checks that each value reaches the right
 * item of the model, clamped to the panel, and that the focus moves on as expected. The fixture
 * creates the boxes under the names the wiring looks for, adds the filter for the Enter key, and
 * only then wires them to the model. Tests set counts and sizes in the model before typing, since
 * the limits depend on them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <memory>

#include "calc/items/item_edits.h"
#include "calc/loads/calculation_driver.h"
#include "calc/panel_setup.h"
#include "editor/item_edit_boxes.h"
#include "platform/controls.h"
#include "platform/core/message_box_answerer.h"
#include "platform/core/number_text.h"
#include "platform/enter_key_focus.h"
#include "platform/widget_events.h"

using namespace widget_events;

namespace {

// A window with the editor's item boxes Edit27 to Edit160 over the level 500 x 300 panel.
class ItemEditBoxesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedSeparator_ = DecimalSeparator();
        SetDecimalSeparator('.');
        savedRedraw_ = CalcHooks().RecalcAndRedraw;
        CalcHooks().RecalcAndRedraw = [this](DesignModel&) { ++redraws_; };
        SetUpPanel(m);
        m.ElementHeight = 300.0f;
        window_ = std::make_unique<QWidget>();
        for (int n = 27; n <= 160; ++n) {
            auto* edit = new TEdit(window_.get(), QStringLiteral("Edit%1").arg(n));
            // Spreads the boxes over twenty columns 50 apart and rows 30 apart so that clicks
            // cannot hit a neighbour: Edit27 lands at x 360, y 40.
            edit->setGeometry(10 + (n % 20) * 50, 10 + (n / 20) * 30, 45, 21);
        }
        new EnterKeyFocusFilter(*window_);
        // Comes after the loop because the wiring gets only the window and has to find the boxes
        // in it.
        WireItemEditBoxes(*window_, m);
        ASSERT_TRUE(ShowActive(*window_));
    }
    void TearDown() override
    {
        // The window goes first, while the model its boxes write to and the hook they call still
        // exist.
        window_.reset();
        SetDecimalSeparator(savedSeparator_);
        CalcHooks().RecalcAndRedraw = savedRedraw_;
    }

    TEdit* Box(int n) const { return window_->findChild<TEdit*>(QStringLiteral("Edit%1").arg(n)); }

    // A click into the box (the window system gives it the focus), typing, and Enter.
    void TypeInto(int n, const QString& text)
    {
        Box(n)->setFocus(Qt::MouseFocusReason);
        // Leaving a height box moves the focus on by itself; the click then takes it back.
        if (QApplication::focusWidget() != Box(n))
            Box(n)->setFocus(Qt::MouseFocusReason);
        // The click selects the old text, so the typing replaces it and does not add to it.
        Click(*Box(n));
        Type(text);
        Enter();
    }

    QString Focused() const
    {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }

    std::unique_ptr<DesignModel> model_ = std::make_unique<DesignModel>();
    DesignModel& m = *model_;
    std::unique_ptr<QWidget> window_;
    ScopedMessageBoxAnswerer boxes_;
    int redraws_ = 0;

private:
    char savedSeparator_ = ',';
    std::function<void(DesignModel&)> savedRedraw_;
};

TEST_F(ItemEditBoxesTest, BoxesCommitIntoTheirItemAndShowTheClampedValue)
{
    m.RectOpeningCount = 2;
    m.AH[1] = 100.0f;
    m.AL[1] = 100.0f;
    m.AH[2] = 50.0f;
    m.AL[2] = 50.0f;
    // A height of 100 on a panel of 300 leaves 200 as the highest y, so 250 becomes 200. In the
    // next step x 450 plus length 50 just fits into 500 and stays.
    TypeInto(28, "250");
    EXPECT_EQ(m.AY[1], 200.0f);
    EXPECT_EQ(Box(28)->Text(), "200.00");
    TypeInto(33, "450");  // x of opening 2, length 50
    EXPECT_EQ(m.AX[2], 450.0f);
    TypeInto(35, "-5");   // a length of 0 or below is refused
    EXPECT_EQ(m.AL[2], 50.0f);
    EXPECT_EQ(boxes_.Count(), 1);

    m.RoundOpeningCount = 1;
    m.ARD[1] = 100.0f;
    m.ARY[1] = 150.0f;
    m.ARA[1] = 0.0f;
    m.ARE[1] = 180.0f;
    // The x is the centre of a diameter of 100, so it has to stay 50 from the edge: 480 becomes
    // 450.
    TypeInto(72, "480");
    EXPECT_EQ(m.ARX[1], 450.0f);

    m.ReinforcementCount = 1;
    TypeInto(122, "600");
    EXPECT_EQ(m.VerX[1], 500.0f);
    EXPECT_EQ(Box(122)->Text(), "500.00");
}

TEST_F(ItemEditBoxesTest, LastValueBoxMovesTheFocusToTheNextItemsXBox)
{
    struct Case
    {
        int box;
        bool nextShown;
        const char* focus;
    };
    const Case cases[] = {
        {30, true, "Edit33"}, {30, false, "Edit27"}, {66, true, "Edit27"},
        {73, true, "Edit75"}, {101, true, "Edit104"}, {119, true, "Edit27"}, {123, false, "Edit27"},
        {28, true, "Edit29"},  // the y box leaves the focus to Enter, which goes on in tab order
    };
    // All ten items of each kind exist and have a size, so that every box in the table has an item
    // to commit to.
    m.RectOpeningCount = m.RoundOpeningCount = m.PolygonOpeningCount = m.ReinforcementCount = 10;
    for (int k = 1; k <= 10; ++k) {
        m.AL[k] = m.AH[k] = 10.0f;
        m.ARD[k] = 10.0f;
        m.ARE[k] = 360.0f;
        m.RoundOpeningFullCircle[k] = 1;
        m.VerL[k] = m.VerH[k] = 10.0f;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // These are the next x boxes for the two rows with a hidden successor, 30 and 123; when
        // they are hidden, the focus returns to Edit27.
        for (int n : {33, 126})
            Box(n)->setVisible(c.nextShown);
        TypeInto(c.box, "20");
        EXPECT_EQ(Focused(), c.focus);
    }
}

TEST_F(ItemEditBoxesTest, ClickSelectsTheWholeText)
{
    Box(29)->SetText("123.00");
    Box(29)->setFocus(Qt::MouseFocusReason);
    Click(*Box(29));
    EXPECT_EQ(Box(29)->selectedText(), "123.00");
}

}  // namespace
