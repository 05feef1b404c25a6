/*
 * Enters, corrects or fills in polygonal openings through a dialog with four edits and a grid of
 * corner points. FormActivate loads it by ItemDialogMode: 1 corrects the selected opening, 4 gives
 * one polygon to the whole list, any other mode appends a new opening. The edits write to the
 * model as they are left, while the points stay in the grid until OK or a copy button has found at
 * least three of them and no crossing. An appended opening is counted from the start, and
 * appended_ records this so that cancelling can take it back. FormClose resets the mode and
 * refreshes drawing and edits.
 */
#include "editor/ZEL_Polygon_Aussparungen.h"

#include <QMenu>
#include <algorithm>
#include <cmath>

#include "calc/calculation_messages.h"
#include "calc/geometry/polygon_self_crossing.h"
#include "calc/items/item_distribution.h"
#include "calc/items/item_edits.h"
#include "calc/loads/calculation_driver.h"
#include "model/design_model.h"
#include "model/drawing_surface.h"
#include "platform/controls.h"
#include "platform/core/exception_box.h"
#include "platform/core/number_text.h"
#include "platform/string_grid.h"
#include "model/text_language.h"

// Null until the dialog is created; the selection's CorrectCommand then skips it.
TForm18* Form18 = nullptr;

namespace {
constexpr int kNarrowGrid = 198;
constexpr int kWideGrid = 218;  // room for the scroll bar beyond 8 rows
// The heading row and seven rows for points.
constexpr int kFreshRows = 8;
}  // namespace

