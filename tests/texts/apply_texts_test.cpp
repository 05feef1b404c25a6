/*
 * Checks that the text tables and the panel editor's setters put the right captions, hints and
 * window titles on controls in German and English. The fixture builds small windows whose object
 * names match the program's. Each test then sets up the model or the buttons, applies the texts
 * and reads the widgets back. No widget is passed to the calls under test, so the object names are
 * what ties a text to its control. The last test does the same with the real results form.
 */
#include <QGroupBox>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

#include "anchors/Form_03_Ergebnis.h"
#include "model/design_model.h"
#include "platform/controls.h"
#include "texts/apply_texts.h"
#include "texts/panel_editor_texts.h"

namespace {

// Stand-ins of the anchor panel, two item dialogs that share control names and the editor, built
// with the component names that the setters write.
class ApplyTextsTest : public ::testing::Test
{
protected:
    // Runs before each test, so no caption, button state or model value carries over from one test
    // to the next.
    void SetUp() override
    {
        main_ = std::make_unique<QWidget>();
        main_->setObjectName(QStringLiteral("Form00_Haupt"));
        // The anchor panel is docked into the main window, as at run time.
        anchors_ = new QWidget(main_.get());
        anchors_->setObjectName(QStringLiteral("Form02_Anker"));
        auto* pages = new TPageControl(anchors_, QStringLiteral("PageControl1"));
        auto* general = new TTabSheet(nullptr, QStringLiteral("TS_Allgemein"));
        // The tab starts with its component name as caption, which differs from both expected
        // texts, so an untouched tab fails the test.
        pages->addTab(general, QStringLiteral("TS_Allgemein"));
        wallLabel_ = new TLabel(general, QStringLiteral("L_Wanddicke"));
        concrete_ = new TGroupBox(general, QStringLiteral("GB_Betoneingeschaft"));
        cornerWall_ = new TCheckBox(general, QStringLiteral("ChB_Eckplatte"));
        cornerLeft_ = new TSpeedButton(general, QStringLiteral("SpB_Eckplatte_Li"));
        cornerRight_ = new TSpeedButton(general, QStringLiteral("SpB_Eckplatte_Re"));
        // CornerPlateButtonsShowTheSideThatIsDown also needs both buttons up at once, which the
        // group has to allow.
        for (TSpeedButton* button : {cornerLeft_, cornerRight_}) {
            button->SetGroupIndex(3);
            button->SetAllowAllUp(true);
        }
        upperPartLabel_ = new TLabel(general, QStringLiteral("L_OberteilTyp"));
        auto* menu = new QMenu(anchors_);
        anchorPresent_ = new TMenuItem(menu, QStringLiteral("VX2vorhandenLi"));
        memo_ = new TEdit(general, QStringLiteral("M_Oberteil_Li"));

        // Both dialogs get a "Label3", so a lookup by control name alone could not tell them
        // apart; the form's name has to decide.
        opening_ = MakeDialog("Form13");
        reinforcement_ = MakeDialog("Form3");

        editor_ = std::make_unique<QWidget>();
        editor_->setObjectName(QStringLiteral("Form1"));
        rightCorner_ = new TCheckBox(editor_.get(), QStringLiteral("CheckBox4"));
        // Place and width differ from all values expected later (x 525, widths 150 and 75), so a
        // setter that leaves the geometry alone cannot pass.
        rightCorner_->setGeometry(400, 30, 60, 20);
        leftHeight_ = new TEdit(editor_.get(), QStringLiteral("Edit1"));
    }

    // The dialog has no parent and belongs to the caller; the label is its child and is deleted
    // with it.
    std::unique_ptr<QWidget> MakeDialog(const char* name)
    {
        auto dialog = std::make_unique<QWidget>();
        dialog->setObjectName(QString::fromLatin1(name));
        new TLabel(dialog.get(), QStringLiteral("Label3"));
        return dialog;
    }

    static QString LabelText(QWidget& form, const char* name)
    {
        // The form must hold a label of this name, as findChild gives null otherwise.
        return form.findChild<TLabel*>(QString::fromLatin1(name))->text();
    }

