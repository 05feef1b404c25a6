#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "articles/parts_database.h"

class QTreeWidget;
class QTreeWidgetItem;
class TBitBtn;
class TGroupBox;
class TRadioButton;

// The mounting-parts form: gathers the parts of every position of the saved project into the
// temporary parts database and lists them with summed quantities, for the whole project or
// position by position, for printing. The quantity-list command drives it without showing it.
class TForm_Einbau_Montageteile : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_Einbau_Montageteile(QWidget* owner);
    ~TForm_Einbau_Montageteile() override;

    TGroupBox* RadioGroup1 = nullptr;
    TRadioButton* RB_Projektweise = nullptr;
    TRadioButton* RB_Positionsweise = nullptr;
    QTreeWidget* VST_Montageteile = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TBitBtn* BitBtnDrucken = nullptr;
    TBitBtn* BitBtn_Schlissen = nullptr;

    // The category keys: a part belongs to the category whose key begins its name.
    std::string PartCategoryKeys[15];
    // 1 while the print preview shows the parts list instead of the calculation report.
    uint8_t PartsListPrintFlag = 0;
    // What the print button prints: a category (empty: all) project-wise, a position (empty: all)
    // position-wise.
    std::string SelectedCategoryKey;
    int32_t SelectedCategoryIndex = 0;
    std::string SelectedPositionName;
    int32_t SelectedPositionRow = 0;
    int32_t SelectedRowMark = 0;
    // The positions of the last build, by the names the position list gives them, in the order of
    // the file as it was then: another program may have changed the file since the list was read.
    std::vector<std::string> PositionNames;
    // The lines that name the positions of the last build whose parts no calculation of their
    // inputs made or whose checks fail, in the user's language: the list prints them above its
    // parts and the message list shows them.
    std::vector<std::string> UnsoundPositionLines;
    // Those positions, in the order of their lines: their parts are listed apart, not ordered.
    std::vector<std::string> NotOrderedPositions;

    // Rebuilds the database from the saved project and lists it project-wise. False when there is
    // no database to print from (the user has been told why).
    bool FormShow();
    void FormActivate();
    void RB_ProjektweiseClick();
    void RB_PositionsweiseClick();
    void VST_MontageteileNodeClick();
    void BitBtnDruckenClick();
    void BitBtn_SchlissenClick();
    // The print preview leaves the parts list: print mode off, no selection kept.
    void LeavePartsList();

    void SetPartCategoryKeys();
    bool BuildPartsDatabase();
    void ListPartsByProject();
    void ListPartsByPosition();

    // The database the last build made; the parts-list report reads it.
    PartsDatabase& Database() { return *database_; }
    // Where the database lives (tests put it into a folder of their own).
    void SetDatabasePath(const std::string& path);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Fields of a tree row besides its column texts.
    enum Role { CategoryKeyRole = 0x0100, NodeIndexRole, NodeMarkRole };

    void BeginListing();
    void EndListing();
    // Clears the tree and lists what `addRows` adds; the tree draws again and the wait cursor goes
    // also when it throws.
    void ListRows(const std::function<void()>& addRows);
    QTreeWidgetItem* AddRow(QTreeWidgetItem* parent, const std::string& column0, const std::string& column1,
                            const std::string& column2, const std::string& key, int index, int mark);
    // The category row (under `parent`, or at the top) and one article row per record.
    void AddCategoryRows(QTreeWidgetItem* parent, const std::string& caption, int k,
                         const std::optional<std::string>& position);
    void EndPrinting();

    std::unique_ptr<PartsDatabase> database_;
    // The articles of the listing whose sum is too large to print.
    std::vector<std::string> tooLargeSums_;
};

// The sum of a row as the list and its print show it, in the program's language.
std::string PartsSumText(const PartsRow& row);
// The heading of a position's parts that are listed but not ordered, in the program's language.
std::string NotOrderedHeading(const std::string& position);

extern TForm_Einbau_Montageteile* Form_Einbau_Montageteile;
