/*
 * Drives the TDreiD_Import dialog with key presses, clicks and focus changes, and checks what it
 * leaves in its widgets and in the shared DesignModel. A typical test sets the three thicknesses
 * in the model, shows the dialog with ShowActive, types into the edits and reads back the model,
 * the valid flags and the text colour. Values have to be in the model before ShowActive, because
 * activation judges them and takes the state that BitBtn1 later brings back. The whole suite runs
 * once with a point and once with a comma as decimal separator.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <memory>

#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "platform/controls.h"
#include "platform/core/message_box_answerer.h"
#include "platform/core/number_text.h"
#include "platform/widget_events.h"
#include "shell/hosted_forms.h"
#include "view3d/ZEL_DreiD_Import_Korrektur.h"

using namespace widget_events;

namespace {

class ImportCorrectionDialogTest : public ::testing::TestWithParam<char>
{
protected:
    void SetUp() override
    {
        // The separator outlives the fixture, so the old one is kept and put back in TearDown;
        // otherwise later tests would read and print numbers with this test's parameter.
        savedSeparator_ = DecimalSeparator();
        SetDecimalSeparator(GetParam());
        ResetDesignModelDefaults(m);
        m.NumberPrecision = 5;
        m.NumberDigits = 2;
        // 8, 10 and 15 lie within the limits tested below (7 to 12, 3 to 40, 10 and up), so a test
        // that wants a red edit has to set or type the bad value itself.
        m.Vors = 8.0f;
        m.Damm = 10.0f;
        m.Bges = 15.0f;
        // The global and dialog_ name the same dialog. The fixture owns it: TearDown deletes it
        // once and clears the global, which would dangle otherwise.
        DreiD_Import = dialog_ = new TDreiD_Import(nullptr);
        dialog_->SetModel(m);
    }
    void TearDown() override
    {
        delete dialog_;
        DreiD_Import = nullptr;
        // The mail test stores a lambda here that refers to a local string; dropping it keeps
        // later tests from calling into a frame that is gone.
        HostedForms().OpenWithDesktop = nullptr;
        SetDecimalSeparator(savedSeparator_);
    }

    // Clicks into the edit (which selects its text) and types over it.
    void TypeInto(TEdit* edit, const char* text)
    {
        Click(*edit);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next
        // statement.
        ASSERT_EQ(QApplication::focusWidget(), edit);
        Type(Local(text));
    }

    // layer is 0, 1 or 2 in the order Vors, Damm, Bges, which ModelOf and ValidOf share; the index
    // is not checked.
    TEdit* EditOf(int layer) const
    {
        TEdit* const edits[] = {dialog_->Edit1, dialog_->Edit2, dialog_->Edit3};
        return edits[layer];
    }
    float ModelOf(int layer) const
    {
        const float values[] = {m.Vors, m.Damm, m.Bges};
        return values[layer];
    }
    int32_t ValidOf(int layer) const
    {
        const int32_t flags[] = {dialog_->VorsValid, dialog_->DammValid, dialog_->BgesValid};
        return flags[layer];
    }
    static bool Red(const TEdit* edit) { return edit->palette().color(QPalette::Text) == QColor(Qt::red); }

    // In the comma run "12.01" becomes "12,01", while "12" passes unchanged, so one table of cases
    // serves both separators.
    QString Local(const char* text) const { return QString(text).replace('.', QChar(GetParam())); }

    // model_ must stay declared before m: members are initialised in declaration order, and m
    // binds to the object that model_ owns.
    std::unique_ptr<DesignModel> model_ = std::make_unique<DesignModel>();
    DesignModel& m = *model_;
    ScopedMessageBoxAnswerer boxes_;
    TDreiD_Import* dialog_ = nullptr;

private:
    char savedSeparator_ = ',';
};

TEST_P(ImportCorrectionDialogTest, LayoutAndActivation)
{
    ASSERT_TRUE(ShowActive(*dialog_));
    EXPECT_EQ(dialog_->windowTitle(), "3D Import");
    EXPECT_GE(dialog_->width(), 411);
    EXPECT_EQ(dialog_->height(), 356);
    EXPECT_EQ(dialog_->Panel1->geometry(), dialog_->rect());
    // Every line of text is whole inside the dialog, whatever the font makes of its width.
    for (TLabel* label : dialog_->findChildren<TLabel*>()) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_GE(label->width(), label->sizeHint().width());
        EXPECT_TRUE(dialog_->rect().contains(label->geometry()));
    }
    EXPECT_EQ(dialog_->Edit1->geometry(), QRect(118, 86, 46, 21));
    EXPECT_EQ(dialog_->Edit2->geometry(), QRect(174, 86, 46, 21));
    EXPECT_EQ(dialog_->Edit3->geometry(), QRect(230, 86, 46, 21));
    EXPECT_EQ(dialog_->Image1->geometry(), QRect(106, 110, 199, 138));
    EXPECT_EQ(dialog_->BitBtn1->geometry(), QRect(77, 320, 90, 25));
    EXPECT_EQ(dialog_->BitBtn2->geometry(), QRect(244, 320, 90, 25));
    EXPECT_EQ(dialog_->BitBtn1->text(), "Beenden");
    EXPECT_EQ(dialog_->BitBtn2->text(), "Übernehmen");
    EXPECT_EQ(dialog_->Label5->text(), "Importwerte:");
    EXPECT_EQ(dialog_->Label6->text(), "Sollwerte:");
    EXPECT_FALSE(dialog_->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(dialog_->isModal());
    // The focus sink is out of sight, the focus on "Beenden".
    EXPECT_EQ(dialog_->Edit4->y(), -100);
    EXPECT_EQ(QApplication::focusWidget(), dialog_->BitBtn1);
    EXPECT_EQ(dialog_->Edit1->Text(), Local("8.00"));
    EXPECT_EQ(dialog_->Edit2->Text(), Local("10.00"));
    EXPECT_EQ(dialog_->Edit3->Text(), Local("15.00"));
    // Three good values, and still "Übernehmen" waits until an edit has been left.
    EXPECT_FALSE(dialog_->BitBtn2->isEnabled());
    // The button is disabled, so the click must have no effect; if it were taken, the dialog would
    // close.
    Click(*dialog_->BitBtn2);
    EXPECT_TRUE(dialog_->isVisible());
    TypeInto(dialog_->Edit2, "12");
    Key(Qt::Key_Tab);
    EXPECT_TRUE(dialog_->BitBtn2->isEnabled());

    // The picture shows the wall's section, not an empty area.
    const QImage picture = dialog_->Image1->pixmap().toImage();
    EXPECT_NE(picture.pixelColor(35, 80), picture.pixelColor(2, 2));
}

TEST_P(ImportCorrectionDialogTest, ActivationMarksTheValuesOutsideTheirLimitsRed)
{
    struct Case
    {
        float vors, damm, bges;
        bool vorsValid, dammValid, bgesValid;
    };
    // The first two rows sit on the limits, which count as inside, apart from Bges, where 60 shows
    // no upper limit near. The other rows step 0.01 across them, and the last keeps Bges at 10 to
    // show that each edit is judged on its own.
    const Case cases[] = {
        {7.0f, 3.0f, 10.0f, true, true, true},
        {12.0f, 40.0f, 60.0f, true, true, true},
        {6.99f, 2.99f, 9.99f, false, false, false},
        {12.01f, 40.01f, 10.0f, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vors);
        m.Vors = c.vors;
        m.Damm = c.damm;
        m.Bges = c.bges;
        ASSERT_TRUE(ShowActive(*dialog_));
        const bool valid[] = {c.vorsValid, c.dammValid, c.bgesValid};
        for (int layer = 0; layer < 3; ++layer) {
            EXPECT_EQ(ValidOf(layer), valid[layer] ? 1 : 0) << layer;
            EXPECT_EQ(Red(EditOf(layer)), !valid[layer]) << layer;
        }
        EXPECT_FALSE(dialog_->BitBtn2->isEnabled());
        Click(*dialog_->BitBtn1);
        EXPECT_FALSE(dialog_->isVisible());
    }
}

TEST_P(ImportCorrectionDialogTest, LeavingAnEditCommitsTheThicknessAndChecksItsLimits)
{
    struct Case
    {
        int layer;
        const char* typed;
        bool valid;
        float stored;
        const char* shown;  // the point stands for the locale's separator
    };
    // A value outside its limits is stored all the same, as 12.01 shows. Good input is rewritten
    // with two digits, "7" becoming "7.00", while "40.5" stays as typed because it is over 40.
    const Case cases[] = {
        {0, "12", true, 12.0f, "12.00"},    {0, "7", true, 7.0f, "7.00"},
        {0, "12.01", false, 12.01f, "12.01"}, {0, "6.99", false, 6.99f, "6.99"},
        {0, "-8", true, 8.0f, "8.00"},      // a thickness counts without its sign
        {1, "3", true, 3.0f, "3.00"},       {1, "40", true, 40.0f, "40.00"},
        {1, "2.99", false, 2.99f, "2.99"},  {1, "40.5", false, 40.5f, "40.5"},
        {2, "10", true, 10.0f, "10.00"},    {2, "250", true, 250.0f, "250.00"},
        {2, "9.99", false, 9.99f, "9.99"},
        {2, "", true, 15.0f, "15.00"},      // nothing typed keeps the value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // All three start valid, so whether BitBtn2 is enabled depends on the typed value alone.
        m.Vors = 8.0f;
        m.Damm = 10.0f;
        m.Bges = 15.0f;
        ASSERT_TRUE(ShowActive(*dialog_));
        TEdit* edit = EditOf(c.layer);
        TypeInto(edit, c.typed);
        Key(Qt::Key_Tab);  // left without Enter: no box, no refocus
        EXPECT_NE(QApplication::focusWidget(), edit);
        EXPECT_FLOAT_EQ(ModelOf(c.layer), c.stored);
        EXPECT_EQ(ValidOf(c.layer), c.valid ? 1 : 0);
        EXPECT_EQ(Red(edit), !c.valid);
        EXPECT_EQ(edit->Text(), Local(c.shown));
        EXPECT_EQ(dialog_->BitBtn2->isEnabled(), c.valid);
        EXPECT_EQ(boxes_.Count(), 0);
        Click(*dialog_->BitBtn1);
    }
}

TEST_P(ImportCorrectionDialogTest, AnInvalidValueLeftWithEnterTakesTheFocusBack)
{
    struct Case
    {
        int layer;
        const char* typed;
        const char* message;  // empty: refocus only
    };
    // Each value breaks one limit: 6.5 is under 7, 13 over 12, 41 over 40 and 9 under 10. Only the
    // first edit explains itself with a box.
    const Case cases[] = {
        {0, "6.5", "Die Vorsatzschale darf nicht dünner als 7 cm sein."},
        {0, "13", "Die Vorsatzschale darf nicht dicker als 12 cm sein."},
        {1, "41", ""},
        {2, "9", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes_.Clear();
        ASSERT_TRUE(ShowActive(*dialog_));
        TEdit* edit = EditOf(c.layer);
        TypeInto(edit, c.typed);
        Enter();
        EXPECT_EQ(QApplication::focusWidget(), edit);
        // The whole text is selected again, so the 10 typed below replaces it instead of being
        // added to it. 10 lies within the limits of all three layers.
        EXPECT_EQ(edit->selectedText(), edit->Text());
        EXPECT_EQ(dialog_->LeftByEnter, 0);
        if (c.message[0]) {
            ASSERT_EQ(boxes_.Count(), 1);
            EXPECT_EQ(boxes_.Last().text, c.message);
            EXPECT_EQ(boxes_.Last().icon, MsgIcon::Error);
        } else {
            EXPECT_EQ(boxes_.Count(), 0);
        }
        // Corrected, Enter moves on.
        Type(Local("10"));
        Enter();
        EXPECT_NE(QApplication::focusWidget(), edit);
        EXPECT_EQ(ValidOf(c.layer), 1);
        // Ending the dialog brings back the values found at activation, so the next row starts
        // from 8, 10 and 15 again without setting them here.
        Click(*dialog_->BitBtn1);
    }
}

TEST_P(ImportCorrectionDialogTest, AfterAGoodValueLeftWithEnterAnInvalidOneLeftByTabAlsoTakesTheFocusBack)
{
    ASSERT_TRUE(ShowActive(*dialog_));
    TypeInto(dialog_->Edit1, "9");
    Enter();
    EXPECT_EQ(QApplication::focusWidget(), dialog_->Edit2);
    // A good exit by Enter leaves the flag at 1 for the next exit to find. That is why the Tab out
    // of Edit2 with 50, over the limit of 40, is handled as if Enter had been pressed.
    EXPECT_EQ(dialog_->LeftByEnter, 1);
    dialog_->Edit2->selectAll();
    Type(Local("50"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog_->Edit2);
    EXPECT_EQ(dialog_->LeftByEnter, 0);
    // Once reset, a further invalid exit by Tab lets the focus go.
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog_->Edit3);
}

TEST_P(ImportCorrectionDialogTest, TakeOverKeepsTheValuesAndGivesOnlyTheActivePartTheFacingLayer)
{
    m.ActivePart = 1;
    // 5 differs from the 9.5 typed later, so a write to a part other than the active one would
    // show.
    for (float& thickness : m.PartFacingThickness)
        thickness = 5.0f;
    m.Vors = 14.0f;  // outside: the user must correct it first
    ASSERT_TRUE(ShowActive(*dialog_));
    TypeInto(dialog_->Edit1, "9.5");
    Key(Qt::Key_Tab);
    EXPECT_TRUE(dialog_->BitBtn2->isEnabled());
    TypeInto(dialog_->Edit3, "20");
    Click(*dialog_->BitBtn2);  // what is typed into Edit3 counts
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(m.ImportCorrectionAccepted, 1);
    EXPECT_FLOAT_EQ(m.Vors, 9.5f);
    EXPECT_FLOAT_EQ(m.Damm, 10.0f);
    EXPECT_FLOAT_EQ(m.Bges, 20.0f);
    EXPECT_FLOAT_EQ(m.PartFacingThickness[1], 9.5f);
    EXPECT_FLOAT_EQ(m.PartFacingThickness[0], 5.0f);
    EXPECT_FLOAT_EQ(m.PartFacingThickness[2], 5.0f);
}

TEST_P(ImportCorrectionDialogTest, TakeOverStaysBlockedWhileAValueIsOutside)
{
    ASSERT_TRUE(ShowActive(*dialog_));
    // A good value first enables the button, so the block seen later comes from the 45 and not
    // from an edit never having been left.
    TypeInto(dialog_->Edit2, "12");
    Key(Qt::Key_Tab);
    EXPECT_TRUE(dialog_->BitBtn2->isEnabled());
    TypeInto(dialog_->Edit2, "45");
    Click(*dialog_->BitBtn2);  // the pending value commits first and blocks the button
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_FALSE(dialog_->BitBtn2->isEnabled());
    EXPECT_FLOAT_EQ(m.Damm, 45.0f);  // the model holds it until the dialog ends
}

TEST_P(ImportCorrectionDialogTest, EndRestoresTheValuesFoundAtActivation)
{
    for (const bool byEsc : {false, true}) {
        SCOPED_TRACE(byEsc);
        m.Vors = 8.0f;
        m.Damm = 10.0f;
        m.Bges = 15.0f;
        // Set to 1 beforehand, so the 0 expected at the end proves that ending the dialog writes
        // the field.
        m.ImportCorrectionAccepted = 1;
        ASSERT_TRUE(ShowActive(*dialog_));
        // 3 is under 7 and 55 over 40, so the restore is tested with values outside the limits as
        // well as with a good 11.
        TypeInto(dialog_->Edit1, "3");
        TypeInto(dialog_->Edit2, "55");
        TypeInto(dialog_->Edit3, "11");
        Key(Qt::Key_Tab);
        EXPECT_FLOAT_EQ(m.Bges, 11.0f);
        if (byEsc)
            Key(Qt::Key_Escape);
        else
            Click(*dialog_->BitBtn1);
        EXPECT_FALSE(dialog_->isVisible());
        EXPECT_FLOAT_EQ(m.Vors, 8.0f);
        EXPECT_FLOAT_EQ(m.Damm, 10.0f);
        EXPECT_FLOAT_EQ(m.Bges, 15.0f);
        EXPECT_EQ(m.ImportCorrectionAccepted, 0);
    }
}

TEST_P(ImportCorrectionDialogTest, TheMailLinkLightsUpUnderTheMouseAndOpensTheMailProgram)
{
    std::string opened;
    HostedForms().OpenWithDesktop = [&opened](const std::string& address) { opened = address; };
    ASSERT_TRUE(ShowActive(*dialog_));
    // Sends the move straight to the widget with no button held. No leave event follows, so the
    // label loses its mark through the move that reaches Panel1.
    auto move = [](QWidget& widget) {
        const QPointF at(widget.rect().center());
        QMouseEvent event(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    };
    move(*dialog_->Label9);
    EXPECT_TRUE(dialog_->Label9->font().underline());
    EXPECT_EQ(dialog_->Label9->palette().color(QPalette::WindowText), QColor(Qt::red));
    move(*dialog_->Panel1);
    EXPECT_FALSE(dialog_->Label9->font().underline());
    EXPECT_TRUE(dialog_->Label9->font().bold());
    EXPECT_EQ(dialog_->Label9->palette().color(QPalette::WindowText), QColor(Qt::black));
    Click(*dialog_->Label9);
    EXPECT_EQ(opened, std::string("mailto:") + TDreiD_Import::kContactMail);
}

// Test names may hold only letters, digits and underscores, so the separators are spelled out.
INSTANTIATE_TEST_SUITE_P(Separators, ImportCorrectionDialogTest, ::testing::Values('.', ','),
                         [](const ::testing::TestParamInfo<char>& info) {
                             return info.param == '.' ? std::string("Point") : std::string("Comma");
                         });

}  // namespace
