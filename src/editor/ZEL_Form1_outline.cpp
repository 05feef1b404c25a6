// The outline polygon editor of the panel editor: the user draws a free element outline point by
// point, moves, inserts and deletes points with the mouse or types them into the point list, and
// OK makes the polygon the element's outline.

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/form_access.h"
#include "calc/calculation_messages.h"
#include "calc/geometry/anchor_placement.h"
#include "calc/geometry/bracket_geometry.h"
#include "calc/geometry/outline_polygon_edit.h"
#include "calc/geometry/polygon_self_crossing.h"
#include "calc/geometry/side_distances.h"
#include "calc/items/item_edits.h"
#include "calc/loads/calculation_driver.h"
#include "editor/ZEL_Form1.h"
#include "editor/elevation_image.h"
#include "model/design_model.h"
#include "model/drawing_surface.h"
#include "platform/controls.h"
#include "platform/core/exception_box.h"
#include "platform/core/number_text.h"
#include "platform/enter_key_focus.h"
#include "platform/string_grid.h"
#include "shell/hosted_forms.h"
#include "view2d/elevation.h"
#include "model/text_language.h"

namespace {

// One pixel per centimetre; a point is near the pointer within this many pixels.
constexpr float kNearPixels = 10.0f;

// Passes the outline drawing's mouse events to the form and opens its menu on a right click.
class OutlineMouse : public QObject
{
public:
    // The form is also the filter's QObject parent, so Qt deletes the filter along with the form
    // and the plain new in BuildOutlineEditor needs no delete of its own.
    explicit OutlineMouse(TForm1& form) : QObject(&form), form_(form) {}

protected:
    // Returning true ends an event here, so Image_Pol's own handlers do not get presses, releases
    // or moves. A resize returns false because the widget must still process it after the picture
    // has been refitted.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            // buttons() is the set of all buttons held after this press, and Image_PolMouseDown
            // only looks for the left one in it.
            form_.Image_PolMouseDown(mouse->buttons(), at.x(), at.y());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // On a release the set of held buttons no longer contains the one let go, so button()
            // is asked instead.
            if (mouse->button() == Qt::RightButton && form_.PopupMenu_Pol->AutoPopup())
                form_.PopupMenu_Pol->popup(mouse->globalPosition().toPoint());
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            form_.Image_PolMouseMove(mouse->buttons(), at.x(), at.y());
            return true;
        }
        case QEvent::Resize:
            // A hidden image is skipped, since SpBut_polClick sets the picture size itself once
            // the editor is showing. The drawing has to be repeated after a resize because the
            // origin depends on the image height.
            if (form_.Image_Pol->isVisible()) {
                form_.Image_Pol->SetPictureSize(form_.Image_Pol->width(), form_.Image_Pol->height());
                form_.Image_Pol_Paint_Clear();
                form_.Image_Polygon_zeichnen();
            }
            return false;
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    TForm1& form_;
};

QString GeneralText(float value)
{
    return QString::fromStdString(FormatGeneral(value));
}

// Switching these panels off on opening must be matched by switching them on again. Both ways out
// of the editor, OK and Cancel, do that through LeaveOutlineEditor.
void EnableMainWindowPanels(bool on)
{
    for (const char* panel : {"Panel_SpBtn", "Panel_Group", "Panel_Zoom", "Panel_Meldung"})
        Forms().SetEnabled("Form00_Haupt", panel, on);
}

}  // namespace

