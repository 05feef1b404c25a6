/*
 * Drives the options dialog with clicks, typed text and keys, then compares the model's fields
 * with what the controls show. A test starts from a model reset to its defaults and a visible
 * dialog bound to it. The decimal separator is shared state outside the fixture, so SetUp sets it
 * to a comma before the dialog is built and TearDown restores it once the dialog is gone; expected
 * texts such as "1,88" depend on that order.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <memory>

#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "platform/controls.h"
#include "platform/core/message_box_answerer.h"
#include "platform/core/number_text.h"
#include "platform/widget_events.h"
#include "shell/ZEL_Option.h"

using namespace widget_events;

namespace {

class OptionsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedSeparator_ = DecimalSeparator();
        SetDecimalSeparator(',');
        ResetDesignModelDefaults(m);
        dialog_ = std::make_unique<TZELOption>(nullptr);
        dialog_->SetModel(m);
        ASSERT_TRUE(ShowActive(*dialog_));
    }
    void TearDown() override
    {
        dialog_.reset();
        SetDecimalSeparator(savedSeparator_);
    }

    // Clicks into the edit (which selects its text), types over it and leaves it with Tab.
    static void TypeInto(TEdit& edit, const QString& text)
    {
        Click(edit);
        edit.setFocus();
        edit.selectAll();
        Type(text);
        // Leaving the edit comes last because the tests look at the stored value and the
        // reformatted text, such as "2" turned into "2,00", only after the focus has moved on.
        Key(Qt::Key_Tab);
    }

    // Must stay declared above m, which binds to *model_ during construction, and above dialog_,
    // which uses the model and so has to be destroyed first.
    std::unique_ptr<DesignModel> model_ = std::make_unique<DesignModel>();
    DesignModel& m = *model_;
    ScopedMessageBoxAnswerer boxes_;
    std::unique_ptr<TZELOption> dialog_;

private:
    char savedSeparator_ = ',';
};

TEST_F(OptionsDialogTest, OpensWithTheModelsOptionsAndTheirEditsDisabledWhileSwitchedOff)
{
    EXPECT_FALSE(dialog_->ChB_Raster->isChecked());
    EXPECT_FALSE(dialog_->E_FE_Step->isEnabled());
    EXPECT_EQ(dialog_->E_FE_Step->Text(), "1,00");
    EXPECT_FALSE(dialog_->E_FE_Bew->isEnabled());
    EXPECT_EQ(dialog_->E_FE_Bew->Text(), "1,88");
    EXPECT_TRUE(dialog_->E_FE_Tem_Dif->isEnabled());
    EXPECT_EQ(dialog_->E_FE_Tem_Dif->Text(), "5,0");
    EXPECT_EQ(dialog_->windowTitle(), "ZELOption");
    EXPECT_EQ(dialog_->BBt_ZELOption->text(), "Schließen");
}

TEST_F(OptionsDialogTest, GridFactorSwitchedOffGoesBackToOne)
{
    // The edit is disabled until this box is checked, so the click has to come before any typing.
    // It also moves the focus into the edit.
    Click(*dialog_->ChB_Raster);
    EXPECT_EQ(m.FEGridFactorOn, 1);
    EXPECT_TRUE(dialog_->E_FE_Step->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), dialog_->E_FE_Step);
    TypeInto(*dialog_->E_FE_Step, "2");
    EXPECT_FLOAT_EQ(m.FE_StepFak, 2.0f);
    EXPECT_EQ(dialog_->E_FE_Step->Text(), "2,00");

    Click(*dialog_->ChB_Raster);
    EXPECT_EQ(m.FEGridFactorOn, 0);
    EXPECT_FLOAT_EQ(m.FE_StepFak, 1.0f);
    EXPECT_EQ(dialog_->E_FE_Step->Text(), "1,00");
    EXPECT_FALSE(dialog_->E_FE_Step->isEnabled());
}

// Unlike the grid factor, which falls back to 1 when switched off, the cross-section survives:
// 2.57 stays in the model and "2,57" in the disabled edit.
TEST_F(OptionsDialogTest, ReinforcementSwitchedOffKeepsItsCrossSection)
{
    Click(*dialog_->ChB_FE_Bew);
    EXPECT_EQ(m.FEReinforcementOn, 1);
    TypeInto(*dialog_->E_FE_Bew, "2,57");
    EXPECT_FLOAT_EQ(m.FE_AsBew, 2.57f);
    Click(*dialog_->ChB_FE_Bew);
    EXPECT_EQ(m.FEReinforcementOn, 0);
    EXPECT_FLOAT_EQ(m.FE_AsBew, 2.57f);
    EXPECT_EQ(dialog_->E_FE_Bew->Text(), "2,57");
    EXPECT_FALSE(dialog_->E_FE_Bew->isEnabled());
}

TEST_F(OptionsDialogTest, TypedValuesAreStoredAsShown)
{
    struct Case
    {
        const char* typed;
        double stored;
        const char* shown;
        int boxes;  // error boxes shown
    };
    const Case cases[] = {
        {"-3", 3.0, "3,0", 0},      // no sign: a temperature difference has no direction
        {"7,25", 7.3, "7,3", 0},    // one decimal, and the model holds what is shown
        {"", 5.0, "5,0", 0},        // nothing typed keeps the value
        {"1,2,3", 5.0, "5,0", 1},   // no number: the error box, and the old value stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // One dialog serves all the rows, so model, edit and box count are put back to a known
        // state first. Otherwise the 7.3 of the second row would be the value kept by the third.
        m.FE_DelT = 5.0;
        dialog_->E_FE_Tem_Dif->SetText("5,0");
        boxes_.Clear();
        TypeInto(*dialog_->E_FE_Tem_Dif, c.typed);
        // The tolerance separates rounded from unrounded storage: an unrounded 7.25 would miss the
        // expected 7.3 by 0.05.
        EXPECT_NEAR(m.FE_DelT, c.stored, 1e-6);
        EXPECT_EQ(dialog_->E_FE_Tem_Dif->Text(), c.shown);
        EXPECT_EQ(boxes_.Count(), c.boxes);
    }
}

TEST_F(OptionsDialogTest, EnterMovesOnAndTheButtonCloses)
{
    dialog_->E_FE_Tem_Dif->setFocus();
    // Lets pending focus events be handled before Enter is sent, so that the key reaches the edit.
    QApplication::processEvents();
    Enter();
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_NE(QApplication::focusWidget(), dialog_->E_FE_Tem_Dif);
    Click(*dialog_->BBt_ZELOption);
    EXPECT_FALSE(dialog_->isVisible());
}

TEST_F(OptionsDialogTest, UnitLabelsAreNoLongerCutOff)
{
    struct Case
    {
        TLabel* label;
        const char* unit;
    };
    const Case cases[] = {{dialog_->Label1, "cm²/m"}, {dialog_->Label2, "°C"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        // The unit is set here, so the width check measures this very text whatever the label held
        // before. The superscript and the degree sign take several bytes in UTF-8, hence the
        // explicit conversion.
        c.label->setText(QString::fromUtf8(c.unit));
        const QRect box = c.label->geometry();
        EXPECT_GE(box.width(), c.label->fontMetrics().horizontalAdvance(c.label->text()));
        EXPECT_TRUE(dialog_->rect().contains(box));
    }
}

TEST_F(OptionsDialogTest, ReopeningShowsWhatTheModelHoldsNow)
{
    Click(*dialog_->ChB_Raster);
    TypeInto(*dialog_->E_FE_Step, "3");
    dialog_->close();
    // The model changes while the dialog is closed, and SetModel is not called again. Showing the
    // dialog must therefore reread the model, or the edit would still hold the 3 typed before.
    ResetDesignModelDefaults(m);  // a new project
    ASSERT_TRUE(ShowActive(*dialog_));
    EXPECT_FALSE(dialog_->ChB_Raster->isChecked());
    EXPECT_FALSE(dialog_->E_FE_Step->isEnabled());
    EXPECT_EQ(dialog_->E_FE_Step->Text(), "1,00");
}

}  // namespace
