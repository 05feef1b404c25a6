#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/create_forms.h"
#include "shell/Form_00_Haupt.h"
#include "shell/program_folder_fixture.h"
#include "texts/text_entry.h"

namespace {

// Controls the setters write whose forms are not complete yet: the panel editor's context menus and
// the anchor panel's additional-load tables.
const std::set<std::string> NotBuiltYet = {
    "Form1/Datei1", "Form1/Export1", "Form1/ZAZIRSysteme1", "Form1/DURUDUV3D_EBT1", "Form1/Bearbeiten1",
    "Form1/Einstellungen1", "Form1/Funktionendeaktivieren1", "Form1/Polygonneu1", "Form1/PolygonSchlissen1",
    "Form1/letztenPolygonffnen1", "Form1/Punktverschieben1", "Form1/Punktneu1", "Form1/Punkteinfgen1",
    "Form1/Punktlschen1", "Form1/Verserstrkungverschieben1", "Form1/Verstaerkungkorrigieren1",
    "Form1/Verstrkunglschen1", "Form1/Funktiondeaktivieren1", "Form1/Maeeinblenden3",
    "Form1/SchrittderVerschiebung1", "Form1/Aussparungverschieben1", "Form1/Aussparungkorrigieren1",
    "Form1/Aussparungsgrendern1", "Form1/linkeundobereSeite1", "Form1/rechteunduntereSeite1",
    "Form1/Aussparunglschen1", "Form1/Funktionendeaktivieren2", "Form1/Masseeinblenden1",
    "Form1/SchrittderVerschiebung2", "Form1/Aussparungverschieben2", "Form1/Aussparungkorrigieren2",
    "Form1/Aussparunglschen2", "Form1/Funktionendeaktivieren3", "Form1/Maeeinblenden1",
    "Form1/SchrittderVerschiebung3", "Form1/Aussparungverschieben3", "Form1/Aussparungkorrigieren3",
    "Form1/Aussparunglschen3", "Form1/Funktionendeaktivieren4", "Form1/Maeeinblenden2",
    "Form1/SchrittderVerschiebung4",
    "Form02_Anker/GB_ZusatzlastenAusVerstiftung", "Form02_Anker/GB_ZusatzlastenHorizontal",
    "Form02_Anker/GB_ZusatzlastenVertikal", "Form02_Anker/Grid1_BitBtn_Hinzufugen",
    "Form02_Anker/Grid1_BitBtn_Entfernen", "Form02_Anker/Grid1_BitBtn_AllEntfernen",
    "Form02_Anker/Grid2_BitBtn_Hinzufugen", "Form02_Anker/Grid2_BitBtn_Entfernen",
    "Form02_Anker/Grid2_BitBtn_AllEntfernen", "Form02_Anker/Grid3_BitBtn_Hinzufugen",
    "Form02_Anker/Grid3_BitBtn_Entfernen", "Form02_Anker/Grid3_BitBtn_AllEntfernen",
};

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
                if (!target.found && !NotBuiltYet.contains(target.key))
                    ADD_FAILURE() << "language " << language << ": no control " << target.key;
            }
        }
    }
}

}  // namespace
