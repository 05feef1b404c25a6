/*
 * Drives item selection end to end: a synthetic mouse click lands where an opening is drawn, then
 * a key or menu command acts on it, and the design model both steers the click and shows the
 * outcome. Each test gets new forms and two distributed openings, and must click before it sends a
 * key, because the keys act on the selection.
 */
#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "app/create_forms.h"
#include "calc/items/item_distribution.h"
#include "editor/ZEL_Form1.h"
#include "platform/controls.h"
#include "platform/core/number_text.h"
#include "platform/widget_events.h"
#include "shell/Form_00_Haupt.h"
#include "shell/program_folder_fixture.h"
#include "view2d/elevation.h"

using namespace widget_events;

namespace {

// The whole program with one rectangular opening placed by the count dialog's distribution: a
// click selects it on the panel editor, and the main window's keys act on it.
class ItemSelectionKeys : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        savedSeparator_ = DecimalSeparator();
        SetDecimalSeparator('.');
        CreateForms();
        ASSERT_TRUE(ShowActive(*Form00_Haupt));
        m = &Form1->Model();
        // Openings count from 1, so the tests use slots 1 and 2. Count and kind must be set first,
        // as the distribution is handed nothing but the model.
        m->RectOpeningCount = 2;
        m->ItemKindToAdd = 1;
        DistributeItemsOfKindToAdd(*m);
        RecalcAndRedraw(*m);
    }

    void TearDown() override
    {
        DestroyForms();
        SetDecimalSeparator(savedSeparator_);
        ProgramFolderTest::TearDown();
    }

    void ClickOnOpening(int k)
    {
        QWidget& image = *Form1->ElevationWidget();
        // Aims at the opening's centre. Model y grows upwards and widget y downwards, hence the
        // subtraction: with AY 40, AH 20, scale 2 and offset 300, the click lands at 300 - 50 * 2
        // = 200.
        const QPointF at((m->AX[k] + m->AL[k] / 2) * m->DrawScaleX + m->DrawOffsetX,
                         m->DrawOffsetY - (m->AY[k] + m->AH[k] / 2) * m->DrawScaleY);
        QMouseEvent press(QEvent::MouseButtonPress, at, image.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&image, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, image.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&image, &release);
        QApplication::processEvents();
    }

    DesignModel* m = nullptr;
    char savedSeparator_ = '.';
};

TEST_F(ItemSelectionKeys, ArrowKeysMoveTheClickedOpeningAndEscapeEndsTheSelection)
{
    ClickOnOpening(2);
    ASSERT_EQ(m->SelectedRectOpening, 2);
    EXPECT_FALSE(Form1->Edit(1)->isEnabled());
    const float x = m->AX[2];
    const float y = m->AY[2];

    Key(Qt::Key_Left);
    EXPECT_FLOAT_EQ(m->AX[2], x - m->StepWidth);
    EXPECT_EQ(Form1->Edit(33)->text(),
              QString::fromStdString(FormatFixed(m->AX[2], m->NumberPrecision + 1, m->NumberDigits)));
    // The step down stops at the lower edge: from y 3 with a step of 5 the opening lands on 0, not
    // on -2.
    Key(Qt::Key_Down);
    EXPECT_FLOAT_EQ(m->AY[2], std::max(0.0f, y - m->StepWidth));

    Key(Qt::Key_Escape);
    EXPECT_EQ(m->SelectedRectOpening, 0);
    EXPECT_EQ(m->ItemDragMode, 0);
    EXPECT_TRUE(Form1->Edit(1)->isEnabled());
    // With the selection gone, the same key that moved the opening before must leave it where it
    // is.
    const float left = m->AX[2];
    Key(Qt::Key_Left);
    EXPECT_FLOAT_EQ(m->AX[2], left);
}

TEST_F(ItemSelectionKeys, DeleteRemovesTheClickedOpening)
{
    // Read before the deletion, because the second opening then moves up into slot 1 and its x
    // identifies it there.
    const float second = m->AX[2];
    ClickOnOpening(1);
    ASSERT_EQ(m->SelectedRectOpening, 1);
    Key(Qt::Key_Delete);
    EXPECT_EQ(m->RectOpeningCount, 1);
    EXPECT_FLOAT_EQ(m->AX[1], second);
    EXPECT_EQ(m->SelectedRectOpening, 0);
}

TEST_F(ItemSelectionKeys, CorrectAndStepCommandsShowTheirDialogsForTheClickedItem)
{
    struct Case
    {
        TMenuItem* TForm1::*command;
        const char* dialog;
        int32_t dialogMode;  // what the dialog finds; -1 not looked at
        bool selectionEnds;
    };
    const Case cases[] = {
        {&TForm1::Aussparungkorrigieren1, "Form13", 1, true},
        {&TForm1::SchrittderVerschiebung2, "Form2", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        ClickOnOpening(2);
        ASSERT_EQ(m->SelectedRectOpening, 2);
        QString shown;
        int32_t mode = -1;
        int selected = -1;
        // Stands in for the modal loop, which would otherwise wait for a user. Mode and selection
        // are recorded here, while the command is still running, since a command may end the
        // selection before it returns.
        Form1->ShowModalDialog = [&](QDialog& dialog) {
            shown = dialog.objectName();
            mode = m->ItemDialogMode;
            selected = m->SelectedRectOpening;
        };
        (Form1->*c.command)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(shown, QString::fromLatin1(c.dialog));
        if (c.dialogMode >= 0) {
            EXPECT_EQ(mode, c.dialogMode);
        }
        m->ItemDialogMode = 0;  // the stand-in dialog leaves it to us
        EXPECT_EQ(selected, 2);
        EXPECT_EQ(m->SelectedRectOpening == 0, c.selectionEnds);
        // The step command leaves the opening selected; Escape clears that before another case or
        // the teardown.
        Key(Qt::Key_Escape);
    }
}

}  // namespace
