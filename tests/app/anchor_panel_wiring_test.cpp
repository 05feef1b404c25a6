#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>

#include <vector>

#include "anchors/Form_02_Anker.h"
#include "anchors/anchor_panel_hooks.h"
#include "app/create_forms.h"
#include "editor/ZEL_Form1.h"
#include "platform/controls.h"
#include "platform/core/message_box.h"
#include "platform/core/number_text.h"
#include "platform/widget_events.h"
#include "shell/Form_00_Haupt.h"
#include "shell/program_folder_fixture.h"
#include "support/form_typing.h"

using namespace widget_events;

namespace {

// The whole program started as the user starts it, with the anchor panel in the left column.
class AnchorPanelWiringTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        savedSeparator_ = DecimalSeparator();
        SetDecimalSeparator(',');
        previousHandler_ = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes.push_back(request.text);
            if (onBox)
                onBox();
            return MsgAnswer::Ok;
        });
        CreateForms();
        ASSERT_TRUE(ShowActive(*Form00_Haupt));
        ASSERT_EQ(Form00_Haupt->StartupComplete, 1);
    }
    void TearDown() override
    {
        DestroyForms();
        // The hooks go with the forms they reach.
        EXPECT_FALSE(static_cast<bool>(PanelHooks().LayoutDimensionEdits));
        SetMessageBoxHandler(previousHandler_);
        SetDecimalSeparator(savedSeparator_);
        ProgramFolderTest::TearDown();
    }

    static DesignModel& Model() { return *Form00_Haupt; }

    static std::vector<std::string> MessageLines()
    {
        std::vector<std::string> lines;
        for (int i = 0; i < Form00_Haupt->LB_Feler_Meldungen->count(); ++i)
            lines.push_back(Form00_Haupt->LB_Feler_Meldungen->item(i)->text().toStdString());
        return lines;
    }

    // Clicks into the edit, types the text over its selection and leaves it with Enter.
    static void Commit(TEdit* edit, const QString& text)
    {
        Click(*edit);
        Type(text);
        Enter();
    }

    // Every caption shown in `group` shows its whole text (a wrapping one within its lines), and
    // no text runs into another control of the group.
    static void ExpectCaptionsWholeAndClear(const QWidget& group)
    {
        // The room a caption's text takes from the label's left edge.
        const auto textRoom = [](const QWidget* widget) {
            const auto* label = qobject_cast<const QLabel*>(widget);
            if (!label || label->wordWrap())
                return widget->geometry();
            return QRect(label->geometry().topLeft(), QSize(label->sizeHint().width(), label->height()));
        };
        std::vector<QWidget*> shown;
        for (QWidget* child : group.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible())
                shown.push_back(child);
        for (QWidget* widget : shown) {
            const auto* label = qobject_cast<QLabel*>(widget);
            if (!label || label->text().isEmpty())
                continue;
            const std::string name = label->objectName().toStdString() + " \"" + label->text().toStdString() + "\"";
            if (label->wordWrap())
                EXPECT_LE(label->heightForWidth(label->width()), label->height()) << name << " is cut off";
            else
                EXPECT_LE(label->sizeHint().width(), label->width()) << name << " is cut off";
            for (QWidget* other : shown) {
                if (other == widget)
                    continue;
                EXPECT_FALSE(textRoom(label).intersects(textRoom(other)))
                    << name << " runs into " << other->objectName().toStdString();
            }
        }
    }

    // Chooses an entry with the keyboard, as the user does.
    static void Choose(TComboBox* box, int index)
    {
        ChooseWithKeys(box, index);
    }

    std::vector<std::string> boxes;
    std::function<void()> onBox;

private:
    char savedSeparator_ = ',';
    MessageBoxHandler previousHandler_;
};

// The corner-plate warning would sit under the panel editor's dimension edits: they are hidden
// while it is up and shown again after it.
TEST_F(AnchorPanelWiringTest, DimensionEditsAreHiddenWhileTheCornerPlateBoxIsUp)
{
    ASSERT_EQ(Model().BerArt, 0);
    TEdit* length = Form1->Edit(3);
    ASSERT_NE(length, nullptr);
    ASSERT_FALSE(length->isHidden());
    bool shownDuringTheBox = true;
    onBox = [&] { shownDuringTheBox = !length->isHidden(); };
    Click(*Form02_Anker->ChB_Eckplatte);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(shownDuringTheBox);
    EXPECT_FALSE(length->isHidden());
    EXPECT_EQ(Model().CornerPlateOn, 1);
}

