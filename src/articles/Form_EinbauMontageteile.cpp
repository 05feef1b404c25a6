/*
 * Lists the mounting parts of a project in a tree, summed over the project or position by
 * position, and hands them to the print preview. FormShow reads the project file into the parts
 * database and fills the tree; the two radio buttons then list the same database again without
 * rereading the file. Showing the dialog runs only FormActivate, so FormShow has to be called
 * separately beforehand. A click on a row stores the selection, and the print button sets
 * PartsListPrintFlag, which the preview asks for through its hooks until LeavePartsList or
 * EndPrinting clears it.
 */
#include "articles/Form_EinbauMontageteile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QTreeWidget>

#include "articles/article_text.h"
#include "calc/calculation_messages.h"
#include "calc/form_access.h"
#include "platform/controls.h"
#include "platform/core/message_box.h"
#include "platform/xml_document.h"
#include "project/project_file.h"
#include "shell/Form_00_Haupt.h"
#include "shell/hosted_forms.h"
#include "model/text_language.h"

// Set by CreateForms and null again after DestroyForms.
TForm_Einbau_Montageteile* Form_Einbau_Montageteile = nullptr;

namespace {

constexpr const char* kCaption = "Korvesta";

// In the language of the list's texts.
std::string InLanguage(const char* german, const char* english)
{
    // German is the fallback while there is no main window. The language is asked on each call, so
    // texts follow a change of language the next time they are made.
    return Form00_Haupt && InEnglish(*Form00_Haupt) ? english : german;
}

}  // namespace

// When the row is flagged, its sum is not printed at all: words take its place in the column.
// Otherwise a sum of 12 gives "12".
std::string PartsSumText(const PartsRow& row)
{
    return row.sumTooLarge ? InLanguage("zu groß", "too large") : std::to_string(row.sum);
}

// The name stands between the quotation marks of the language in use: A1 gives Position "A1": not
// ordered in English.
std::string NotOrderedHeading(const std::string& position)
{
    return InLanguage("Position „", "Position \"") + position + InLanguage("“: nicht bestellt", "\": not ordered");
}