// Only builds and wires the controls. Nothing in this body reads the model; the values come with
// FormActivate.
TForm18::TForm18(QWidget* owner)
    : ItemDialog(owner, QStringLiteral("Form18"), false)
{
    setWindowTitle(QStringLiteral("Polygonale Öffnung"));
    GroupBox1 = AddGroupBox(320, 375);
    Label1 = AddLabel(GroupBox1, QStringLiteral("Label1"), QStringLiteral("1. Öffnung"), 87, 11, 19);
    Label1->setStyleSheet(QStringLiteral("color: red"));

    Panel1 = new TPanel(GroupBox1, QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setGeometry(0, 40, 320, 88);
    Label9 = AddLabel(Panel1, QStringLiteral("Label9"), QStringLiteral("Öffnungslage:"), 5, 9, 11);
    Edit3 = AddEdit(Panel1, QStringLiteral("Edit3"), 114, 6, 40);
    Label6 = AddLabel(Panel1, QStringLiteral("Label6"), QStringLiteral("Öffnungsstärke:"), 160, 9, 11);
    Edit4 = AddEdit(Panel1, QStringLiteral("Edit4"), 272, 6, 40);
    Label2 = AddLabel(Panel1, QStringLiteral("Label2"), QStringLiteral("Koordinaten des Polygonbezugspunktes:"), 5, 34, 11);
    Label3 = AddLabel(Panel1, QStringLiteral("Label3"), QStringLiteral("X-Koor.:"), 5, 59, 11);
    Edit1 = AddEdit(Panel1, QStringLiteral("Edit1"), 74, 56, 60);
    Label4 = AddLabel(Panel1, QStringLiteral("Label4"), QStringLiteral("Y-Koor.:"), 150, 59, 11);
    Edit2 = AddEdit(Panel1, QStringLiteral("Edit2"), 218, 56, 60);
    Label5 = AddLabel(Panel1, QStringLiteral("Label5"), QString(), 282, 60, 11);
    Edit1->SetImeName(QStringLiteral("APX[AusInd]"));
    Edit2->SetImeName(QStringLiteral("APY[AusInd]"));
    Edit3->SetImeName(QStringLiteral("APLage[AusInd]"));
    Edit4->SetImeName(QStringLiteral("APDicke[AusInd]"));

    StringGrid1 = new TStringGrid(GroupBox1, QStringLiteral("StringGrid1"));
    StringGrid1->SetHelpContext(55);
    StringGrid1->SetColCount(3);
    for (int c = 0; c < 3; ++c)
        StringGrid1->SetColWidth(c, 64);
    StringGrid1->SetDefaultRowHeight(24);
    StringGrid1->SetRowHeight(0, 24);
    StringGrid1->setGeometry(80, 133, kNarrowGrid, 203);
    StringGrid1->SetRowCount(kFreshRows);
    // Makes Qt emit customContextMenuRequested, which is connected below to open PopupMenu1.
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);

    // `button` points to the member that receives the control created in the loop, so the table
    // and the members cannot drift apart.
    const struct
    {
        TSpeedButton** button;
        const char* name;
        int y;
        const char* hint;
        QStyle::StandardPixmap glyph;
    } buttons[] = {
        {&SpeedButton1, "SpeedButton1", 166, "Neue Aussparung einfügen", QStyle::SP_FileIcon},
        {&SpeedButton2, "SpeedButton2", 214, "Aussparung kopieren", QStyle::SP_FileLinkIcon},
        {&SpeedButton3, "SpeedButton3", 262, "Aussparung löschen", QStyle::SP_TrashIcon},
    };
    for (const auto& b : buttons) {
        *b.button = new TSpeedButton(GroupBox1, QString::fromLatin1(b.name));
        (*b.button)->setGeometry(24, b.y, 32, 32);
        (*b.button)->SetHint(QString::fromUtf8(b.hint));
        (*b.button)->SetHelpContext(11);
        (*b.button)->setIcon(StandardGlyph(b.glyph));
    }

    BitBtn1 = AddButton(GroupBox1, QStringLiteral("BitBtn1"), QStringLiteral("OK"), 80, 342, 70, 25,
                        QStyle::SP_DialogOkButton);
    BitBtn2 = AddButton(GroupBox1, QStringLiteral("BitBtn2"), QStringLiteral("Abbruch"), 178, 342, 100, 25,
                        QStyle::SP_DialogCancelButton);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Zeileeinfgen1 = new TMenuItem(PopupMenu1, QStringLiteral("Zeileeinfgen1"));
    Zeileeinfgen1->setText(QStringLiteral("Zeile einfügen"));
    Zeilekopieren1 = new TMenuItem(PopupMenu1, QStringLiteral("Zeilekopieren1"));
    Zeilekopieren1->setText(QStringLiteral("Zeile kopieren"));
    Zeilelschen1 = new TMenuItem(PopupMenu1, QStringLiteral("Zeilelschen1"));
    Zeilelschen1->setText(QStringLiteral("Zeile löschen"));
    for (TMenuItem* item : {Zeileeinfgen1, Zeilekopieren1, Zeilelschen1}) {
        item->SetHelpContext(77);
        PopupMenu1->addAction(item);
    }

    Edit1->OnExit = [this] { Edit1Exit(); };
    Edit2->OnExit = [this] { Edit2Exit(); };
    Edit3->OnExit = [this] { Edit3Exit(); };
    Edit4->OnExit = [this] { Edit4Exit(); };
    // Key presses and finished cell edits lead to the same check, so the grid gets its next empty
    // row either way.
    StringGrid1->OnKeyDown = [this](int&, Qt::KeyboardModifiers) { StringGrid1KeyDown(); };
    StringGrid1->OnCellEdited = [this](int, int) { StringGrid1KeyDown(); };
    // For a scrolling widget Qt gives this position relative to the viewport, so the viewport has
    // to convert it.
    connect(StringGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(at)); });
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
    Zeileeinfgen1->OnClick = [this] { Zeileeinfgen1Click(); };
    Zeilekopieren1->OnClick = [this] { Zeilekopieren1Click(); };
    Zeilelschen1->OnClick = [this] { Zeilelschen1Click(); };
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // Each call links just two widgets, so it has to begin with the one the call before ended on.
    // Lage and Dicke come before the coordinates.
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, StringGrid1);
    setTabOrder(StringGrid1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    EmptyGrid();
}

// AusInd can lie beyond the arrays, since FormActivate sets it to the count plus 1 even when the
// list is full. Array access through AusInd goes by this clamped value.
int TForm18::Slot() const
{
    return std::clamp(AusInd, 0, kItemSlots - 1);
}