// Builds the editor's widgets inside Panel_Pol and connects them to the handlers below. Panel_Pol,
// both string grids and the two outline buttons are used here without being created, so they must
// exist before the call.
void TForm1::BuildOutlineEditor()
{
    auto* row = new QHBoxLayout(Panel_Pol);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    Image_Pol = new ElevationImage(Panel_Pol, QStringLiteral("Image_Pol"));
    Image_Pol->setMinimumSize(200, 200);
    row->addWidget(Image_Pol, 1);
    Label_Pol = new TLabel(Image_Pol, QStringLiteral("Label_Pol"));
    QFont bold = Label_Pol->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    Label_Pol->setFont(bold);
    Label_Pol->move(10, 8);
    Label_Pol->resize(300, 18);
    Panel_Grid = new TPanel(Panel_Pol, QStringLiteral("Panel_Grid"));
    Panel_Grid->setFixedWidth(220);
    row->addWidget(Panel_Grid);
    auto* column = new QVBoxLayout(Panel_Grid);
    column->setContentsMargins(0, 0, 0, 0);
    StringGrid_Pol->setParent(Panel_Grid);
    column->addWidget(StringGrid_Pol, 1);
    auto* buttons = new QHBoxLayout();
    Button_Pol_OK = new QPushButton(QStringLiteral("OK"), Panel_Grid);
    Button_Pol_OK->setObjectName(QStringLiteral("Button_Pol_OK"));
    buttons->addWidget(Button_Pol_OK);
    Button_Pol_Abbrechen = new QPushButton(QStringLiteral("Abbrechen"), Panel_Grid);
    Button_Pol_Abbrechen->setObjectName(QStringLiteral("Button_Pol_Abbrechen"));
    buttons->addWidget(Button_Pol_Abbrechen);
    column->addLayout(buttons);
    // Escape anywhere in the editor is Cancel.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), Panel_Pol);
    // The shortcut works only while the focus is on Panel_Pol or one of its children, so Escape
    // keeps its meaning in the rest of the form.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { RunHandler([this] { Button_Pol_AbbrechenClick(); }); });

    for (TStringGrid* grid : {StringGrid_Pol, StringGrid_Pol_Laden}) {
        grid->SetColCount(3);
        grid->SetRowCount(2);
        for (int col = 0; col < 3; ++col)
            grid->SetColWidth(col, 64);
        grid->SetCell(0, 0, QStringLiteral("Punkt Nr."));
        grid->SetCell(1, 0, QStringLiteral("X"));
        grid->SetCell(2, 0, QStringLiteral("Y"));
        // Only digits, Backspace, Enter and the decimal separator reach a cell.
        grid->OnKeyPress = [](QChar& character) {
            // The separator is asked for at each key press, so a changed setting takes effect at
            // once. The point is let through besides it. A minus sign is dropped, so negative
            // coordinates cannot be typed.
            const char separator = DecimalSeparator();
            if (!character.isDigit() && character != QChar(8) && character != QChar(13) &&
                character != QChar(separator) && character != QChar('.'))
                character = QChar();
        };
        grid->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { StringGrid_PolKeyDown(key); };
        grid->OnEnter = [this] { StringGrid_PolEnter(); };
        grid->OnExit = [this] { StringGrid_PolExit(); };
        grid->OnClick = [this] { StringGrid_PolClick(); };
    }

    PopupMenu_Pol = new TPopupMenu(this, QStringLiteral("PopupMenu_Pol"), true);
    // Creates a menu entry and adds it at the end of the menu, so the order of the calls is the
    // order on screen. Captions are read as UTF-8 because some contain umlauts. Checkable entries
    // are the five mouse modes; the others act once.
    auto item = [this](const char* name, const char* caption, bool checkable) {
        auto* action = new TMenuItem(this, QString::fromLatin1(name));
        action->setText(QString::fromUtf8(caption));
        action->setCheckable(checkable);
        PopupMenu_Pol->addAction(action);
        return action;
    };
    auto separator = [this](const char* name) {
        auto* action = new TMenuItem(this, QString::fromLatin1(name));
        action->setSeparator(true);
        PopupMenu_Pol->addAction(action);
    };
    Funktionendeaktivieren1 = item("Funktionendeaktivieren1", "Funktionen deaktivieren", false);
    separator("N13");
    Polygonneu1 = item("Polygonneu1", "Polygon neu", true);
    PolygonSchlissen1 = item("PolygonSchlissen1", "Polygon schliessen", false);
    letztenPolygonffnen1 = item("letztenPolygonffnen1", "letzten Polygon öffnen", false);
    letztenPolygonffnen1->setVisible(false);
    separator("N7");
    Punktverschieben1 = item("Punktverschieben1", "Punkt verschieben", true);
    Punktneu1 = item("Punktneu1", "Punkt neu", true);
    Punkteinfgen1 = item("Punkteinfgen1", "Punkt einfügen", true);
    Punktlschen1 = item("Punktlschen1", "Punkt löschen", true);
    Funktionendeaktivieren1->OnClick = [this] { Funktionendeaktivieren1Click(); };
    Polygonneu1->OnClick = [this] { Polygonneu1Click(); };
    PolygonSchlissen1->OnClick = [this] { PolygonSchlissen1Click(); };
    letztenPolygonffnen1->OnClick = [this] { letztenPolygonffnen1Click(); };
    Punktverschieben1->OnClick = [this] { Punktverschieben1Click(); };
    Punktneu1->OnClick = [this] { Punktneu1Click(); };
    Punkteinfgen1->OnClick = [this] { Punkteinfgen1Click(); };
    Punktlschen1->OnClick = [this] { Punktlschen1Click(); };

    // Without tracking, Qt reports moves only while a button is held. The coordinate label, the
    // rubber band and the marking of near points need them without one.
    Image_Pol->setMouseTracking(true);
    Image_Pol->installEventFilter(new OutlineMouse(*this));
    // Opened by the user, the editor takes the keyboard: the point list has the focus, so that
    // typing goes into it and Escape cancels at once. The loader's replay opens it without a user
    // and leaves the focus where it is.
    SpBut_pol->OnClick = [this] {
        SpBut_polClick();
        if (Panel_Pol->isVisible())
            StringGrid_Pol->setFocus(Qt::OtherFocusReason);
    };
    SpBut_standart->OnClick = [this] { SpBut_standartClick(); };
    // OK goes through ConfirmOutlineEditor and not straight to Button_Pol_OKClick, so that an
    // unchanged outline does not discard the calculation.
    connect(Button_Pol_OK, &QPushButton::clicked, this, [this] { RunHandler([this] { ConfirmOutlineEditor(); }); });
    connect(Button_Pol_Abbrechen, &QPushButton::clicked, this,
            [this] { RunHandler([this] { Button_Pol_AbbrechenClick(); }); });
}

