#include <QApplication>
#include <gtest/gtest.h>

#include "app/create_forms.h"
#include "calc/items/item_distribution.h"
#include "calc/items/item_edits.h"
#include "calc/loads/calculation_driver.h"
#include "editor/ZEL_Form1.h"
#include "platform/controls.h"
#include "platform/core/number_text.h"
#include "shell/Form_00_Haupt.h"
#include "shell/program_folder_fixture.h"
#include "platform/widget_events.h"

using namespace widget_events;

namespace {
using ItemEditorWiringTest = ProgramFolderTest;

// One rectangular opening placed the way the count dialog places it and moved to the bottom, then
// its y box typed over with a value above the element on the real panel editor, left with Tab.
TEST_F(ItemEditorWiringTest, TabOutOfAnOpeningBoxOfThePanelEditorClampsTheOpeningAndRedraws)
{
    CreateForms();
    const char savedSeparator = DecimalSeparator();
    SetDecimalSeparator('.');
    DesignModel& m = Form1->Model();
    m.RectOpeningCount = 1;
    m.ItemKindToAdd = 1;
    DistributeItemsOfKindToAdd(m);
    TEdit* y = Form1->Edit(28);
    ASSERT_NE(y, nullptr);
    // The distribution wrote the opening into the editor's boxes.
    EXPECT_FALSE(y->Text().isEmpty());

    int redraws = 0;
    const auto savedRedraw = CalcHooks().RecalcAndRedraw;
    CalcHooks().RecalcAndRedraw = [&](DesignModel& model) {
        ++redraws;
        if (savedRedraw)
            savedRedraw(model);
    };
    ASSERT_TRUE(ShowActive(*Form1));
    y->show();
    Form1->Edit(29)->show();
    const auto typeIntoY = [y](const QString& text) {
        y->setFocus(Qt::MouseFocusReason);
        y->selectAll();
        Type(text);
        Key(Qt::Key_Tab);
    };
    typeIntoY(QStringLiteral("0"));
    ASSERT_FLOAT_EQ(m.AY[1], 0.0f);
    redraws = 0;
    typeIntoY(QStringLiteral("9999"));

    EXPECT_FLOAT_EQ(m.AY[1], m.ElementHeight - m.AH[1]);
    EXPECT_GE(redraws, 1);
    EXPECT_EQ(y->Text().toFloat(), m.AY[1]);

    CalcHooks().RecalcAndRedraw = savedRedraw;
    SetDecimalSeparator(savedSeparator);
    DestroyForms();
    EXPECT_FALSE(static_cast<bool>(ItemHooks().ShowItemsInEdits));
}
}  // namespace