QString TForm18::RowLabel(int row)
{
    // Five blanks from row 11 on keep the numbers in line.
    return QString(row >= 11 ? 5 : 6, QLatin1Char(' ')) + QString::number(row);
}

void TForm18::LabelRow(int row)
{
    StringGrid1->Cells[0][row] = RowLabel(row);
}

// Has to be called after each change of the row count: 8 rows give 198 pixels, 9 rows give 218.
void TForm18::SetGridWidthForRows()
{
    StringGrid1->resize(StringGrid1->RowCount() > kFreshRows ? kWideGrid : kNarrowGrid, StringGrid1->height());
}

void TForm18::EmptyGrid()
{
    // The cells are cleared while the grid still has all its rows, and only then is it cut to 8,
    // so no text of a longer polygon stays behind. Row 0 with the headings is left alone.
    const int last = std::max(7, StringGrid1->RowCount() - 1);
    for (int r = 1; r <= last; ++r)
        for (int c = 0; c < 3; ++c)
            StringGrid1->Cells[c][r] = QString();
    StringGrid1->SetRowCount(kFreshRows);
    SetGridWidthForRows();
    for (int r = 1; r <= 7; ++r)
        LabelRow(r);
}

// Expects k within the item slots and does not check it. Points count from 1, so point j stands in
// grid row j.
void TForm18::ShowPolygon(int k)
{
    const DesignModel& m = Model();
    EmptyGrid();
    const int points = std::clamp(m.PolygonPointCount[k], 0, kMaxGridRows - 1);
    for (int j = 1; j <= points; ++j) {
        // Grows the grid ahead of the points so that one empty row follows the last. With 8 rows,
        // point 7 brings a ninth and point 8 a tenth. At kMaxGridRows growth ends, and the last
        // row may hold a point.
        if (j >= StringGrid1->RowCount() - 1 && StringGrid1->RowCount() < kMaxGridRows) {
            StringGrid1->SetRowCount(StringGrid1->RowCount() + 1);
            SetGridWidthForRows();
            LabelRow(StringGrid1->RowCount() - 1);
        }
        LabelRow(j);
        StringGrid1->Cells[1][j] = Shown(m.PolygonPointX[k][j]);
        StringGrid1->Cells[2][j] = Shown(m.PolygonPointY[k][j]);
    }
}

// Called on each activation and not in the constructor, because the headings depend on the
// language set in the model.
void TForm18::SetHeader()
{
    const DesignModel& m = Model();
    const QString unit = QStringLiteral("[") + UnitName() + QStringLiteral("]");
    StringGrid1->Cells[0][0] = !InEnglish(m) ? QStringLiteral("   Punkt") : QStringLiteral("   Point");
    StringGrid1->Cells[1][0] = QStringLiteral("   x ") + unit;
    StringGrid1->Cells[2][0] = QStringLiteral("   y ") + unit;
    Label5->setText(unit);
    Label5->adjustSize();
}

void TForm18::BuildHeading()
{
    DesignModel& m = Model();
    // Has to precede the heading, which reads OrdinalSuffix.
    EnglishOrdinalSuffix(m, m.PolygonOpeningCount);
    Label1->setText(QString::number(m.PolygonOpeningCount) + QString::fromStdString(m.OrdinalSuffix) +
                    QString::fromStdString(m.UiText[2896]));
    Label1->adjustSize();
}

// The caller has to pass a slot within the arrays.
void TForm18::StoreEditValues(int k)
{
    DesignModel& m = Model();
    m.APX[k] = ValueOf(Edit1, m.APX[k]);
    m.APY[k] = ValueOf(Edit2, m.APY[k]);
    m.APLage[k] = ValueOf(Edit3, m.APLage[k]);
    m.APDicke[k] = ValueOf(Edit4, m.APDicke[k]);
}

