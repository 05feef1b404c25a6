#include "reopened_position_fixture.h"

#include <QFile>

#include <functional>
#include <vector>

#include "platform/string_grid.h"

namespace {
using namespace reopened;

// In the open outline editor: point 4 (500,300) moved to (500,250), typed into the point list, and OK.
void MovePointFourDownAndTakeIt()
{
    TStringGrid& grid = *Form1->StringGrid_Pol;
    const struct
    {
        int col;
        const char* text;
    } cells[] = {{1, "500"}, {2, "250"}};
    for (const auto& cell : cells) {
        grid.setFocus(Qt::MouseFocusReason);
        grid.SetCurrentCell(cell.col, 4);
        grid.SetCell(cell.col, 4, QString());
        ev::Type(QString::fromLatin1(cell.text));
        ev::Enter();
        QApplication::processEvents();
    }
    ev::Click(*Form1->Button_Pol_OK);
    QApplication::processEvents();
}

// The outline editor opened from its button, point 4 (500,300) of the panel moved to (500,250)
// through the point list, and OK: the position has a free outline of five points.
void MakeFreeOutline()
{
    ev::Click(*Form1->SpBut_pol);
    QApplication::processEvents();
    ASSERT_TRUE(Form1->Panel_Pol->isVisible());
    MovePointFourDownAndTakeIt();
    ASSERT_FALSE(Form1->Panel_Pol->isVisible());
}

// The points of the element outline the position uses.
std::vector<std::pair<float, float>> ElementOutline(const DesignModel& m)
{
    std::vector<std::pair<float, float>> points;
    if (!m.PartOutlines.empty())
        for (const auto& p : m.PartOutlines[0])
            points.emplace_back(p.X, p.Y);
    return points;
}

// The point list the position keeps, row by row.
std::vector<QString> GridRows()
{
    std::vector<QString> rows;
    const TStringGrid& grid = *Form1->StringGrid_Pol;
    for (int row = 1; row < grid.RowCount(); ++row)
        rows.push_back(grid.Cell(1, row) + QLatin1Char('/') + grid.Cell(2, row));
    return rows;
}

// A click on the pressed outline button opens the editor on the position's own outline again, as
// the first click did; closing it without a change leaves the free outline in use, on screen, in
// the report and in the file, however the editor is closed.
TEST_F(ReopenedPositionTest, AClickOnThePressedOutlineButtonKeepsTheFreeOutline)
{
    const std::string path = NewProjectOfTwoPositions();
    MakeFreeOutline();
    ASSERT_TRUE(ev::ShowActive(Window()));
    ASSERT_EQ(Window().PolygonOutlineMode, 1);
    const auto outline = ElementOutline(Window());
    ASSERT_EQ(outline.size(), 5u);
    const auto rows = GridRows();
    const Results made = CalculateAndTake();

    const auto expectFreeOutline = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(Window().PolygonOutlineMode, 1);
        EXPECT_TRUE(Form1->SpBut_pol->Down());
        EXPECT_FALSE(Form1->SpBut_standart->Down());
        EXPECT_FALSE(Form1->Panel_Pol->isVisible());
        EXPECT_EQ(ElementOutline(Window()), outline);
        EXPECT_EQ(GridRows(), rows);
    };
    const struct
    {
        const char* name;
        std::function<void()> close;
    } closers[] = {
        {"Escape", [] { ev::Key(Qt::Key_Escape); }},
        {"Cancel", [] { ev::Click(*Form1->Button_Pol_Abbrechen); }},
        {"OK without a change", [] { ev::Click(*Form1->Button_Pol_OK); }},
    };
    for (const auto& closer : closers) {
        SCOPED_TRACE(closer.name);
        ev::Click(*Form1->SpBut_pol);
        QApplication::processEvents();
        // The editor is open on the outline in use.
        ASSERT_TRUE(Form1->Panel_Pol->isVisible());
        EXPECT_TRUE(Form1->SpBut_pol->Down());
        EXPECT_EQ(GridRows(), rows);
        // The open editor has the keyboard: Escape needs no click into it first.
        EXPECT_EQ(QApplication::focusWidget(), Form1->StringGrid_Pol);
        closer.close();
        QApplication::processEvents();
        expectFreeOutline("editor closed");
    }

    SaveSwitchAwayAndBack();
    expectFreeOutline("after switching back");
    ExpectSame(made, CalculateAndTake(), "after switching back");
    OpenInFreshForms(path);
    expectFreeOutline("opened in fresh forms");
    ExpectSame(made, CalculateAndTake(), "opened in fresh forms");

    // A file saved while the click raised the button holds neither outline button down: the
    // position takes the free outline of its point list again, and the message list says so.
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    const qsizetype button = text.lastIndexOf(QStringLiteral("<SpBut_pol"));
    ASSERT_GE(button, 0);
    const qsizetype down = text.indexOf(QStringLiteral("Down=\"True\""), button);
    ASSERT_GT(down, button);
    ASSERT_LT(down, text.indexOf(QStringLiteral("</SpBut_pol>"), button));
    text.replace(down, 11, QStringLiteral("Down=\"False\""));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();
    OpenInFreshForms(path);
    expectFreeOutline("a file that held neither outline button down");
    const Results recovered = CalculateAndTake();
    EXPECT_EQ(recovered.report, made.report);
    ASSERT_EQ(recovered.loadLines.size(), 1u);
    EXPECT_NE(recovered.loadLines[0].find("SpBut_pol"), std::string::npos) << recovered.loadLines[0];
}

