// A first session with the program as a new user has it: a panel edited and then New, Open and
// Save pressed, the wind page before and after Calculate.
#include <gtest/gtest.h>

#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>
#include <cstdlib>

#include "anchors/Form_02_Anker.h"
#include "calc/fe/plate_fe.h"
#include "editor/ZEL_Form1.h"
#include "platform/core/message_box_answerer.h"
#include "project/Form_01_PositionHinzufugen.h"
#include "project/model_restore.h"
#include "model_input_fields.h"
#include "project/project_file.h"
#include "project_session_fixture.h"
#include "shell/category_panel.h"

namespace {
namespace ev = widget_events;
using Strings = std::vector<std::string>;

const std::string SaveQuestion = "Soll das bearbeitete Projekt gespeichert werden ?";

class FirstSessionTest : public ProjectSessionTest
{
protected:
    static void ShowAnchorPanel()
    {
        Window().CategoryPanel2->Expand();
        QApplication::processEvents();
    }

    // The untitled project saved under `name` through the Save button.
    std::string SaveUntitledAs(const std::string& name)
    {
        const std::string path = scratch + name;
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_Save);
        return path;
    }

    // An attribute of a stored control of the first position of a file.
    static std::string StoredAttribute(const std::string& path, const char* form, const char* kind,
                                       const char* control, const char* attribute)
    {
        XmlDocument document;
        if (!document.Load(path))
            return "(no file)";
        const XmlElement attributes = document.Root()
                                          .ChildAt(0)
                                          .FirstChild(form)
                                          .FirstChild(kind)
                                          .FirstChild(control)
                                          .FirstChild("Atributte");
        return attributes ? attributes.AttributeText(attribute) : "(none)";
    }

    // What the wind page shows.
    static Strings WindPage()
    {
        const TForm02_Anker& a = *Form02_Anker;
        return {a.L_Windgz->text().toStdString(), a.E_Winddruck->text().toStdString(),
                a.E_Windsog->text().toStdString(), a.L_cpeDruck->text().toStdString(),
                a.L_cpeSog->text().toStdString()};
    }
};

// The number of items of the kind whose arrays carry that name (AX, ARD, APLage, VerL, ...), or -1
// for a name that is no item array.
int ItemCountOf(const DesignModel& m, const std::string& name)
{
    if (name.rfind("AR", 0) == 0 || name == "RoundOpeningFullCircle")
        return m.RoundOpeningCount;
    if (name.rfind("AP", 0) == 0 || name.rfind("PolygonPoint", 0) == 0)
        return m.PolygonOpeningCount;
    if (name.rfind("Ver", 0) == 0)
        return m.ReinforcementCount;
    for (const char* rect : {"AY", "AX", "AH", "AL", "ALage", "ADicke"})
        if (name == rect)
            return m.RectOpeningCount;
    return -1;
}

// The fields that differ, leaving out the slots of items that do not exist: a slot beyond the
// count holds no item, whatever values it keeps.
Strings DifferingFieldsOfUsedItems(const DesignModel& before, const DesignModel& after)
{
    Strings differing;
    for (const std::string& line : model_input_fields::DifferingFields(before, after)) {
        const size_t hash = line.find('#');
        const int count = hash == std::string::npos ? -1 : ItemCountOf(after, line.substr(0, hash));
        if (count >= 0 && std::atoi(line.c_str() + hash + 1) > count)
            continue;
        differing.push_back(line);
    }
    return differing;
}

// Zone 4, a length of 450 and an opening, then New: the forms, the file written next and the
// calculation all take the default panel with zone 2 and no items.
TEST_F(FirstSessionTest, NewShowsTheDefaultPanelInsteadOfKeepingTheOldOne)
{
    const DesignModel atStart = Window();
    const QString lengthAtStart = Form1->Edit(3)->text();
    ShowAnchorPanel();
    const Strings windAtStart = WindPage();
    TForm02_Anker& anchors = *Form02_Anker;
    Choose(anchors.CB_Windzone, 3);
    Commit(Form1->Edit(3), QStringLiteral("450"));
    AddOneItem(Form1->SpBut_QudratWin);
    ASSERT_EQ(Window().WZon, 4);
    ASSERT_FLOAT_EQ(Window().Lges, 450.0f);
    ASSERT_EQ(Window().RectOpeningCount, 1);

    const std::string path = scratch + "Neu.vx2";
    {
        ScopedMessageBoxAnswerer answers({MsgAnswer::No});
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_PrjNew);
        ASSERT_EQ(dialogs.Count(), 1);
    }
    EXPECT_EQ(DifferingFieldsOfUsedItems(atStart, Window()), Strings{});
    EXPECT_EQ(anchors.CB_Windzone->ItemIndex(), 1);
    EXPECT_EQ(Form1->Edit(3)->text(), lengthAtStart);
    EXPECT_EQ(WindPage(), windAtStart);

    ev::Click(*Window().SpBtn_Save);
    ev::Click(*Window().SpBtn_Save);
    EXPECT_EQ(StoredAttribute(path, "TForm02_Anker", "TComboBox", "CB_Windzone", "Index"), "1");
    EXPECT_EQ(StoredAttribute(path, "TForm02_Anker", "TComboBox", "CB_Windzone", "Variable"), "WZon=2");
    EXPECT_EQ(StoredAttribute(path, "TForm1", "TEdit", "Edit3", "Text"), lengthAtStart.toStdString());
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_PrjOpen);
    }
    EXPECT_EQ(Window().WZon, 2);
    EXPECT_EQ(Window().RectOpeningCount, 0);
    EXPECT_EQ(WindPage(), windAtStart);
    Calculate();
    EXPECT_EQ(WindPage(), windAtStart);
}