void TForm18::FormActivate()
{
    DesignModel& m = Model();
    appended_ = false;
    // Modes 1 and 4 work on openings that already exist, so the buttons for new and copied ones
    // are off.
    const bool appending = m.ItemDialogMode != 1 && m.ItemDialogMode != 4;
    SpeedButton1->setEnabled(appending);
    SpeedButton2->setEnabled(appending);
    SpeedButton3->setEnabled(false);
    if (m.ItemDialogMode == 4) {
        // Mode 4 starts from the reference point of the template in slot 0, with Lage 0 and the
        // Dicke from Vors. The points shown are those of the last opening.
        AusInd = m.PolygonOpeningCount;
        Edit1->SetText(Shown(m.APX[0]));
        Edit2->SetText(Shown(m.APY[0]));
        Edit3->SetText(Shown(0.0f));
        Edit4->SetText(Shown(m.Vors));
        ShowPolygon(Slot());
    } else {
        // The slot the fields are filled from. When appending it is the last opening, or template
        // slot 0 with an empty list. With 2 openings, the values come from slot 2, AusInd becomes
        // 3, and the count is raised to 3 below.
        const int from = m.ItemDialogMode == 1 ? std::clamp(m.SelectedPolygonOpening, 0, kItemSlots - 1)
                                               : std::clamp(m.PolygonOpeningCount, 0, kItemSlots - 1);
        AusInd = m.ItemDialogMode == 1 ? from : m.PolygonOpeningCount + 1;
        Edit1->SetText(Shown(m.APX[from]));
        Edit2->SetText(Shown(m.APY[from]));
        Edit3->SetText(Shown(m.APLage[from]));
        Edit4->SetText(Shown(m.APDicke[from]));
        ShowPolygon(from);
        // The polygon being entered counts as an item at once; OK stores it, "Abbruch" takes it back.
        if (appending && m.PolygonOpeningCount < kMaxItems) {
            ++m.PolygonOpeningCount;
            // Stays false when the list is full; OK then stores no opening and \"Abbruch\" takes
            // none off the count.
            appended_ = true;
        }
    }
    // Follows the raised count, so the heading already names the new opening.
    BuildHeading();
    Edit1->setFocus();
    Edit1->SelectAll();
    SetHeader();
    // A row copied in an earlier use of the dialog must not be inserted into this polygon.
    RowCopied = 0;
}

// Returns false when CommitEdit refuses the text, which lets BitBtn1Click stop. An accepted value
// is already in the model when this returns.
bool TForm18::Edit1Exit()
{
    float& slot = Model().APX[Slot()];
    if (!CommitEdit(Edit1, slot))
        return false;
    // The sign is dropped, so -1.5 is stored as 1.5, and the edit is rewritten to show it.
    slot = std::fabs(slot);
    Edit1->SetText(Shown(slot));
    return true;
}

bool TForm18::Edit2Exit()
{
    float& slot = Model().APY[Slot()];
    if (!CommitEdit(Edit2, slot))
        return false;
    slot = std::fabs(slot);
    Edit2->SetText(Shown(slot));
    return true;
}

void TForm18::Edit3Exit()
{
    DesignModel& m = Model();
    const int k = Slot();
    // A local copy, so the model stays unchanged when the text is refused.
    float typed = m.APLage[k];
    if (!CommitEdit(Edit3, typed))
        return;
    // A new Lage can change the Dicke too, so both are stored and both edits rewritten.
    const Depth depth = OpeningDepthFromLage(m, std::fabs(typed));
    m.APLage[k] = depth.Lage;
    m.APDicke[k] = depth.Dicke;
    Edit3->SetText(Shown(m.APLage[k]));
    Edit4->SetText(Shown(m.APDicke[k]));
}

void TForm18::Edit4Exit()
{
    DesignModel& m = Model();
    const int k = Slot();
    float typed = m.APDicke[k];
    if (!CommitEdit(Edit4, typed))
        return;
    // The Dicke is fitted to the Lage already stored, which itself stays as it is here. The tab
    // order leads through the Lage first.
    m.APDicke[k] = OpeningDickeWithin(m, m.APLage[k], typed);
    Edit4->SetText(Shown(m.APDicke[k]));
}

