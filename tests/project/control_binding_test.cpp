/*
 * Checks the tags that BindControlsToModel puts on the controls of the registered forms: a text
 * read through ImeName, a number read through HelpContext and, on some combo boxes, a second text
 * in Hint. Tests that expect a value inside a tag set the model field on Form00_Haupt first and
 * bind afterwards, because the value is written into the tag during the binding. Controls are then
 * looked up by form class and control name together, since a name such as Edit3 occurs on more
 * than one form.
 */
#include "project/control_binding.h"

#include <gtest/gtest.h>

#include "project_forms_fixture.h"

namespace {

using ControlBindingTest = ProjectFormsTest;

TEST_F(ControlBindingTest, EveryNamedControlGetsItsTag)
{
    // These four values end up inside tags, so they have to be set before the binding: 3.5 is
    // expected as "Bede=3,5", 2 as "AuflagerTyp=2", and 0.5 in the hint checked after the loop.
    Form00_Haupt->Bede = 3.5f;
    Form00_Haupt->ReibKoef = 0.5f;
    Form00_Haupt->AuflagerTyp = 2;
    Form00_Haupt->VerAnkTypOb[0] = 1;
    BindControlsToModel(*Form00_Haupt);
    struct Case
    {
        const char* form;
        const char* control;
        const char* textTag;  // nullptr: a number tag
        // Compared only when textTag is null; the 0 in the text rows is a filler.
        int numberTag;
    };
    // A tag's index does not follow from the edit's number by one offset: Edit71 is ARY[1], yet
    // Edit86 is ARY[6]. Some rows expect the control's own name as its tag, such as Edit27 on
    // TForm4.
    const Case cases[] = {
        {"TForm1", "Edit1", "Holi", 0},
        {"TForm1", "Edit26", "Vuvo", 0},
        {"TForm1", "Edit28", "AY[1]", 0},
        {"TForm1", "Edit45", "AX[5]", 0},
        {"TForm1", "Edit67", "AL[10]", 0},
        {"TForm1", "Edit71", "ARY[1]", 0},
        {"TForm1", "Edit86", "ARY[6]", 0},
        {"TForm1", "Edit100", "ARD[10]", 0},
        {"TForm1", "Edit101", "APY[1]", 0},
        {"TForm1", "Edit120", "APX[10]", 0},
        {"TForm1", "Edit121", "VerY[1]", 0},
        {"TForm1", "Edit135", "VerH[4]", 0},
        {"TForm1", "Edit160", "VerL[10]", 0},
        {"TForm4", "Edit27", "Edit27", 0},
        {"TDreiD_Import", "Edit1", "Vorshil", 0},
        {"TForm18", "Edit3", "APLage[AusInd]", 0},
        {"TForm17", "Edit7", "ARDicke[AusInd]", 0},
        {"TForm5", "E_BoltUntenZ", "DornZ[3]", 0},
        {"TForm5", "CB_VerankTypMitteOb", "VerAnkTypOb[0]=1", 0},
        {"TForm02_Anker", "CB_Betondeckung", "Bede=3,5", 0},
        {"TForm02_Anker", "CB_Reibung", "AuflagerTyp=2", 0},
        {"TForm02_Anker", "M_Oberteil_Li", "M_Oberteil_Li", 0},
        {"TZELOption", "E_FE_Tem_Dif", "FE_DelT", 0},
        {"TFormUpdate", "Memo1", "Memo1", 0},
        {"TForm01_Projektdaten", "M_BuroFirma", "M_BuroFirma", 0},
        {"TForm00_Haupt", "Print", nullptr, 77},
        {"TForm02_Anker", "ChB_Eckplatte", nullptr, 88},
        {"TForm_Einbau_Montageteile", "RB_Positionsweise", nullptr, 99},
        {"TForm_FR", "SpBtn_PDF", nullptr, 11},
        {"TForm01_Projektverwaltung", "StrGrid", nullptr, 55},
        {"TForm1", "StringGrid_Pol", nullptr, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + "." + c.control);
        ControlProperties* control = FindFormComponent(FindFormByClassName(c.form), c.control);
        // Ends the whole test at the first control not found, so the rows after it go unchecked.
        ASSERT_NE(control, nullptr);
        if (c.textTag)
            EXPECT_EQ(control->ImeName().toStdString(), c.textTag);
        else
            EXPECT_EQ(control->HelpContext(), c.numberTag);
    }
    // This combo box carries two values: its ImeName holds AuflagerTyp, its Hint the friction
    // value from ReibKoef.
    EXPECT_EQ(Find<TComboBox>("TForm02_Anker", "CB_Reibung")->Hint(), "ReibKoef=0,5");
}

// The edits of the corner returns are tagged with the variables they show, so that a loaded
// position gives each return its own thickness and width back.
TEST_F(ControlBindingTest, CornerReturnEditsCarryTheVariablesTheyShow)
{
    BindControlsToModel(*Form00_Haupt);
    const char* const tags[][2] = {{"Edit17", "Umbl"}, {"Edit18", "Vorl"}, {"Edit19", "Umbr"}, {"Edit20", "Vorr"}};
    for (const auto& tag : tags) {
        SCOPED_TRACE(tag[0]);
        ControlProperties* control = FindFormComponent(FindFormByClassName("TForm1"), tag[0]);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->ImeName().toStdString(), tag[1]);
    }
}

