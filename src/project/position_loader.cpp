#include "project/position_loader.h"

#include <QApplication>
#include <QCursor>
#include <QSignalBlocker>
#include <QWidget>

#include <algorithm>
#include <charconv>

#include "calc/calculation_messages.h"
#include "calc/geometry/round_openings.h"
#include "calc/loads/calculation_driver.h"
#include "platform/control_properties.h"
#include "platform/controls.h"
#include "platform/core/file_messages.h"
#include "platform/core/message_box.h"
#include "platform/core/number_text.h"
#include "platform/core/quoted_text.h"
#include "platform/form_registry.h"
#include "platform/memo.h"
#include "platform/string_grid.h"
#include "platform/xml_document.h"
#include "project/control_binding.h"
#include "project/item_shapes.h"
#include "project/model_restore.h"
#include "project/project_data.h"
#include "project/project_document.h"
#include "project/project_file.h"
#include "project/project_file_format.h"
#include "project/position_writer.h"
#include "project/project_lifecycle.h"
#include "shell/Form_00_Haupt.h"
#include "model/text_language.h"

namespace {
const char* const MessageCaption = "Korvesta";

// Bounds of what a file may ask for before it indexes anything.
constexpr int kMaxMemoLines = 200;
constexpr int kMaxGridRows = 1000;
// The longest memo line and grid cell a file may fill in: far more than any of them shows, and a
// line of a million characters would stall the memo's layout for minutes.
constexpr size_t kLongestLoadedLine = 255;

// The stored text, cut to `limit` characters; a cut is named at the end of the load.
std::string Bounded(std::string text, size_t limit, const QString& formClass, const QString& control,
                    const std::string& part = std::string())
{
    const size_t characters = CutToCharacters(text, limit);
    if (characters > limit)
        NoteCutText(formClass.toStdString() + "." + control.toStdString() + part, characters, limit);
    return text;
}

// Elements nested deeper than a project file are no inputs of this program; they are named once,
// when the project is opened.
void ReportTooDeep(const TForm00_Haupt& window, const std::string& path, const std::vector<std::string>& paths)
{
    constexpr size_t kNamed = 5;
    std::string list;
    for (size_t i = 0; i < std::min(paths.size(), kNamed); ++i)
        list += "\n" + QuotedExcerpt(paths[i]);
    const bool english = InEnglish(window);
    if (paths.size() > kNamed)
        list += "\n" + (english ? "and " + std::to_string(paths.size() - kNamed) + " more"
                                 : "und " + std::to_string(paths.size() - kNamed) + " weitere");
    const std::string text =
        english ? path + ": these elements are nested deeper than a project file holds; they are left out:"
                : path + ": Diese Elemente sind tiefer verschachtelt, als eine Projektdatei es vorsieht; sie werden "
                         "weggelassen:";
    ShowMessageBox(text + "\n" + list, MessageCaption, MsgButtons::Ok, MsgIcon::Warning);
}

// Positions that shared a name are told with their new names; a position takes its new name into
// the file when it is next written.
void ReportRenamedPositions(const TForm00_Haupt& window, const std::string& path,
                            const std::vector<PositionRename>& renamed)
{
    if (renamed.empty())
        return;
    const bool english = InEnglish(window);
    std::string lines;
    for (const PositionRename& rename : renamed)
        lines += "\nPosition " + std::to_string(rename.number) + ": \"" + rename.stored + "\" → \"" + rename.now +
                 "\"";
    const std::string text =
        english ? path + ": the file holds a position name more than once. So that no position is merged with "
                         "another, these positions are renamed:"
                : path + ": Die Datei enthält einen Positionsnamen mehrfach. Damit keine Position mit einer anderen "
                         "zusammengelegt wird, heißen diese Positionen jetzt anders:";
    ShowMessageBox(text + "\n" + lines, MessageCaption, MsgButtons::Ok, MsgIcon::Warning);
}

// The most rows (the header included) that a grid of the forms can hold: the load tables and the
// manual actions 20 rows, the outline 101 points, a polygonal opening 22 points.
int MaxGridRows(const QString& formClass, const QString& grid)
{
    if (formClass == QLatin1String("TForm02_Anker"))
        return 21;
    if (grid == QLatin1String("StringGrid_Pol"))
        return 102;
    if (formClass == QLatin1String("TForm18"))
        return 23;
    return kMaxGridRows;
}

// A decimal integer of the file in [low, high]; anything else gives `fallback`.
int BoundedInteger(const std::string& text, int low, int high, int fallback)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end)
        return fallback;
    return std::clamp(value, low, high);
}