// Appends an empty row once the last one has both an x and a y. With 8 rows, filling row 7 adds
// row 8; a half-filled last row adds nothing, and kMaxGridRows is the limit.
void TForm18::StringGrid1KeyDown()
{
    const int last = StringGrid1->RowCount() - 1;
    if (last < 1 || StringGrid1->RowCount() >= kMaxGridRows)
        return;
    if (StringGrid1->Cell(1, last).isEmpty() || StringGrid1->Cell(2, last).isEmpty())
        return;
    StringGrid1->SetRowCount(StringGrid1->RowCount() + 1);
    SetGridWidthForRows();
    const int added = StringGrid1->RowCount() - 1;
    LabelRow(added);
    StringGrid1->Cells[1][added] = QString();
    StringGrid1->Cells[2][added] = QString();
}

bool TForm18::CompleteRows(std::vector<std::pair<float, float>>& points, std::vector<int>* rows)
{
    // Takes over a cell that is still being typed in, which would otherwise be missing from the
    // points.
    StringGrid1->CommitEditor();
    points.clear();
    try {
        // Rows lacking x or y are passed over, not refused: with rows 1, 2 and 4 filled, the
        // result is three points and `rows` gets 1, 2 and 4. `points` is emptied first, `rows` is
        // only added to.
        for (int r = 1; r < StringGrid1->RowCount() && static_cast<int>(points.size()) < kMaxGridRows - 1; ++r) {
            const QString x = StringGrid1->Cell(1, r);
            const QString y = StringGrid1->Cell(2, r);
            if (x.isEmpty() || y.isEmpty())
                continue;
            points.emplace_back(static_cast<float>(TextToFloat(x.toStdString())),
                                static_cast<float>(TextToFloat(y.toStdString())));
            if (rows)
                rows->push_back(r);
        }
    } catch (const ConvertError&) {
        // After a number that cannot be read, `points` may hold the rows before it, so callers
        // must not use it when the result is false.
        ShowExceptionBox(std::current_exception());
        return false;
    }
    return true;
}

void TForm18::StorePoints(int k, const std::vector<std::pair<float, float>>& points)
{
    DesignModel& m = Model();
    const int count = std::min(static_cast<int>(points.size()), kMaxGridRows - 1);
    m.PolygonPointCount[k] = count;
    // The model counts points from 1 and the vector from 0, so points[0] goes to index 1. Entries
    // beyond the new count keep their old values.
    for (int j = 1; j <= count; ++j) {
        m.PolygonPointX[k][j] = points[j - 1].first;
        m.PolygonPointY[k][j] = points[j - 1].second;
    }
}

// Stores the opening being entered and opens the next one. With keepRows the grid stays filled as
// a copy to start from.
void TForm18::StoreAndStartNext(bool keepRows)
{
    DesignModel& m = Model();
    const int k = m.PolygonOpeningCount;
    // At kMaxItems there is no room for a further opening; the one being entered can then be
    // stored with OK only.
    if (k >= kMaxItems || k < 1)
        return;
    std::vector<std::pair<float, float>> points;
    // The checks come before anything is stored, so a refused polygon leaves the model's points
    // and the count as they were.
    if (!CompleteRows(points) || points.size() < 3 || RefuseCrossingPolygon(k, points))
        return;
    StorePoints(k, points);
    StoreEditValues(k);
    m.APXShow[k] = m.APYShow[k] = m.APShowDims[k] = 1.0f;
    if (!keepRows) {
        EmptyGrid();
        StringGrid1->Cells[1][1] = QStringLiteral("0");
        StringGrid1->Cells[2][1] = QStringLiteral("0");
    }
    // appended_ stays set and now stands for the new opening, so \"Abbruch\" takes back only that
    // one and the ones stored here remain.
    ++m.PolygonOpeningCount;
    AusInd = m.PolygonOpeningCount;
    BuildHeading();
}

void TForm18::SpeedButton1Click()
{
    StoreAndStartNext(false);
}

void TForm18::SpeedButton2Click()
{
    StoreAndStartNext(true);
}