QPainterCanvas* TForm1::OutlineCanvas() const
{
    return Image_Pol->Canvas();
}

const QImage& TForm1::OutlinePicture() const
{
    return Image_Pol->Picture();
}

// Opens the editor over the whole form. The copy for Cancel is made first, then the panel is shown
// and laid out, and only then is the picture sized and drawn, because the drawing needs the final
// image height.
void TForm1::SpBut_polClick()
{
    // A click that releases the button leaves it up and opens nothing.
    if (!SpBut_pol->Down())
        return;
    DesignModel& m = Model();
    // The four selections are joined bitwise, so a single non-zero one is enough to end the move
    // modes. This comes before the copy below, so Cancel returns to the model as CancelMoveModes
    // left it.
    if ((m.SelectedRectOpening | m.SelectedRoundOpening | m.SelectedPolygonOpening | m.SelectedReinforcement) != 0)
        ::CancelMoveModes(m);
    // Nothing of the position changes until OK: Cancel puts back what the editor found.
    outlineEntry_ = std::make_shared<const DesignModel>(m);
    EraseDrawingImage(m);
    SpBut_pol->SetDown(true);
    SpBut_standart->SetDown(false);
    SpBut_standart->setEnabled(false);
    Label_Pol->setText(QStringLiteral("X / Y = 0 / 0"));

    Panel_Pol->setGeometry(0, 0, width(), height());
    Panel_Standart->hide();
    ToolBar1->hide();
    Panel_Pol->show();
    Panel_Pol->raise();
    // Layouts normally wait for the event loop. Activating this one now gives Image_Pol its real
    // size before the next lines read its width and height.
    if (Panel_Pol->layout())
        Panel_Pol->layout()->activate();
    Image_Pol->SetPictureSize(Image_Pol->width(), Image_Pol->height());
    EnableMainWindowPanels(false);
    // This has to run before PolygonToGrid: its redraw loads the outline from the element when
    // OutlineEditorReload is 1, and the list must show those loaded points.
    Funktionendeaktivieren1Click();
    PolygonToGrid();
    Image_Pol_Paint_Clear();
    Image_Polygon_zeichnen();
}

// Clears what does not go together with a free outline: the corner plate, Fell and the bottom
// detail. Model and controls are changed together so that the forms show the values in use.
void TForm1::TakeFreeOutline()
{
    DesignModel& m = Model();
    // The hook is optional and is called only if one has been set.
    if (const auto& switchOff = HostedForms().SwitchCornerPlateOff)
        switchOff();
    m.CornerPlateOn = 0;
    for (const char* control : {"E_Eckabstand", "SpB_Eckplatte_Li", "SpB_Eckplatte_Re"})
        Forms().SetEnabled("Form02_Anker", control, false);
    // The text is formatted from the model value after it has been zeroed, so field and model
    // agree. The field itself may be absent.
    m.Fell = 0.0f;
    if (TEdit* fell = Edit(23))
        fell->setText(QString::fromStdString(FormatFixed(m.Fell, m.NumberPrecision, m.NumberDigits)));
    // The bottom detail goes with the standard outline; its check box says so.
    m.DetailBottom = 0.0f;
    CheckBox5->setChecked(false);
}

