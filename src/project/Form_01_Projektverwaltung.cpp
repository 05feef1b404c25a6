/*
 * Shows the project's positions as a tree built from the hidden grid StrGrid and turns mouse input
 * on it into commands. A press first passes eventFilter, which writes the position on screen; the
 * click that follows then loads another position, opens a dialog or sorts. Changes of the list
 * come back through RebuildProjectTree, called directly or by a ProjectFile signal. Tree node,
 * grid row, SelectedPositionRow and the main window's CurrentPosition use the same numbering, so
 * code that reorders or reloads positions has to keep them in step.
 */
#include "project/Form_01_Projektverwaltung.h"

#include <QHeaderView>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "anchors/Form_02_Anker.h"
#include "platform/controls.h"
#include "platform/core/message_box.h"
#include "platform/string_grid.h"
#include "project/Form_01_PositionBearbeiten.h"
#include "project/Form_01_PositionEntfernen.h"
#include "project/Form_01_PositionHinzufugen.h"
#include "project/Form_01_Projektdaten.h"
#include "project/position_loader.h"
#include "project/project_file.h"
#include "project/project_file_format.h"
#include "project/project_lifecycle.h"
#include "shell/Form_00_Haupt.h"
#include "shell/category_panel.h"

TForm01_Projektverwaltung* Form01_Projektverwaltung = nullptr;

namespace {
// The values are also stored in the nodes under Qt::UserRole, where NodeHasRemoveImage reads them
// back. A node without such data converts to 0, which must therefore not become the value of
// RemoveImage.
enum Image { ProjectDataImage = 0, RemoveImage = 1, AddImage = 2 };

// The three pictures of the tree, drawn here: a sheet for the project data, a red cross for
// removing and a green plus for adding.
QIcon TreeIcon(Image image)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (image) {
    case ProjectDataImage:
        painter.setPen(QPen(QColor(40, 60, 120), 1));
        painter.setBrush(QColor(230, 236, 250));
        painter.drawRect(3, 1, 10, 14);
        for (int y = 4; y <= 12; y += 3)
            painter.drawLine(5, y, 11, y);
        break;
    case RemoveImage:
        painter.setPen(QPen(QColor(200, 30, 30), 2.5));
        painter.drawLine(4, 4, 12, 12);
        painter.drawLine(12, 4, 4, 12);
        break;
    case AddImage:
        painter.setPen(QPen(QColor(20, 150, 40), 2.5));
        painter.drawLine(8, 3, 8, 13);
        painter.drawLine(3, 8, 13, 8);
        break;
    }
    return QIcon(pixmap);
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

const char* const MessageCaption = "Korvesta";
}  // namespace

TForm01_Projektverwaltung::TForm01_Projektverwaltung(QWidget* owner)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("Form01_Projektverwaltung"));
    resize(390, 385);
    Panel_VST = new TPanel(this, QStringLiteral("Panel_VST"));
    auto* formLayout = new QVBoxLayout(this);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->addWidget(Panel_VST);
    auto* layout = new QVBoxLayout(Panel_VST);
    layout->setContentsMargins(0, 0, 0, 0);

    VST_Form01 = new ProjectTreeWidget(Panel_VST);
    VST_Form01->setObjectName(QStringLiteral("VST_Form01"));
    VST_Form01->setColumnCount(3);
    VST_Form01->setRootIsDecorated(false);
    VST_Form01->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    VST_Form01->setStyleSheet(QStringLiteral(
        "QTreeWidget { background: white; border: 1px solid black; }"
        "QTreeWidget::item { border-right: 1px solid #808080; border-bottom: 1px solid #d0d0d0; }"
        "QTreeWidget::item:selected { background: #cfe2fa; color: black; }"));
    VST_Form01->header()->setSectionsClickable(true);
    VST_Form01->header()->setStretchLastSection(false);
    VST_Form01->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    VST_Form01->setColumnWidth(0, 240);
    VST_Form01->setColumnWidth(1, 56);
    VST_Form01->setColumnWidth(2, 24);
    VST_Form01->setSelectionBehavior(QAbstractItemView::SelectItems);
    layout->addWidget(VST_Form01);
    // An item view gets its mouse events on the viewport, not on the view itself, so the filters
    // sit there. The header and the add row are widgets of their own and each need one too.
    VST_Form01->viewport()->installEventFilter(this);
    VST_Form01->header()->viewport()->installEventFilter(this);
    VST_Form01->AddRow()->installEventFilter(this);
    // The index among the top-level items is the grid row, because RebuildProjectTree creates the
    // nodes in row order behind the add row.
    connect(VST_Form01, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) {
        VST_Form01ColumnClick(VST_Form01->indexOfTopLevelItem(item), column);
    });
    connect(VST_Form01, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int column) {
        VST_Form01ColumnDblClick(VST_Form01->indexOfTopLevelItem(item), column);
    });
    connect(VST_Form01->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { VST_Form01HeaderClick(column); });

    // The position list: hidden, two columns, one fixed row.
    StrGrid = new TStringGrid(Panel_VST, QStringLiteral("StrGrid"));
    StrGrid->SetColCount(2);
    StrGrid->SetRowCount(2);
    StrGrid->SetColWidth(0, 134);
    StrGrid->SetColWidth(1, 58);
    StrGrid->SetDefaultRowHeight(16);
    StrGrid->hide();

    // The project file's owner keeps the list and says what the tree is to show.
    ProjectFile& projectFile = ProjectFile::Instance();
    // From here on ProjectFile works on this grid, so the grid has to exist before it is handed
    // over.
    projectFile.SetPositionList(StrGrid);
    connect(&projectFile, &ProjectFile::PositionsChanged, this,
            [this](bool keepCurrent) { RebuildProjectTree(keepCurrent); });
    connect(&projectFile, &ProjectFile::PositionShown, this, &TForm01_Projektverwaltung::FocusNode);
    connect(&projectFile, &ProjectFile::LastPositionShown, this, &TForm01_Projektverwaltung::FocusLastNode);
}

