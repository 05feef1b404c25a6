/*
 * Opens the outline editor inside the real panel editor and draws, types, drags and deletes
 * outline points with sent events. The points live in the model's OutlinePolygon arrays; the point
 * list is a second view of them, carried over by PolygonToGrid and GridToPolygon. Menu commands
 * switch the modes that decide what a click or a move on the drawing does, so a test chooses its
 * command before it uses the mouse. The OK button then turns the drawn polygon into the outline of
 * the element, and the tests read the result from the model and the controls.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "calc/form_access_fake.h"
#include "editor/ZEL_Form1.h"
#include "editor/elevation_image.h"
#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "platform/controls.h"
#include "platform/core/message_box_answerer.h"
#include "platform/core/number_text.h"
#include "platform/string_grid.h"
#include "platform/widget_events.h"

using namespace widget_events;

namespace {

// The real panel editor over the default 500 x 300 panel; the outline editor opens from its
// polygon button.
class OutlineEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDecimalSeparator('.');
        form = new TForm1(&window);
        form->SetModel(&m);
        ResetDesignModelDefaults(m);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(form);
        window.resize(1038, 647);
        ASSERT_TRUE(ShowActive(window));
        form->EmbedPanelForm();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        for (QWidget* popup : QApplication::topLevelWidgets())
            if (qobject_cast<QMenu*>(popup))
                popup->hide();
        // The test of typed coordinates switches to a comma, and the separator is shared by the
        // process, so it is put back for the tests that follow.
        SetDecimalSeparator('.');
    }

    void Open()
    {
        Click(*form->SpBut_pol);
        QApplication::processEvents();
    }

    QPoint Pixel(float x, float y) const
    {
        // The outline is drawn one to one: 200 units are 200 pixels, so there is no scale factor,
        // just the origin. y is subtracted because pixel rows count downwards.
        return QPoint(int(form->OutlineOriginX + x), int(form->OutlineOriginY - y));
    }

    // `button` is the one whose state changes and `buttons` are those down after the event. A
    // release therefore passes no buttons, and a move during a drag passes no button but the left
    // one in `buttons`.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QWidget& image = *form->Image_Pol;
        QMouseEvent event(type, QPointF(at), QPointF(image.mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&image, &event);
        QApplication::processEvents();
    }

    void LeftClick(QPoint at)
    {
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

    // A right click on the drawing opens its menu; the item is chosen there with the mouse.
    void Choose(TMenuItem* item)
    {
        // A fixed widget pixel that need not hit a point. The right click adds no point of its
        // own: three left clicks followed by a menu command still leave a polygon of three points.
        const QPoint at(300, 200);
        Mouse(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
        QMenu* menu = form->PopupMenu_Pol;
        ASSERT_TRUE(menu->isVisible());
        const QPoint point = menu->actionGeometry(item).center();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), QPointF(menu->mapToGlobal(point)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(menu, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), QPointF(menu->mapToGlobal(point)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(menu, &release);
        QApplication::processEvents();
    }

    // Types into a cell of the point list and presses Enter there.
    void TypeIntoCell(int col, int row, const QString& text)
    {
        TStringGrid& grid = *form->StringGrid_Pol;
        // Typed keys go to the focused widget, so the grid takes the focus before its cell is
        // chosen.
        grid.setFocus(Qt::MouseFocusReason);
        grid.SetCurrentCell(col, row);
        // Emptied first so that the typed text replaces the old value. With an empty `text`, Enter
        // then commits an empty cell.
        grid.SetCell(col, row, QString());
        Type(text);
        Enter();
        QApplication::processEvents();
    }

    FakeFormAccess forms;
    // Answers message boxes in the test's place, so a modal box does not stop the run, and counts
    // them for the checks.
    ScopedMessageBoxAnswerer boxes;
    DesignModel m;
    QWidget window;
    TForm1* form = nullptr;
};

// Opening changes nothing of the position (Cancel goes back to it); OK takes the free outline,
// which has no bottom detail and no corner return.
TEST_F(OutlineEditor, OpeningListsTheElementOutlineAndOkSwitchesTheBottomDetailOff)
{
    // What a free outline does not have is switched on first. Otherwise neither that opening
    // leaves it alone nor that OK clears it could be seen.
    m.DetailBottom = 1.0f;
    form->CheckBox5->setChecked(true);
    m.Fell = 5.0f;
    Open();
    EXPECT_TRUE(form->Panel_Pol->isVisible());
    EXPECT_FALSE(form->Panel_Standart->isVisible());
    EXPECT_FALSE(form->SpBut_standart->isEnabled());
    // The fake access records what the editor sets on controls of other forms, under the name of
    // the form and the control.
    EXPECT_FALSE(forms.enabled["Form00_Haupt.Panel_SpBtn"]);
    EXPECT_EQ(m.DetailBottom, 1.0f);
    EXPECT_TRUE(form->CheckBox5->isChecked());
    EXPECT_EQ(m.Fell, 5.0f);

    ASSERT_FALSE(m.PartOutlines.empty());
    const auto& outline = m.PartOutlines[0];
    ASSERT_EQ(m.OutlinePolygonPointCount, static_cast<int>(outline.size()));
    // Row 0 is the heading, so a polygon of 4 points makes 5 rows and the point with array index i
    // stands in row i + 1.
    ASSERT_EQ(form->StringGrid_Pol->RowCount(), m.OutlinePolygonPointCount + 1);
    for (int i = 0; i < m.OutlinePolygonPointCount; ++i) {
        EXPECT_EQ(form->StringGrid_Pol->Cell(0, i + 1), QString::number(i + 1));
        EXPECT_EQ(form->StringGrid_Pol->Cell(1, i + 1), QString::fromStdString(FormatGeneral(outline[size_t(i)].X)));
        EXPECT_EQ(form->StringGrid_Pol->Cell(2, i + 1), QString::fromStdString(FormatGeneral(outline[size_t(i)].Y)));
    }
    // The drawing shows the point markers.
    const QImage& picture = form->OutlinePicture();
    EXPECT_EQ(picture.pixelColor(Pixel(m.OutlinePolygonX[0], m.OutlinePolygonY[0])), QColor(Qt::cyan));

    Click(*form->Button_Pol_OK);
    QApplication::processEvents();
    EXPECT_EQ(m.PolygonOutlineMode, 1);
    EXPECT_EQ(m.DetailBottom, 0.0f);
    EXPECT_FALSE(form->CheckBox5->isChecked());
    EXPECT_EQ(m.Fell, 0.0f);
}

// The clicks set (50, 20), (250, 20) and (150, 220). Closing subtracts the smallest x and y, 50
// and 20, which leaves (0, 0), (200, 0) and (100, 200) and so a bounding box of 200 by 200.
TEST_F(OutlineEditor, ATriangleDrawnWithTheMouseBecomesTheElementOutline)
{
    Open();
    Choose(form->Polygonneu1);
    EXPECT_TRUE(form->Polygonneu1->Checked());
    EXPECT_EQ(m.OutlinePolygonPointCount, 0);
    LeftClick(Pixel(50, 20));
    // The rubber band follows the pointer from the last point.
    Mouse(QEvent::MouseMove, Pixel(200, 20), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(form->RubberBandOn);
    EXPECT_EQ(form->RubberBandEnd, Pixel(200, 20));
    // The label turns the pixel of the pointer back into outline coordinates, the reverse of
    // Pixel.
    EXPECT_EQ(form->Label_Pol->text(), QStringLiteral("X / Y = 200 / 20"));
    LeftClick(Pixel(250, 20));
    LeftClick(Pixel(150, 220));
    Choose(form->PolygonSchlissen1);
    EXPECT_FALSE(form->RubberBandOn);
    ASSERT_EQ(m.OutlinePolygonPointCount, 3);
    // Moved to the origin.
    EXPECT_FLOAT_EQ(m.OutlinePolygonX[0], 0.0f);
    EXPECT_FLOAT_EQ(m.OutlinePolygonY[0], 0.0f);
    EXPECT_FLOAT_EQ(m.OutlinePolygonX[1], 200.0f);
    EXPECT_FLOAT_EQ(m.OutlinePolygonY[2], 200.0f);
    EXPECT_EQ(form->StringGrid_Pol->RowCount(), 4);

    form->Button_Pol_OK->click();
    QApplication::processEvents();
    EXPECT_EQ(m.PolygonOutlineMode, 1);
    EXPECT_FLOAT_EQ(m.PolygonBoundingBox[0], 0.0f);
    EXPECT_FLOAT_EQ(m.PolygonBoundingBox[1], 0.0f);
    EXPECT_FLOAT_EQ(m.PolygonBoundingBox[2], 200.0f);
    EXPECT_FLOAT_EQ(m.PolygonBoundingBox[3], 200.0f);
    EXPECT_FALSE(form->Panel_Pol->isVisible());
    EXPECT_TRUE(form->Panel_Standart->isVisible());
    EXPECT_TRUE(form->SpBut_pol->Down());
    EXPECT_TRUE(form->SpBut_standart->isEnabled());
    // This switch is off as long as the free outline holds, and going back to the standard outline
    // enables it again.
    EXPECT_FALSE(form->SpBut_VS->isEnabled());
    EXPECT_TRUE(forms.enabled["Form00_Haupt.Panel_SpBtn"]);
    // The element is now the triangle.
    ASSERT_FALSE(m.PartOutlines.empty());
    EXPECT_EQ(m.PartOutlines[0].size(), 3u);

    // Back to the standard outline: the next opening starts from it again.
    Click(*form->SpBut_standart);
    EXPECT_EQ(m.PolygonOutlineMode, 0);
    EXPECT_EQ(m.OutlineEditorReload, 1);
    EXPECT_TRUE(form->SpBut_VS->isEnabled());
}

TEST_F(OutlineEditor, OKWithFewerThanThreePointsIsRefused)
{
    Open();
    Choose(form->Polygonneu1);
    LeftClick(Pixel(50, 20));
    LeftClick(Pixel(250, 20));
    form->Button_Pol_OK->click();
    QApplication::processEvents();
    // Two points enclose no area. OK answers with one box and leaves the editor open with both
    // points in place, so the drawing can be continued.
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(form->Panel_Pol->isVisible());
    EXPECT_EQ(m.PolygonOutlineMode, 0);
    EXPECT_EQ(m.OutlinePolygonPointCount, 2);
}

TEST_F(OutlineEditor, TypedCoordinatesAreReadUnderTheLocaleAndABadCellChangesNothing)
{
    struct Case
    {
        char separator;
        const char* typed;
        bool accepted;
        float x;  // point 2's x afterwards
        const char* shown;
    };
    // The same 12.5 is typed with a point and with a comma, each under the separator that fits it.
    // The empty text is not a number and has to be refused.
    const Case cases[] = {
        {'.', "125", true, 125.0f, "125"},
        {'.', "12.5", true, 12.5f, "12.5"},
        {',', "12,5", true, 12.5f, "12,5"},
        {'.', "", false, 0.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SetDecimalSeparator(c.separator);
        Open();
        Choose(form->Funktionendeaktivieren1);  // moves the outline to the origin
        ASSERT_GE(m.OutlinePolygonPointCount, 4);
        // Keeps the x values from before the typing, since a refused cell must leave the other
        // points alone as well.
        std::vector<float> before(m.OutlinePolygonX, m.OutlinePolygonX + m.OutlinePolygonPointCount);
        // Makes the count below cover the boxes of this turn alone.
        boxes.Clear();
        // Point 2 lies on the x axis at 0 or beyond; other points keep the smallest x at 0.
        TypeIntoCell(1, 2, QString::fromLatin1(c.typed));
        if (!c.accepted) {
            EXPECT_EQ(boxes.Count(), 1);
            EXPECT_TRUE(std::equal(before.begin(), before.end(), m.OutlinePolygonX));
            // The refused case leaves the editor open and skips the closing steps below, which
            // works because it is the last in the table.
            continue;
        }
        EXPECT_EQ(boxes.Count(), 0);
        EXPECT_FLOAT_EQ(m.OutlinePolygonX[1], c.x);
        // Sends the value from the model to the grid and back under the current separator: 12.5
        // has to appear as "12,5" with a comma and be read again as 12.5.
        form->PolygonToGrid();
        EXPECT_EQ(form->StringGrid_Pol->Cell(1, 2), QString::fromLatin1(c.shown));
        form->GridToPolygon();
        EXPECT_FLOAT_EQ(m.OutlinePolygonX[1], c.x);
        form->Button_Pol_OK->click();
        // OK leaves the button down. It is released here so that the click in the next turn's Open
        // opens the editor again.
        form->SpBut_pol->SetDown(false);
    }
}

TEST_F(OutlineEditor, APointDraggedLeftOfTheOriginMovesThePolygonBack)
{
    Open();
    Choose(form->Funktionendeaktivieren1);
    const int n = m.OutlinePolygonPointCount;
    std::vector<float> xs(m.OutlinePolygonX, m.OutlinePolygonX + n);
    Choose(form->Punktverschieben1);
    const QPoint point = Pixel(m.OutlinePolygonX[0], m.OutlinePolygonY[0]);
    // The pointer is 3 px and 2 px off the point and still picks it, so a point need not be hit
    // exactly.
    Mouse(QEvent::MouseMove, point + QPoint(3, 2), Qt::NoButton, Qt::NoButton);
    // HoverPoint counts from 1 and the arrays from 0: 1 stands for OutlinePolygonX[0].
    EXPECT_EQ(form->HoverPoint, 1);
    Mouse(QEvent::MouseButtonPress, point + QPoint(3, 2), Qt::LeftButton, Qt::LeftButton);
    // The point follows a pointer that stays near it.
    for (int dx = -5; dx >= -30; dx -= 5)
        Mouse(QEvent::MouseMove, point + QPoint(dx, 0), Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, point + QPoint(-30, 0), Qt::LeftButton, Qt::NoButton);
    // A negative coordinate is allowed while the move mode lasts; the shift back waits for the
    // command that ends the mode.
    EXPECT_LT(m.OutlinePolygonX[0], 0.0f);
    Choose(form->Funktionendeaktivieren1);
    const float smallest = *std::min_element(m.OutlinePolygonX, m.OutlinePolygonX + n);
    EXPECT_FLOAT_EQ(smallest, 0.0f);
    // Point 1 was dragged 30 to the left, so ending the mode moves the whole polygon 30 to the
    // right. Point 2, which was not touched, gains exactly these 30.
    EXPECT_FLOAT_EQ(m.OutlinePolygonX[1], xs[1] + 30.0f);
}

TEST_F(OutlineEditor, DeletingAPointKeepsAtLeastThree)
{
    Open();
    Choose(form->Polygonneu1);
    for (QPoint at : {Pixel(0, 0), Pixel(200, 0), Pixel(200, 100), Pixel(0, 100)})
        LeftClick(at);
    Choose(form->PolygonSchlissen1);
    ASSERT_EQ(m.OutlinePolygonPointCount, 4);
    Choose(form->Punktlschen1);
    EXPECT_EQ(form->DeletePointMode, 1);
    Mouse(QEvent::MouseMove, Pixel(198, 3), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(form->HoverPoint, 2);
    LeftClick(Pixel(198, 3));
    ASSERT_EQ(m.OutlinePolygonPointCount, 3);
    // Point 2 at (200, 0) is gone and the later points close the gap, so index 1 now holds the
    // former point 3 at (200, 100).
    EXPECT_FLOAT_EQ(m.OutlinePolygonX[1], 200.0f);
    EXPECT_FLOAT_EQ(m.OutlinePolygonY[1], 100.0f);
    // The next move ends the delete mode; the menu item keeps its mark.
    Mouse(QEvent::MouseMove, Pixel(100, 50), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(form->DeletePointMode, 0);
    EXPECT_TRUE(form->Punktlschen1->Checked());
    // A click right on a point deletes nothing now, as the mode has ended. One choice of the
    // command thus removes one point at most.
    LeftClick(Pixel(200, 100));
    EXPECT_EQ(m.OutlinePolygonPointCount, 3);
    // Below four points the command refuses the mode.
    Choose(form->Punktlschen1);
    // Three points are left, and one fewer would no longer be a polygon, so the command neither
    // starts the mode nor sets its mark.
    EXPECT_EQ(form->DeletePointMode, 0);
    EXPECT_FALSE(form->Punktlschen1->Checked());
}

}  // namespace
