#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/create_forms.h"
#include "editor/ZEL_Form1.h"
#include "platform/controls.h"
#include "shell/Form_00_Haupt.h"
#include "shell/program_folder_fixture.h"
#include "texts/text_entry.h"

namespace {

QWidget* FormNamed(const char* name)
{
    QWidget* form = nullptr;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == QString::fromUtf8(name) && (!form || widget->isWindow()))
            form = widget;
    }
    return form;
}

class TextTargetsTest : public ProgramFolderTest
{
protected:
    void TearDown() override
    {
        DestroyForms();
        ProgramFolderTest::TearDown();
    }
};

// A control renamed in its form silently keeps the text it was built with in every language. A form
// that has none of the controls its texts name is a dialog not built yet and is passed over; a form
// with some of them must have all.
TEST_F(TextTargetsTest, EveryControlTheSettersNameExistsInItsBuiltForm)
{
    CreateForms();
    Form00_Haupt->show();
    for (int32_t language : {LanguageGerman, LanguageEnglish}) {
        struct Target
        {
            std::string key;
            bool found;
        };
        std::map<std::string, std::vector<Target>> byForm;
        for (auto entries : {WindowTexts(language), PanelEditorTexts(language)}) {
            for (const TextEntry& entry : entries) {
                if (entry.target != TextTarget::Caption && entry.target != TextTarget::Hint &&
                    entry.target != TextTarget::Width)
                    continue;
                QWidget* form = FormNamed(entry.form);
                const bool found = form && form->findChild<QObject*>(QString::fromUtf8(entry.name));
                byForm[entry.form].push_back({std::string(entry.form) + "/" + entry.name, found});
            }
        }
        for (const auto& [form, targets] : byForm) {
            const bool built = std::any_of(targets.begin(), targets.end(), [](const Target& t) { return t.found; });
            if (!built)
                continue;
            for (const Target& target : targets) {
                if (!target.found)
                    ADD_FAILURE() << "language " << language << ": no control " << target.key;
            }
        }
    }
}

// The panel editor's menu opens from its tool bar; its submenus and the pen-colour item must
// follow the language like its items do.
TEST_F(TextTargetsTest, EditorMenuFollowsEnglish)
{
    CreateForms();
    Form00_Haupt->show();
    Form00_Haupt->English1Click(nullptr);
    QStringList titles;
    for (QAction* action : Form1->MainMenu1->actions())
        titles << action->text();
    EXPECT_EQ(titles, (QStringList{"File", "Edit", "Settings"}));
    EXPECT_EQ(Form1->Stiftfarben1->text(), "Colours");
    EXPECT_TRUE(Form1->MainMenu1->actions().at(2)->menu()->actions().contains(Form1->Stiftfarben1));
}

}  // namespace