    DesignModel model;
    std::unique_ptr<QWidget> main_;
    // The raw pointers here and below are not owned: each control is deleted with the window it
    // was built in.
    QWidget* anchors_ = nullptr;
    TLabel* wallLabel_ = nullptr;
    TGroupBox* concrete_ = nullptr;
    TCheckBox* cornerWall_ = nullptr;
    TSpeedButton* cornerLeft_ = nullptr;
    TSpeedButton* cornerRight_ = nullptr;
    TLabel* upperPartLabel_ = nullptr;
    TMenuItem* anchorPresent_ = nullptr;
    TEdit* memo_ = nullptr;
    std::unique_ptr<QWidget> opening_;
    std::unique_ptr<QWidget> reinforcement_;
    std::unique_ptr<QWidget> editor_;
    TCheckBox* rightCorner_ = nullptr;
    TEdit* leftHeight_ = nullptr;
};

TEST_F(ApplyTextsTest, EveryKindOfControlTakesItsTextInBothLanguages)
{
    struct Case
    {
        int32_t language;
        const char* tab;
        const char* label;
        const char* group;
        const char* check;
        const char* menu;
        const char* hint;
    };
    // German stands first and last, so the third row shows that the texts also come back from
    // English and are not merely set once.
    const Case cases[] = {
        {LanguageGerman, "Allgemein", "Wanddicke [cm]", "Betoneingeschaft", "Eckwand [cm]", "VX2 vorhanden", "Text eingeben"},
        {LanguageEnglish, "General", "Wall thickness [cm]", "Inge concrete shaft", "Corner wall [cm]", "VX2 available", "insert text"},
        {LanguageGerman, "Allgemein", "Wanddicke [cm]", "Betoneingeschaft", "Eckwand [cm]", "VX2 vorhanden", "Text eingeben"},
    };
    // Found by type alone, which works because the panel holds a single page control.
    auto* pages = anchors_->findChild<TPageControl*>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ApplyTexts(WindowTexts(c.language), model, {});
        EXPECT_EQ(pages->tabText(0).toStdString(), c.tab);
        EXPECT_EQ(wallLabel_->text().toStdString(), c.label);
        EXPECT_EQ(concrete_->title().toStdString(), c.group);
        EXPECT_EQ(cornerWall_->text().toStdString(), c.check);
        EXPECT_EQ(anchorPresent_->text().toStdString(), c.menu);
        EXPECT_EQ(memo_->Hint().toStdString(), c.hint);
        // The hint must reach both the control's own Hint() and the Qt tool tip that the user
        // sees.
        EXPECT_EQ(memo_->toolTip().toStdString(), c.hint);
    }
}

TEST_F(ApplyTextsTest, DialogsThatShareControlNamesKeepTheirOwnTexts)
{
    ApplyTexts(PanelEditorTexts(LanguageGerman), model, {});
    EXPECT_EQ(LabelText(*opening_, "Label3").toStdString(), "Öffnungshöhe:");
    EXPECT_EQ(LabelText(*reinforcement_, "Label3").toStdString(), "Verstärkungshöhe:");
    EXPECT_EQ(opening_->windowTitle().toStdString(), "Rechteckige Öffnung");
    EXPECT_EQ(reinforcement_->windowTitle().toStdString(), "Rechteckige Verstärkung");
    // Switches the same dialogs to English through the setter instead of the table, so both ways
    // of writing the texts are covered.
    SetPanelEditorTextsEnglish(model);
    EXPECT_EQ(LabelText(*reinforcement_, "Label3").toStdString(), "Reinforcement height:");
    EXPECT_EQ(leftHeight_->Hint().toStdString(), "Load bearing layer height left");
}

TEST_F(ApplyTextsTest, CornerPlateButtonsShowTheSideThatIsDown)
{
    struct Case
    {
        bool leftDown;
        bool rightDown;
        const char* left;
        const char* right;
    };
    // The rows reuse the same buttons, so each also checks that an old mark goes away: the second
    // row must clear the left "|_____" and the third the right "_____|".
    const Case cases[] = {{true, false, "|_____", ""}, {false, true, "", "_____|"}, {false, false, "", ""}};
    for (const Case& c : cases) {
        cornerLeft_->SetDown(c.leftDown);
        cornerRight_->SetDown(c.rightDown);
        // The marks follow the button state alone, so both languages must give the same result.
        for (int32_t language : {LanguageGerman, LanguageEnglish}) {
            ApplyTexts(WindowTexts(language), model, {});
            EXPECT_EQ(cornerLeft_->text().toStdString(), c.left);
            EXPECT_EQ(cornerRight_->text().toStdString(), c.right);
        }
    }
}

TEST_F(ApplyTextsTest, UpperPartLabelKeepsTheFrictionCaptionWithoutFacadeAnchors)
{
    struct Case
    {
        uint8_t left;
        uint8_t right;
        int32_t language;
        const char* expected;
    };
    // One side with an anchor is enough for the type caption, as the row {0, 1} shows; only {0, 0}
    // gives the friction caption, in either language.
    const Case cases[] = {
        {1, 1, LanguageGerman, "Oberteil Typ"},
        {0, 1, LanguageEnglish, "Top type"},
        {0, 0, LanguageGerman, "Reibungskraft unten [kN]"},
        {0, 0, LanguageEnglish, "Frictional force below [kN]"},
    };
    for (const Case& c : cases) {
        model.VXPresentLi = c.left;
        model.VXPresentRe = c.right;
        ApplyTexts(WindowTexts(c.language), model, {});
        EXPECT_EQ(upperPartLabel_->text().toStdString(), c.expected);
    }
}