// The name is read from the project data dialog each time and no copy is kept here, so the two
// cannot drift apart. Without that dialog the result is the caption word.
QString TForm01_Projektverwaltung::ProjectCaption() const
{
    const QString name = Form01_Projektdaten ? Form01_Projektdaten->E_Bauvorhaben->text() : QString();
    return name.isEmpty() ? Text(ProjectColumnCaption) : name;
}

void TForm01_Projektverwaltung::SetProjectCaption(const QString& caption)
{
    // The field is set before the header is drawn, because ApplyHeader asks ProjectCaption for the
    // text. An empty caption thus shows the caption word.
    if (Form01_Projektdaten)
        Form01_Projektdaten->E_Bauvorhaben->setText(caption);
    ApplyHeader();
}

void TForm01_Projektverwaltung::ShowProjectColumnCaption()
{
    ApplyHeader();
}

void TForm01_Projektverwaltung::ApplyHeader()
{
    QTreeWidgetItem* header = VST_Form01->headerItem();
    header->setText(0, ProjectCaption());
    header->setText(1, Text(PiecesColumnCaption));
    header->setText(2, QString());
    header->setIcon(2, TreeIcon(ProjectDataImage));
    QFont font = VST_Form01->header()->font();
    font.setPointSize(10);
    VST_Form01->header()->setFont(font);
}

// Placed makes a second call do nothing until it is cleared again. It is set even when there is no
// main window to dock into; the tree has then been initialised but stays in this form.
void TForm01_Projektverwaltung::AttachProjectTree()
{
    if (Placed)
        return;
    InitProjectTree();
    if (Form00_Haupt && Form00_Haupt->CategoryPanel1) {
        QWidget* content = Form00_Haupt->CategoryPanel1->Content();
        Panel_VST->setParent(content);
        if (content->layout())
            content->layout()->addWidget(Panel_VST);
        // Giving a widget a new parent hides it, so the panel must be shown again after the move.
        Panel_VST->show();
    }
    Placed = 1;
}

// The order matters: the project data are cleared first so that the header shows the caption word,
// and the start position is set before the rebuild so that it gets a node. A project that already
// has a file keeps its list.
void TForm01_Projektverwaltung::InitProjectTree()
{
    VST_Form01->setColumnWidth(0, 240);
    VST_Form01->setColumnWidth(1, 56);
    VST_Form01->setColumnWidth(2, 24);
    if (Form01_Projektdaten)
        Form01_Projektdaten->ClearProjectData();
    ApplyHeader();
    if (Form00_Haupt && IsUntitledProject(*Form00_Haupt))
        SetStartPosition();
    RebuildProjectTree();
}