// Where a stored value stands, as the notes of a load name it: "TForm1.Edit4, Text".
std::string PlaceOf(const QString& formClass, const QString& control, const std::string& attribute)
{
    return formClass.toStdString() + "." + control.toStdString() + ", " + attribute;
}

// The stored attributes of one control, read with what the control takes: a stored value that it
// cannot take as written is named at the end of the load with the value it takes instead.
class StoredControl
{
public:
    StoredControl(const XmlElement& attributes, const QString& formClass, const QString& control)
        : stored_(attributes), formClass_(formClass), control_(control)
    {
    }

    const XmlAttributeIndex& Index() const { return stored_; }

    bool Flag(const char* name, bool fallback) const
    {
        const std::optional<std::string> value = stored_.Attribute(name);
        if (!value)
            return fallback;
        if (*value == "True" || *value == "true" || *value == "1")
            return true;
        if (*value != "False" && *value != "false" && *value != "0")
            NoteUnusedStoredValue(PlaceOf(formClass_, control_, name), *value, "False");
        return false;
    }

    // A count or index in [low, high]; a stored text that is none, or lies outside, takes `fallback`
    // or the bound it passes. A missing attribute takes `fallback` without a word.
    int Integer(const std::string& name, int low, int high, int fallback) const
    {
        const std::optional<std::string> text = stored_.Attribute(name);
        if (!text)
            return fallback;
        const int value = BoundedInteger(*text, low, high, fallback);
        if (*text != std::to_string(value))
            NoteUnusedStoredValue(PlaceOf(formClass_, control_, name), *text, std::to_string(value));
        return value;
    }

    // Says that the stored `name` was taken as `used`.
    void NoteUsed(const std::string& name, const std::string& used) const
    {
        if (const std::optional<std::string> text = stored_.Attribute(name); text && *text != used)
            NoteUnusedStoredValue(PlaceOf(formClass_, control_, name), *text, used);
    }

private:
    XmlAttributeIndex stored_;
    QString formClass_;
    QString control_;
};

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

void RestoreCommon(ControlProperties& control, const StoredControl& stored)
{
    control.SetEnabledFlag(stored.Flag("Enabled", control.EnabledFlag()));
    control.SetVisibleFlag(stored.Flag("Visible", control.VisibleFlag()));
}

// A memo's lines (StoredMemoLines); a count they do not match is named.
void RestoreMemo(TMemo& memo, const QString& formClass, const QString& name, const StoredControl& stored)
{
    QStringList lines;
    for (const std::string& line : StoredMemoLines(stored.Index(), kMaxMemoLines))
        lines << Text(Bounded(line, kLongestLoadedLine, formClass, name, ", Line" + std::to_string(lines.size())));
    stored.NoteUsed("LineCount", std::to_string(lines.size()));
    memo.Lines.Assign(lines);
}

void RestoreGrid(TStringGrid& grid, const QString& formClass, const QString& name, bool numbers,
                 const StoredControl& stored)
{
    const int rows = stored.Integer("RowCount", 1, MaxGridRows(formClass, name), grid.RowCount());
    // The grid keeps its own columns: a stored count of others is named.
    stored.NoteUsed("ColCount", std::to_string(grid.ColCount()));
    grid.SetRowCount(rows);
    const XmlAttributeIndex& index = stored.Index();
    for (int c = 1; c < grid.ColCount(); ++c)
        for (int r = 1; r < rows; ++r) {
            const std::string text = Bounded(index.AttributeText(GridCellAttributeName(c, r)), kLongestLoadedLine,
                                             formClass, name, ", " + GridCellAttributeName(c, r));
            grid.SetCell(c, r, Text(numbers ? NumberTextFromFile(text) : text));
        }
    for (int r = 1; r < rows; ++r)
        grid.SetCell(0, r, QString::number(r));
}

