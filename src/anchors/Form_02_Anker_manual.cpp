// The page "mE" of the anchor panel: the design actions at the four anchor positions typed by the
// user. While ChB_manuelle_Angabe is checked, the anchor check takes them in place of its own.

#include "anchors/Form_02_Anker.h"

#include <QPainter>

#include <array>

#include "anchors/ZEL_Form5.h"
#include "anchors/panel_edit_commit.h"
#include "calc/loads/calculation_driver.h"
#include "model/design_model.h"
#include "platform/controls.h"
#include "platform/core/message_box.h"
#include "platform/core/number_text.h"
#include "platform/string_grid.h"
#include "shell/Form_00_Haupt.h"
#include "model/text_language.h"

namespace {

// The typed actions live in the model's action tables after the computed ones: block b of the
// manual actions is AnchorDesignForce[9 + b]. Blocks: 0 wind suction, 1 wind pressure, 2 self-weight
// with pinning, 3 and 4 the horizontal and vertical sums, 5 and 6 the same divided by γ.
constexpr int kManualTableBase = 9;
// The computed actions the grids start from: the self-weight, pressure and suction actions, and the
// horizontal and vertical sums of the additional loads.
constexpr int kHorizontalSumAction = 3;
constexpr int kVerticalSumAction = 6;

// Columns 1 to 4: upper left, upper right, lower left, lower right as {level, position}.
constexpr int kColumnLevel[5] = {0, 1, 1, 0, 0};
constexpr int kColumnPosition[5] = {0, 1, 2, 1, 2};

struct ManualGridRules
{
    const char* grid;
    const char* label;
    const char* labelText;
    const char* headers[4];
    int headerX;
    int block;        // the block a commit writes (the first one of the additional loads)
    int factorBlock;  // the block of the sums divided by γ; -1 for none
    int action;       // the computed action the grid is filled from
};

constexpr ManualGridRules kGrids[TForm02_Anker::kManualGridCount] = {
    {"Edit_Grid1", "Label1", "aus Gewicht und Verstiftung", {"Do-l,g,d", "Do-r,g,d", "Du-l,g,d", "Du-r,g,d"}, 10, 2, -1, 2},
    {"Edit_Grid2", "Label3", "aus Winddruck", {"Do-l,w,d,d", "Do-r,w,d,d", "Du-l,w,d,d", "Du-r,w,d,d"}, 4, 1, -1, 1},
    {"Edit_Grid3", "Label6", "aus Windsog", {"Do-l,w,d,s", "Do-r,w,d,s", "Du-l,w,d,s", "Du-r,w,d,s"}, 4, 0, -1, 0},
    {"ma_Grid2", "Label8", "aus horizontalen Zusatzlasten", {"Do-l,zh,d", "Do-r,zh,d", "Du-l,zh,d", "Du-r,zh,d"}, 7, 3, 5,
     kHorizontalSumAction},
    {"ma_Grid3", "Label9", "aus vertikalen Zusatzlasten", {"Do-l,zv,d", "Do-r,zv,d", "Du-l,zv,d", "Du-r,zv,d"}, 7, 4, 6,
     kVerticalSumAction},
};

constexpr int kHeaderPixels = 11;  // 8 point



}  // namespace

