/*
 * Runs the program with real forms and checks what a language switch changes, keeps and stores.
 * Each test calls Start, which creates the forms and shows the main window, then switches through
 * a click handler or a menu item and reads captions, hints, lists and model values back. The
 * chosen language also goes into the settings file, which a later Start in the same test reads
 * again. Chinese covers part of the texts, so what a Chinese step shows elsewhere depends on the
 * language that was active before it.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "app/create_forms.h"
#include "editor/VEck_Verstaerkungen.h"
#include "editor/ZEL_Aus_Anzahl.h"
#include "editor/ZEL_Form1.h"
#include "editor/ZEL_Polygon_Aussparungen.h"
#include "editor/ZEL_Rund_Aussparungen.h"
#include "editor/ZEL_Schritt.h"
#include "editor/ZEL_Zus_Ausparung.h"
#include "platform/controls.h"
#include "platform/string_grid.h"
#include "platform/widget_events.h"
#include "platform/widget_message_box.h"
#include "platform/core/ini_file.h"
#include "project/Form_01_PositionEntfernen.h"
#include "project/Form_01_Projektdaten.h"
#include "project/Form_01_Projektverwaltung.h"
#include "shell/Form_00_Haupt.h"
#include "shell/category_panel.h"
#include "shell/program_folder_fixture.h"
#include "texts/form_text_members.h"
#include "texts/text_entry.h"

namespace {

// The version macro has to be a string literal, since it is joined to its neighbours at compile
// time. Each title ends just before the project path, which the tests append or cut off
// themselves.
const std::string GermanTitle = "Korvesta Panel Anker VX2 Bemessungsprogramm v" RDTQ_VERSION_TEXT ", Datei - ";
const std::string EnglishTitle = "Korvesta Panel Anchor VX2 design program v" RDTQ_VERSION_TEXT ", file- ";
const std::string ChineseTitle = "Korvesta Panel Anker VX2 设计程序 v" RDTQ_VERSION_TEXT "，文件-";

// The whole program: every form created, the main window shown (which runs the start-up).
class LanguageSwitchTest : public ProgramFolderTest
{
protected:
    // Called by the tests rather than from SetUp, so that a test can write a settings file first
    // or start the program several times. The ASSERT inside leaves Start alone, not the calling
    // test, which would run on after a failed start-up.
    void Start()
    {
        CreateForms();
        Form00_Haupt->show();
        ASSERT_EQ(Form00_Haupt->StartupComplete, 1);
    }
    void TearDown() override
    {
        // Tests that destroy the forms at the end of each loop round arrive here with none left,
        // so DestroyForms has to accept a second call in a row.
        DestroyForms();
        ProgramFolderTest::TearDown();
    }

    // Loads the file anew on each call, so the result is what the program has written to disk and
    // not a value in memory. A missing key gives an empty string, which matches none of the
    // expected "0", "1" or "2".
    std::string StoredLanguage() const
    {
        IniFile ini(SettingsPath().toStdString());
        EXPECT_TRUE(ini.Load());
        return ini.ReadString("Language", "Language", "");
    }

    // One sample from each area that a switch can reach: main window, panels, project tree,
    // dialogs, editor, message texts, report and parts list. Comparing whole samples shows which
    // areas follow a language and which keep the previous one.
    struct Shown
    {
        std::string title;
        std::string projectPanel;
        std::string anchorPanel;
        std::string resultPanel;
        std::string treeColumn;
        std::string projectDataCaption;
        std::string removeCaption;
        std::string editorCaption;
        std::string saveQuestion;
        std::string sectionTitle;
        std::string reportTitle;
        std::string partsListTitle;
    };

    Shown WhatIsShown() const
    {
        TForm00_Haupt& window = *Form00_Haupt;
        // The caption names the untitled project's working copy and its position after the
        // language's title; the title is what follows the language.
        std::string title = window.windowTitle().toStdString();
        // The expected ending is path, project name and ".vx2 - Position1", so this helper works
        // only while the first position has its default name. A title of 80 characters with an
        // ending of 30 is cut to its first 50, the part that depends on the language.
        const std::string project = window.Prj_Pfad + window.ProjectName + ".vx2 - Position1";
        EXPECT_TRUE(title.size() >= project.size() && title.compare(title.size() - project.size(), project.size(), project) == 0)
            << title;
        if (title.size() >= project.size())
            title.resize(title.size() - project.size());
        // The values follow the order of the fields in Shown. As they are all strings, two swapped
        // lines would still compile and compare the wrong texts. The tree column comes from the
        // form's text member, the captions from the widgets, and the last four from the main
        // form's text arrays.
        return {title,
                window.CategoryPanel1->Caption().toStdString(),
                window.CategoryPanel2->Caption().toStdString(),
                window.CategoryPanel3->Caption().toStdString(),
                FormTextMember("Form01_Projektverwaltung", "TreeProjectCaption"),
                Form01_Projektdaten->windowTitle().toStdString(),
                Form01_PositionEntfernen->windowTitle().toStdString(),
                Form1->windowTitle().toStdString(),
                window.UiText[948],
                window.UiText[2898],
                window.ReportTexts[26],
                window.PartsListHeadingTexts[0]};
    }

    // Compares field by field instead of as a whole, so that a failure names the text that differs
    // and the remaining fields are still checked.
    static void ExpectShown(const Shown& shown, const Shown& expected)
    {
        EXPECT_EQ(shown.title, expected.title);
        EXPECT_EQ(shown.projectPanel, expected.projectPanel);
        EXPECT_EQ(shown.anchorPanel, expected.anchorPanel);
        EXPECT_EQ(shown.resultPanel, expected.resultPanel);
        EXPECT_EQ(shown.treeColumn, expected.treeColumn);
        EXPECT_EQ(shown.projectDataCaption, expected.projectDataCaption);
        EXPECT_EQ(shown.removeCaption, expected.removeCaption);
        EXPECT_EQ(shown.editorCaption, expected.editorCaption);
        EXPECT_EQ(shown.saveQuestion, expected.saveQuestion);
        EXPECT_EQ(shown.sectionTitle, expected.sectionTitle);
        EXPECT_EQ(shown.reportTitle, expected.reportTitle);
        EXPECT_EQ(shown.partsListTitle, expected.partsListTitle);
    }
};

// The editor's title is made of two texts, "Vendrak ZEL-System: Bauvorhaben - " and ",  aktive
// Position - ", each followed by a name. Here both names are empty, which leaves the comma
// directly after the first dash and its blank.
const char* const GermanEditor = "Vendrak ZEL-System: Bauvorhaben - ,  aktive Position - ";
const char* const EnglishEditor = "Vendrak ZEL System: Building project - ,  active position - ";

TEST_F(LanguageSwitchTest, FirstStartWithoutSettingsIsGerman)
{
    Start();
    EXPECT_EQ(Form00_Haupt->Language, LanguageGerman);
    ExpectShown(WhatIsShown(), {GermanTitle, "Projektverwaltung", "KOR Panel Anker VX2", "Ergebnis", "Bauvorhaben",
                                "Projektdaten", "Position Entfernen", GermanEditor,
                                "Soll das bearbeitete Projekt gespeichert werden ?", "Schnitt A",
                                "<b>Einwirkungen und Geometrie</b>", "<b>Mengenliste: </b>"});
    // No handler has been clicked, so the "0" in the file was written by the start itself.
    EXPECT_EQ(StoredLanguage(), "0");
}

TEST_F(LanguageSwitchTest, GermanEnglishChineseGermanFollowEachStepAndStoreIt)
{
    Start();
    // A step pairs a click handler with the value expected in the settings file and the texts
    // expected on screen.
    struct Step
    {
        void (TForm00_Haupt::*handler)(QObject*);
        const char* stored;
        Shown shown;
    };
    // The order of the rows matters: Chinese comes after English, so its uncovered texts are
    // expected in English. Directly after a German start the same row would have to list German
    // texts, such as "Ergebnis" instead of "Result".
    const Step steps[] = {
        {&TForm00_Haupt::English1Click, "1",
         {EnglishTitle, "Project administration", "KOR Panel Anker VX2", "Result", "Construction project",
          "Project data", "Remove position", EnglishEditor, "Save the project ?", "Section A",
          "<b>Effects and geometry</b>", "<b>Quantity list: </b>"}},
        // Chinese covers the window, the project and its dialogs; the rest stays English.
        {&TForm00_Haupt::Chinesisch1Click, "2",
         {ChineseTitle, "项目管理", "KOR Panel Anker VX2", "Result", "施工项目", "项目数据", "移动位置", EnglishEditor,
          "保存项目 ?", "Section A", "<b>Effects and geometry</b>", "<b>Quantity list: </b>"}},
        {&TForm00_Haupt::Deutsch1Click, "0",
         {GermanTitle, "Projektverwaltung", "KOR Panel Anker VX2", "Ergebnis", "Bauvorhaben", "Projektdaten",
          "Position Entfernen", GermanEditor, "Soll das bearbeitete Projekt gespeichert werden ?", "Schnitt A",
          "<b>Einwirkungen und Geometrie</b>", "<b>Mengenliste: </b>"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.stored);
        (Form00_Haupt->*step.handler)(nullptr);
        ExpectShown(WhatIsShown(), step.shown);
        EXPECT_EQ(StoredLanguage(), step.stored);
        // The switch leaves the project panel open.
        EXPECT_FALSE(Form00_Haupt->CategoryPanel1->Collapsed());
    }
    EXPECT_TRUE(boxes.empty());
}

// The caption names this program in every language, and the save question's buttons are Qt's own
// in the chosen language: German "Ja/Nein/Abbrechen", English as Qt has them, Chinese from Qt.
TEST_F(LanguageSwitchTest, CaptionNamesThisProgramAndTheSaveQuestionSpeaksTheLanguage)
{
    Start();
    // The button texts are read from a real QMessageBox, so the save question has to appear as a
    // widget here.
    InstallWidgetMessageBoxHandler();
    struct Step
    {
        void (TForm00_Haupt::*handler)(QObject*);
        std::string title;
        QStringList buttons;
    };
    const Step steps[] = {
        {&TForm00_Haupt::English1Click, EnglishTitle, {"&Yes", "&No", "Cancel"}},
        {&TForm00_Haupt::Deutsch1Click, GermanTitle, {"&Ja", "&Nein", "Abbrechen"}},
        {&TForm00_Haupt::Chinesisch1Click, ChineseTitle, {"是(&Y)", "否(&N)", "取消"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.title);
        (Form00_Haupt->*step.handler)(nullptr);
        // Only the start of the caption is compared, because the project path follows the title.
        EXPECT_EQ(Form00_Haupt->windowTitle().toStdString().substr(0, step.title.size()), step.title);
        QStringList shown;
        // The hook has to exist before the question is asked: the modal box holds up
        // AnswerSaveQuestion until somebody closes it. It is created anew in each round and goes
        // out of scope with it.
        const widget_events::WhenShown answerTheBox([&](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            // Another modal widget would be passed over without an answer, and its texts would not
            // end up in the list.
            if (!box)
                return;
            // The order Yes, No, Cancel is that of the expected lists. Asking for the buttons by
            // role keeps the comparison independent of how the platform arranges them.
            for (QMessageBox::StandardButton button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                shown << box->button(button)->text();
            // Reading comes before the click, since the click closes the box. Without the click
            // the question would stay open and the test would hang.
            box->button(QMessageBox::Cancel)->click();
        });
        // Cancel has to give false even though the callback handed over returns true. The
        // comparison after it also fails if no box appeared, as the list of button texts is then
        // empty.
        EXPECT_FALSE(Form00_Haupt->AnswerSaveQuestion([] { return true; }));
        EXPECT_EQ(shown, step.buttons);
    }
    // Chinese is the last row of the table, so the language is set back to German before the forms
    // go.
    Form00_Haupt->Deutsch1Click(nullptr);
}

TEST_F(LanguageSwitchTest, ChosenLanguageIsTheLanguageOfTheNextStart)
{
    Start();
    Form00_Haupt->English1Click(nullptr);
    // Destroys the forms but not the program folder, so the settings written by the English click
    // are still there for the second start.
    DestroyForms();

    Start();
    EXPECT_EQ(Form00_Haupt->Language, LanguageEnglish);
    EXPECT_EQ(Form00_Haupt->windowTitle().toStdString(), EnglishTitle + Form00_Haupt->Prj_Pfad + "Project.vx2 - Position1");
    EXPECT_EQ(Form00_Haupt->CategoryPanel1->Caption().toStdString(), "Project administration");
    EXPECT_EQ(Form1->windowTitle().toStdString(), EnglishEditor);
}

TEST_F(LanguageSwitchTest, UnknownLanguageInTheSettingsStartsGermanAndIsRewritten)
{
    // Three kinds of unusable value: a number above the known languages 0 to 2, a negative number
    // and a word that is no number. Each has to end as German, both in the window and in the file.
    for (const char* stored : {"5", "-1", "Englisch"}) {
        SCOPED_TRACE(stored);
        // The first literal is made a QByteArray because two plain character pointers cannot be
        // added. For "5" the file reads "[Language]", then "Language=5".
        WriteSettingsFile(QByteArray("[Language]\nLanguage=") + stored + "\n");
        Start();
        EXPECT_EQ(Form00_Haupt->Language, LanguageGerman);
        EXPECT_EQ(Form00_Haupt->windowTitle().toStdString(), GermanTitle + Form00_Haupt->Prj_Pfad + "Project.vx2 - Position1");
        EXPECT_EQ(Form00_Haupt->CategoryPanel1->Caption().toStdString(), "Projektverwaltung");
        EXPECT_EQ(StoredLanguage(), "0");
        // Each round needs a fresh start with its own settings file, so the forms of this round
        // have to go before the next Start.
        DestroyForms();
    }
}

// A start in English or Chinese writes the German texts first, so that the message boxes, lists,
// report headings and the parts list that those languages do not cover never show an empty text.
TEST_F(LanguageSwitchTest, StartInEnglishOrChineseLeavesNoTextSlotEmpty)
{
    for (const char* stored : {"1", "2"}) {
        SCOPED_TRACE(stored);
        WriteSettingsFile(QByteArray("[Language]\nLanguage=") + stored + "\n");
        Start();
        const TForm00_Haupt& model = *Form00_Haupt;
        // The German tables serve as the list of places to look at, not as expected texts. Any
        // place they name has to hold some text after a start in English or Chinese, in whatever
        // language.
        for (auto table : {WindowTexts(LanguageGerman), PanelEditorTexts(LanguageGerman)}) {
            for (const TextEntry& entry : table) {
                SCOPED_TRACE(std::to_string(static_cast<int>(entry.target)) + " " + std::to_string(entry.index));
                switch (entry.target) {
                case TextTarget::UiText:
                    EXPECT_FALSE(model.UiText[entry.index].empty());
                    break;
                case TextTarget::ArticleWord:
                    EXPECT_FALSE(model.ArticleWord[entry.index].empty());
                    break;
                case TextTarget::ReportText:
                    // Report slot 0 is the exception and has to be empty. For index 0 both sides
                    // are true; for index 26 both are false, so a missing heading fails.
                    EXPECT_EQ(model.ReportTexts[entry.index].empty(), entry.index == 0);
                    break;
                case TextTarget::PartCategory:
                    EXPECT_FALSE(model.PartCategoryTexts[entry.index].empty());
                    break;
                case TextTarget::PartsListHeading:
                    EXPECT_FALSE(model.PartsListHeadingTexts[entry.index].empty());
                    break;
                case TextTarget::Member:
                    // Members belong to a form and not to the model's arrays, so they are looked
                    // up by the names of form and member.
                    EXPECT_FALSE(FormTextMember(entry.form, entry.name).empty());
                    break;
                // Entries such as widths and calls leave no text behind that could be checked.
                default:
                    break;
                }
            }
        }
        DestroyForms();
    }
}

// The language menu's items, chosen as the user chooses them, rename the tool bar's hints, the
// print item and the 3D page's hints; the parts-list item has no English or Chinese caption.
TEST_F(LanguageSwitchTest, LanguageMenuRenamesTheToolBarAndItsMenus)
{
    Start();
    TForm00_Haupt& window = *Form00_Haupt;
    struct Step
    {
        TMenuItem* item;
        const char* openHint;
        const char* printHint;
        const char* frontViewHint;
        const char* partsList;
    };
    const Step steps[] = {
        {window.English1, "Open project", "Print", "Front view", "Quantity list"},
        {window.Chinesisch1, "打开项目", "打印", "Front view", "Quantity list"},
        {window.Deutsch1, "Projekt öffnen", "Drucken", "Vorderansicht", "Mengenliste"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.openHint);
        // Triggers the menu item instead of calling the handler, so the connection between the two
        // is tested as well.
        step.item->trigger();
        EXPECT_EQ(window.SpBtn_PrjOpen->Hint().toStdString(), step.openHint);
        // The hint is a property of the program's own controls, the tool tip is Qt's. Both are
        // compared because the user sees the second one.
        EXPECT_EQ(window.SpBtn_PrjOpen->toolTip().toStdString(), step.openHint);
        EXPECT_EQ(window.SpBtn_Print->Hint().toStdString(), step.printHint);
        EXPECT_EQ(window.Print->text().toStdString(), step.printHint);
        EXPECT_EQ(window.SpBut_Vorn->Hint().toStdString(), step.frontViewHint);
        EXPECT_EQ(window.EinbauMontageteile1->text().toStdString(), step.partsList);
    }
}

// The text a control of a real dialog shows: its caption, or (with `hint`) its hint.
std::string ShownText(QWidget& form, const char* name, bool hint)
{
    // An empty name stands for the form itself, so this has to be settled before a child is
    // searched for.
    if (name[0] == '\0')
        return form.windowTitle().toStdString();
    QObject* control = form.findChild<QObject*>(QString::fromLatin1(name));
    // Marker texts are returned in place of a failure, so a renamed control shows up in the
    // comparison as "<missing>" beside the expected caption, and the other cases still run.
    if (!control)
        return "<missing>";
    if (hint) {
        ControlProperties* properties = AsControl(control);
        return properties ? properties->Hint().toStdString() : "<no hint>";
    }
    // Check boxes, push buttons and tool buttons all derive from QAbstractButton, so this one cast
    // covers them. Labels need their own, as QLabel is no button.
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text().toStdString();
    return "<no caption>";
}

TEST_F(LanguageSwitchTest, ItemDialogsFollowGermanAndEnglishAndKeepTheirTextsInChinese)
{
    Start();
    struct Case
    {
        QWidget* form;
        const char* control;  // empty: the window caption
        bool hint;
        const char* german;
        const char* english;
    };
    // The hint flag decides which text is read: Edit5 and SpeedButton3 are checked by their hints,
    // the other controls by their captions. A control such as BitBtn2 occurs in several forms, so
    // a case needs both form and name.
    const Case cases[] = {
        {Form2, "", false, "Schrittweite Verschiebung", "Step size for movement"},
        {Form3, "", false, "Rechteckige Verstärkung", "Rectangular Reinforcement"},
        {Form3, "Label10", false, "Verstärkungsstärke:", "Reinforcement thickness:"},
        {Form4, "", false, "Öffnung eingeben", "Input openings"},
        {Form4, "Label1", false, "Anzahl der Öffnungen:", "Number of openings:"},
        {Form4, "BitBtn2", false, "Details", "Details"},
        {Form13, "Label3", false, "Öffnungshöhe:", "Opening height:"},
        {Form13, "BitBtn2", false, "Abbruch", "Cancel"},
        {Form17, "Label1", false, "Y-Koordinate des Mittelpunkts:", "Y-coordinate of circle center:"},
        {Form17, "Edit5", true, "Zeichnenrichtung gegen den Uhrzeiger", "drawing direction anticlockwise"},
        {Form18, "", false, "Polygonale Öffnung", "Polygonal opening"},
        {Form18, "Label2", false, "Koordinaten des Polygonbezugspunktes:", "Coordinates of polygon reference point:"},
        {Form18, "SpeedButton3", true, "Aussparung löschen", "delete recess"},
    };
    struct Step
    {
        TMenuItem* item;
        bool english;
    };
    // The flag says which column to expect, not which language was chosen. Chinese has true
    // because it follows English and these dialogs keep their texts.
    const Step steps[] = {{Form00_Haupt->English1, true}, {Form00_Haupt->Chinesisch1, true}, {Form00_Haupt->Deutsch1, false}};
    for (const Step& step : steps) {
        step.item->trigger();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.form->objectName().toStdString() + "." + c.control);
            EXPECT_EQ(ShownText(*c.form, c.control, c.hint), step.english ? c.english : c.german);
        }
    }
}

TEST_F(LanguageSwitchTest, PanelEditorFollowsGermanAndEnglishAndKeepsItsTextsInChinese)
{
    Start();
    struct Case
    {
        const char* control;
        bool hint;
        const char* german;
        const char* english;
    };
    const Case cases[] = {
        {"CheckBox3", false, "Umecke", "Corner reinforcement"},
        {"CheckBox5", false, "Detail unten", "Detail below"},
        {"Label9", false, "Vorderansicht", "Front view"},
        {"Edit1", true, "Tragschichthöhe links", "Load bearing layer height left"},
        {"Edit12", true, "Vorsatzschichtüberstand oben", "Facing layer projection top"},
        {"Edit31", true, "Breite der Öffnung", "Width of opening"},
        {"Edit160", true, "Breite der Verstärkung", "Width of reinforcement"},
    };
    struct Step
    {
        TMenuItem* item;
        bool english;
    };
    // Chinese is again marked as English, since the editor has no Chinese texts and keeps those of
    // the step before.
    const Step steps[] = {{Form00_Haupt->English1, true}, {Form00_Haupt->Chinesisch1, true}, {Form00_Haupt->Deutsch1, false}};
    for (const Step& step : steps) {
        step.item->trigger();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.control);
            EXPECT_EQ(ShownText(*Form1, c.control, c.hint), step.english ? c.english : c.german);
        }
        auto* leftCorner = Form1->findChild<QWidget*>(QStringLiteral("CheckBox3"));
        // Ends the test before the pointer is used if the check box cannot be found.
        ASSERT_NE(leftCorner, nullptr);
        // "Corner reinforcement" needs more room than "Umecke", so the switch changes the width
        // too: 150 pixels in English, still 150 after Chinese, and 75 again in German.
        EXPECT_EQ(leftCorner->width(), step.english ? 150 : 75);
    }
}


TEST_F(LanguageSwitchTest, AnchorPanelFollowsWithItsListChoicesKept)
{
    Start();
    TForm02_Anker& panel = *Form02_Anker;
    // The user picks the single-span beam as the calculation system.
    TComboBox& system = *panel.CB_BerechnungsArt;
    // Qt gives no key events to a disabled widget, so the key press below would have no effect.
    ASSERT_TRUE(system.isEnabled());
    // One press of the down key moves the list from entry 0 to entry 1, as a user would do it.
    // BerArt is checked afterwards to be sure that the choice has reached the model and not just
    // the list.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&system, &down);
    ASSERT_EQ(system.ItemIndex(), 1);
    ASSERT_EQ(Form00_Haupt->BerArt, 1);

    struct Step
    {
        void (TForm00_Haupt::*handler)(QObject*);
        const char* tab;
        const char* wallLabel;
        const char* systemText;
        const char* upperPartLabel;
    };
    const Step steps[] = {
        {&TForm00_Haupt::English1Click, "General", "Wall thickness [cm]", "Single-span beam", "Top type"},
        // Chinese has no anchor-panel texts: the panel keeps the English ones.
        {&TForm00_Haupt::Chinesisch1Click, "General", "Wall thickness [cm]", "Single-span beam", "Top type"},
        {&TForm00_Haupt::Deutsch1Click, "Allgemein", "Wanddicke [cm]", "Einfeldträger", "Oberteil Typ"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tab);
        (Form00_Haupt->*step.handler)(nullptr);
        // The tab is found through its page, so the check does not depend on the order of the
        // tabs.
        EXPECT_EQ(panel.PageControl1->tabText(panel.PageControl1->indexOf(panel.TS_Allgemein)).toStdString(), step.tab);
        EXPECT_EQ(panel.L_Wanddicke->text().toStdString(), step.wallLabel);
        // The index has to stay 1 while the text at that index changes from "Single-span beam" to
        // "Einfeldträger". A list that was refilled without restoring its choice would fail here.
        EXPECT_EQ(system.ItemIndex(), 1);
        EXPECT_EQ(system.Text().toStdString(), step.systemText);
        EXPECT_EQ(panel.L_OberteilTyp->text().toStdString(), step.upperPartLabel);
    }
}

// The wind page's lists speak the language chosen at once, each still showing the entry the user
// chose: the texts of the lists are the language's, not those of the start.
TEST_F(LanguageSwitchTest, WindPageListsFollowAtOnceWithTheirChoicesKept)
{
    Start();
    TForm02_Anker& panel = *Form02_Anker;
    // The page has to be in front before the lists are used, because a widget on a hidden page
    // cannot take the keyboard focus.
    panel.PageControl1->setCurrentWidget(panel.TS_Windlast);
    // The user picks wind zone 4, the islands and a site of their own, with the keyboard.
    const auto choose = [](TComboBox& box, int index) {
        ASSERT_TRUE(box.isEnabled());
        // Goes one entry per key press in the direction of the target: from 0 to 3 takes three
        // presses of the down key. The limit of 10 keeps a list that does not react from looping
        // forever; the check after the loop then reports it.
        for (int step = 0; step < 10 && box.ItemIndex() != index; ++step) {
            box.setFocus(Qt::OtherFocusReason);
            QKeyEvent key(QEvent::KeyPress, box.ItemIndex() < index ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
            QApplication::sendEvent(&box, &key);
        }
        ASSERT_EQ(box.ItemIndex(), index);
    };
    choose(*panel.CB_Windzone, 3);
    choose(*panel.CB_GKategorie, 2);
    choose(*panel.CB_Bauwerkstandort, 1);
    // Zone and category are stored as index plus one, so entry 3 gives 4 and entry 2 gives 3. The
    // site is stored as the plain index, so entry 1 gives 1.
    ASSERT_EQ(Form00_Haupt->WZon, 4);
    ASSERT_EQ(Form00_Haupt->GelKat, 3);
    ASSERT_EQ(Form00_Haupt->BWLage, 1);

    // Inside this test the name hides the fixture's Shown. It holds the full contents of the four
    // lists in one language.
    struct Shown
    {
        TMenuItem* item;
        std::vector<std::string> kinds, zones, categories, sites;
    };
    // Leading blanks and the double blank after "Küstennah" belong to the texts and are compared
    // exactly.
    const Shown steps[] = {
        {Form00_Haupt->English1,
         {" acc. DIN EN 1991-1-4", " user defined"},
         {" Wind zone 1", " Wind zone 2", " Wind zone 3", " Wind zone 4"},
         {" Inner land (mixed profile of TC II + III)", " Coastal waters (mixed profile of TC I + II)",
          " Islands of North Sea (category I)"},
         {" 0 - 800 m a.s.l.", " user defined"}},
        {Form00_Haupt->Deutsch1,
         {" lt. DIN EN 1991-1-4", " benutzerdefiniert"},
         {" Windzone 1", " Windzone 2", " Windzone 3", " Windzone 4"},
         {" Binnenland (Mischprofil der GK II + III)", " Küstennah  (Mischprofil der GK I + II)",
          " Nordseeinseln ( Kategorie I)"},
         {" 0 - 800 m ü.NN", " benutzerdefiniert"}},
    };
    // Collects the whole list, so entries that were added to the old ones instead of replacing
    // them would show up as well.
    const auto entries = [](const TComboBox& box) {
        std::vector<std::string> texts;
        for (int i = 0; i < box.count(); ++i)
            texts.push_back(box.itemText(i).toStdString());
        return texts;
    };
    for (const Shown& step : steps) {
        SCOPED_TRACE(step.kinds[0]);
        step.item->trigger();
        EXPECT_EQ(entries(*panel.CB_Windlasten), step.kinds);
        EXPECT_EQ(entries(*panel.CB_Windzone), step.zones);
        EXPECT_EQ(entries(*panel.CB_GKategorie), step.categories);
        EXPECT_EQ(entries(*panel.CB_Bauwerkstandort), step.sites);
        // The user has not touched this list, so it still shows its first entry; the other three
        // show the entries chosen above.
        EXPECT_EQ(panel.CB_Windlasten->Text().toStdString(), step.kinds[0]);
        EXPECT_EQ(panel.CB_Windzone->Text().toStdString(), step.zones[3]);
        EXPECT_EQ(panel.CB_GKategorie->Text().toStdString(), step.categories[2]);
        EXPECT_EQ(panel.CB_Bauwerkstandort->Text().toStdString(), step.sites[1]);
        // Refilling a list must not pass a new choice to the model. Falling back to the first
        // entry would turn zone 4 into zone 1.
        EXPECT_EQ(Form00_Haupt->WZon, 4);
        EXPECT_EQ(Form00_Haupt->GelKat, 3);
        EXPECT_EQ(Form00_Haupt->BWLage, 1);
    }
}

}  // namespace

namespace {

// A language switch renews the tree's captions and its add row but leaves the positions' names: the
// first position's name is the user's (or the file's), whatever the word for "position" is.
TEST_F(LanguageSwitchTest, SwitchKeepsTheNameOfTheFirstPosition)
{
    Start();
    TForm01_Projektverwaltung& tree = *Form01_Projektverwaltung;
    tree.StrGrid->SetCell(0, 1, QStringLiteral("Giebelwand Nord"));
    // The name was written straight into the grid cell, so the tree is rebuilt to show it as well
    // before the first switch.
    tree.RebuildProjectTree(true);
    for (auto handler : {&TForm00_Haupt::English1Click, &TForm00_Haupt::Chinesisch1Click, &TForm00_Haupt::Deutsch1Click}) {
        (Form00_Haupt->*handler)(nullptr);
        // Grid and tree are both checked, because a switch could rename the position in one and
        // leave the other.
        EXPECT_EQ(tree.StrGrid->Cell(0, 1), "Giebelwand Nord");
        EXPECT_EQ(tree.NodeText(1, 0), "Giebelwand Nord");
    }
}

}  // namespace

namespace {

// A language switch leaves each load table with its last row selected, wherever the user left the
// current cell, as leaving a table does.
TEST_F(LanguageSwitchTest, SwitchPutsTheLoadTablesSelectionsOnTheirLastRows)
{
    Start();
    TForm02_Anker& panel = *Form02_Anker;
    for (auto handler : {&TForm00_Haupt::English1Click, &TForm00_Haupt::Chinesisch1Click, &TForm00_Haupt::Deutsch1Click}) {
        for (TStringGrid* grid : panel.LoadGrids) {
            // Repeated before each switch. The previous switch left the last row current, so
            // without this the second and third rounds would pass even if the handler did nothing.
            grid->SetRowCount(4);
            grid->SetCurrentCell(1, 1);
        }
        (Form00_Haupt->*handler)(nullptr);
        for (TStringGrid* grid : panel.LoadGrids) {
            SCOPED_TRACE(grid->objectName().toStdString());
            // The grid's own row numbers run one ahead of those of the Qt model: of four rows the
            // last is 3 here, while its cells have row 2 in the selection below.
            EXPECT_EQ(grid->Row(), 3);
            EXPECT_EQ(grid->Col(), grid->ColCount() - 1);
            const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
            // As many selected cells as there are columns, each of them in model row 2, means
            // exactly one complete row.
            EXPECT_EQ(selected.size(), grid->ColCount());
            for (const QModelIndex& index : selected)
                EXPECT_EQ(index.row(), 2);
        }
    }
}

}  // namespace