void RestoreControl(ControlProperties& control, const QString& formClass, const XmlElement& attributes)
{
    QObject* object = dynamic_cast<QObject*>(&control);
    const QSignalBlocker blocker(object);
    const QString kind = control.ClassName();
    const QString name = control.Name();
    const bool numbers = HoldsNumberText(formClass, name, kind);
    const StoredControl stored(attributes, formClass, name);
    if (kind == QLatin1String("TEdit")) {
        auto* edit = static_cast<TEdit*>(object);
        RestoreCommon(control, stored);
        const std::string text = Bounded(stored.Index().AttributeText("Text"), size_t(std::max(0, edit->maxLength())),
                                         formClass, name, ", Text");
        const std::string shown = numbers ? NumberTextFromFile(text) : text;
        if (numbers)
            NoteStoredNumber(formClass, name, shown, edit->EnabledFlag() && edit->VisibleFlag());
        if (const std::optional<std::string> typed = attributes.Attribute(kTypedAttribute))
            NoteTypedMark(formClass, name, *typed);
        edit->SetText(Text(shown));
    } else if (kind == QLatin1String("TComboBox")) {
        auto* combo = static_cast<TComboBox*>(object);
        if (const auto tag = stored.Index().Attribute("Variable"))
            control.SetImeName(Text(*tag));
        if (const auto hint = stored.Index().Attribute("Variable2"))
            control.SetHint(Text(*hint));
        RestoreCommon(control, stored);
        combo->SetItemIndex(stored.Integer("Index", -1, combo->count() - 1, -1));
    } else if (kind == QLatin1String("TMenuItem")) {
        auto* item = static_cast<TMenuItem*>(object);
        RestoreCommon(control, stored);
        item->SetChecked(stored.Flag("Checked", item->Checked()));
    } else if (kind == QLatin1String("TCheckBox")) {
        auto* box = static_cast<TCheckBox*>(object);
        RestoreCommon(control, stored);
        box->setChecked(stored.Flag("Checked", box->Checked()));
    } else if (kind == QLatin1String("TRadioButton")) {
        auto* button = static_cast<TRadioButton*>(object);
        RestoreCommon(control, stored);
        button->setChecked(stored.Flag("Checked", button->Checked()));
    } else if (kind == QLatin1String("TSpeedButton")) {
        auto* button = static_cast<TSpeedButton*>(object);
        RestoreCommon(control, stored);
        button->SetDown(stored.Flag("Down", button->Down()));
    } else if (kind == QLatin1String("TMemo")) {
        RestoreCommon(control, stored);
        RestoreMemo(*static_cast<TMemo*>(object), formClass, name, stored);
    } else if (kind == QLatin1String("TStringGrid")) {
        // The position list is the project's own; the outline buffer is filled by the outline replay.
        if (name == QLatin1String("StrGrid") || name == QLatin1String("StringGrid_Pol_Laden"))
            return;
        RestoreGrid(*static_cast<TStringGrid*>(object), formClass, name, numbers, stored);
    }
}

// The name of the row in the position list.
std::string ListedName(int row)
{
    return ProjectFile::Instance().ListedName(row);
}

// Covers the left column and shows the busy cursor while a position is loaded; whatever ends the
// load, the cover and the cursor go again.
class LoadCover
{
public:
    explicit LoadCover(TForm00_Haupt& window) : window_(window)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (window_.Panel_Group_Blink_Aus) {
            const int top = window_.Panel_SpBtn ? window_.Panel_SpBtn->height() : 0;
            window_.Panel_Group_Blink_Aus->setGeometry(0, top, 390, std::max(0, window_.height() - top));
            window_.Panel_Group_Blink_Aus->show();
            window_.Panel_Group_Blink_Aus->raise();
        }
    }
    ~LoadCover()
    {
        if (window_.Panel_Group_Blink_Aus)
            window_.Panel_Group_Blink_Aus->hide();
        QApplication::restoreOverrideCursor();
    }
    LoadCover(const LoadCover&) = delete;
    LoadCover& operator=(const LoadCover&) = delete;

private:
    TForm00_Haupt& window_;
};
}  // namespace