// The common end of OK and Cancel, undoing the panel changes made on opening. It does not touch
// SpBut_standart, which opening disabled; each caller enables it again and sets the buttons to
// suit the outline mode.
void TForm1::LeaveOutlineEditor()
{
    EnableMainWindowPanels(true);
    Panel_Pol->hide();
    Panel_Standart->show();
    ToolBar1->show();
}

// Gives up the edit by writing the copy from opening back over the whole model. With the editor
// closed it does nothing.
void TForm1::Button_Pol_AbbrechenClick()
{
    if (!Panel_Pol->isVisible())
        return;
    DesignModel& m = Model();
    // Everything in the model goes back, not just the points. If OutlineEditorReload was 1 on
    // opening and became 2 while drawing, it is 1 again here, and the next opening loads the
    // outline from the element once more.
    if (outlineEntry_)
        m = *outlineEntry_;
    outlineEntry_.reset();
    LeaveOutlineEditor();
    PolygonToGrid();
    // Opening pressed SpBut_pol down whatever the mode was, so the buttons are set from the
    // restored mode: 1 is the free outline. SpBut_VS is available only with the standard one.
    const bool free = m.PolygonOutlineMode == 1;
    SpBut_standart->setEnabled(true);
    SpBut_pol->SetDown(free);
    SpBut_standart->SetDown(!free);
    SpBut_VS->setEnabled(!free);
    // The panel is drawn again as it was; a calculated position stays calculated.
    EmbedPanelForm();
}

// Decides what OK means. If the position already had a free outline and the points are still the
// same, OK is treated as Cancel, which keeps the calculation; otherwise Button_Pol_OKClick takes
// the polygon as new.
void TForm1::ConfirmOutlineEditor()
{
    DesignModel& m = Model();
    // The outline in use, taken again as it stands: nothing to take.
    const DesignModel* entry = outlineEntry_.get();
    // The order of the tests matters. GridToPolygon is called for its effect too: it brings typed
    // values into the model, so the comparison after it sees them. The values are compared
    // exactly, so a point changed from 100 to 100.5 counts as a new outline.
    if (entry && entry->PolygonOutlineMode == 1 && GridToPolygon() &&
        entry->OutlinePolygonPointCount == m.OutlinePolygonPointCount &&
        std::equal(m.OutlinePolygonX, m.OutlinePolygonX + std::clamp(m.OutlinePolygonPointCount, 0, kOutlinePolygonSlots),
                   entry->OutlinePolygonX) &&
        std::equal(m.OutlinePolygonY, m.OutlinePolygonY + std::clamp(m.OutlinePolygonPointCount, 0, kOutlinePolygonSlots),
                   entry->OutlinePolygonY)) {
        Button_Pol_AbbrechenClick();
        return;
    }
    Button_Pol_OKClick();
}

// Returns to the standard outline. Setting OutlineEditorReload to 1 makes the next drawing in the
// editor load the points from the element instead of showing the last polygon. The recalculation
// comes last because it must see the new mode.
void TForm1::SpBut_standartClick()
{
    DesignModel& m = Model();
    if ((m.SelectedRectOpening | m.SelectedRoundOpening | m.SelectedPolygonOpening | m.SelectedReinforcement) != 0)
        ::CancelMoveModes(m);
    EraseDrawingImage(m);
    m.PolygonOutlineMode = 0;
    SpBut_pol->SetDown(false);
    SpBut_standart->SetDown(true);
    SpBut_VS->setEnabled(true);
    m.OutlineEditorReload = 1;
    RecalcAndRedraw(m);
}

// Takes the edited polygon as the element's outline. Both checks come before any change, so after
// a refusal the editor stays open and Cancel still has its copy.
void TForm1::Button_Pol_OKClick()
{
    DesignModel& m = Model();
    // The rest of the program needs an outline with an area.
    if (m.OutlinePolygonPointCount < 3) {
        ShowItemMessage(m, "Die Kontur braucht mindestens 3 Punkte.", "The outline needs at least 3 points.");
        return;
    }
    if (const auto crossing = FindSelfCrossing(FreeOutlineEnteredPoints(m))) {
        RecordCalculationMessage(m, OutlineCrossingLine(!InEnglish(m), *crossing));
        return;
    }
    // From here on the edit is accepted, and the copy for Cancel is dropped.
    outlineEntry_.reset();
    TakeFreeOutline();
    LeaveOutlineEditor();
    // A new outline: the last calculation is not this panel's.
    MarkPositionNotCalculated(m);
    m.PolygonOutlineMode = 1;
    // The order counts: the points reach their final place first, then the bounding box and the
    // list are made from them, and the distances, anchors and brackets follow.
    MoveOutlineToOrigin(m);
    ComputeOutlineBoundingBox(m);
    PolygonToGrid();
    FitStartDistancesToLength(m);
    ComputeAnchorPositions(m);
    // The brackets measure from the new top edge, each side as it was last worked out.
    ComputeBracketsForTypeInUse(m);
    EmbedPanelForm();
    SpBut_standart->setEnabled(true);
    SpBut_pol->SetDown(true);
    SpBut_standart->SetDown(false);
    SpBut_VS->setEnabled(false);
}