void TForm02_Anker::BuildManualPage()
{
    GB_manualle_Angabe = new TGroupBox(TS_manuelleAngabe, QStringLiteral("GB_manualle_Angabe"));
    GB_manualle_Angabe->setGeometry(3, 3, 334, 572);
    GB_manualle_Angabe->setTitle(QStringLiteral("manualle Eingabe der Einwirkungen"));
    QWidget* g = GB_manualle_Angabe;
    const char* columnLabels[4][2] = {
        {"L_LiUn", "oben-links"}, {"L_ReUn", "obern-rechts"}, {"L_LiOb", "unten-links"}, {"L_ReOb", "unten-rechts"}};
    for (int c = 0; c < 4; ++c) {
        auto* label = new TLabel(g, QString::fromLatin1(columnLabels[c][0]));
        label->setGeometry(46 + 70 * c, 18, 68, 16);
        label->setText(QString::fromLatin1(columnLabels[c][1]));
    }
    QFont gridFont(QStringLiteral("Tahoma"));
    gridFont.setPixelSize(kHeaderPixels);
    TStringGrid** members[kManualGridCount] = {&Edit_Grid1, &Edit_Grid2, &Edit_Grid3, &ma_Grid2, &ma_Grid3};
    const int heights[kManualGridCount] = {56, 56, 56, 104, 104};
    int y = 36;
    for (int i = 0; i < kManualGridCount; ++i) {
        const ManualGridRules& rules = kGrids[i];
        auto* label = new TLabel(g, QString::fromLatin1(rules.label));
        label->setGeometry(8, y, 300, 16);
        label->setText(QString::fromUtf8(rules.labelText));
        auto* grid = new TStringGrid(g, QString::fromLatin1(rules.grid));
        grid->setGeometry(4, y + 16, 326, heights[i]);
        grid->setFont(gridFont);
        grid->SetColCount(5);
        grid->SetColWidth(0, 40);
        for (int c = 1; c <= 4; ++c)
            grid->SetColWidth(c, 70);
        FitGridColumns(*grid, i >= 3);
        grid->SetRowHeight(0, 32);
        grid->SetDefaultRowHeight(16);
        grid->SetRowCount(2);
        grid->SetRowHeight(1, 20);
        // A click on a selected cell only makes it current; typing (or a double click) edits it,
        // so that the first key typed after the click is never lost to a pending delayed editor.
        grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
        grid->OnDrawHeaderCell = [this, i](int col, QPainter& painter, const QRect& cell) {
            QFont font(QStringLiteral("Tahoma"));
            font.setPixelSize(kHeaderPixels);
            painter.setFont(font);
            painter.setPen(Qt::black);
            const auto text = [&](int x, int top, const QString& s) {
                painter.drawText(QRect(cell.left() + x, cell.top() + top, cell.width(), cell.height()),
                                 Qt::AlignLeft | Qt::AlignTop, s);
            };
            if (col == 0) {
                text(1, 0, QString::fromStdString(M().UiText[4980]));
                return;
            }
            text(kGrids[i].headerX, 0, QString::fromLatin1(kGrids[i].headers[col - 1]));
            text(20, 15, QStringLiteral("[kN]"));
        };
        *members[i] = grid;
        ManualGrids[i] = grid;
        y += 16 + heights[i] + 6;
    }
    Button1 = new TBitBtn(g, QStringLiteral("Button1"));
    Button1->setGeometry(250, y + 4, 75, 25);
    Button1->setText(QStringLiteral("OK"));
    Button1->OnClick = [this] { Button1Click(); };

    for (int i = 0; i < kManualGridCount; ++i) {
        TStringGrid* grid = ManualGrids[i];
        grid->OnKeyPress = FilterGridCellKey;
        WireGridEnterKey(*grid, 4, [this, i] { return CommitManualActionCell(i); });
        grid->OnClick = [grid] {
            if (Form00_Haupt)
                Form00_Haupt->SetKeyPreview(false);
            if (grid->Col() == 0 && grid->Row() >= 1)
                grid->SelectRow(grid->Row());
        };
        grid->OnEnter = [] {
            if (Form00_Haupt)
                Form00_Haupt->SetKeyPreview(false);
        };
        grid->OnExit = [this, i] { ManualGridExit(i); };
    }
    ChB_manuelle_Angabe->OnClick = [this] { ChB_manuelle_AngabeClick(); };
}

void TForm02_Anker::ChB_manuelle_AngabeClick()
{
    const int page = PageControl1->indexOf(TS_manuelleAngabe);
    if (ChB_manuelle_Angabe->isChecked()) {
        PageControl1->setTabVisible(page, true);
        PageControl1->setCurrentIndex(page);
        FillManualActionGrids();
        ma_Grid2->setEnabled(M().AddLoadHorCount > 0);
        ma_Grid3->setEnabled(M().AddLoadVertCount > 0);
        return;
    }
    PageControl1->setCurrentIndex(0);
    PageControl1->setTabVisible(page, false);
}