enum class Command { New, Open };

struct LeaveCase
{
    const char* name;
    Command command;
    bool edited;
    MsgAnswer answer;
    bool asked;
    bool saved;
    bool ran;
};

class LeaveEditedProjectTest : public FirstSessionTest, public ::testing::WithParamInterface<LeaveCase>
{
};

// The wall thickness changed, then New or Open: the edit is saved or dropped only as the user
// answers, and a project nobody changed since its last write asks nothing.
TEST_P(LeaveEditedProjectTest, NewAndOpenAskBeforeDroppingUnsavedEdits)
{
    const LeaveCase& c = GetParam();
    const std::string project = SaveUntitledAs("Alt.vx2");
    const std::string other = scratch + "Anderes.vx2";
    ASSERT_TRUE(QFile::copy(QString::fromStdString(project), QString::fromStdString(other)));
    const std::string storedBefore = StoredAttribute(project, "TForm02_Anker", "TEdit", "E_WandDicke", "Text");
    ShowAnchorPanel();
    if (c.edited)
        Commit(Form02_Anker->E_WandDicke, QStringLiteral("14"));
    const std::string shown = Form02_Anker->E_WandDicke->text().toStdString();
    ASSERT_EQ(shown != storedBefore, c.edited) << shown;

    const std::string target = c.command == Command::New ? scratch + "Neu.vx2" : other;
    ScopedMessageBoxAnswerer answers({c.answer});
    {
        ScopedFileDialogAnswerer dialogs({target});
        ev::Click(c.command == Command::New ? *Window().SpBtn_PrjNew : *Window().SpBtn_PrjOpen);
        EXPECT_EQ(dialogs.Count(), c.ran ? 1 : 0);
    }

    ASSERT_EQ(answers.Count(), c.asked ? 1 : 0);
    if (c.asked) {
        EXPECT_EQ(answers.Last().text, SaveQuestion);
        EXPECT_EQ(answers.Last().buttons, MsgButtons::YesNoCancel);
    }
    EXPECT_EQ(StoredAttribute(project, "TForm02_Anker", "TEdit", "E_WandDicke", "Text"),
              c.saved ? shown : storedBefore);
    EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), c.ran ? target : project);
    if (!c.ran) {
        EXPECT_EQ(Form02_Anker->E_WandDicke->text().toStdString(), shown);
    }
}