// Clears the five mode flags together with their check marks. The menu handlers reach this through
// Funktionendeaktivieren1Click before setting their own flag, so at most one mode is on.
void TForm1::SetOutlineModesOff()
{
    NewPolygonMode = MovePointMode = NewPointMode = InsertOnEdgeMode = DeletePointMode = 0;
    for (TMenuItem* mode : {Polygonneu1, Punktverschieben1, Punktneu1, Punkteinfgen1, Punktlschen1})
        mode->SetChecked(false);
}

// Wipes only the picture, not the points. The fresh pen also replaces whatever pen settings
// earlier drawing left behind.
void TForm1::Image_Pol_Paint_Clear()
{
    QPainterCanvas& canvas = *OutlineCanvas();
    canvas.Brush.color = Model().BackgroundPenColor;
    canvas.Brush.style = BrushStyle::Solid;
    canvas.FillRect(0, 0, canvas.Width(), canvas.Height());
    canvas.Pen = CanvasPen{};
    Image_Pol->update();
}

// Draws the polygon from the model and sets OutlineOriginX and OutlineOriginY, which the mouse
// handlers use to turn pixels into coordinates. It does not wipe the old drawing; callers clear
// first.
void TForm1::Image_Polygon_zeichnen()
{
    DesignModel& m = Model();
    // Moving the flag from 1 to 2 makes the load happen once; later redraws keep the user's edits.
    if (m.OutlineEditorReload == 1) {
        m.OutlineEditorReload = 2;
        LoadOutlineFromElement(m);
    }
    // The origin sits at the lower left, and Y is subtracted because screen rows count downwards.
    // With both margins at 40 and an image 600 high the origin is pixel 60, 540, so the point 100,
    // 50 is drawn at 160, 490.
    OutlineOriginX = 1.5f * static_cast<float>(m.OutlineDrawingMargins[0]);
    OutlineOriginY = static_cast<float>(Image_Pol->height()) - 1.5f * static_cast<float>(m.OutlineDrawingMargins[2]);
    QPainterCanvas& canvas = *OutlineCanvas();
    const int n = std::clamp(m.OutlinePolygonPointCount, 0, kOutlinePolygonSlots);
    auto pixel = [&](int i) {
        return CanvasPoint{static_cast<int>(OutlineOriginX + m.OutlinePolygonX[i]),
                           static_cast<int>(OutlineOriginY - m.OutlinePolygonY[i])};
    };
    // The last line returns to the first point, so the outline always looks closed without the
    // first point being stored twice. Without points only the axes appear.
    if (n > 0) {
        canvas.MoveTo(pixel(0).x, pixel(0).y);
        for (int i = 1; i < n; ++i)
            canvas.LineTo(pixel(i).x, pixel(i).y);
        canvas.LineTo(pixel(0).x, pixel(0).y);
    }
    const CanvasBrush brush = canvas.Brush;
    canvas.Font.SetHeight(13);
    for (int i = 0; i < n; ++i) {
        const CanvasPoint p = pixel(i);
        canvas.Brush.color = clAqua;
        canvas.FillRect(p.x - 4, p.y - 4, p.x + 4, p.y + 4);
        canvas.Brush.color = m.BackgroundPenColor;
        canvas.TextOut(p.x + 6, p.y - 16, std::to_string(i + 1));
    }
    canvas.Brush = brush;
    Image_Polygon_Achsen_zeichnen();
    Image_Pol->update();
}

