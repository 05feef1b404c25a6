/*
 * Types into the dimension edits of the real panel editor, uses its switches and adds items
 * through its dialogs, then compares the model, the texts shown and the visible boxes. A typed
 * value passes from the edit into the model when Enter leaves the edit, and the kept or limited
 * value is written back into the box. PanelEditor works with a fake form access that records by
 * name what is set on controls, while ItemInput installs the real one together with the real
 * dialogs, so that boxes are truly shown and hidden. A modal dialog is answered by a callback that
 * runs while the click that opened it has not yet returned.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QVBoxLayout>

#include <functional>
#include <string>
#include <vector>

#include "calc/form_access_fake.h"
#include "calc/items/item_edits.h"
#include "editor/VEck_Verstaerkungen.h"
#include "editor/ZEL_Aus_Anzahl.h"
#include "editor/ZEL_Form1.h"
#include "editor/ZEL_Polygon_Aussparungen.h"
#include "editor/ZEL_Rund_Aussparungen.h"
#include "editor/ZEL_Zus_Ausparung.h"
#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "platform/controls.h"
#include "platform/core/message_box_answerer.h"
#include "platform/core/number_text.h"
#include "platform/enter_key_focus.h"
#include "platform/qpainter_canvas.h"
#include "platform/widget_events.h"
#include "shell/widget_form_access.h"
#include "view2d/elevation.h"

using namespace widget_events;

namespace {

// The real panel editor on a window of its own with the main window's Enter key, editing a model
// of the default panel.
class PanelEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDecimalSeparator('.');
        form = new TForm1(&window);
        form->SetModel(&model);
        ResetDesignModelDefaults(model);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(form);
        window.resize(1038, 647);
        enterKey = new EnterKeyFocusFilter(window);
        ASSERT_TRUE(ShowActive(window));
        form->EmbedPanelForm();
        QApplication::processEvents();
    }

    // One test switches to a comma, and the separator outlives the fixture.
    void TearDown() override { SetDecimalSeparator('.'); }

    // Types the text into the edit as a user does (click, the text replaces the value) and leaves it
    // by Enter. An edit the layout keeps hidden is shown for the typing.
    void Commit(int number, const QString& text)
    {
        TEdit* edit = form->Edit(number);
        edit->show();
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        // Typing an empty text would send no key and leave the old value standing, so the selected
        // text is deleted instead.
        if (text.isEmpty())
            Key(Qt::Key_Delete);
        else
            Type(text);
        Enter();
        QApplication::processEvents();
    }

    FakeFormAccess forms;
    DesignModel model;
    QWidget window;
    TForm1* form = nullptr;
    EnterKeyFocusFilter* enterKey = nullptr;
};

TEST_F(PanelEditor, TheDefaultPanelShowsItsFrameCaptionsAndEdits)
{
    EXPECT_EQ(form->Label9->text(), QStringLiteral("Vorderansicht"));
    EXPECT_EQ(model.UiText[2898], "Schnitt A");
    EXPECT_EQ(model.UiText[2899], "Schnitt B");
    // The fake access keeps visibility under names such as "Form1.Edit1". This checks what the
    // layout asked for, not what is on the screen.
    for (int number : {1, 2, 3})
        EXPECT_TRUE(forms.visible["Form1.Edit" + std::to_string(number)]) << "Edit" << number;
    EXPECT_EQ(form->Edit(3)->text(), QStringLiteral("500.00"));
}

TEST_F(PanelEditor, TypingALengthAndEnterRecomputesRedrawsAndDisablesPrint)
{
    int repaints = 0;
    // The hook already installed is called from the new one, so counting the repaints does not
    // switch off what it does.
    auto repainted = ElevationHooks().Repainted;
    ElevationHooks().Repainted = [&] {
        ++repaints;
        repainted();
    };
    // Set to true first, so that the false found below can only come from the commit. The same
    // holds for CalculationDone.
    forms.enabled["Form00_Haupt.Print"] = true;
    model.CalculationDone = 1;

    Commit(3, QStringLiteral("600"));

    EXPECT_FLOAT_EQ(model.Lges, 600.0f);
    // Without overhangs the length between them equals the whole length, so both become 600.
    EXPECT_FLOAT_EQ(model.LengthBetweenOverhangs, 600.0f);
    EXPECT_EQ(form->Edit(3)->text(), QStringLiteral("600.00"));
    EXPECT_EQ(model.CalculationDone, 0);
    EXPECT_FALSE(forms.enabled["Form00_Haupt.Print"]);
    // The number of repaints for one commit is left open; at least one has to come.
    EXPECT_GE(repaints, 1);
}

// One commit and its outcome. The field is a pointer to member, so a single loop can check
// different dimensions, and `shown` is the text that stands in the box afterwards.
struct GeometryCase
{
    const char* name;
    int edit;
    const char* typed;
    float DesignModel::*value;
    float expected;
    const char* shown;
};

TEST_F(PanelEditor, GeometryCommitsApplyTheirSignsAndLimits)
{
    // The limits refer to the values set in the loop. -500 for edit 12 stops at -300 because the
    // left height is 300, 5 for edit 21 rises to the facing thickness 12, and 700 for edit 10
    // falls to the length 500. Edit 8 is different: 600 is refused outright and the old 250 stays.
    // Edit 17 keeps five significant digits, so 1234.56 is rounded to 1234.6, while edit 1 keeps
    // all six.
    const GeometryCase cases[] = {
        {"length above 1500", 3, "2000", &DesignModel::Lges, 1500.0f, "1500.00"},
        {"insulation above 100", 5, "150", &DesignModel::Damm, 100.0f, "100.00"},
        {"insulation takes no sign", 5, "-20", &DesignModel::Damm, 20.0f, "20.00"},
        {"left overhang keeps its sign", 13, "-20", &DesignModel::Ubli, -20.0f, "-20.00"},
        {"top rise not below the left height", 12, "-500", &DesignModel::Ubor, -300.0f, "-300.00"},
        {"projection not thinner than the facing layer", 21, "5", &DesignModel::Vovb, 12.0f, "12.00"},
        {"ridge at the end of the layer is refused", 8, "600", &DesignModel::Fiab, 250.0f, "250.00"},
        {"facing ridge not beyond the length", 10, "700", &DesignModel::Fiabv, 500.0f, "500.00"},
        {"empty keeps the value", 1, "", &DesignModel::Holi, 300.0f, "300.00"},
        {"a lone minus keeps the value", 1, "-", &DesignModel::Holi, 300.0f, "300.00"},
        {"a lone comma keeps the value", 1, ",", &DesignModel::Holi, 300.0f, "300.00"},
        {"comma separator", 6, "12,5", &DesignModel::Bges, 12.5f, "12.50"},
        {"point separator", 6, "12.5", &DesignModel::Bges, 12.5f, "12.50"},
        {"one digit more for heights", 1, "1234.56", &DesignModel::Holi, 1234.56f, "1234.56"},
        {"five digits for corner returns", 17, "1234.56", &DesignModel::Umbl, 1234.6f, "1234.60"},
        {"asterisk with digits stores them", 1, "*45", &DesignModel::Holi, 45.0f, "45.00"},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The commits write into one model, so each case starts again from the defaults and from
        // the values its limits are measured against.
        ResetDesignModelDefaults(model);
        model.Holi = 300.0f;
        model.Ubur = 0.0f;
        model.Vors = 12.0f;
        model.Fiab = 250.0f;
        model.Lges = 500.0f;
        model.LengthBetweenOverhangs = 500.0f;
        model.Ubli = model.Ubre = 0.0f;
        // The model was changed without the form's knowledge, so the edits are filled again.
        // Otherwise the cases that keep the value would start from the text of the case before.
        form->ShowGeometryInEdits();
        Commit(c.edit, QString::fromUtf8(c.typed));
        EXPECT_FLOAT_EQ(model.*c.value, c.expected);
        EXPECT_EQ(form->Edit(c.edit)->text().toStdString(), c.shown);
    }
}

TEST_F(PanelEditor, CommaLocaleReadsBothSeparatorsAndWritesItsOwn)
{
    SetDecimalSeparator(',');
    for (const char* typed : {"12,5", "12.5"}) {
        // Set to another value in each turn, so the second text cannot pass on the result of the
        // first.
        model.Bges = 17.5f;
        Commit(6, QString::fromLatin1(typed));
        EXPECT_FLOAT_EQ(model.Bges, 12.5f) << typed;
        EXPECT_EQ(form->Edit(6)->text(), QStringLiteral("12,50"));
    }
}

TEST_F(PanelEditor, AnAsteriskHidesTheEditAtTheNextLayoutAndKeepsTheValue)
{
    // A lone asterisk stores no number. It clears the flag in GeometryDim that has the number of
    // the edit as its index, and the layout after the commit hides the box. With digits behind it,
    // as in "*45" in the table above, the number is stored.
    Commit(12, QStringLiteral("*"));
    EXPECT_EQ(model.GeometryDim[12], 0);
    EXPECT_FLOAT_EQ(model.Ubor, 0.0f);
    EXPECT_FALSE(forms.visible["Form1.Edit12"]);
    EXPECT_TRUE(forms.visible["Form1.Edit1"]);
}

TEST_F(PanelEditor, FacingThicknessCarriesTheProjectionOnlyWhileItEqualsIt)
{
    struct Case
    {
        float vovb;
        float expected;
    };
    // In the first case the projection equals the old facing thickness 12 and follows it to 14. In
    // the second it is 20, a value of its own, and stays.
    const Case cases[] = {{12.0f, 14.0f}, {20.0f, 20.0f}};
    for (const Case& c : cases) {
        model.Vors = 12.0f;
        model.Vovb = c.vovb;
        Commit(4, QStringLiteral("14"));
        EXPECT_FLOAT_EQ(model.Vors, 14.0f);
        EXPECT_FLOAT_EQ(model.Vovb, c.expected);
        // Half the new facing thickness: 14 / 2 = 7.
        EXPECT_FLOAT_EQ(model.DornZ[1], 7.0f);
        // the anchor panel shows the thickness with its own one decimal
        EXPECT_EQ(forms.texts["Form02_Anker.E_WandDicke"], "14.0");
    }
    // Read after both turns. The second turn put 20 into the model alone, so the box still shows
    // the 14.00 that the first commit wrote.
    EXPECT_EQ(form->Edit(21)->text(), QStringLiteral("14.00"));
}

TEST_F(PanelEditor, InsulationIsMirroredIntoTheAnchorPanelAndTheCornerPlate)
{
    Commit(5, QStringLiteral("16"));
    EXPECT_FLOAT_EQ(model.DammEck, 16.0f);
    EXPECT_FLOAT_EQ(model.InsulationThicknessLeft, 16.0f);
    // The two panels write the same number in different ways: 16 without decimals here and 16.0
    // with one decimal in the anchor panel.
    EXPECT_EQ(forms.texts["Form5.E_DammEck"], "16");
    EXPECT_EQ(forms.texts["Form02_Anker.E_Wandabstand"], "16.0");
}

TEST_F(PanelEditor, ALengthOrHeightOfZeroIsRefused)
{
    Commit(3, QStringLiteral("0"));
    EXPECT_FLOAT_EQ(model.Lges, 500.0f);
    EXPECT_EQ(form->Edit(3)->text(), QStringLiteral("500.00"));
    Commit(1, QStringLiteral("0"));
    EXPECT_GT(model.Holi, 0.0f);
    // The drawing is scaled to the size of the panel, so a zero that got through could show up as
    // an infinite or undefined scale.
    EXPECT_TRUE(std::isfinite(model.DrawScaleX));
    EXPECT_TRUE(std::isfinite(model.DrawScaleY));
}

TEST_F(PanelEditor, KeepsTheElementLengthWhenTheLengthEditIsCommittedUnchangedWithOverhangs)
{
    model.Ubli = 10.0f;
    model.Ubre = 15.0f;
    // The parts add up to the whole: 475 between the overhangs plus 10 and 15 make 500, and the
    // box shows the whole.
    model.LengthBetweenOverhangs = model.Lges - model.Ubli - model.Ubre;
    form->ShowGeometryInEdits();
    EXPECT_EQ(form->Edit(3)->text(), QStringLiteral("500.00"));
    // Repeated because a mistake here would add up. Were the 500 taken for the length between the
    // overhangs, the first commit would give 525 and the next ones still more.
    for (int i = 0; i < 3; ++i) {
        form->Edit(3)->setFocus(Qt::MouseFocusReason);
        Enter();
        QApplication::processEvents();
    }
    EXPECT_FLOAT_EQ(model.Lges, 500.0f);
}

// After its error box the box shows the value kept, which a calculation takes, not the typing.
TEST_F(PanelEditor, ANonNumberKeepsTheValueAndThePictureAndTheBoxShowsTheValue)
{
    ScopedMessageBoxAnswerer answerer;
    // A deep copy, so that a redraw into the editor's picture cannot change the pixels it is
    // compared with.
    const QImage before = form->ElevationPicture().copy();
    Commit(3, QStringLiteral("1.2.3"));
    EXPECT_EQ(answerer.Count(), 1);
    EXPECT_FLOAT_EQ(model.Lges, 500.0f);
    EXPECT_EQ(form->Edit(3)->text(), QStringLiteral("500.00"));
    EXPECT_EQ(form->ElevationPicture(), before);
}

TEST_F(PanelEditor, CornerReturnSetsTheOverhangFromTheLayers)
{
    model.Vors = 12.0f;
    model.Damm = 20.0f;
    form->CheckBox3->show();
    form->CheckBox3->SetCheckedAndClick(true);
    // The facing layer of 12 and the insulation of 20 give an overhang of 32. Switching the corner
    // return off sets the overhang to 0.
    EXPECT_FLOAT_EQ(model.Ubli, 32.0f);
    EXPECT_EQ(form->Edit(13)->text(), QStringLiteral("32.00"));
    EXPECT_TRUE(forms.visible["Form1.Edit13"]);
    form->CheckBox3->SetCheckedAndClick(false);
    EXPECT_FLOAT_EQ(model.Ubli, 0.0f);
    EXPECT_EQ(form->Edit(13)->text(), QStringLiteral("0.00"));
}

TEST_F(PanelEditor, SwitchingTheFacingGableOnHalvesARidgeBeyondTheLength)
{
    struct Case
    {
        float fiabv;
        float expected;
    };
    // The panel is 500 long. A ridge at 600 lies beyond it and goes to the middle, 250, while one
    // at 300 lies within it and stays.
    for (const Case& c : {Case{600.0f, 250.0f}, Case{300.0f, 300.0f}}) {
        model.GableInVS = 0.0f;
        model.Fiabv = c.fiabv;
        form->SpBut_VS->click();
        EXPECT_EQ(model.GableInVS, 1.0f);
        EXPECT_TRUE(form->SpBut_VS->Down());
        EXPECT_FLOAT_EQ(model.Fiabv, c.expected);
        EXPECT_TRUE(forms.visible["Form1.Edit10"]);
        // The second click switches the gable off again, which hides the ridge box.
        form->SpBut_VS->click();
        EXPECT_EQ(model.GableInVS, 0.0f);
        EXPECT_FALSE(forms.visible["Form1.Edit10"]);
    }
}

TEST_F(PanelEditor, TheInputValuesSwitchHidesAndShowsEveryDimensionEdit)
{
    // One menu item toggles the boxes: the first trigger hides them, the second shows them and
    // sets its mark again.
    form->alleMaesichtbar1->trigger();
    EXPECT_EQ(model.ShowItemDimensions, 0);
    EXPECT_FALSE(forms.visible["Form1.Edit1"]);
    EXPECT_FALSE(forms.visible["Form1.Edit3"]);
    form->alleMaesichtbar1->trigger();
    EXPECT_TRUE(forms.visible["Form1.Edit1"]);
    EXPECT_TRUE(form->alleMaesichtbar1->Checked());
}

}  // namespace

namespace {

// The real panel editor with its real count and item dialogs, the controls reached by name as in
// the program (the layout really shows and hides the boxes), on the default panel.
class ItemInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDecimalSeparator('.');
        // Replaces the process-wide form access, so TearDown has to take it out again before
        // `access` is destroyed.
        SetFormAccess(&access);
        form = new TForm1(&window);
        form->SetModel(&model);
        ResetDesignModelDefaults(model);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(form);
        window.resize(1038, 647);
        enterKey = new EnterKeyFocusFilter(window);
        // The dialogs are reached through these global pointers, so the pointers are set to the
        // instances of the test. TearDown clears them, as they would otherwise point to deleted
        // dialogs.
        Form4 = count = new TForm4(nullptr);
        Form13 = rect = new TForm13(nullptr);
        Form3 = reinforcement = new TForm3(nullptr);
        Form17 = round = new TForm17(nullptr);
        Form18 = polygon = new TForm18(nullptr);
        // The list needs its type written out: the five pointers have different types, and a bare
        // braced list could not be deduced.
        for (ItemDialog* dialog : std::initializer_list<ItemDialog*>{count, rect, reinforcement, round, polygon})
            dialog->SetModel(model);
        ASSERT_TRUE(ShowActive(window));
        form->EmbedPanelForm();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // The dialogs were made without a parent, so no window deletes them.
        for (QDialog* dialog : std::initializer_list<QDialog*>{count, rect, reinforcement, round, polygon})
            delete dialog;
        Form4 = nullptr;
        Form13 = nullptr;
        Form3 = nullptr;
        Form17 = nullptr;
        Form18 = nullptr;
        // The form goes while the form access is still installed. A deleted child leaves its
        // parent's list, so the window does not delete it a second time.
        delete form;
        SetFormAccess(nullptr);
        SetDecimalSeparator('.');
    }

    // Kinds count from 1: rectangular, round and polygonal openings, then reinforcements. CountOf
    // uses the same order, and both expect a value from 1 to 4.
    TSpeedButton* ButtonOf(int kind) const
    {
        TSpeedButton* buttons[] = {form->SpBut_QudratWin, form->SpBut_KreisWin, form->SpBut_PolygonWin,
                                   form->SpBut_QudratWinG};
        return buttons[kind - 1];
    }

    // Clicks the tool button; `inDialog` runs inside the modal dialog it opens, which it names.
    QString ClickAndAnswer(int kind, std::function<void(QDialog&)> inDialog)
    {
        QString shown;
        // The click returns only after the modal dialog has closed, so the answer must be in place
        // before it. If no dialog comes up, the callback does not run and `shown` stays empty,
        // which a caller can test for.
        const WhenShown answerTheDialog([&](QWidget& modal) {
            auto* dialog = qobject_cast<QDialog*>(&modal);
            if (!dialog)
                return;
            shown = dialog->objectName();
            // Makes the dialog the active window, so that the keys sent by `inDialog` reach its
            // focused control.
            ShowActive(*dialog);
            inDialog(*dialog);
            if (dialog->isVisible())  // the test's answer left it open: end it so that the test goes on
                dialog->done(QDialog::Rejected);
        });
        Click(*ButtonOf(kind));
        QApplication::processEvents();
        ShowActive(window);  // the editor's window is the active one again, as after a real dialog
        return shown;
    }

    static void TypeAndEnter(const QString& text)
    {
        // Works on whatever has the focus. In a dialog, Enter moves on to the next field, so
        // several calls in a row fill the fields one after the other.
        if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            edit->selectAll();
        Type(text);
        Enter();
    }

    static QString Focused()
    {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }

    // In Qt a widget counts as visible only if its parents are shown too, so this tests the real
    // state on the screen.
    bool Shown(int edit) const { return form->Edit(edit)->isVisible(); }

    WidgetFormAccess access{nullptr};
    DesignModel model;
    QWidget window;
    TForm1* form = nullptr;
    EnterKeyFocusFilter* enterKey = nullptr;
    ScopedMessageBoxAnswerer boxes;
    TForm4* count = nullptr;
    TForm13* rect = nullptr;
    TForm3* reinforcement = nullptr;
    TForm17* round = nullptr;
    TForm18* polygon = nullptr;
};

int32_t CountOf(const DesignModel& m, int kind)
{
    const int32_t counts[] = {m.RectOpeningCount, m.RoundOpeningCount, m.PolygonOpeningCount, m.ReinforcementCount};
    return counts[kind - 1];
}

TEST_F(ItemInput, TheFirstItemsOfAKindComeFromTheCountDialogAndShowTheirBoxes)
{
    struct Case
    {
        int kind;
        int firstX;   // x box of item 1
        int thirdX;   // x box of item 3
        int fourthX;  // x box of a slot left free
    };
    // The numbers show how many boxes an item has: 4 for kind 1, 3 for kind 2, 2 for kind 3 and 4
    // for kind 4. The x box of item n is the first one plus (n - 1) times that, for example 72 + 2
    // * 3 = 78 for the third round opening.
    const Case cases[] = {{1, 29, 37, 41}, {2, 72, 78, 81}, {3, 102, 106, 108}, {4, 122, 130, 134}};
    // The values of all four kinds are switched off, and so is the menu mark below, so that the
    // first items of a kind are seen to switch them on.
    model.RectOpeningShowValues = model.RoundOpeningShowValues = model.PolygonOpeningShowValues =
        model.ReinforcementShowValues = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TMenuItem* showItem = form->ShowDimensionsItemOfKind(c.kind);
        showItem->SetChecked(false);
        // The checks in the callback see the editor as it is while the dialog is open, which could
        // not be looked at before or after the click.
        const QString dialog = ClickAndAnswer(c.kind, [&](QDialog&) {
            EXPECT_EQ(model.ItemKindToAdd, c.kind);
            EXPECT_EQ(model.ShowItemDimensions, 0);
            EXPECT_FALSE(Shown(3));  // the dimension boxes are hidden while the dialog is open
            TypeAndEnter(QStringLiteral("3"));
            Click(*count->BitBtn1);
        });
        EXPECT_EQ(dialog, QStringLiteral("Form4"));
        EXPECT_EQ(CountOf(model, c.kind), 3);
        EXPECT_EQ(model.ShowItemDimensions, 1);
        EXPECT_TRUE(Shown(3));
        EXPECT_TRUE(Shown(c.firstX));
        EXPECT_TRUE(Shown(c.thirdX));
        // The next slot is free, and its box must not appear just because the kind now has items.
        EXPECT_FALSE(Shown(c.fourthX));
        EXPECT_EQ(Focused(), QStringLiteral("Edit%1").arg(c.firstX));
        EXPECT_NE(form->Edit(c.thirdX)->text(), QStringLiteral("0.00"));
        EXPECT_TRUE(showItem->Checked());
    }
    EXPECT_EQ(model.RectOpeningShowValues + model.RoundOpeningShowValues + model.PolygonOpeningShowValues +
                  model.ReinforcementShowValues,
              4);
    // No position was typed. The count dialog creates its items at default places, and for the
    // third opening that is x = 225.
    EXPECT_EQ(model.AX[3], 225.0f);
    EXPECT_EQ(form->Edit(37)->text(), QStringLiteral("225.00"));
}

TEST_F(ItemInput, AFurtherItemComesFromTheKindsDialogDirectly)
{
    struct Case
    {
        int kind;
        const char* dialog;
    };
    const Case cases[] = {{1, "Form13"}, {2, "Form17"}, {3, "Form18"}, {4, "Form3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ClickAndAnswer(c.kind, [&](QDialog&) {
            TypeAndEnter(QStringLiteral("1"));
            Click(*count->BitBtn1);
        });
        ASSERT_EQ(CountOf(model, c.kind), 1);
        // With one item present the button skips the count dialog and opens the dialog of the
        // kind. Escape adds nothing but must bring the hidden dimension boxes back.
        const QString dialog = ClickAndAnswer(c.kind, [](QDialog&) { Key(Qt::Key_Escape); });
        EXPECT_EQ(dialog, QString::fromLatin1(c.dialog));
        EXPECT_EQ(CountOf(model, c.kind), 1);
        EXPECT_EQ(model.ShowItemDimensions, 1);
        EXPECT_TRUE(Shown(3));
    }
}

TEST_F(ItemInput, TheRectangularOpeningDialogAppendsAnOpeningWithItsBoxes)
{
    ClickAndAnswer(1, [&](QDialog&) {
        TypeAndEnter(QStringLiteral("1"));
        Click(*count->BitBtn1);
    });
    ClickAndAnswer(1, [&](QDialog&) {
        // The focus starts in the field for x and Enter moves it on, so the order of these calls
        // is the order of the fields.
        TypeAndEnter(QStringLiteral("300"));  // x
        TypeAndEnter(QStringLiteral("120"));  // y
        TypeAndEnter(QStringLiteral("80"));   // length
        TypeAndEnter(QStringLiteral("60"));   // height
        Click(*rect->BitBtn1);
    });
    EXPECT_EQ(model.RectOpeningCount, 2);
    EXPECT_EQ(model.AX[2], 300.0f);
    EXPECT_EQ(model.AY[2], 120.0f);
    EXPECT_EQ(model.AL[2], 80.0f);
    EXPECT_EQ(model.AH[2], 60.0f);
    // Opening 2 has the boxes 32 to 35, with x in 33 and the length in 35.
    EXPECT_TRUE(Shown(33));
    EXPECT_EQ(form->Edit(33)->text(), QStringLiteral("300.00"));
    EXPECT_EQ(form->Edit(35)->text(), QStringLiteral("80.00"));
}

TEST_F(ItemInput, TenItemsOfAKindLeaveTheButtonWithoutEffect)
{
    // Ten is the most a kind can hold, so the next click finds no free slot.
    ClickAndAnswer(2, [&](QDialog&) {
        TypeAndEnter(QStringLiteral("10"));
        Click(*count->BitBtn1);
    });
    ASSERT_EQ(model.RoundOpeningCount, 10);
    int repaints = 0;
    ElevationHooks().Repainted = [&] { ++repaints; };
    const QImage before = form->ElevationPicture().copy();
    const QString dialog = ClickAndAnswer(2, [](QDialog&) {});
    // The name is set inside the callback alone, so an empty one means that no dialog opened.
    EXPECT_TRUE(dialog.isEmpty());
    EXPECT_EQ(model.RoundOpeningCount, 10);
    EXPECT_EQ(repaints, 0);
    EXPECT_EQ(form->ElevationPicture(), before);
}

TEST_F(ItemInput, CancellingTheCountDialogShowsTheBoxesAndTheDrawingAgain)
{
    const QImage before = form->ElevationPicture().copy();
    ClickAndAnswer(4, [&](QDialog&) {
        // The 4 is entered before Escape, so the test covers an input that is thrown away and not
        // just an untouched dialog.
        TypeAndEnter(QStringLiteral("4"));
        Key(Qt::Key_Escape);
    });
    EXPECT_EQ(model.ReinforcementCount, 0);
    EXPECT_EQ(model.ShowItemDimensions, 1);
    EXPECT_TRUE(Shown(3));
    EXPECT_FALSE(Shown(122));
    // Compared pixel by pixel, so the drawing has to come back exactly as it was.
    EXPECT_EQ(form->ElevationPicture(), before);
}

TEST_F(ItemInput, TheButtonCommitsTheTypingOfABoxAndEndsASelection)
{
    ClickAndAnswer(1, [&](QDialog&) {
        TypeAndEnter(QStringLiteral("1"));
        Click(*count->BitBtn1);
    });
    // The selection is written straight into the model, with no click on the drawing.
    model.SelectedRectOpening = 1;
    model.ItemDragMode = 1;
    TEdit* length = form->Edit(3);
    length->setFocus(Qt::MouseFocusReason);
    length->selectAll();
    // No Enter follows, so 640 is just text in the box when the button is clicked. The dialog is
    // then left by Escape, so the new length can only come from the click that opened it.
    Type(QStringLiteral("640"));
    ClickAndAnswer(1, [&](QDialog&) { Key(Qt::Key_Escape); });
    EXPECT_FLOAT_EQ(model.Lges, 640.0f);
    EXPECT_EQ(model.SelectedRectOpening, 0);
    EXPECT_EQ(model.ItemDragMode, 0);
}

TEST_F(ItemInput, TheDetailCheckBoxNoLongerCrossesTheFrontViewsFrameLine)
{
    const int widths[] = {880, 1038, 1600};  // px of the editor's window, the default one about 880
    ClickAndAnswer(1, [&](QDialog&) {
        TypeAndEnter(QStringLiteral("3"));
        Click(*count->BitBtn1);
    });
    for (int width : widths) {
        SCOPED_TRACE(width);
        window.resize(width, 700);
        QApplication::processEvents();
        ASSERT_TRUE(form->CheckBox5->isVisible());
        const QRect box = form->CheckBox5->geometry();
        // QRect::right() is the last column the box covers. The two strict comparisons leave at
        // least one free pixel column on either side of the check box.
        EXPECT_GT(box.left(), model.DrawingFrameLeft + 1);
        EXPECT_LT(box.right(), model.ElevationLeft - 1);
    }
}

TEST_F(ItemInput, ItemBoxesOfOpeningsInOneRowNoLongerCoverEachOtherOrTheLengthDimension)
{
    struct Case
    {
        const char* count;  // typed into the count dialog
        const char* firstY; // then typed into the first opening's Y box, empty for none
    };
    const Case cases[] = {{"10", ""}, {"4", ""}, {"1", "0"}, {"3", "5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " / " + c.firstY);
        // Back to no openings, because the count dialog appears only for the first items of a
        // kind.
        model.RectOpeningCount = 0;
        ClickAndAnswer(1, [&](QDialog&) {
            TypeAndEnter(QString::fromLatin1(c.count));
            Click(*count->BitBtn1);
        });
        ASSERT_EQ(model.RectOpeningCount, QString::fromLatin1(c.count).toInt());
        if (*c.firstY != '\0') {
            // Edit 28 is the y box of opening 1. A small y puts the opening close to the lower
            // edge, where its boxes come near the length dimension.
            TEdit* y = form->Edit(28);
            y->setFocus(Qt::MouseFocusReason);
            y->selectAll();
            TypeAndEnter(QString::fromLatin1(c.firstY));
            QApplication::processEvents();
            ASSERT_FLOAT_EQ(model.AY[1], QString::fromLatin1(c.firstY).toFloat());
        }
        std::vector<TEdit*> boxes;
        // Four boxes belong to each opening, so ten openings use the edits 28 to 67.
        for (int number = 28; number < 28 + 4 * model.RectOpeningCount; ++number) {
            ASSERT_TRUE(Shown(number)) << number;
            boxes.push_back(form->Edit(number));
        }
        const QRect length = form->Edit(3)->geometry();
        for (size_t i = 0; i < boxes.size(); ++i) {
            // bottom() is the last row covered, so at least one free pixel row remains above the
            // length box.
            EXPECT_LT(boxes[i]->geometry().bottom(), length.top() - 1) << boxes[i]->objectName().toStdString();
            // Starting at i + 1 compares each pair once and no box with itself.
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i]->geometry().intersects(boxes[j]->geometry()))
                    << boxes[i]->objectName().toStdString() << " " << boxes[j]->objectName().toStdString();
        }
    }
}

// The editor as a window of its own: its key preview takes Enter.
TEST(PanelEditorWindow, EnterMovesTheFocusToTheNextShownBoxAndCommits)
{
    SetDecimalSeparator('.');
    FakeFormAccess forms;
    DesignModel model;
    // Declared after the model and the form access, so the form is destroyed before them.
    TForm1 form(nullptr);
    form.SetModel(&model);
    ResetDesignModelDefaults(model);
    ASSERT_TRUE(ShowActive(form));
    form.EmbedPanelForm();
    // The focus passes over hidden boxes, so both the start and the expected next box are shown
    // first.
    form.Edit(3)->show();
    form.Edit(10)->show();
    form.Edit(3)->setFocus(Qt::MouseFocusReason);
    form.Edit(3)->selectAll();
    Type(QStringLiteral("620"));
    Enter();
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(model.Lges, 620.0f);
    EXPECT_EQ(QApplication::focusWidget(), form.Edit(10));
    EXPECT_EQ(form.Edit(3)->text(), QStringLiteral("620.00"));

    struct Case
    {
        char16_t key;
        char16_t left;
    };
    // FormKeyPress takes the key by reference and sets it to 0 when it has used it. Enter,
    // character 13, is used up, while a digit passes on unchanged to the edit.
    for (const Case& c : {Case{13, 0}, Case{u'5', u'5'}}) {
        char16_t key = c.key;
        form.FormKeyPress(key);
        EXPECT_EQ(key, c.left);
    }
}

TEST_F(PanelEditor, TheFacingGableEndsTheSelectionAndEnablesTheInputEdits)
{
    int enabled = 0;
    ItemHooks().EnableInputEdits = [&](DesignModel&) { ++enabled; };
    model.SelectedRoundOpening = 1;
    model.ItemDragMode = 1;
    form->SpBut_VS->click();
    EXPECT_EQ(model.SelectedRoundOpening, 0);  // a gable switch ends the selection first
    EXPECT_EQ(model.ItemDragMode, 0);
    form->SpBut_VS->click();
    // The hook refers to the local counter, so it is removed before the test ends.
    ItemHooks().EnableInputEdits = nullptr;
    // Both clicks have to free the edits, the one that switches the gable on and the one that
    // switches it off. More calls do no harm.
    EXPECT_GE(enabled, 2);
}

TEST_F(PanelEditor, KeepsALoadedOverhangWhenTheSwitchesFollowTheModel)
{
    model.GableInVS = 1.0f;
    model.CornerReturnLeft = 1.0f;
    model.DetailBottom = 1.0f;
    model.Ubli = 7.0f;
    // The switches take their state from the model without acting as if clicked. The click on
    // CheckBox3 would set the overhang to facing layer plus insulation, so the 7 still found below
    // shows that it did not run.
    form->SyncPanelEditorToggles();
    EXPECT_TRUE(form->SpBut_VS->Down());
    EXPECT_FALSE(form->SpBut_TS->Down());
    EXPECT_TRUE(form->CheckBox3->Checked());
    EXPECT_FALSE(form->CheckBox4->Checked());
    EXPECT_TRUE(form->CheckBox5->Checked());
    EXPECT_FLOAT_EQ(model.Ubli, 7.0f);
}

}  // namespace

namespace {

TEST_F(PanelEditor, EnterFollowsTheEditorsTabOrderInsideTheWindow)
{
    struct Case
    {
        int from;
        int to;
    };
    // The tab order does not follow the numbers of the edits: from 3 it goes to 10 and from there
    // back to 9.
    const Case cases[] = {{3, 10}, {10, 9}, {16, 4}, {6, 17}};
    // A hidden edit is passed over, so the start and target boxes are all shown before the first
    // Enter.
    for (int number : {3, 4, 6, 9, 10, 16, 17})
        form->Edit(number)->show();
    for (const Case& c : cases) {
        form->Edit(c.from)->setFocus(Qt::MouseFocusReason);
        Enter();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), form->Edit(c.to)) << "from Edit" << c.from;
    }
}

}  // namespace
