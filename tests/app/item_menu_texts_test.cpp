/*
 * Switches the program's language through the main window's own menu items and compares six
 * context menu captions of the panel editor with the expected texts. The forms are created before
 * the switch and stay alive through both languages, so captions have to change on existing menu
 * items.
 */
#include <QApplication>
#include <gtest/gtest.h>

#include "app/create_forms.h"
#include "editor/ZEL_Form1.h"
#include "platform/controls.h"
#include "shell/Form_00_Haupt.h"
#include "shell/program_folder_fixture.h"

namespace {

using ItemMenuTexts = ProgramFolderTest;

// The context menus of the elevation and of the outline editor take their captions from the
// language texts.
TEST_F(ItemMenuTexts, TheContextMenusFollowGermanAndEnglish)
{
    CreateForms();
    Form00_Haupt->show();
    struct Case
    {
        // A pointer to member, so the table names the items without a form; Form1 supplies the
        // object at the comparison.
        TMenuItem* TForm1::*item;
        const char* german;
        const char* english;
    };
    const Case cases[] = {
        {&TForm1::Aussparungverschieben1, "Öffnung verschieben", "Move opening"},
        {&TForm1::linkeundobereSeite1, "linke+obere Seite", "left+top side"},
        {&TForm1::Verstrkunglschen1, "Verstärkung löschen", "Delete reinforcement"},
        {&TForm1::SchrittderVerschiebung4, "Schrittweite Verschiebung eingeben", "Set Step size for movement"},
        {&TForm1::Polygonneu1, "Polygon neu", "New polygon"},
        {&TForm1::Punkteinfgen1, "Punkt einfügen", "Insert point"},
    };
    // English goes first, so the German pass must replace captions that the English pass has just
    // set.
    for (TMenuItem* language : {Form00_Haupt->English1, Form00_Haupt->Deutsch1}) {
        language->trigger();
        const bool english = language == Form00_Haupt->English1;
        for (const Case& c : cases)
            EXPECT_EQ((Form1->*c.item)->text(), QString::fromUtf8(english ? c.english : c.german));
    }
    DestroyForms();
}

}  // namespace