// Draws a short arrow at the right edge for X and one at the top for Y, in line with the origin,
// so Image_Polygon_zeichnen must have set it before. With a width of 800 and a margin of 40, the X
// arrow runs from 760 to 800 and its head goes back to 790, 5 pixels to each side.
void TForm1::Image_Polygon_Achsen_zeichnen()
{
    const DesignModel& m = Model();
    QPainterCanvas& canvas = *OutlineCanvas();
    const int w = Image_Pol->width();
    const int m0 = m.OutlineDrawingMargins[0];
    const int m2 = m.OutlineDrawingMargins[2];
    const int ox = static_cast<int>(OutlineOriginX);
    const int oy = static_cast<int>(OutlineOriginY);
    canvas.Brush.color = m.BackgroundPenColor;
    canvas.MoveTo(w - m0, oy);
    canvas.LineTo(w, oy);
    canvas.LineTo(w - m0 / 4, oy + m0 / 8);
    canvas.LineTo(w - m0 / 4, oy - m0 / 8);
    canvas.LineTo(w, oy);
    canvas.Font.SetHeight(20);
    canvas.TextOut(w - m0 / 4 - 20, oy - 22, "X");
    canvas.MoveTo(ox, 0);
    canvas.LineTo(ox, m2);
    canvas.MoveTo(ox, 0);
    canvas.LineTo(ox + m2 / 8, m2 / 4);
    canvas.LineTo(ox - m2 / 8, m2 / 4);
    canvas.LineTo(ox, 0);
    canvas.TextOut(ox + 4, 26, "Y");
    canvas.Font.SetHeight(13);
    Image_Pol->update();
}

// Rewrites the list from the model. Row 0 holds the headings, so row i shows the point at index i
// - 1. The current cell jumps to the first point, so a caller that wants another row must select
// it afterwards.
void TForm1::PolygonToGrid()
{
    const DesignModel& m = Model();
    const int n = std::clamp(m.OutlinePolygonPointCount, 0, kOutlinePolygonSlots);
    StringGrid_Pol->SetRowCount(n + 1);
    for (int i = 1; i <= n; ++i) {
        StringGrid_Pol->SetCell(0, i, QString::number(i));
        StringGrid_Pol->SetCell(1, i, GeneralText(m.OutlinePolygonX[i - 1]));
        StringGrid_Pol->SetCell(2, i, GeneralText(m.OutlinePolygonY[i - 1]));
    }
    if (n > 0)
        StringGrid_Pol->SetCurrentCell(0, 1);
}

// Takes the list into the model and redraws. Returns false, with the points unchanged and the
// error shown, if a cell is not a number. The number of rows read comes from the model's point
// count.
bool TForm1::GridToPolygon()
{
    DesignModel& m = Model();
    // Text still being typed must be in its cell before the cells are read.
    StringGrid_Pol->CommitEditor();
    const int n = std::clamp(m.OutlinePolygonPointCount, 0, kOutlinePolygonSlots);
    // Every row is read before any point changes, so a bad cell leaves the whole polygon alone.
    std::vector<std::pair<float, float>> points;
    try {
        for (int row = 1; row <= n; ++row)
            points.emplace_back(static_cast<float>(TextToFloat(StringGrid_Pol->Cell(1, row).toStdString())),
                                static_cast<float>(TextToFloat(StringGrid_Pol->Cell(2, row).toStdString())));
    } catch (const ConvertError&) {
        ShowExceptionBox(std::current_exception());
        return false;
    }
    for (int i = 0; i < n; ++i) {
        m.OutlinePolygonX[i] = points[size_t(i)].first;
        m.OutlinePolygonY[i] = points[size_t(i)].second;
    }
    Image_Pol_Paint_Clear();
    MoveOutlineToOrigin(m);
    Image_Polygon_zeichnen();
    return true;
}

void TForm1::StringGrid_PolKeyDown(int key)
{
    // Qt has separate key codes for the main Enter key and the one on the keypad.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        GridToPolygon();
}

void TForm1::StringGrid_PolEnter()
{
    // Enter belongs to the grid while it has the focus.
    if (keyPreview_)
        keyPreview_->SetKeyPreview(false);
}

// Leaving the list takes over what was typed and ends the current mouse mode. The result of
// GridToPolygon is not needed: a bad cell has been reported by then and the points are as before.
void TForm1::StringGrid_PolExit()
{
    if (keyPreview_)
        keyPreview_->SetKeyPreview(true);
    GridToPolygon();
    Funktionendeaktivieren1Click();
}

void TForm1::StringGrid_PolClick()
{
    if (keyPreview_)
        keyPreview_->SetKeyPreview(false);
    // A click on a point's number selects its whole row; the heading row is left out.
    if (StringGrid_Pol->Col() == 0 && StringGrid_Pol->Row() >= 1)
        StringGrid_Pol->SelectRow(StringGrid_Pol->Row());
    Funktionendeaktivieren1Click();
}