const LeaveCase kLeaveCases[] = {
    {"NewYesSaves", Command::New, true, MsgAnswer::Yes, true, true, true},
    {"NewNoDrops", Command::New, true, MsgAnswer::No, true, false, true},
    {"NewCancelStays", Command::New, true, MsgAnswer::Cancel, true, false, false},
    {"OpenYesSaves", Command::Open, true, MsgAnswer::Yes, true, true, true},
    {"OpenNoDrops", Command::Open, true, MsgAnswer::No, true, false, true},
    {"OpenCancelStays", Command::Open, true, MsgAnswer::Cancel, true, false, false},
    {"NewUnchangedAsksNothing", Command::New, false, MsgAnswer::Cancel, false, false, true},
    {"OpenUnchangedAsksNothing", Command::Open, false, MsgAnswer::Cancel, false, false, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, LeaveEditedProjectTest, ::testing::ValuesIn(kLeaveCases),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

// The wind page shows what Calculate shows: at the start (the default panel of 15 m²) and after a
// smaller position was on screen before the one loaded.
TEST_F(FirstSessionTest, WindPageShowsTheValuesOfThePanelOnScreenNotStaleOnes)
{
    ShowAnchorPanel();
    const Strings atStart = WindPage();
    Calculate();
    EXPECT_EQ(WindPage(), atStart) << "at the start";

    SaveUntitledAs("Wind.vx2");
    WhileModal([] { ev::Click(*Form01_PositionHinzufugen->OkButton); });
    ClickNode(0, 2);
    ASSERT_TRUE(ev::ShowActive(Window()));
    Commit(Form1->Edit(3), QStringLiteral("150"));
    Calculate();
    ASSERT_NE(WindPage(), atStart);
    ClickNode(1, 0);
    const Strings loaded = WindPage();
    Calculate();
    EXPECT_EQ(WindPage(), loaded) << "after a load";
    EXPECT_EQ(WindPage(), atStart);
}

// The room a line edit gives its text: the contents rectangle of its style without the text
// margins and the two pixels QLineEdit keeps free at either side.
int TextRoom(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit).marginsRemoved(edit.textMargins());
    return contents.width() - 4;
}

struct WindowCase
{
    const char* name;
    bool english;
    QSize size;
};

// A length of 1200 once showed as "200,00": every box on the drawing is as wide as its text, in
// either language, in a window of 1280 x 960 and in one filling a large screen.
TEST_F(FirstSessionTest, BoxesOfTheDrawingShowTheirWholeNumber)
{
    const WindowCase cases[] = {
        {"German 1280x960", false, {1280, 960}},
        {"English 1280x960", true, {1280, 960}},
        {"German full screen", false, {1920, 1080}},
        {"English full screen", true, {1920, 1080}},
    };
    AddOneItem(Form1->SpBut_QudratWin);
    AddOneItem(Form1->SpBut_KreisWin);
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.english)
            Window().English1Click(nullptr);
        else
            Window().Deutsch1Click(nullptr);
        Window().resize(c.size);
        QApplication::processEvents();
        Commit(Form1->Edit(3), QStringLiteral("1200"));
        Commit(Form1->Edit(1), QStringLiteral("1000"));
        ASSERT_FLOAT_EQ(Window().Lges, 1200.0f);
        QApplication::processEvents();
        int checked = 0;
        for (int number = 1; number <= 160; ++number) {
            TEdit* edit = Form1->Edit(number);
            if (!edit || number == 27 || !edit->isVisible())
                continue;
            ++checked;
            EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), TextRoom(*edit))
                << "Edit" << number << " \"" << edit->text().toStdString() << "\" is " << edit->width() << " px wide";
        }
        EXPECT_GE(checked, 10);
        EXPECT_EQ(Form1->Edit(3)->text(), QStringLiteral("1200,00"));
    }
}

// The wind, concrete and site lists, each with the rule from its index to the model's value.
struct ListRule
{
    const char* control;
    const char* field;
    int offset;  // model value = index + offset
};

const ListRule kListRules[] = {
    {"CB_Windlasten", "WindCB", 0},       {"CB_Windzone", "WZon", 1},          {"CB_GKategorie", "GelKat", 1},
    {"CB_Bauwerkstandort", "BWLage", 0},  {"CB_Seitenverhaeltniss", "SeiVer_hd", 1},
    {"CB_WandbereichDruck", "BereichD", 1}, {"CB_WandbereichSog", "BereichS", 1}, {"CB_Betongute", "BInd", 1},
};

// Every bound edit whose tag names a model variable, and the lists above: what differs from the
// model, by name.
Strings ControlsDifferingFromModel(const DesignModel& m)
{
    Strings differing;
    for (const BoundControl& bound : BoundControls()) {
        if (bound.className != QLatin1String("TEdit") || bound.tag == bound.control)
            continue;
        const std::string tag = bound.tag.toStdString();
        const size_t bracket = tag.find('[');
        // The boxes of items that do not exist show nothing.
        if (bracket != std::string::npos && ItemCountOf(m, tag.substr(0, bracket)) >= 0 &&
            std::atoi(tag.c_str() + bracket + 1) > ItemCountOf(m, tag.substr(0, bracket)))
            continue;
        const std::optional<double> value = ModelValueOfTag(m, tag);
        QWidget* form = FindFormByClassName(bound.formClass);
        auto* edit = form ? dynamic_cast<TEdit*>(FindFormComponent(form, bound.control)) : nullptr;
        if (!value || !edit)
            continue;
        const std::string text = edit->Text().toStdString();
        double shown = 0.0;
        const size_t separator = text.find_first_of(",.");
        const int decimals = separator == std::string::npos ? 0 : int(text.size() - separator - 1);
        // The text shows the value rounded to its decimals.
        const double tolerance = 0.5 * std::pow(10.0, -decimals) + 1e-4 * std::fabs(*value);
        if (!TryTextToFloat(text, shown) || std::fabs(shown - *value) > tolerance)
            differing.push_back(bound.formClass.toStdString() + "." + bound.control.toStdString() + " \"" + text +
                                "\" " + bound.tag.toStdString() + "=" + std::to_string(*value));
    }
    for (const ListRule& rule : kListRules) {
        auto* list = dynamic_cast<TComboBox*>(
            FindFormComponent(FindFormByClassName(QStringLiteral("TForm02_Anker")), QString::fromLatin1(rule.control)));
        const std::optional<double> value = ModelValueOfTag(m, rule.field);
        if (list && value && list->ItemIndex() + rule.offset != int(*value))
            differing.push_back(std::string(rule.control) + " index " + std::to_string(list->ItemIndex()) + " " +
                                rule.field + "=" + std::to_string(*value));
    }
    return differing;
}