TEST_F(ControlBindingTest, NumbersInComboTagsUseTheCommaUnderEitherLocale)
{
    Form00_Haupt->Bede = 3.5f;
    for (const char separator : {',', '.'}) {
        SetDecimalSeparator(separator);
        // Binding again in each pass is what makes the second one count; otherwise it would read
        // the tag formatted under the comma.
        BindControlsToModel(*Form00_Haupt);
        EXPECT_EQ(Find<TComboBox>("TForm02_Anker", "CB_Betondeckung")->ImeName(), "Bede=3,5") << separator;
    }
}

TEST_F(ControlBindingTest, BothUpperPartBoxesFollowTheOneUpperPartType)
{
    // Only ObTeilTyp1 is set, yet the right box must show the same 4 under the name ObTeilTyp2.
    Form00_Haupt->ObTeilTyp1 = 4;
    BindControlsToModel(*Form00_Haupt);
    EXPECT_EQ(Find<TComboBox>("TForm02_Anker", "CB_OberteilTypLi")->ImeName(), "ObTeilTyp1=4");
    EXPECT_EQ(Find<TComboBox>("TForm02_Anker", "CB_OberteilTypRe")->ImeName(), "ObTeilTyp2=4");
}

TEST_F(ControlBindingTest, BindingTwiceGivesTheSameTags)
{
    BindControlsToModel(*Form00_Haupt);
    // Holds one entry per control in the order of the walk. The second walk compares by position,
    // so both must visit forms and components in the same order.
    std::vector<std::pair<QString, int>> first;
    for (QWidget* form : RegisteredForms())
        for (ControlProperties* control : FormComponents(form))
            first.emplace_back(control->ImeName() + control->Hint(), control->HelpContext());
    BindControlsToModel(*Form00_Haupt);
    size_t i = 0;
    for (QWidget* form : RegisteredForms())
        for (ControlProperties* control : FormComponents(form))
            EXPECT_EQ(first[i++], std::make_pair(control->ImeName() + control->Hint(), control->HelpContext()));
    // A fixed total: a change that alters the number of tags has to alter this figure too.
    EXPECT_EQ(BindingTagCount(), 462);
}

TEST_F(ControlBindingTest, ADockedFormKeepsItsControls)
{
    // Names that several forms share stay apart, also after a form's panel moved into another window.
    TEdit* editorEdit = Find<TEdit>("TForm1", "Edit3");
    TEdit* dialogEdit = Find<TEdit>("TForm13", "Edit3");
    ASSERT_NE(editorEdit, nullptr);
    ASSERT_NE(dialogEdit, nullptr);
    EXPECT_NE(editorEdit, dialogEdit);
    // Moves the edit under another window before the binding, as docking does; it must still get
    // the tag of TForm1.
    editorEdit->setParent(Form00_Haupt);
    BindControlsToModel(*Form00_Haupt);
    EXPECT_EQ(editorEdit->ImeName(), "Lges");
    EXPECT_EQ(dialogEdit->ImeName(), "AH[AusInd]");
    // The edit is now a child of Form00_Haupt, but a lookup there must not find it: a control
    // belongs to its form, not to its current parent.
    EXPECT_EQ(FindFormComponent(Form00_Haupt, QStringLiteral("Edit3")), nullptr);
}

}  // namespace