void RestoreControls(const XmlElement& position)
{
    for (QWidget* form : RegisteredForms()) {
        const QString formClass = FormClassName(form);
        const XmlElement formElement = position.FirstChild(formClass.toStdString());
        if (!formElement)
            continue;
        for (ControlProperties* control : FormComponents(form)) {
            const XmlElement classElement = formElement.FirstChild(control->ClassName().toStdString());
            if (!classElement)
                continue;
            const XmlElement controlElement = classElement.FirstChild(control->Name().toStdString());
            const XmlElement attributes = controlElement ? controlElement.FirstChild("Atributte") : XmlElement();
            if (attributes)
                RestoreControl(*control, formClass, attributes);
        }
    }
}

namespace {

// The stored controls of one form, found by their names.
ControlProperties* FormControl(const QString& formClass, const QString& name)
{
    for (QWidget* form : RegisteredForms())
        if (FormClassName(form) == formClass)
            for (ControlProperties* control : FormComponents(form))
                if (control->Name() == name)
                    return control;
    return nullptr;
}

std::optional<std::string> StoredDown(const XmlElement& position, const char* button)
{
    const XmlElement attributes =
        position.FirstChild("TForm1").FirstChild("TSpeedButton").FirstChild(button).FirstChild("Atributte");
    return attributes ? attributes.Attribute("Down") : std::nullopt;
}

// The point list holds an outline of at least three points, each of two numbers.
bool HoldsFreeOutline(const TStringGrid& grid)
{
    if (grid.RowCount() - 1 < 3 || grid.ColCount() < 3)
        return false;
    double value = 0.0;
    for (int row = 1; row < grid.RowCount(); ++row)
        for (int col = 1; col <= 2; ++col)
            if (!TryTextToFloat(grid.Cell(col, row).toStdString(), value))
                return false;
    return true;
}

// One of the two outline buttons says which outline the position uses. A file written while a
// click could raise the pressed polygon button holds neither down for a position that still used
// its free outline; the point list it stores is that outline, and the position takes it again.
// Without a usable point list the position takes the standard outline. Either way the load says so.
void SettleOutlineButtons(const XmlElement& position)
{
    const std::optional<std::string> standard = StoredDown(position, "SpBut_standart");
    const std::optional<std::string> polygon = StoredDown(position, "SpBut_pol");
    const auto up = [](const std::optional<std::string>& down) {
        return down && (*down == "False" || *down == "false" || *down == "0");
    };
    if (!up(standard) || !up(polygon))
        return;
    const QString editor = QStringLiteral("TForm1");
    auto* standardButton = dynamic_cast<TSpeedButton*>(FormControl(editor, QStringLiteral("SpBut_standart")));
    auto* polygonButton = dynamic_cast<TSpeedButton*>(FormControl(editor, QStringLiteral("SpBut_pol")));
    auto* points = dynamic_cast<TStringGrid*>(FormControl(editor, QStringLiteral("StringGrid_Pol")));
    if (!standardButton || !polygonButton || !points)
        return;
    const QSignalBlocker blockStandard(standardButton);
    const QSignalBlocker blockPolygon(polygonButton);
    if (HoldsFreeOutline(*points)) {
        polygonButton->SetDown(true);
        NoteUnusedStoredValue("TForm1.SpBut_pol, Down", *polygon, "True");
    } else {
        standardButton->SetDown(true);
        NoteUnusedStoredValue("TForm1.SpBut_standart, Down", *standard, "True");
    }
}

}  // namespace

