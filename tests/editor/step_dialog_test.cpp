/*
 * Drives the step dialog with simulated typing, Enter and clicks, and checks what reaches
 * StepWidth in the model, what the edit then shows and whether the dialog closes. The fixture
 * gives each test a freshly reset model and a new dialog bound to it. Each test runs once with a
 * point and once with a comma as decimal separator; SetUp saves the setting found before and
 * TearDown puts it back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <memory>

#include "editor/ZEL_Schritt.h"
#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "platform/controls.h"
#include "platform/core/message_box_answerer.h"
#include "platform/core/number_text.h"
#include "platform/widget_events.h"

using namespace widget_events;

namespace {

class StepDialogTest : public ::testing::TestWithParam<char>
{
protected:
    void SetUp() override
    {
        savedSeparator_ = DecimalSeparator();
        SetDecimalSeparator(GetParam());
        ResetDesignModelDefaults(m);
        // Without a parent widget the dialog belongs to the fixture, so TearDown has to delete it
        // and clear Form2, which points to the same object.
        Form2 = dialog_ = new TForm2(nullptr);
        dialog_->SetModel(m);
    }
    void TearDown() override
    {
        delete dialog_;
        Form2 = nullptr;
        SetDecimalSeparator(savedSeparator_);
    }

    // Types into the step edit as a user does, replacing its text, then Enter and a click on OK.
    void TypeAndOk(const QString& text)
    {
        // Typing replaces the old text only if it is selected. The selection goes to the focused
        // widget, so Edit1 must hold the focus when this is called.
        if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            edit->selectAll();
        Type(text);
        Enter();
        Click(*dialog_->BitBtn1);
    }

    QString Local(const char* text) const { return QString(text).replace('.', QChar(GetParam())); }

    std::unique_ptr<DesignModel> model_ = std::make_unique<DesignModel>();
    DesignModel& m = *model_;
    ScopedMessageBoxAnswerer boxes_;
    TForm2* dialog_ = nullptr;

private:
    char savedSeparator_ = ',';
};

TEST_P(StepDialogTest, OkStoresTheTypedStepAndCloses)
{
    struct Case
    {
        const char* typed;
        float step;
        const char* shown;  // the point stands for the locale's separator
    };
    // The typed text is entered as it stands in both runs, so a point and a comma must each work
    // under either separator. 0.125 lies halfway between 0.12 and 0.13 and goes up, and the model
    // receives the rounded value as well.
    const Case cases[] = {
        {"2,5", 2.5f, "2.50"},
        {"2.5", 2.5f, "2.50"},
        {"", 10.0f, "10.00"},        // nothing typed keeps the step
        {"=2*3", 10.0f, "10.00"},    // an expression keeps the step
        {"0.125", 0.13f, "0.13"},    // rounded to the shown decimals
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m.StepWidth = 10.0f;
        ASSERT_TRUE(ShowActive(*dialog_));
        EXPECT_EQ(dialog_->Edit1->Text(), Local("10.00"));
        EXPECT_EQ(QApplication::focusWidget(), dialog_->Edit1);
        TypeAndOk(c.typed);
        EXPECT_FLOAT_EQ(m.StepWidth, c.step);
        EXPECT_EQ(dialog_->Edit1->Text(), Local(c.shown));
        EXPECT_FALSE(dialog_->isVisible());
        EXPECT_EQ(boxes_.Count(), 0);
    }
}

TEST_P(StepDialogTest, AStepOfZeroOrBelowIsRefusedAndTheDialogStaysOnThePreviousStep)
{
    // 0.001 is above zero but becomes 0.00 at two decimals, so it is refused like 0.
    const char* refused[] = {"0", "-3", "0.001", "-0.5"};
    for (const char* typed : refused) {
        SCOPED_TRACE(typed);
        boxes_.Clear();
        m.StepWidth = 4.0f;
        ASSERT_TRUE(ShowActive(*dialog_));
        TypeAndOk(Local(typed));
        EXPECT_FLOAT_EQ(m.StepWidth, 4.0f);
        ASSERT_EQ(boxes_.Count(), 1);
        EXPECT_EQ(boxes_.Last().text, "Die Schrittweite muss größer als 0 sein. Der bisherige Wert bleibt.");
        EXPECT_TRUE(dialog_->isVisible());
        EXPECT_EQ(dialog_->Edit1->Text(), Local("4.00"));
        // A good step afterwards goes through.
        dialog_->Edit1->setFocus();
        // Needs the focus back in Edit1: the Enter of the refused attempt moved it on to the
        // button, where TypeAndOk would find no text to select.
        TypeAndOk("7");
        EXPECT_FLOAT_EQ(m.StepWidth, 7.0f);
        EXPECT_FALSE(dialog_->isVisible());
    }
}

TEST_P(StepDialogTest, EscAndEnterDoNotLeaveOrCommit)
{
    m.StepWidth = 10.0f;
    ASSERT_TRUE(ShowActive(*dialog_));
    dialog_->Edit1->selectAll();
    Type("5");
    Enter();  // moves on to OK, commits nothing
    EXPECT_EQ(QApplication::focusWidget(), dialog_->BitBtn1);
    EXPECT_FLOAT_EQ(m.StepWidth, 10.0f);
    // A QDialog closes on Escape by default. This one must stay open and also keep the typed 5,
    // which the click below still commits.
    Key(Qt::Key_Escape);
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_FLOAT_EQ(m.StepWidth, 10.0f);
    Click(*dialog_->BitBtn1);
    EXPECT_FLOAT_EQ(m.StepWidth, 5.0f);
    EXPECT_FALSE(dialog_->isVisible());
}

TEST_P(StepDialogTest, LayoutAndCaption)
{
    ASSERT_TRUE(ShowActive(*dialog_));
    EXPECT_EQ(dialog_->windowTitle(), "Schrittweite Verschiebung");
    EXPECT_EQ(dialog_->size(), QSize(297, 95));
    EXPECT_EQ(dialog_->Label1->text(), "Schrittweite:");
    EXPECT_EQ(dialog_->Edit1->geometry(), QRect(200, 32, 49, 21));
    EXPECT_EQ(dialog_->BitBtn1->geometry(), QRect(104, 64, 75, 25));
    EXPECT_FALSE(dialog_->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(dialog_->isModal());
    dialog_->done(QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Separators, StepDialogTest, ::testing::Values('.', ','),
                         [](const ::testing::TestParamInfo<char>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the separator character itself cannot be used.
                             return info.param == '.' ? std::string("Point") : std::string("Comma");
                         });

}  // namespace