// A round opening at the corner of a free outline is cut by the outline; a switch of positions and
// the file opened in fresh forms bring it back cut the same, and the calculation takes the same
// panel.
TEST_F(ReopenedPositionTest, ARoundOpeningOnAFreeOutlineComesBackCutByIt)
{
    const std::string path = NewProjectOfTwoPositions();
    ev::Click(*Form1->SpBut_VS);
    // the outline editor: point 4 (500,300) moved to (500,250)
    ev::Click(*Form1->SpBut_pol);
    QApplication::processEvents();
    MovePointFourDownAndTakeIt();
    ASSERT_TRUE(ev::ShowActive(Window()));
    ASSERT_EQ(Window().PolygonOutlineMode, 1);
    AddRoundOpening({});  // the dialog's defaults: centre 0/0, Ø 100
    ASSERT_EQ(Window().RoundOpeningCount, 1);
    Calculate();
    ASSERT_EQ(Window().CalculationDone, 1);
    const float weight = Window().PanelWeight;

    const auto expectAsMade = [&](const char* when) {
        SCOPED_TRACE(when);
        const DesignModel& m = Window();
        EXPECT_EQ(m.PolygonOutlineMode, 1);
        Calculate();
        EXPECT_EQ(m.CalculationDone, 1);
        // the quarter inside the panel
        EXPECT_NEAR(m.RoundOpeningCutStart[1], 0.0f, 1e-3f);
        EXPECT_NEAR(m.RoundOpeningCutEnd[1], 90.0f, 1e-3f);
        // the file and the dialogs keep the whole circle as typed
        EXPECT_EQ(m.ARA[1], 0.0f);
        EXPECT_EQ(m.ARE[1], 360.0f);
        EXPECT_FLOAT_EQ(m.RoundOpeningFacingX[1][19], 0.0f);
        EXPECT_FLOAT_EQ(m.RoundOpeningFacingY[1][19], 0.0f);
        EXPECT_NEAR(m.PanelWeight, weight, 1e-3);
    };
    expectAsMade("as made");
    SaveSwitchAwayAndBack();
    expectAsMade("after switching back");
    // the file holds the circle as typed; the cut is the calculation's
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    ASSERT_TRUE(text.contains(QStringLiteral("Anfang1=\"0\"")));
    ASSERT_TRUE(text.contains(QStringLiteral("Ende1=\"360\"")));
    OpenInFreshForms(path);
    expectAsMade("opened in fresh forms");

    // A file written before held the cut arc (0 to 90) of the whole circle: it opens as the whole
    // circle, cut again by the outline.
    text.replace(QStringLiteral("Ende1=\"360\""), QStringLiteral("Ende1=\"90\""));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();
    OpenInFreshForms(path);
    expectAsMade("a file that held the cut arc");
}

}  // namespace

namespace {
using namespace reopened;

// A gable button may be released: the gable goes, and the button, the model and the file agree on
// it, whether the position comes back from a switch or from the file opened in fresh forms.
TEST_F(ReopenedPositionTest, AReleasedGableButtonStaysReleasedWithItsGable)
{
    const struct
    {
        const char* name;
        TSpeedButton* TForm1::*button;
        float DesignModel::*gable;
        bool parapet;  // the load-bearing gable needs a parapet
    } gables[] = {
        {"facing layer", &TForm1::SpBut_VS, &DesignModel::GableInVS, false},
        {"load-bearing layer", &TForm1::SpBut_TS, &DesignModel::GableInTS, true},
    };
    for (const auto& g : gables) {
        SCOPED_TRACE(g.name);
        const std::string path = NewProjectOfTwoPositions();
        if (g.parapet) {
            ShowAnchorPanel();
            ev::Click(*Form02_Anker->ChB_TSAttika);
            ASSERT_EQ(Window().AttikaPresent, 1);
        }
        const auto expectGable = [&](bool on, const char* when) {
            SCOPED_TRACE(when);
            EXPECT_EQ((Form1->*g.button)->Down(), on);
            EXPECT_EQ(Window().*g.gable, on ? 1.0f : 0.0f);
        };
        ev::Click(*(Form1->*g.button));
        expectGable(true, "pressed");
        ev::Click(*(Form1->*g.button));
        expectGable(false, "released");
        const Results released = CalculateAndTake();
        SaveSwitchAwayAndBack();
        expectGable(false, "after switching back");
        ExpectSame(released, CalculateAndTake(), "after switching back");
        OpenInFreshForms(path);
        expectGable(false, "opened in fresh forms");
        ExpectSame(released, CalculateAndTake(), "opened in fresh forms");
    }
}

}  // namespace