// The common reset: no mode, no rubber band, no near point, arrow cursor, and a fresh drawing that
// removes a leftover band. The mode handlers call it first and set their flag, check mark and
// cursor afterwards, as it would clear them.
void TForm1::Funktionendeaktivieren1Click()
{
    RubberBandOn = false;
    Image_Pol->setCursor(Qt::ArrowCursor);
    SetOutlineModesOff();
    HoverPoint = 0;
    Image_Pol_Paint_Clear();
    MoveOutlineToOrigin(Model());
    Image_Pol_Paint_Clear();
    Image_Polygon_zeichnen();
}

void TForm1::Polygonneu1Click()
{
    DesignModel& m = Model();
    Funktionendeaktivieren1Click();
    NewPolygonMode = 1;
    Polygonneu1->SetChecked(true);
    Image_Pol->setCursor(Qt::CrossCursor);
    for (int i = 0; i < kOutlinePolygonSlots; ++i)
        m.OutlinePolygonX[i] = m.OutlinePolygonY[i] = 0.0f;
    // The count, not the zeroed slots, is what makes the polygon empty. Cancel can still bring the
    // old points back from the copy made on opening.
    m.OutlinePolygonPointCount = 0;
    PolygonToGrid();
    Image_Pol_Paint_Clear();
    // The axes can be drawn alone here because the reset above has just set the origin.
    Image_Polygon_Achsen_zeichnen();
}

// Closing adds no point. Ending the mode redraws the polygon, and that drawing joins the last
// point to the first.
void TForm1::PolygonSchlissen1Click()
{
    Funktionendeaktivieren1Click();
}

void TForm1::Punktverschieben1Click()
{
    Funktionendeaktivieren1Click();
    Image_Pol->setCursor(Qt::SizeAllCursor);
    MovePointMode = 1;
    Punktverschieben1->SetChecked(true);
}

void TForm1::Punktneu1Click()
{
    Funktionendeaktivieren1Click();
    NewPointMode = 1;
    Punktneu1->SetChecked(true);
}

void TForm1::Punkteinfgen1Click()
{
    Funktionendeaktivieren1Click();
    InsertOnEdgeMode = 1;
    Punkteinfgen1->SetChecked(true);
}

void TForm1::Punktlschen1Click()
{
    Funktionendeaktivieren1Click();
    // With three points or fewer the delete mode does not start and its entry stays unchecked.
    const bool allowed = Model().OutlinePolygonPointCount > 3;
    DeletePointMode = allowed ? 1 : 0;
    Punktlschen1->SetChecked(allowed);
}

// Carries out the active mode for a left press; other buttons do nothing here. Since the modes
// exclude each other, the order of the branches does not choose between them.
void TForm1::Image_PolMouseDown(Qt::MouseButtons held, int x, int y)
{
    if (!held.testFlag(Qt::LeftButton))
        return;
    DesignModel& m = Model();
    const OutlineOrigin origin{OutlineOriginX, OutlineOriginY};
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    if (NewPointMode == 1) {
        Image_Pol_Paint_Clear();
        InsertOutlinePointAtPointer(m, origin, px, py);
        Image_Polygon_zeichnen();
        PolygonToGrid();
    } else if (InsertOnEdgeMode == 1) {
        Image_Pol_Paint_Clear();
        InsertOutlinePointOnEdge(m, origin, px, py);
        Image_Polygon_zeichnen();
        PolygonToGrid();
    } else if (DeletePointMode == 1 && HoverPoint > 0) {
        Image_Pol_Paint_Clear();
        // The outline keeps at least three points.
        if (m.OutlinePolygonPointCount > 3)
            DeleteOutlinePoint(m, HoverPoint);
        // Numbers after the deleted point move down by one, so the old number would now mean
        // another point. The list is brought up to date by the next mouse move.
        HoverPoint = 0;
        Image_Polygon_zeichnen();
    } else if (NewPolygonMode == 1) {
        // If the point is not taken, the list and the rubber band stay as they are.
        if (!AppendOutlinePoint(m, origin, px, py))
            return;
        PolygonToGrid();
        StringGrid_Pol->SetCurrentCell(0, m.OutlinePolygonPointCount);
        // The picture is not cleared here, so the last band stays as the edge to the new point.
        // The next band starts at this point with no length.
        RubberBandOn = true;
        RubberBandStart = RubberBandEnd = QPoint(x, y);
    } else if (MovePointMode == 1) {
        // A press alone moves nothing; Image_PolMouseMove shifts the point while the button is
        // held.
        Image_Pol_Paint_Clear();
        Image_Polygon_zeichnen();
    }
}