// Defaults as the program starts, then Calculate: the wind pressures and the computed bracket
// heights stand in the panel beside the bracket widths and angles of the inputs, and the message
// list shows this run's lines only.
TEST_F(AnchorPanelWiringTest, CalculateWritesTheResultsIntoThePanelAndRebuildsTheMessageList)
{
    TForm02_Anker* p = Form02_Anker;
    QDir().mkpath(QString::fromStdString(Model().Prj_Pfad));
    struct Shown
    {
        const char* name;
        QWidget* control;
        const char* text;
    };
    const Shown shown[] = {
        {"E_Winddruck", p->E_Winddruck, "0,47"},
        {"E_Windsog", p->E_Windsog, "-0,70"},
        {"L_cpeDruck", p->L_cpeDruck, "10 d = 0,80"},
        {"L_cpeSog", p->L_cpeSog, "10 s = -1,20"},
        {"L_Windgz", p->L_Windgz, "g(z) =  0,58   kN/m²"},
        {"E_hx1_Li", p->E_hx1_Li, "34,4"},
        {"E_hx2_Re", p->E_hx2_Re, "34,4"},
    };
    const auto text = [](QWidget* control) {
        if (auto* edit = qobject_cast<TEdit*>(control))
            return edit->Text();
        return qobject_cast<TLabel*>(control)->text();
    };
    for (const Shown& s : shown) {
        if (auto* edit = qobject_cast<TEdit*>(s.control))
            edit->SetText(QString());
        else
            qobject_cast<TLabel*>(s.control)->setText(QString());
    }
    Form00_Haupt->LB_Feler_Meldungen->addItem(QStringLiteral("a line of an earlier run"));

    Click(*Form00_Haupt->SpBtn_Calc);
    EXPECT_EQ(Model().CalculationDone, 1);
    EXPECT_EQ(Model().VXTypeUsed, 4);
    for (const Shown& s : shown)
        EXPECT_EQ(text(s.control), QString::fromUtf8(s.text)) << s.name;
    EXPECT_EQ(p->E_br1_Li->Text(), QStringLiteral("23,0"));
    EXPECT_EQ(p->E_br2_Re->Text(), QStringLiteral("23,0"));
    EXPECT_EQ(p->L_Montagewinkel_Li->text(), QStringLiteral("25,00º"));
    EXPECT_TRUE(MessageLines().empty()) << testing::PrintToString(MessageLines());
}

// A run that cannot write its result file says so by name; the next run, with the folder in
// place, leaves the list empty rather than keeping the old line.
TEST_F(AnchorPanelWiringTest, ResultFileThatCannotBeWrittenIsNamedForThatRunOnly)
{
    const std::string folder = Model().Prj_Pfad;
    QDir(QString::fromStdString(folder)).removeRecursively();
    Click(*Form00_Haupt->SpBtn_Calc);
    EXPECT_EQ(MessageLines(), std::vector<std::string>{"Die Datei \"" + folder
                                                       + "Ber-Ergebnisse.txt\" kann nicht geschrieben werden."});
    QDir().mkpath(QString::fromStdString(folder));
    Click(*Form00_Haupt->SpBtn_Calc);
    EXPECT_TRUE(MessageLines().empty()) << testing::PrintToString(MessageLines());
}

// The computed hx is insulation / tan 25° less the type's offset: 9,6 cm for A and B, 10,4 for C,
// 8,5 for D and E. The type in use is the one the calculation needs, or the chosen one when larger.
TEST_F(AnchorPanelWiringTest, ComputedHxFollowsTheTypeInUse)
{
    struct Case
    {
        const char* length;  // cm
        int chosen;          // entry of the type list, 0 "Auto"
        int typeInUse;
        const char* hx;
    };
    const Case cases[] = {
        {"200", 0, 1, "11,8"}, {"500", 0, 3, "11,0"}, {"500", 1, 3, "11,0"},
        {"500", 4, 4, "12,9"}, {"500", 5, 5, "12,9"},
    };
    TForm02_Anker* p = Form02_Anker;
    QDir().mkpath(QString::fromStdString(Model().Prj_Pfad));
    Commit(p->E_WandDicke, QStringLiteral("8"));
    Commit(p->E_Wandabstand, QStringLiteral("10"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.length) + " cm, entry " + std::to_string(c.chosen));
        // The elevation's length box, as the panel editor's own tests type into it.
        TEdit* length = Form1->Edit(3);
        length->setFocus(Qt::MouseFocusReason);
        length->selectAll();
        Type(QString::fromLatin1(c.length));
        Key(Qt::Key_Tab);
        ASSERT_FLOAT_EQ(Model().Lges, QString::fromLatin1(c.length).toFloat());
        p->PageControl1->setCurrentWidget(p->TS_Tragsystem);
        Choose(p->CB_VX2AnkerTypLi, c.chosen);
        Click(*Form00_Haupt->SpBtn_Calc);
        EXPECT_EQ(Model().VXTypeUsed, c.typeInUse);
        EXPECT_EQ(p->E_hx1_Li->Text(), QString::fromLatin1(c.hx));
        EXPECT_EQ(p->E_hx2_Re->Text(), QString::fromLatin1(c.hx));
    }
}