TForm_Einbau_Montageteile::TForm_Einbau_Montageteile(QWidget* owner)
    : QDialog(owner)
    , database_(std::make_unique<PartsDatabase>())
{
    setObjectName(QStringLiteral("Form_Einbau_Montageteile"));
    setWindowTitle(QStringLiteral("Form_Montageteile"));
    setFixedSize(1000, 800);

    RadioGroup1 = new TGroupBox(this, QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(0, 0, 1000, 57);
    RB_Projektweise = new TRadioButton(RadioGroup1, QStringLiteral("RB_Projektweise"));
    RB_Projektweise->setText(QStringLiteral("Projektweise"));
    RB_Projektweise->setGeometry(16, 20, 150, 20);
    // Checked before OnClick is assigned, so the constructor cannot start a listing while the
    // category keys are unset and no project has been read.
    RB_Projektweise->setChecked(true);
    RB_Projektweise->SetHelpContext(99);
    RB_Projektweise->OnClick = [this] { RB_ProjektweiseClick(); };
    RB_Positionsweise = new TRadioButton(RadioGroup1, QStringLiteral("RB_Positionsweise"));
    RB_Positionsweise->setText(QStringLiteral("Positionsweise"));
    RB_Positionsweise->setGeometry(200, 20, 150, 20);
    RB_Positionsweise->SetHelpContext(99);
    RB_Positionsweise->OnClick = [this] { RB_PositionsweiseClick(); };

    VST_Montageteile = new QTreeWidget(this);
    VST_Montageteile->setObjectName(QStringLiteral("VST_Montageteile"));
    // The tree takes the height the two group boxes leave: 800 - 57 - 40 = 703. It starts at 57
    // and ends at 760, where GroupBox1 begins. A change of one height must be carried into the
    // other figures.
    VST_Montageteile->setGeometry(0, 57, 1000, 800 - 57 - 40);
    VST_Montageteile->setColumnCount(5);
    VST_Montageteile->header()->setSectionsMovable(true);
    VST_Montageteile->header()->setSortIndicatorShown(true);
    VST_Montageteile->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(VST_Montageteile, &QTreeWidget::itemClicked, this, [this] { VST_MontageteileNodeClick(); });

    GroupBox1 = new TGroupBox(this, QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(0, 800 - 40, 1000, 40);
    BitBtnDrucken = new TBitBtn(GroupBox1, QStringLiteral("BitBtnDrucken"));
    BitBtnDrucken->setText(QStringLiteral("Drucken"));
    BitBtnDrucken->setGeometry(760, 8, 110, 25);
    BitBtnDrucken->OnClick = [this] { BitBtnDruckenClick(); };
    BitBtn_Schlissen = new TBitBtn(GroupBox1, QStringLiteral("BitBtn_Schlissen"));
    BitBtn_Schlissen->setText(QStringLiteral("Schliessen"));
    BitBtn_Schlissen->setGeometry(880, 8, 110, 25);
    BitBtn_Schlissen->OnClick = [this] { BitBtn_SchlissenClick(); };
}

TForm_Einbau_Montageteile::~TForm_Einbau_Montageteile() = default;

// The former database object is destroyed, while PositionNames and the tree still stem from it.
// FormShow has to run again before the next listing.
void TForm_Einbau_Montageteile::SetDatabasePath(const std::string& path)
{
    database_ = std::make_unique<PartsDatabase>(path);
}

void TForm_Einbau_Montageteile::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TForm_Einbau_Montageteile::closeEvent(QCloseEvent* event)
{
    EndPrinting();
    QDialog::closeEvent(event);
}

// The keys must be set before the listing, which asks the database by key. On false the error box
// has been shown and the tree has not been refilled. The project button is checked because the
// list filled here is the project's, and VST_MontageteileNodeClick reads a row according to the
// checked button.
bool TForm_Einbau_Montageteile::FormShow()
{
    RB_Projektweise->setChecked(true);
    PartsListPrintFlag = 0;
    SetPartCategoryKeys();
    if (!BuildPartsDatabase())
        return false;
    ListPartsByProject();
    return true;
}

// Clears the selection of an earlier showing. An empty category key stands for every category, so
// printing without a click on a row is not limited to one of them.
void TForm_Einbau_Montageteile::FormActivate()
{
    RB_Projektweise->setFocus(Qt::OtherFocusReason);
    SelectedCategoryKey.clear();
    SelectedPositionName.clear();
    BitBtnDrucken->setEnabled(true);
}

void TForm_Einbau_Montageteile::RB_ProjektweiseClick()
{
    // Restoring a loaded position sets the buttons as well: that must not re-list.
    if (Form00_Haupt->PositionLoaded == 0)
        ListPartsByProject();
}

void TForm_Einbau_Montageteile::RB_PositionsweiseClick()
{
    if (Form00_Haupt->PositionLoaded == 0)
        ListPartsByPosition();
}

// The position in this table is the number k used throughout: it picks the key here and the
// caption in PartCategoryTexts, so both must keep the same order. The loops over 15 categories and
// the mark 14 tested in VST_MontageteileNodeClick depend on the count as well.
void TForm_Einbau_Montageteile::SetPartCategoryKeys()
{
    static constexpr const char* kKeys[15] = {"Obteil",  "GewStange", "Garnitur", "ZusBew", "BefOTeil",
                                              "Dorn",    "Huelse",    "Schraub",  "Mutter", "UScheibe",
                                              "GewHul",  "NagTel",    "SogHalt",  "Schiene", "ZALasche"};
    for (int k = 0; k < 15; ++k)
        PartCategoryKeys[k] = kKeys[k];
}

// Reads the position names first, then builds the database from the positions and sorts out those
// that need a warning. A failure of either step ends in the same error box and false. Incomplete
// positions only bring a warning, and the result is still true.
bool TForm_Einbau_Montageteile::BuildPartsDatabase()
{
    const TForm00_Haupt& window = *Form00_Haupt;
    const ProjectFile& files = ProjectFile::Instance();
    const std::string& project = files.NewProjectMode() == 1 ? files.WorkingFilePath() : files.ProjectFilePath();
    // Each position element is named as the file holds it now, not by its row in the list: another
    // program may have reordered the file, added or removed positions since the list was read. A
    // name stored twice gets its letter as in the list.
    std::string reason;
    // Emptied before reading, so that names of the project read before cannot stay in the list.
    PositionNames.clear();
    PartsDatabaseBuild build;
    // Every article is listed in the words of the list, whatever language its position was
    // calculated in.
    const ArticleWords listWords = CurrentArticleWords(window);
    // The positions are read one after the other, each on its own: a project of thousands of
    // positions is never held whole.
    if (ProjectFile::Instance().ListedNames(project, PositionNames, &reason))
        build = database_->Build(
            [&project](const std::function<void(const XmlElement&)>& visit, std::string* error) {
                return ProjectFile::Instance().ForEachPosition(project, visit, error);
            },
            PositionNames, &listWords);
    else
        build.error = reason;
    // When the names could not be read, only the error text was set; this test relies on a fresh
    // build result not being ok.
    if (!build.ok) {
        ShowMessageBox(InLanguage("Die Mengenliste kann nicht erstellt werden:", "The parts list cannot be made:") +
                           "\n\n" + build.error,
                       kCaption, MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    UnsoundPositionLines.clear();
    // Failing positions come first, then the uncalculated ones, and ListPartsByProject shows them
    // in that order: failing A with uncalculated B and C gives A, B, C.
    NotOrderedPositions = build.failingPositions;
    NotOrderedPositions.insert(NotOrderedPositions.end(), build.uncalculatedPositions.begin(),
                               build.uncalculatedPositions.end());
    for (const std::string& name : build.failingPositions)
        UnsoundPositionLines.push_back(InLanguage("Position „", "Position \"") + name +
                                       InLanguage("“: Nachweise nicht erfüllt; ihre Teile sind nicht baubar bemessen.",
                                                  "\": checks not fulfilled; its parts are not designed to be built."));
    for (const std::string& name : build.uncalculatedPositions)
        UnsoundPositionLines.push_back(InLanguage("Position „", "Position \"") + name +
                                       InLanguage("“: nicht berechnet; ihre Teile gehören zu keiner Berechnung "
                                                  "ihrer Eingaben.",
                                                  "\": not calculated; its parts belong to no calculation of its "
                                                  "inputs."));
    // The message list says it as well, until the next calculation.
    for (const std::string& line : UnsoundPositionLines)
        RecordCalculationMessage(*Form00_Haupt, InLanguage("Mengenliste: ", "Parts list: ") + line);
    if (!build.incompletePositions.empty()) {
        std::string names;
        // The separator is added only from the second name on: A1 and B2 become "A1, B2".
        for (const std::string& name : build.incompletePositions)
            names += (names.empty() ? "" : ", ") + name;
        ShowMessageBox(InLanguage("Die Projektdatei enthält für diese Positionen keine vollständigen Einbauteile "
                                  "oder Teile, die keine Berechnung erzeugt; sie werden ohne diese Teile gezählt:",
                                  "The project file holds no complete mounting parts for these positions, or parts "
                                  "that no calculation makes; they are counted without those parts:") +
                           "\n\n" + names,
                       kCaption, MsgButtons::Ok, MsgIcon::Warning);
    }
    return true;
}

// Must be paired with EndListing, which ListRows sees to. Clearing the tree deletes its rows, so
// no row pointer from an earlier listing may be used afterwards. Painting is off while rows are
// added, so the tree is not redrawn for each one.
void TForm_Einbau_Montageteile::BeginListing()
{
    const DesignModel& m = *Form00_Haupt;
    QTreeWidget& tree = *VST_Montageteile;
    tree.setUpdatesEnabled(false);
    tree.clear();
    QFont headerFont = tree.header()->font();
    headerFont.setPointSize(10);
    tree.header()->setFont(headerFont);
    tree.setHeaderLabels({QString::fromStdString(m.PartsListHeadingTexts[1]),
                          QString::fromStdString(m.PartsListHeadingTexts[2]),
                          QString::fromStdString(m.PartsListHeadingTexts[3]), QString(), QString()});
    tree.setColumnWidth(0, 250);
    tree.setColumnWidth(1, 450);
    tree.setColumnWidth(2, 70);
    tree.setSelectionBehavior(QAbstractItemView::SelectRows);
    // Qt stacks override cursors: each one set needs exactly one restore, which EndListing makes.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TForm_Einbau_Montageteile::EndListing()
{
    QTreeWidget& tree = *VST_Montageteile;
    tree.setUpdatesEnabled(true);
    tree.expandAll();
    QApplication::restoreOverrideCursor();
    // With no current row, VST_MontageteileNodeClick has nothing to read until the user picks one.
    tree.setCurrentItem(nullptr);
}

// Frames a listing for both views. AddCategoryRows collects the articles whose sum is too large
// while addRows runs, and they are reported together in one box at the end.
void TForm_Einbau_Montageteile::ListRows(const std::function<void()>& addRows)
{
    tooLargeSums_.clear();
    BeginListing();
    try {
        addRows();
    } catch (...) {
        // Without this an exception would leave the tree frozen and the wait cursor on; the
        // exception then goes on to the caller.
        EndListing();
        throw;
    }
    EndListing();
    // The box comes only after EndListing, so the user sees the finished list and the normal
    // cursor behind it.
    if (tooLargeSums_.empty())
        return;
    std::string articles;
    for (const std::string& article : tooLargeSums_)
        articles += "\n" + article;
    ShowMessageBox(InLanguage("Die Stückzahl dieser Artikel ist zu groß, um sie auszugeben; die Liste zeigt "
                              "\"zu groß\":",
                              "The number of pieces of these articles is too large to print; the list shows "
                              "\"too large\":") +
                       "\n" + articles,
                   kCaption, MsgButtons::Ok, MsgIcon::Warning);
}

// The tree owns the new row through its parent; a null parent makes a top-level row. Key, index
// and mark are stored unseen in column 0, and VST_MontageteileNodeClick tells the kinds of row
// apart by them.
QTreeWidgetItem* TForm_Einbau_Montageteile::AddRow(QTreeWidgetItem* parent, const std::string& column0,
                                                   const std::string& column1, const std::string& column2,
                                                   const std::string& key, int index, int mark)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(VST_Montageteile);
    item->setText(0, QString::fromStdString(column0));
    item->setText(1, QString::fromStdString(column1));
    item->setText(2, QString::fromStdString(column2));
    item->setData(0, CategoryKeyRole, QString::fromStdString(key));
    item->setData(0, NodeIndexRole, index);
    item->setData(0, NodeMarkRole, mark);
    return item;
}

// A category without parts gets no row at all. With a position the database is asked for that
// position's parts only. The category row carries its key, its number k as index and mark 0.
void TForm_Einbau_Montageteile::AddCategoryRows(QTreeWidgetItem* parent, const std::string& caption, int k,
                                                const std::optional<std::string>& position)
{
    const std::vector<PartsRow> rows = database_->CategoryRows(PartCategoryKeys[k], position);
    if (rows.empty())
        return;
    QTreeWidgetItem* category = AddRow(parent, caption, "", "", PartCategoryKeys[k], k, 0);
    int record = 0;
    for (const PartsRow& row : rows) {
        ++record;
        // Article rows have no key and index 0. Under a position their mark counts from 1, so the
        // fourteenth article also gets mark 14; its index 0 keeps it from passing as a complete
        // position.
        AddRow(category, row.designation, row.description, PartsSumText(row), "", 0, position ? record : 0);
        // Under a position the name goes in front: position A1 with designation X and description
        // Y is reported as "A1: X Y", in the project's sum as "X Y".
        if (row.sumTooLarge)
            tooLargeSums_.push_back((position ? *position + ": " : std::string()) + row.designation + " " +
                                    row.description);
    }
}

void TForm_Einbau_Montageteile::ListPartsByProject()
{
    const DesignModel& m = *Form00_Haupt;
    ListRows([&] {
        for (int k = 0; k < 15; ++k)
            AddCategoryRows(nullptr, m.PartCategoryTexts[k], k, std::nullopt);
        // The parts of the positions whose design does not stand follow apart, each under its name.
        for (const std::string& name : NotOrderedPositions) {
            // The heading appears even if the position has no parts. It has no key, so a click on
            // it selects every category, as on an article row.
            QTreeWidgetItem* positionRow = AddRow(nullptr, NotOrderedHeading(name), "", "", "", 0, 0);
            for (int k = 0; k < 15; ++k)
                AddCategoryRows(positionRow, m.PartCategoryTexts[k], k, name);
        }
    });
}

void TForm_Einbau_Montageteile::ListPartsByPosition()
{
    const DesignModel& m = *Form00_Haupt;
    ListRows([&] {
        for (size_t i = 0; i < PositionNames.size(); ++i) {
            const std::string& name = PositionNames[i];
            // The index counts from 1, which leaves 0 for rows that are no position.
            QTreeWidgetItem* positionRow = AddRow(nullptr, name, "", "", "", int(i) + 1, 0);
            for (int k = 0; k < 15; ++k) {
                AddCategoryRows(positionRow, m.PartCategoryTexts[k], k, name);
                // The mark moves on only after each category is added, also an empty one, and ends
                // at 14. If the sixth category (k = 5) threw, it would stay at 4 and the position
                // could not be printed.
                positionRow->setData(0, NodeMarkRole, k);
            }
        }
    });
}

void TForm_Einbau_Montageteile::VST_MontageteileNodeClick()
{
    const QTreeWidgetItem* row = VST_Montageteile->currentItem();
    if (!row)
        return;
    if (RB_Projektweise->isChecked()) {
        // A category row selects its category, an article row (without key) every category.
        SelectedCategoryKey = row->data(0, CategoryKeyRole).toString().toStdString();
        SelectedCategoryIndex = row->data(0, NodeIndexRole).toInt();
        BitBtnDrucken->setEnabled(true);
    } else if (RB_Positionsweise->isChecked()) {
        // Only a position row, complete with all its categories, can be printed.
        SelectedPositionName = row->text(0).toStdString();
        SelectedPositionRow = row->data(0, NodeIndexRole).toInt();
        SelectedRowMark = row->data(0, NodeMarkRole).toInt();
        // The second position has index 2 and mark 14 and can be printed. Its third category has
        // index 2 too, but mark 0, and an article has index 0; both switch the button off.
        BitBtnDrucken->setEnabled(SelectedPositionRow > 0 && SelectedRowMark == 14);
    }
}

// The flag must be set before the preview opens, because the preview asks for it to decide whether
// it serves the parts list. If the step is not wired, only the flag is set.
void TForm_Einbau_Montageteile::BitBtnDruckenClick()
{
    PartsListPrintFlag = 1;
    // The print preview, maximised and modal, builds and shows the parts list while the flag is set.
    if (const auto& show = HostedForms().ShowPrintPreview)
        show();
}

// Called by the preview through the hook set in CreateForms. With the selection gone, the next
// print starts from the whole list unless a row is clicked again.
void TForm_Einbau_Montageteile::LeavePartsList()
{
    PartsListPrintFlag = 0;
    SelectedCategoryKey.clear();
    SelectedPositionName.clear();
}

// Reached from closeEvent as well as from the close button, so it runs twice when the button is
// used. It only assigns fixed values, and the second run changes nothing more.
void TForm_Einbau_Montageteile::EndPrinting()
{
    PartsListPrintFlag = 0;
    if (Form00_Haupt) {
        Form00_Haupt->CalculationDone = 1;
        Forms().SetEnabled("Form00_Haupt", "Print", true);
    }
}

void TForm_Einbau_Montageteile::BitBtn_SchlissenClick()
{
    EndPrinting();
    close();
}
