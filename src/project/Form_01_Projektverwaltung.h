#pragma once

#include <QWidget>

#include <cstdint>
#include <string>

#include "project/project_file_format.h"
#include "project/project_tree_widget.h"
#include "texts/form_text_members.h"

class QTreeWidgetItem;
class TPanel;
class TStringGrid;

// The project tree with the positions of the open project; its panel is docked into the main
// window's left column, the form itself is never shown. The hidden position list StrGrid is the
// program's list of positions: row 0 header, rows 1 to N the positions in file order, column 0 the
// name, column 1 the number of pieces. Tree node 0 is the add row, node i the position in row i.
class TForm01_Projektverwaltung : public QWidget
{
    Q_OBJECT
public:
    explicit TForm01_Projektverwaltung(QWidget* owner);

    uint8_t Placed = 0;  // set by the placing into the main window, cleared by the project reset

    TPanel* Panel_VST = nullptr;
    ProjectTreeWidget* VST_Form01 = nullptr;
    TStringGrid* StrGrid = nullptr;

    std::string& ProjectColumnCaption = FormTextMember("Form01_Projektverwaltung", "TreeProjectCaption");
    std::string& PiecesColumnCaption = FormTextMember("Form01_Projektverwaltung", "TreePiecesCaption");
    std::string& PositionWord = FormTextMember("Form01_Projektverwaltung", "PositionWord");
    std::string& AddPositionText = FormTextMember("Form01_Projektverwaltung", "AddPositionNodeText");
    // The row of the position that the last rebuild or column click made current.
    int32_t SelectedPositionRow = 0;

    void AttachProjectTree();
    void InitProjectTree();
    // The position a project starts with: `PositionWord` followed by 1, one piece.
    PositionEntry StartPosition() const;
    // Makes the start position the grid's only row.
    void SetStartPosition();
    // Rebuilds the nodes from the position list. After a change of the list the last position
    // becomes current; `keepCurrent` keeps the position on screen current instead (the rebuilds of
    // the project data dialog, a sort and a language switch, which change no position).
    void RebuildProjectTree(bool keepCurrent = false);
    void FocusLastNode();
    // Selects and focuses the node of that row (0 the add row).
    void FocusNode(int row);
    // The row of the focused node (0 for the add row or none).
    int FocusedRow() const;

    // The caption of column 0: the project's name as the project data hold it (stored with every
    // position, so an opened project shows its own), or the project word while there is none.
    QString ProjectCaption() const;
    // The project's name becomes `caption`, in the project data and in column 0.
    void SetProjectCaption(const QString& caption);
    // Column 0 shows the project data's name again (after they were loaded or cleared).
    void ShowProjectColumnCaption();

    // Every mouse press in the tree first writes the position on screen. When that write fails (the
    // user has been told), the press goes no further on the positions: no other position comes onto
    // the screen and no command starts, so the work stays, to be saved when there is room again or
    // elsewhere with Save as.
    void VST_Form01MouseDown();
    void VST_Form01ColumnClick(int node, int column);
    void VST_Form01ColumnDblClick(int node, int column);
    void VST_Form01HeaderClick(int column);

    // Sorts the position list by the names (bytewise: capitals first) or the numbers of pieces and
    // puts the file's position elements into the same order, so that row and element stay in step.
    void SortPositionsByText(int column, int direction);
    void SortPositionsByCount();

    // After a language switch: captions and the add row in the new language; the positions keep
    // their names, which the file holds.
    void RefreshProjectTreeTexts();

    // The text of a node's column, as painted.
    QString NodeText(int node, int column) const;
    bool NodeHasRemoveImage(int node) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyHeader();
    // Puts the rows into the new order (row i+1 takes old row order[i]+1) and the file with them.
    void ApplyRowOrder(const std::vector<int>& order);
    // The last mouse press could not write the position on screen.
    bool positionOnScreenUnsaved_ = false;
};

extern TForm01_Projektverwaltung* Form01_Projektverwaltung;