PositionEntry TForm01_Projektverwaltung::StartPosition() const
{
    return ProjectFile::Instance().StartPosition();
}

void TForm01_Projektverwaltung::SetStartPosition()
{
    ProjectFile::Instance().SetStartPosition();
}

void TForm01_Projektverwaltung::RebuildProjectTree(bool keepCurrent)
{
    VST_Form01->setUpdatesEnabled(false);
    // Deletes all nodes and with them the current item, so item pointers from before this call are
    // dead and the selection has to be made anew below.
    VST_Form01->clear();
    QFont font = VST_Form01->font();
    font.setPointSize(8);
    VST_Form01->setFont(font);
    const int rows = StrGrid->RowCount();
    // Created first, so it becomes node 0 and the positions' node numbers equal their grid rows.
    auto* add = new QTreeWidgetItem(VST_Form01);
    add->setText(0, Text(AddPositionText));
    add->setIcon(2, TreeIcon(AddImage));
    add->setData(2, Qt::UserRole, int(AddImage));
    for (int row = 1; row < rows; ++row) {
        auto* node = new QTreeWidgetItem(VST_Form01);
        node->setText(0, StrGrid->Cell(0, row));
        node->setText(1, StrGrid->Cell(1, row));
        // The row count includes the header, so more than 2 means at least two positions. The last
        // remaining position gets no remove picture, which matches the node count tested in
        // VST_Form01ColumnClick.
        if (rows > 2) {
            node->setIcon(2, TreeIcon(RemoveImage));
            node->setData(2, Qt::UserRole, int(RemoveImage));
        }
    }
    VST_Form01->PinFirstNode();
    VST_Form01->setUpdatesEnabled(true);

    const int last = rows - 1;
    // Without a position or a main window there is nothing to make current, and the nodes alone
    // are enough.
    if (last < 1 || !Form00_Haupt)
        return;
    int current = last;
    // With four rows the last position is 3. A CurrentPosition of 2 stays 2 when keepCurrent is
    // set and becomes 3 otherwise; a value outside 1 to 3 falls back to 3 as well.
    if (keepCurrent && Form00_Haupt->CurrentPosition >= 1 && Form00_Haupt->CurrentPosition <= last)
        current = Form00_Haupt->CurrentPosition;
    FocusNode(current);
    // These three hold the same row and are set together. If CurrentPosition lagged behind, the
    // next write would go to another position than the one marked in the tree.
    SelectedPositionRow = current;
    Form00_Haupt->CurrentPosition = current;
    StrGrid->SetCurrentCell(0, current);
    Form00_Haupt->update();
    SetCaptionForPosition(*Form00_Haupt, current);
}

void TForm01_Projektverwaltung::FocusNode(int row)
{
    // A row outside the tree yields null, and the selection then stays as it was.
    QTreeWidgetItem* item = VST_Form01->topLevelItem(row);
    if (!item)
        return;
    VST_Form01->setCurrentItem(item, 0);
    // Also while the tree is folded away: the position shown is in view when it opens.
    VST_Form01->scrollToItem(item);
}

int TForm01_Projektverwaltung::FocusedRow() const
{
    const int row = VST_Form01->indexOfTopLevelItem(VST_Form01->currentItem());
    return row > 0 ? row : 0;
}

void TForm01_Projektverwaltung::FocusLastNode()
{
    // Besides selecting the node this gives the tree the keyboard focus, which FocusNode leaves
    // alone. With no positions the last node is the add row.
    FocusNode(VST_Form01->topLevelItemCount() - 1);
    VST_Form01->setFocus(Qt::OtherFocusReason);
}

QString TForm01_Projektverwaltung::NodeText(int node, int column) const
{
    const QTreeWidgetItem* item = VST_Form01->topLevelItem(node);
    return item ? item->text(column) : QString();
}

bool TForm01_Projektverwaltung::NodeHasRemoveImage(int node) const
{
    const QTreeWidgetItem* item = VST_Form01->topLevelItem(node);
    return item && item->data(2, Qt::UserRole).toInt() == RemoveImage && item->data(2, Qt::UserRole).isValid();
}

