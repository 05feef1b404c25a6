#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "editor/item_dialog.h"

class QMenu;
class QPushButton;
class TEdit;
class TGroupBox;
class TLabel;
class TMenuItem;
class TPanel;
class TSpeedButton;
class TStringGrid;

// The polygonal-opening dialog of the panel editor: reference point, depth and 3 to 20 points
// relative to the reference point, typed into a grid. ItemDialogMode at opening: 0 appends
// polygons (several in a row through the new-polygon and copy-polygon buttons), 1 corrects the
// selected one, 4 fills in the polygons the count dialog placed.
class TForm18 : public ItemDialog
{
    Q_OBJECT
public:
    explicit TForm18(QWidget* owner);

    static constexpr int kMaxGridRows = 21;  // the header and 20 point rows

    TGroupBox* GroupBox1 = nullptr;
    TLabel* Label1 = nullptr;  // heading "3.  Öffnung"
    TPanel* Panel1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;  // unit
    TLabel* Label6 = nullptr;
    TLabel* Label9 = nullptr;
    TEdit* Edit1 = nullptr;  // x of the reference point
    TEdit* Edit2 = nullptr;  // y of the reference point
    TEdit* Edit3 = nullptr;  // depth position
    TEdit* Edit4 = nullptr;  // depth extent
    TStringGrid* StringGrid1 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;  // new polygon
    TSpeedButton* SpeedButton2 = nullptr;  // copy polygon
    TSpeedButton* SpeedButton3 = nullptr;  // delete polygon, never in use here
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // "Abbruch"
    QMenu* PopupMenu1 = nullptr;
    TMenuItem* Zeileeinfgen1 = nullptr;
    TMenuItem* Zeilekopieren1 = nullptr;
    TMenuItem* Zeilelschen1 = nullptr;

    int32_t AusInd = 0;  // the polygon the edits commit into
    float CopiedRowX = 0.0f;
    float CopiedRowY = 0.0f;
    int32_t RowCopied = 0;

    bool Edit1Exit();
    bool Edit2Exit();
    void Edit3Exit();
    void Edit4Exit();
    void StringGrid1KeyDown();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Zeileeinfgen1Click();
    void Zeilekopieren1Click();
    void Zeilelschen1Click();
    void BitBtn1Click();
    void BitBtn2Click();

    void FormActivate() override;

    // The row label of grid row r ("      1" ... "     11").
    static QString RowLabel(int row);
    // The heading: the number of polygonal openings, its English suffix and the word.
    void BuildHeading();

protected:
    void CancelClick() override { BitBtn2Click(); }
    void FormClose() override;

private:
    int Slot() const;
    void SetGridWidthForRows();
    void LabelRow(int row);
    void EmptyGrid();
    void ShowPolygon(int k);
    void SetHeader();
    // The complete rows (x and y both filled) as numbers; false after a conversion error box.
    bool CompleteRows(std::vector<std::pair<float, float>>& points, std::vector<int>* rows = nullptr);
    void StorePoints(int k, const std::vector<std::pair<float, float>>& points);
    // The new-polygon and copy-polygon buttons: store the polygon, start the next one.
    void StoreAndStartNext(bool keepRows);
    void StoreEditValues(int k);
    void RefusePolygon();
    // A polygon whose edges cross is not taken: the message list names it and the edges (true).
    bool RefuseCrossingPolygon(int k, const std::vector<std::pair<float, float>>& points);

    bool appended_ = false;  // the opening added a polygon that OK stores or "Abbruch" takes back
};

extern TForm18* Form18;