// Repaints the point squares, with near ones in the given colour, and puts the number of a near
// point into HoverPoint, counted from 1 like the list rows. If several are near, the highest
// number wins.
void TForm1::MarkOutlinePoints(int px, int py, uint32_t nearColour)
{
    const DesignModel& m = Model();
    QPainterCanvas& canvas = *OutlineCanvas();
    const CanvasBrush brush = canvas.Brush;
    for (int i = 0; i < std::clamp(m.OutlinePolygonPointCount, 0, kOutlinePolygonSlots); ++i) {
        const float x = OutlineOriginX + m.OutlinePolygonX[i];
        const float y = OutlineOriginY - m.OutlinePolygonY[i];
        // Near means inside a square, not a circle. For a point at pixel 160, 490 the pointer at
        // 169, 481 is near, while 170, 490 is not, as the limit itself is excluded.
        const bool near = std::fabs(x - static_cast<float>(px)) < kNearPixels &&
                          std::fabs(y - static_cast<float>(py)) < kNearPixels;
        if (near)
            HoverPoint = i + 1;
        canvas.Brush.color = near ? nearColour : clAqua;
        canvas.FillRect(static_cast<int>(x) - 4, static_cast<int>(y) - 4, static_cast<int>(x) + 4,
                        static_cast<int>(y) + 4);
    }
    canvas.Brush = brush;
    Image_Pol->update();
}

// Follows the pointer: it redraws the rubber band, shows the coordinates, and in the delete and
// move modes finds the point under the pointer.
void TForm1::Image_PolMouseMove(Qt::MouseButtons held, int x, int y)
{
    DesignModel& m = Model();
    QPainterCanvas& canvas = *OutlineCanvas();
    if (RubberBandOn) {
        // Drawing the same line twice in this mode restores the pixels beneath it, so the old band
        // is erased by repeating it exactly. RubberBandEnd must therefore hold the end last drawn.
        // The pen goes back to Copy for all other drawing.
        canvas.Pen.mode = PenMode::NotXor;
        canvas.MoveTo(RubberBandStart.x(), RubberBandStart.y());
        canvas.LineTo(RubberBandEnd.x(), RubberBandEnd.y());
        RubberBandEnd = QPoint(x, y);
        canvas.MoveTo(RubberBandStart.x(), RubberBandStart.y());
        canvas.LineTo(RubberBandEnd.x(), RubberBandEnd.y());
        canvas.Pen.mode = PenMode::Copy;
        Image_Pol->update();
    }
    // The reverse of the drawing's conversion: with the origin at 60, 540, pixel 160, 490 gives
    // 100 / 50.
    const float cmX = static_cast<float>(x) - OutlineOriginX;
    const float cmY = OutlineOriginY - static_cast<float>(y);
    Label_Pol->setText(QStringLiteral("X / Y = %1 / %2")
                           .arg(QString::fromStdString(FormatFixed(cmX, 8, 0)),
                                QString::fromStdString(FormatFixed(cmY, 8, 0))));
    if (DeletePointMode == 0) {
        HoverPoint = 0;
    } else if (m.OutlinePolygonPointCount < 4) {
        // Three points are the least an outline keeps: the delete mode ends.
        DeletePointMode = 0;
        PolygonToGrid();
    } else {
        // The list is rewritten before the row is selected, because rewriting sets the current
        // cell back to the first point.
        PolygonToGrid();
        MarkOutlinePoints(x, y, clRed);
        if (HoverPoint > 0)
            StringGrid_Pol->SelectRow(HoverPoint);
    }
    if (MovePointMode == 1) {
        MarkOutlinePoints(x, y, clFuchsia);
        if (HoverPoint > 0) {
            StringGrid_Pol->SetCell(1, HoverPoint, GeneralText(cmX));
            StringGrid_Pol->SetCell(2, HoverPoint, GeneralText(cmY));
            StringGrid_Pol->SelectRow(HoverPoint);
        }
        // The point itself moves only with the left button held. Its two edges move with it, so
        // the whole picture is cleared and drawn again.
        if (held.testFlag(Qt::LeftButton)) {
            MoveOutlinePoint(m, HoverPoint, OutlineOrigin{OutlineOriginX, OutlineOriginY}, static_cast<float>(x),
                             static_cast<float>(y));
            Image_Pol_Paint_Clear();
            Image_Polygon_zeichnen();
        }
    }
}