bool TForm01_Projektverwaltung::eventFilter(QObject* watched, QEvent* event)
{
    // The add row takes part as a row of the tree.
    const bool rows = watched == VST_Form01->viewport() || watched == VST_Form01->AddRow();
    // A press on the header writes the position too, but is passed on even after a failure. Each
    // press sets the flag anew, so a failed write blocks the tree no longer than until a later
    // press succeeds.
    if (event->type() == QEvent::MouseButtonPress && (rows || watched == VST_Form01->header()->viewport())) {
        VST_Form01MouseDown();
        // A press whose write of the position on screen failed selects no other node and starts
        // no command on one: the work stays on screen (a sort of the header keeps it there too).
        if (positionOnScreenUnsaved_ && rows)
            return true;
    }
    // Nor does the rest of that click: the box that told of the failure took the release, and what
    // reaches the tree after it would select the node pressed.
    if (positionOnScreenUnsaved_ && rows &&
        (event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseButtonRelease ||
         (event->type() == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TForm01_Projektverwaltung::VST_Form01MouseDown()
{
    // Reset before the early return, so that without a main window no press is held back.
    positionOnScreenUnsaved_ = false;
    if (!Form00_Haupt)
        return;
    const int row = Form00_Haupt->CurrentPosition;
    const bool onScreen = row >= 1 && row < StrGrid->RowCount();
    // The write stands on the left of the && so that it runs in every case. Its failure counts
    // when CurrentPosition names an existing row: with three rows that is 1 or 2, while at 0 there
    // is no work on screen to protect.
    positionOnScreenUnsaved_ = !WriteCurrentPosition(*Form00_Haupt) && onScreen;
}

// The node and the column choose the command: the picture column adds on node 0 and removes on a
// position, and the name column loads the position. Clicks elsewhere, such as on the number of
// pieces, do nothing here.
void TForm01_Projektverwaltung::VST_Form01ColumnClick(int node, int column)
{
    if (!Form00_Haupt || node < 0)
        return;
    TForm00_Haupt& window = *Form00_Haupt;
    if (node == 0 && column == 2) {
        window.SpBtn_CalcClick(&window);
        // The calculation runs before the save, and the dialog for a new position opens when the
        // save has succeeded.
        if (SaveProject(window) && Form01_PositionHinzufugen)
            Form01_PositionHinzufugen->exec();
    } else if (node >= 1 && column == 2 && VST_Form01->topLevelItemCount() > 2) {
        if (Form01_PositionEntfernen)
            Form01_PositionEntfernen->exec();
    } else if (node >= 1 && column == 0) {
        SelectedPositionRow = node;
        // A click on the position already on screen loads nothing, so its controls are not filled
        // again.
        if (node != window.CurrentPosition) {
            const int previous = window.CurrentPosition;
            // Key preview is off while the controls are being filled. Both outcomes below reach
            // the line that turns it on again; an early return added between them would leave it
            // off.
            window.SetKeyPreview(false);
            if (LoadPosition(window, node)) {
                // Set after the load has succeeded, so that a failed load never makes the clicked
                // node the target of the next write.
                window.CurrentPosition = node;
                StrGrid->SetCurrentCell(0, node);
                SetCaptionForPosition(window, node);
            } else {
                // The position on screen stays, and stays the one that the next write stores.
                window.CurrentPosition = previous;
                SelectedPositionRow = previous;
                FocusNode(previous);
            }
            window.SetKeyPreview(true);
        }
    }
    // The controls that no binding names (the result panel's lists) are listed in the error log
    // beside the project file at every write; they are left out on purpose, so a box after every
    // click would only tell the user what cannot be changed.
}

void TForm01_Projektverwaltung::VST_Form01ColumnDblClick(int node, int /*column*/)
{
    if (node >= 1 && Form01_PositionBearbeiten)
        Form01_PositionBearbeiten->exec();
}

void TForm01_Projektverwaltung::VST_Form01HeaderClick(int column)
{
    if (column == 0) {
        SortPositionsByText(0, 1);
        // Keeping the current position works after a sort because ApplyRowOrder has already given
        // CurrentPosition its new row number.
        RebuildProjectTree(true);
    } else if (column == 1) {
        SortPositionsByCount();
        RebuildProjectTree(true);
    } else if (column == 2 && Form01_Projektdaten) {
        Form01_Projektdaten->exec();
    }
}

// The entries count from 0 and the rows from 1. With the order 2, 0, 1 the old row 3 moves to row
// 1, and if it was on screen CurrentPosition changes from 3 to 1.
void TForm01_Projektverwaltung::ApplyRowOrder(const std::vector<int>& order)
{
    // An order that changes nothing returns early and leaves the file untouched, for example when
    // a sorted list is sorted again.
    bool unchanged = true;
    for (size_t i = 0; i < order.size(); ++i)
        unchanged = unchanged && order[i] == int(i);
    if (unchanged)
        return;
    // The file first: when it cannot follow, the list keeps its order and stays in step with it.
    if (Form00_Haupt) {
        std::string error;
        if (!ProjectFile::Instance().ReorderPositions(ProjectFileInUse(*Form00_Haupt), order, &error)) {
            // The refusal names a change by another program itself.
            ProjectFile::Instance().OutsideChangeTold(ProjectFileInUse(*Form00_Haupt));
            ReportFileProblem(*Form00_Haupt,
                              "Die neue Reihenfolge der Positionen konnte nicht gespeichert werden; die Datei bleibt, "
                              "wie sie war.",
                              "The new order of the positions could not be saved; the file stays as it was.", error);
            return;
        }
    } else {
        // Without a main window there is no project file to name, so the rows alone are put in
        // order.
        ProjectFile::Instance().ReorderRows(order);
    }
    // The position on screen keeps being the one that the next write stores.
    if (Form00_Haupt) {
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i] + 1 == Form00_Haupt->CurrentPosition) {
                Form00_Haupt->CurrentPosition = int(i) + 1;
                // The search must end at the first match, because CurrentPosition has just been
                // changed. With two rows swapped and 2 on screen, the first pass sets it to 1; a
                // second pass would match that 1 and set it back to 2.
                break;
            }
        ReportOutsideChange(*Form00_Haupt);
    }
}

void TForm01_Projektverwaltung::SortPositionsByText(int column, int direction)
{
    const int rows = StrGrid->RowCount();
    // Direction 0 means no sorting, 1 ascending and any other value descending. Fewer than two
    // rows means there is no position.
    if (direction == 0 || rows < 2)
        return;
    std::vector<int> order(size_t(rows - 1));
    std::iota(order.begin(), order.end(), 0);
    std::vector<std::string> keys;
    // The keys are copied once, so key i belongs to row i + 1 throughout the sort. Being UTF-8
    // bytes, names beginning with an umlaut come after those beginning with z.
    for (int row = 1; row < rows; ++row)
        keys.push_back(StrGrid->Cell(column, row).toStdString());
    // Equal names keep their present order in both directions. Descending swaps the operands
    // instead of negating the result, since a comparison that is true for equal keys would break
    // the sort's requirements.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return direction == 1 ? keys[size_t(a)] < keys[size_t(b)] : keys[size_t(b)] < keys[size_t(a)];
    });
    ApplyRowOrder(order);
}