// Without VX anchors the panel rests on friction supports: each pairing's µ times the design
// vertical load of its side, shown with two decimals; without self-weight effect 0,00.
TEST_F(AnchorPanelWiringTest, FrictionForcesFollowThePairingChosen)
{
    TForm02_Anker* p = Form02_Anker;
    QDir().mkpath(QString::fromStdString(Model().Prj_Pfad));
    p->PageControl1->setCurrentWidget(p->TS_Tragsystem);
    p->VX2nichtvorhandenLi->trigger();
    p->VX2nichtvorhandenRe->trigger();
    ASSERT_TRUE(p->CB_Reibung->isVisible());
    ASSERT_TRUE(p->E_ReibKraftLi->isVisible());

    Choose(p->CB_Reibung, 1);
    Click(*Form00_Haupt->SpBtn_Calc);
    const float concrete[2] = {Model().ReibKraftLi, Model().ReibKraftRe};
    ASSERT_GT(concrete[0], 0.0f);
    EXPECT_FLOAT_EQ(Model().ReibKoef, 0.65f);
    EXPECT_EQ(p->E_ReibKraftLi->Text(), QString::fromStdString(FormatFixed(concrete[0], 5, 2)));
    EXPECT_EQ(p->E_ReibKraftRe->Text(), QString::fromStdString(FormatFixed(concrete[1], 5, 2)));

    // The choice alone recomputes the forces with the new µ.
    Choose(p->CB_Reibung, 2);
    EXPECT_FLOAT_EQ(Model().ReibKoef, 0.35f);
    EXPECT_NEAR(Model().ReibKraftLi, concrete[0] * 0.35f / 0.65f, 1e-3);
    EXPECT_NEAR(Model().ReibKraftRe, concrete[1] * 0.35f / 0.65f, 1e-3);
    EXPECT_EQ(p->E_ReibKraftLi->Text(), QString::fromStdString(FormatFixed(Model().ReibKraftLi, 5, 2)));

    Choose(p->CB_Reibung, 0);
    EXPECT_EQ(p->E_ReibKraftLi->Text(), QStringLiteral("0,00"));
    EXPECT_EQ(p->E_ReibKraftRe->Text(), QStringLiteral("0,00"));
}

// The wind tab's captions were cut off and ran into their neighbours ("Wind pressure [kN/" under
// the W of the edit beside it, "Wind loads:" against the velocity pressure): every caption shows
// its whole text clear of the controls beside it, in English and in German, with and without the
// site's own height box.
TEST_F(AnchorPanelWiringTest, WindCaptionsAreWholeAndClearOfTheirNeighboursInBothLanguages)
{
    TForm02_Anker& panel = *Form02_Anker;
    panel.PageControl1->setCurrentWidget(panel.TS_Windlast);
    for (TMenuItem* language : {Form00_Haupt->English1, Form00_Haupt->Deutsch1}) {
        language->trigger();
        for (const int site : {0, 1}) {
            SCOPED_TRACE(language->objectName().toStdString() + ", site entry " + std::to_string(site));
            Choose(panel.CB_Bauwerkstandort, site);
            ExpectCaptionsWholeAndClear(*panel.GroupBox10);
        }
    }
}

// "Suction holder above" and "below" were cut off under the fixing memos beside them in English.
TEST_F(AnchorPanelWiringTest, FixingCaptionsAreWholeAndClearOfTheirMemosInBothLanguages)
{
    TForm02_Anker& panel = *Form02_Anker;
    panel.PageControl1->setCurrentWidget(panel.TS_Tragsystem);
    for (TMenuItem* language : {Form00_Haupt->English1, Form00_Haupt->Deutsch1}) {
        SCOPED_TRACE(language->objectName().toStdString());
        language->trigger();
        ExpectCaptionsWholeAndClear(*panel.GB_bevorzugteBefestigung);
    }
}

}  // namespace