void TForm02_Anker::FillManualActionGrids()
{
    const DesignModel& m = M();
    for (int i = 0; i < kManualGridCount; ++i) {
        TStringGrid* grid = ManualGrids[i];
        // The additional-load grids have a row for every row of their load table.
        const int rows = i == 3 ? Grid2_ZusLastHor->RowCount() - 1 : i == 4 ? Grid3_ZusLastVer->RowCount() - 1 : 1;
        grid->SetRowCount(rows + 1);
        grid->SetRowHeight(1, 20);
        const float(&action)[3][3] = m.AnchorDesignForce[kGrids[i].action];
        for (int r = 1; r <= rows; ++r) {
            grid->SetCell(0, r, QString::number(r));
            for (int c = 1; c <= 4; ++c)
                grid->SetCell(c, r, GridCellText(r == 1 ? action[kColumnLevel[c]][kColumnPosition[c]] : 0.0));
        }
        if (i >= 3)
            grid->SelectRow(std::max(grid->Row(), 1));
    }
}

bool TForm02_Anker::CommitManualActionCell(int index)
{
    DesignModel& m = M();
    TStringGrid* grid = ManualGrids[index];
    const ManualGridRules& rules = kGrids[index];
    if (!CommitGridCurrentCell(m, *grid))
        return false;

    // Everything is read before a block changes, so that a refused cell leaves all blocks alone.
    double sums[5] = {};
    double factored[5] = {};
    if (rules.factorBlock < 0) {
        for (int c = 1; c <= 4; ++c)
            if (!ReadGridCellNumber(m, grid->Cell(c, 1), sums[c]))
                return false;
    } else {
        const TStringGrid* loads = index == 3 ? Grid2_ZusLastHor : Grid3_ZusLastVer;
        // Only rows that both grids have: rows added to the load table after the filling have no
        // cells here.
        const int rows = std::min(grid->RowCount(), loads->RowCount()) - 1;
        for (int r = 1; r <= rows; ++r) {
            double gamma = 0.0;
            if (!ReadGridCellNumber(m, loads->Cell(4, r), gamma))
                return false;
            for (int c = 1; c <= 4; ++c) {
                double v = 0.0;
                if (!ReadGridCellNumber(m, grid->Cell(c, r), v))
                    return false;
                if (v != 0.0 && gamma == 0.0) {
                    // A value of a load row without its partial factor cannot be divided by it.
                    const std::string line = std::to_string(r);
                    ShowMessageBox(InEnglish(m)
                                       ? "The partial factor γ of additional load row " + line +
                                             " is 0; the typed actions are not taken."
                                       : "Der Teilsicherheitsbeiwert γ der Zusatzlast in Zeile " + line +
                                             " ist 0; die eingegebenen Einwirkungen werden nicht übernommen.",
                                   "Korvesta", MsgButtons::Ok, MsgIcon::Warning);
                    return false;
                }
                sums[c] += v;
                if (v != 0.0)
                    factored[c] += v / gamma;
            }
        }
    }
    bool changed = false;
    const auto store = [&changed](float& field, double value) {
        changed = changed || field != static_cast<float>(value);
        field = static_cast<float>(value);
    };
    for (int c = 1; c <= 4; ++c) {
        const int level = kColumnLevel[c];
        const int position = kColumnPosition[c];
        store(m.AnchorDesignForce[kManualTableBase + rules.block][level][position], sums[c]);
        if (rules.factorBlock >= 0)
            store(m.AnchorDesignForce[kManualTableBase + rules.factorBlock][level][position], factored[c]);
    }
    // Actions typed anew are not those that the last calculation worked with.
    if (changed)
        MarkPositionNotCalculated(m);
    return true;
}

void TForm02_Anker::ManualGridExit(int index)
{
    if (Form00_Haupt)
        Form00_Haupt->SetKeyPreview(true);
    if (!CommitManualActionCell(index))
        return;
    if (index >= 3)
        Grid_Repaint();
}

void TForm02_Anker::OpenCornerPlate(int left)
{
    // The side buttons form one group: the clicked one is down and carries the drawing of its corner.
    M().CornerPlateLeft = left;
    SpB_Eckplatte_Li->SetDown(left == 1);
    SpB_Eckplatte_Re->SetDown(left == 0);
    SpB_Eckplatte_Li->setText(left == 1 ? QStringLiteral("|_____") : QString());
    SpB_Eckplatte_Re->setText(left == 0 ? QStringLiteral("_____|") : QString());
    if (Form5)
        Form5->OpenForCorner(left);
}

void TForm02_Anker::SpB_Eckplatte_LiClick()
{
    OpenCornerPlate(1);
}

void TForm02_Anker::SpB_Eckplatte_ReClick()
{
    OpenCornerPlate(0);
}