TEST_F(ApplyTextsTest, EnglishWidensTheCornerCheckBoxAndEndsItBesideTheElement)
{
    model.Lges = 300.0f;
    model.DrawScaleX = 2.0f;
    // The half pixel tells truncation from rounding: 300 * 2 + 50.5 - 150 + 25 is 525.5, which
    // must become 525 and not 526.
    model.DrawOffsetX = 50.5f;
    SetPanelEditorTextsEnglish(model);
    EXPECT_EQ(rightCorner_->text().toStdString(), "Corner reinforcement");
    // The place is worked out from this new width, not from the 60 of SetUp: 525 + 150 puts the
    // right end at 675, about 25 beyond the 650.5 where the scaled length ends.
    EXPECT_EQ(rightCorner_->width(), 150);
    EXPECT_EQ(rightCorner_->x(), 525);  // trunc(300 * 2 + 50.5 - 150 + 25)
    // The model names no project or position yet, so the title keeps its fixed parts with gaps
    // between them.
    EXPECT_EQ(editor_->windowTitle().toStdString(), "Vendrak ZEL System: Building project - ,  active position - ");

    SetPanelEditorTextsGerman(model);
    EXPECT_EQ(rightCorner_->text().toStdString(), "Umecke");
    EXPECT_EQ(rightCorner_->width(), 75);
    EXPECT_EQ(rightCorner_->x(), 525);  // German leaves the place to the next redraw
    // The title is put together when the setter runs, so the new position shows only after the
    // next call.
    model.ActivePositionText = "W12";
    SetPanelEditorTextsGerman(model);
    EXPECT_EQ(editor_->windowTitle().toStdString(), "Vendrak ZEL-System: Bauvorhaben - ,  aktive Position - W12");
}

TEST_F(ApplyTextsTest, ChineseLeavesTheEditorAsItIs)
{
    // German goes first to give the caption and the UiText entry known values that the Chinese
    // call could change.
    SetPanelEditorTextsGerman(model);
    model.Language = LanguageChinese;
    SetPanelEditorTexts(model);
    EXPECT_EQ(rightCorner_->text().toStdString(), "Umecke");
    EXPECT_EQ(model.UiText[2898], "Schnitt A");
    // The same call with English does change the entry, which proves that the Chinese call left it
    // alone because of the language.
    model.Language = LanguageEnglish;
    SetPanelEditorTexts(model);
    EXPECT_EQ(model.UiText[2898], "Section A");
}

}  // namespace

// The results form's support loads stand in two boxes, one for the upper and one for the lower
// support: each box says which support its loads belong to, in every language with texts of its own.
TEST(ResultsFormTexts, TheUpperAndLowerSupportBoxesNameTheirOwnSupport)
{
    auto main = std::make_unique<QWidget>();
    main->setObjectName(QStringLiteral("Form00_Haupt"));
    // Owned by the main window as its child, so it is not deleted here.
    auto* results = new TForm03_Ergebnis(main.get());
    DesignModel model;
    const struct
    {
        int32_t language;
        const char* upper;
        const char* lower;
    } cases[] = {{LanguageGerman, "Abstützung oben", "Abstützung unten"},
                 {LanguageEnglish, "Support at the top", "Support at the bottom"},
                 {LanguageGerman, "Abstützung oben", "Abstützung unten"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ApplyTexts(WindowTexts(c.language), model, {});
        // Two supports with three boxes each make six titles per language. The tab word completes
        // the component name, as in "GB_Auflager_Oben", and also picks the expected title.
        for (const char* tab : {"Oben", "Unten"}) {
            const bool upper = std::string(tab) == "Oben";
            for (const QString& name : {QStringLiteral("GB_Auflager_") + QLatin1String(tab),
                                        QStringLiteral("GB_Abstuetzung") + QLatin1String(tab),
                                        QStringLiteral("GB_FT_") + QLatin1String(tab)}) {
                auto* box = results->findChild<QGroupBox*>(name);
                // A missing box ends the test here, before its title is read; the name is added
                // because the trace gives only the language.
                ASSERT_NE(box, nullptr) << name.toStdString();
                EXPECT_EQ(box->title().toStdString(), upper ? c.upper : c.lower) << name.toStdString();
            }
        }
    }
}