// Inserts a row under the current one by collecting the complete rows below, clearing them and
// writing them back one row lower. Rows below that lack x or y are dropped on the way.
void TForm18::Zeileeinfgen1Click()
{
    StringGrid1->CommitEditor();
    // With the heading row current, or no row at all, the new row becomes row 1.
    const int current = std::max(StringGrid1->Row(), 0);
    std::vector<std::pair<QString, QString>> below;
    for (int r = current + 1; r < StringGrid1->RowCount(); ++r) {
        const QString x = StringGrid1->Cell(1, r);
        const QString y = StringGrid1->Cell(2, r);
        if (!x.isEmpty() && !y.isEmpty())
            below.emplace_back(x, y);
    }
    // With row 3 current and four complete rows below, this is 3 + 1 + 4 = 8: the new row is 4,
    // the moved ones are 5 to 8, and the grid gets 10 rows so that row 9 is empty.
    const int lastPointRow = current + 1 + static_cast<int>(below.size());
    // Checked before the grid is touched, so a refusal loses no points.
    if (lastPointRow > kMaxGridRows - 1) {
        ShowItemMessage(Model(), "Ein Polygon hat höchstens 20 Punkte.", "A polygon has at most 20 points.");
        return;
    }
    // Room for the points and, where the grid may grow, one empty row after them.
    const int rows = std::min(std::max(StringGrid1->RowCount(), lastPointRow + 2), kMaxGridRows);
    StringGrid1->SetRowCount(rows);
    SetGridWidthForRows();
    for (int r = current + 1; r < rows; ++r) {
        StringGrid1->Cells[1][r] = QString();
        StringGrid1->Cells[2][r] = QString();
    }
    for (size_t i = 0; i < below.size(); ++i) {
        const int r = current + 2 + static_cast<int>(i);
        double x = 0.0;
        double y = 0.0;
        // Numbers are written back in the dialog's format. Text that is no number is moved as
        // typed and is reported later by CompleteRows.
        const bool numbers = TryTextToFloat(below[i].first.toStdString(), x) &&
                             TryTextToFloat(below[i].second.toStdString(), y);
        StringGrid1->Cells[1][r] = numbers ? Shown(static_cast<float>(x)) : below[i].first;
        StringGrid1->Cells[2][r] = numbers ? Shown(static_cast<float>(y)) : below[i].second;
    }
    const int inserted = current + 1;
    // A copied row can be inserted repeatedly, as RowCopied stays set.
    StringGrid1->Cells[1][inserted] = RowCopied == 1 ? Shown(CopiedRowX) : QStringLiteral("0");
    StringGrid1->Cells[2][inserted] = RowCopied == 1 ? Shown(CopiedRowY) : QStringLiteral("0");
    for (int r = 1; r < rows; ++r)
        LabelRow(r);
}

void TForm18::Zeilekopieren1Click()
{
    StringGrid1->CommitEditor();
    const int r = StringGrid1->Row();
    // Row 0 holds the headings and cannot be copied.
    if (r < 1)
        return;
    try {
        CopiedRowX = static_cast<float>(TextToFloat(StringGrid1->Cell(1, r).toStdString()));
        CopiedRowY = static_cast<float>(TextToFloat(StringGrid1->Cell(2, r).toStdString()));
    } catch (const ConvertError&) {
        ShowExceptionBox(std::current_exception());
        return;
    }
    // Reached only when both cells read as numbers. Zeileeinfgen1Click then inserts these values
    // instead of zeros until FormActivate clears the mark.
    RowCopied = 1;
}

void TForm18::Zeilelschen1Click()
{
    StringGrid1->CommitEditor();
    const int r = StringGrid1->Row();
    // At least one row has to remain under the headings, which themselves cannot be deleted.
    if (StringGrid1->RowCount() < 3 || r < 1)
        return;
    for (int c = 0; c < 3; ++c)
        StringGrid1->Cells[c][r] = QString();
    StringGrid1->DeleteRow(r);
    SetGridWidthForRows();
    // The rows below have moved up with their old labels, so all are numbered anew.
    for (int row = 1; row < StringGrid1->RowCount(); ++row)
        LabelRow(row);
}