bool LoadPosition(TForm00_Haupt& window, int row, const std::string& listed)
{
    const std::string path = ProjectFileInUse(window);
    const std::string name = listed.empty() ? ListedName(row) : listed;
    std::string error;
    const XmlElement position = ProjectFile::Instance().Document().Position(path, row - 1, &error, name);
    if (!position) {
        ProjectFile::Instance().Document().TakeOutsideChange(path);
        // Another project's values are never loaded as this project's.
        if (ProjectFile::Instance().Document().IsAnotherProject(path))
            OfferSaveAsForAnotherProject(window, "Die Position \"" + name + "\" wurde nicht geladen.",
                                         "The position \"" + name + "\" was not loaded.", error,
                                         "位置“" + name + "”未加载。");
        else
            ReportFileProblem(window, "Die Position kann nicht geladen werden.", "The position cannot be loaded.", error,
                              "无法加载该位置。");
        return false;
    }
    // The project's data stay as they are: they are no position's own.
    const ProjectData projectData = ProjectDataOnScreen();
    {
        LoadCover cover(window);
        window.ResetProject();
        window.PositionLoaded = 1;
        ForgetLoadNotes();
        const XmlElement openings = position.FirstChild("Offnung");
        auto count = [&openings](const char* name, const char* field) {
            const XmlElement element = openings ? openings.FirstChild(name) : XmlElement();
            if (!element)
                return 0;
            const std::string text = element.AttributeText("Count");
            NoteStoredCount(field, text);
            return BoundedInteger(text, 0, kMaxItems, 0);
        };
        window.RectOpeningCount = count("Qudrat", "RectOpeningCount");
        window.RoundOpeningCount = count("Kreis", "RoundOpeningCount");
        window.PolygonOpeningCount = count("Poly", "PolygonOpeningCount");
        window.ReinforcementCount = count("Verst", "ReinforcementCount");
        RestoreControls(position);
        SettleOutlineButtons(position);
        RestoreModelFromControls(window);
        ReadItemShapes(openings, window);
        // The arcs of the file give the round openings their outlines, as committing them does.
        PolygonizeRoundOpenings(window);
        ReplayOutline(window);
        RefreshAfterLoad(window);
    }
    // A file written by an older program, or by hand, may hold less than a write stores: what the
    // load brought is no change of the user's.
    RememberInputs(window, path, row, name);
    // The position was remembered with the project data it stores: where they differ from the
    // project's, its next write stores the project's.
    ShowProjectData(projectData);
    ProjectFile::Instance().TellPositionShown(row);
    ReportOutsideChange(window);
    return true;
}

bool OpenPositionList(TForm00_Haupt& window, const std::string& path, std::string* unreadable)
{
    std::vector<PositionEntry> positions;
    std::vector<std::string> tooDeep;
    std::string error;
    std::vector<PositionRename> renamed;
    if (!ProjectFile::Instance().Document().ReadEntries(path, positions, &error, &tooDeep, &renamed)) {
        if (unreadable)
            *unreadable = error;
        else
            ShowMessageBox(FileTextOf(FileText::ProjectNotOpened) + "\n\n" + error, MessageCaption, MsgButtons::Ok,
                           MsgIcon::Error);
        return false;
    }
    ProjectFile& projectFile = ProjectFile::Instance();
    const std::string previousProject = projectFile.ProjectFilePath();
    const std::string previousWorking = projectFile.WorkingFilePath();
    const uint8_t previousMode = projectFile.NewProjectMode();
    const ProjectData previousData = ProjectDataOnScreen();
    // The project opens with the data most of its positions store.
    bool differ = false;
    ShowProjectData(MostHeldProjectData(path, &differ).value_or(ProjectData{}));
    projectFile.ContinueInFile(path);
    // The position is loaded before the list changes: a file whose position cannot be read leaves
    // the project in hand as it was.
    if (!LoadPosition(window, int(positions.size()), positions.back().name)) {
        projectFile.SetWorkingFilePath(previousWorking);
        projectFile.SetProjectFilePath(previousProject);
        projectFile.SetNewProjectMode(previousMode);
        ShowProjectData(previousData);
        return false;
    }
    if (differ)
        RecordCalculationMessage(
            window, InEnglish(window)
                        ? "The positions of the project hold different project data; those most positions hold "
                          "apply (project \"" + ProjectDataOnScreen().project +
                              "\"), and each position takes them when it is next written."
                        : "Die Positionen des Projekts enthalten verschiedene Projektdaten; es gelten die der meisten "
                          "Positionen (Bauvorhaben „" + ProjectDataOnScreen().project +
                              "“), und jede Position übernimmt sie, wenn sie das nächste Mal geschrieben wird.");
    ProjectFile::Instance().SetPositions(positions);
    window.LastPositionName = positions.back().name;
    ProjectFile::Instance().TellPositionsChanged();
    ProjectFile::Instance().TellLastPositionShown();
    window.FocusedPosition = int(positions.size());
    if (!tooDeep.empty())
        ReportTooDeep(window, path, tooDeep);
    ReportRenamedPositions(window, path, renamed);
    return true;
}