// Positions of three kinds written by the program and loaded again, each after another one was on
// screen: every bound control shows the value the model holds for it.
TEST_F(FirstSessionTest, EveryBoundControlShowsTheModelAfterALoad)
{
    SaveUntitledAs("Arten.vx2");
    EXPECT_EQ(ControlsDifferingFromModel(Window()), Strings{}) << "at the start";
    const auto addPosition = [] {
        WhileModal([] { ev::Click(*Form01_PositionHinzufugen->OkButton); });
        ClickNode(0, 2);
        ASSERT_TRUE(ev::ShowActive(Window()));
    };
    // A gabled position with a corner return.
    addPosition();
    ev::Click(*Form1->SpBut_VS);
    Form1->CheckBox3->SetCheckedAndClick(true);
    Commit(Form1->Edit(3), QStringLiteral("720"));
    ASSERT_EQ(Window().GableInVS, 1.0f);
    ASSERT_GT(Window().Ubli, 0.0f);
    // Items of every kind and full load tables.
    addPosition();
    for (TSpeedButton* button : {Form1->SpBut_QudratWin, Form1->SpBut_KreisWin, Form1->SpBut_PolygonWin,
                                 Form1->SpBut_QudratWinG})
        AddOneItem(button);
    ShowAnchorPanel();
    Choose(Form02_Anker->CB_Windzone, 2);
    for (int table = 0; table < TForm02_Anker::kLoadTableCount; ++table) {
        TStringGrid& grid = *Form02_Anker->LoadGrids[table];
        grid.SetRowCount(21);
        for (int row = 1; row <= 20; ++row)
            for (int col = 1; col < grid.ColCount(); ++col)
                grid.SetCell(col, row, QString::number(row * 10 + col) + QStringLiteral(",5"));
        Form02_Anker->LoadGridExit(table);
    }
    ev::Click(*Window().SpBtn_Save);
    ASSERT_EQ(Window().RectOpeningCount + Window().RoundOpeningCount + Window().PolygonOpeningCount +
                  Window().ReinforcementCount,
              4);

    for (int node : {1, 2, 3, 1, 3, 2}) {
        SCOPED_TRACE(node);
        ClickNode(node, 0);
        ASSERT_TRUE(ev::ShowActive(Window()));
        EXPECT_EQ(ControlsDifferingFromModel(Window()), Strings{});
    }
}

// The "br=" label of the sections seemed to change by itself (23,0 and 24,0 on the default panel).
// A standard bracket's width is worked out with the constants of the VX type in force, which is the
// type the last calculation chose (type D after a start, New or a load). On the default panel the
// types A to D give 23,0 and type E 24,0; a calculation that chooses another type works the
// brackets out for it before its forces count, and an input that works the geometry out again
// keeps it.
TEST_F(FirstSessionTest, BracketWidthFollowsTheVXTypeTheCalculationChose)
{
    CalcHooks().BuildFeMesh = ::BuildFeMesh;
    ShowAnchorPanel();
    TForm02_Anker& anchors = *Form02_Anker;
    const auto reworkGeometry = [&anchors] { Commit(anchors.E_Wandabstand, anchors.E_Wandabstand->text()); };
    struct Step
    {
        const char* name;
        std::function<void()> act;
        int type;
        const char* br;
    };
    const Step steps[] = {
        {"start", [] {}, 4, "23,0"},
        {"type E chosen", [&anchors] { Choose(anchors.CB_VX2AnkerTypLi, 5); }, 4, "23,0"},
        {"calculated", [] { Calculate(); }, 5, "24,0"},
        {"geometry worked out again", reworkGeometry, 5, "24,0"},
        {"again without a change", reworkGeometry, 5, "24,0"},
        {"automatic type calculated", [&anchors] { Choose(anchors.CB_VX2AnkerTypLi, 0); Calculate(); }, 4, "23,0"},
        {"geometry for the automatic type", reworkGeometry, 4, "23,0"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(Window().VXTypeUsed, step.type);
        EXPECT_EQ(anchors.E_br1_Li->text().toStdString(), step.br);
    }
}
}  // namespace