// Returns true when the outline crosses itself, after recording a message. k serves only to name
// the opening in it; nothing is stored.
bool TForm18::RefuseCrossingPolygon(int k, const std::vector<std::pair<float, float>>& points)
{
    PolygonPointList outline;
    for (const auto& [x, y] : points)
        outline.push_back(PointAt(x, y));
    const auto crossing = FindSelfCrossing(outline);
    if (!crossing)
        return false;
    DesignModel& m = Model();
    RecordCalculationMessage(m, PolygonOpeningCrossingLine(!InEnglish(m), k, *crossing));
    return true;
}

void TForm18::RefusePolygon()
{
    ShowItemMessage(Model(),
                    "Ein Polygon braucht mindestens 3 Punkte mit X- und Y-Wert. Bitte Punkte ergänzen oder "
                    "\"Abbruch\" wählen.",
                    "A polygon needs at least 3 points with an X and a Y value. Please add points or choose "
                    "\"Abbruch\".");
}

void TForm18::BitBtn1Click()
{
    // Commits both coordinates again, because OK can be pressed by keyboard while the cursor is
    // still in the edit.
    if (!Edit1Exit() || !Edit2Exit())
        return;
    DesignModel& m = Model();
    std::vector<std::pair<float, float>> points;
    if (!CompleteRows(points))
        return;
    if (points.size() < 3) {
        RefusePolygon();
        return;
    }
    // the number the polygon has, or will have, in the list
    const int number = m.ItemDialogMode == 1 ? Slot() : m.ItemDialogMode == 4 ? 1 : m.PolygonOpeningCount;
    // The last check before the model is written. In mode 4 the message names opening 1, standing
    // for all of them, as they share these points.
    if (RefuseCrossingPolygon(number, points))
        return;
    if (m.ItemDialogMode == 1) {
        const int k = Slot();
        StoreEditValues(k);
        m.APYShow[k] = m.APXShow[k] = 1.0f;
        StorePoints(k, points);
    } else if (m.ItemDialogMode == 4) {
        FillInPolygonOpenings(m, ValueOf(Edit1, 0.0f), ValueOf(Edit2, 0.0f), ValueOf(Edit3, 0.0f),
                              ValueOf(Edit4, m.Vors));
        // Runs after FillInPolygonOpenings and uses the count found then, giving each opening the
        // same points.
        for (int e = 1; e <= std::min(m.PolygonOpeningCount, kMaxItems); ++e)
            StorePoints(e, points);
    } else if (appended_) {
        const int k = m.PolygonOpeningCount;
        m.APShowDims[k] = 1.0f;
        StoreEditValues(k);
        StorePoints(k, points);
    }
    if (CalcHooks().RecalcAndRedraw)
        CalcHooks().RecalcAndRedraw(m);
    // The values are already stored at this point, but the dialog stays open. appended_ is still
    // set, so \"Abbruch\" can take the new opening off the count.
    if (!OpeningsLeavePanelArea())
        return;
    appended_ = false;
    Finish(QDialog::Accepted);
}

void TForm18::BitBtn2Click()
{
    DesignModel& m = Model();
    m.ItemDialogCancelled = 1;
    // In mode 4 the whole list is given up; in append mode only the opening counted but not
    // confirmed. Mode 1 leaves the count alone.
    if (m.ItemDialogMode == 4)
        m.PolygonOpeningCount = 0;
    else if (m.ItemDialogMode != 1 && appended_)
        --m.PolygonOpeningCount;
    appended_ = false;
    Finish(QDialog::Rejected);
}

void TForm18::FormClose()
{
    DesignModel& m = Model();
    // Reset before the redraw and the refresh of the edits, so both already run without a dialog
    // mode. The next opening of the dialog appends unless a caller sets another mode.
    m.ItemDialogMode = 0;
    SpeedButton1->setEnabled(true);
    SpeedButton2->setEnabled(true);
    SpeedButton3->setEnabled(true);
    if (CalcHooks().RecalcAndRedraw)
        CalcHooks().RecalcAndRedraw(m);
    if (ItemHooks().ShowItemsInEdits)
        ItemHooks().ShowItemsInEdits(m);
    EndItemInput(m);
}