void TForm01_Projektverwaltung::SortPositionsByCount()
{
    const int rows = StrGrid->RowCount();
    if (rows < 2)
        return;
    // Numbers are compared instead of texts, as text would put 10 before 2. The texts 10, 2 and an
    // empty one give the keys 10, 2 and 0 and so the order 2, 1, 0.
    std::vector<double> keys;
    for (int row = 1; row < rows; ++row) {
        const std::string text = StrGrid->Cell(1, row).toStdString();
        char* end = nullptr;
        // strtod leaves end at the first character it could not use. For 3x that is the x, not the
        // terminating zero, so the text is refused before any row has moved.
        const double value = std::strtod(text.c_str(), &end);
        // An empty number of pieces sorts first; a text that is no number stops the sort.
        if (!text.empty() && (end == text.c_str() || *end != '\0')) {
            ShowMessageBox("'" + text + "' ist kein gültiger Gleitkommawert", MessageCaption, MsgButtons::Ok,
                           MsgIcon::Error);
            return;
        }
        keys.push_back(text.empty() ? 0.0 : value);
    }
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
    ApplyRowOrder(order);
}

void TForm01_Projektverwaltung::RefreshProjectTreeTexts()
{
    ApplyHeader();
    // The add row's text is set when its node is made, so a new language needs new nodes. The
    // position on screen stays current.
    RebuildProjectTree(true);
    // The load tables' selections go back to their last rows, as after leaving a table.
    if (Form02_Anker)
        Form02_Anker->Grid_Repaint();
    // Takes the keyboard focus last, after the calls above.
    if (Form00_Haupt && Form00_Haupt->E_FocusAus)
        Form00_Haupt->E_FocusAus->setFocus(Qt::OtherFocusReason);
}
