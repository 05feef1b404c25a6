#include "project/position_writer.h"

#include <QWidget>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/checks/failed_checks.h"
#include "calc/geometry/outline_polygon_edit.h"
#include "model/design_model.h"
#include "model/typed_distances.h"
#include "platform/control_properties.h"
#include "platform/controls.h"
#include "platform/core/atomic_file.h"
#include "platform/core/file_write_lock.h"
#include "platform/core/number_text.h"
#include "platform/form_registry.h"
#include "platform/memo.h"
#include "platform/string_grid.h"
#include "platform/xml_document.h"
#include "project/control_binding.h"
#include "project/item_shapes.h"
#include "project/project_document.h"
#include "project/project_file.h"
#include "project/project_file_format.h"

namespace {

// The stored classes, in the order in which a control's class is tested.
enum class Stored { None, Edit, Combo, MenuItem, CheckBox, RadioButton, SpeedButton, Memo, Grid };

struct StoredClass
{
    std::string_view name;
    Stored kind;
};

constexpr std::array<StoredClass, 8> StoredClasses = {{
    {"TEdit", Stored::Edit},
    {"TComboBox", Stored::Combo},
    {"TMenuItem", Stored::MenuItem},
    {"TCheckBox", Stored::CheckBox},
    {"TRadioButton", Stored::RadioButton},
    {"TSpeedButton", Stored::SpeedButton},
    {"TMemo", Stored::Memo},
    {"TStringGrid", Stored::Grid},
}};

Stored StoredKind(const std::string& className)
{
    for (const StoredClass& stored : StoredClasses)
        if (className == stored.name)
            return stored.kind;
    return Stored::None;
}

const char* Boolean(bool value)
{
    return value ? "True" : "False";
}

bool IsBound(Stored kind, const ControlProperties& control)
{
    switch (kind) {
    case Stored::Edit:
    case Stored::Combo:
    case Stored::Memo:
        return !control.ImeName().isEmpty();
    case Stored::MenuItem:
        return control.HelpContext() == kMenuItemClass;
    case Stored::CheckBox:
        return control.HelpContext() == kCheckBoxClass;
    case Stored::RadioButton:
        return control.HelpContext() == kRadioButtonClass;
    case Stored::SpeedButton:
        return control.HelpContext() == kSpeedButtonClass;
    case Stored::Grid:
        return control.HelpContext() == kStringGridClass;
    case Stored::None:
        break;
    }
    return true;
}

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

// A distance's box says whether the user typed its value: a value the program placed follows the
// panel, one typed stays, after the file is opened again as before.
void WriteTypedMark(XmlElement& attributes, ControlProperties& control, DesignModel* model)
{
    if (!model)
        return;
    if (const int32_t* mark = TypedMarkOf(*model, Utf8(control.ImeName())))
        attributes.SetAttribute(kTypedAttribute, Boolean(*mark != 0));
}

void WriteAttributes(XmlElement& attributes, Stored kind, ControlProperties& control, bool numberText,
                     DesignModel* model)
{
    QObject* object = dynamic_cast<QObject*>(&control);
    switch (kind) {
    case Stored::Edit: {
        auto* edit = static_cast<TEdit*>(object);
        attributes.SetAttribute("Variable", Utf8(control.ImeName()));
        attributes.SetAttribute("Enabled", Boolean(control.EnabledFlag()));
        attributes.SetAttribute("Visible", Boolean(control.VisibleFlag()));
        const std::string text = Utf8(edit->Text());
        attributes.SetAttribute("Text", numberText ? NumberTextWithComma(text) : text);
        WriteTypedMark(attributes, control, model);
        break;
    }
    case Stored::Combo: {
        auto* combo = static_cast<TComboBox*>(object);
        attributes.SetAttribute("Variable", Utf8(control.ImeName()));
        attributes.SetAttribute("Variable2", Utf8(control.Hint()));
        attributes.SetAttribute("Enabled", Boolean(control.EnabledFlag()));
        attributes.SetAttribute("Visible", Boolean(control.VisibleFlag()));
        attributes.SetAttribute("Index", std::to_string(combo->ItemIndex()));
        break;
    }
    case Stored::MenuItem:
    case Stored::CheckBox:
    case Stored::RadioButton: {
        bool checked = false;
        if (kind == Stored::MenuItem)
            checked = static_cast<TMenuItem*>(object)->Checked();
        else if (kind == Stored::CheckBox)
            checked = static_cast<TCheckBox*>(object)->Checked();
        else
            checked = static_cast<TRadioButton*>(object)->Checked();
        attributes.SetAttribute("Enabled", Boolean(control.EnabledFlag()));
        attributes.SetAttribute("Visible", Boolean(control.VisibleFlag()));
        attributes.SetAttribute("Checked", Boolean(checked));
        break;
    }
    case Stored::SpeedButton:
        attributes.SetAttribute("Enabled", Boolean(control.EnabledFlag()));
        attributes.SetAttribute("Visible", Boolean(control.VisibleFlag()));
        attributes.SetAttribute("Down", Boolean(static_cast<TSpeedButton*>(object)->Down()));
        break;
    case Stored::Memo: {
        auto* memo = static_cast<TMemo*>(object);
        // The memo's own lines, not the lines as wrapped at its present width: a file must not
        // depend on how wide a window was.
        const QStringList lines = memo->Lines.ToList();
        std::vector<std::pair<std::string, std::string>> values = {
            {"Variable", Utf8(control.ImeName())},
            {"Enabled", Boolean(control.EnabledFlag())},
            {"Visible", Boolean(control.VisibleFlag())},
            {"LineCount", std::to_string(lines.size())},
        };
        for (int i = 0; i < lines.size(); ++i)
            values.emplace_back("Line" + std::to_string(i), Utf8(lines[i]));
        attributes.SetAttributes(values);
        break;
    }
    case Stored::Grid: {
        // The position list holds a row per position of the project: its cells are set together.
        // The element holds the grid as it stands, no cell of a larger grid written before.
        attributes.Node().remove_attributes();
        auto* grid = static_cast<TStringGrid*>(object);
        const int cols = grid->ColCount();
        const int rows = grid->RowCount();
        std::vector<std::pair<std::string, std::string>> values = {
            {"ColCount", std::to_string(cols)},
            {"RowCount", std::to_string(rows)},
        };
        values.reserve(values.size() + size_t(std::max(0, cols - 1)) * size_t(std::max(0, rows - 1)));
        for (int c = 1; c < cols; ++c)
            for (int r = 1; r < rows; ++r) {
                const std::string text = Utf8(grid->Cell(c, r));
                values.emplace_back(GridCellAttributeName(c, r), numberText ? NumberTextWithComma(text) : text);
            }
        attributes.SetAttributes(values);
        break;
    }
    case Stored::None:
        break;
    }
}

// The editor's outline grid and the buffer a load fills for it are shared by every position, and
// hold whatever outline they showed last: a gable's element outline that the outline editor opened
// on, another position's points. A position stores its own free outline from its model, and a
// panel of the standard outline none, as a program that has shown nothing else writes them.
bool IsOutlineGrid(const QString& formClass, const QString& name)
{
    return formClass == QLatin1String("TForm1") &&
           (name == QLatin1String("StringGrid_Pol") || name == QLatin1String("StringGrid_Pol_Laden"));
}

void WriteOutlineGrid(XmlElement& attributes, const DesignModel& model, bool numberText)
{
    attributes.Node().remove_attributes();
    const int points =
        model.PolygonOutlineMode == 1 ? std::clamp(model.OutlinePolygonPointCount, 0, kOutlinePolygonSlots) : 0;
    // The editor's grid keeps one empty row where it has no point.
    const int rows = std::max(points, 1) + 1;
    std::vector<std::pair<std::string, std::string>> values = {{"ColCount", "3"}, {"RowCount", std::to_string(rows)}};
    const auto cell = [&](const float* coordinates, int row) {
        const std::string text = row <= points ? FormatGeneral(coordinates[row - 1]) : std::string();
        return numberText ? NumberTextWithComma(text) : text;
    };
    for (int r = 1; r < rows; ++r)
        values.emplace_back(GridCellAttributeName(1, r), cell(model.OutlinePolygonX, r));
    for (int r = 1; r < rows; ++r)
        values.emplace_back(GridCellAttributeName(2, r), cell(model.OutlinePolygonY, r));
    attributes.SetAttributes(values);
}

// Writes the forms into the position element, with the typed marks of `model`'s distances where
// one is given; returns the error log's lines.
std::string WriteForms(XmlElement& position, DesignModel* model)
{
    std::string log;
    XmlElement previousForm;
    for (QWidget* form : RegisteredForms()) {
        const QString formClass = FormClassName(form);
        XmlElement formElement = position.ChildOrAppend(Utf8(formClass), previousForm);
        previousForm = formElement;
        // The control written last in each class element: the next one usually follows it.
        std::array<XmlElement, StoredClasses.size() + 1> lastControl{};
        std::array<XmlElement, StoredClasses.size() + 1> classElement{};
        for (ControlProperties* control : FormComponents(form)) {
            const std::string className = Utf8(control->ClassName());
            const Stored kind = StoredKind(className);
            if (kind == Stored::None)
                continue;
            const size_t slot = size_t(kind);
            if (!classElement[slot])
                classElement[slot] = formElement.ChildOrAppend(className);
            const QString name = control->Name();
            XmlElement controlElement = classElement[slot].ChildOrAppend(Utf8(name), lastControl[slot]);
            lastControl[slot] = controlElement;
            XmlElement attributes = controlElement.ChildOrAppend("Atributte");
            const bool numberText = HoldsNumberText(formClass, name, control->ClassName());
            if (kind == Stored::Grid && model && IsOutlineGrid(formClass, name))
                WriteOutlineGrid(attributes, *model, numberText);
            else
                WriteAttributes(attributes, kind, *control, numberText, model);
            if (!IsBound(kind, *control))
                log += Utf8(form->objectName()) + "->" + Utf8(name) + "\t" + className + "\r\n";
        }
    }
    return log;
}

void WriteMountingParts(XmlElement& position, const DesignModel& model)
{
    // A position that was not calculated since it was loaded keeps the parts it has stored: the
    // model's parts belong to another position then. Whether the stored ones still belong to its
    // inputs is said after the inputs are written (WritePositionElement).
    if (!model.MountingPartsCurrent && position.FirstChild("Einbau_Montageteile"))
        return;
    // The element is written anew, whole: the parts list counts every part element it finds, so
    // one the calculation did not make (a second of a name, an unknown one, left by hand or by
    // another program) must not outlive a write. It keeps its place among the position's children.
    XmlElement parts = position.ChildOrAppend("Einbau_Montageteile");
    parts.Node().remove_children();
    parts.Node().remove_attributes();
    // Where the parts come from: F4's list names a position whose parts belong to no calculation
    // of its inputs as they stand, or to one whose checks failed.
    // While the position stands calculated, the results in the model are those of the
    // calculation that made its parts.
    const bool calculated = model.MountingPartsCurrent == 1 && model.CalculationDone == 1;
    parts.SetAttribute(kPartsStateAttribute, !calculated                             ? kPartsNotCalculated
                                             : !FailedCheckMessages(model).empty() ? kPartsChecksFail
                                                                                     : kPartsChecksPass);
    while (const XmlElement second = XmlElement(parts.Node().next_sibling("Einbau_Montageteile")))
        position.RemoveChild(second);
    for (int i = 0; i < kMountingPartCount; ++i) {
        const MountingPartEntry& entry = model.MountingParts[size_t(i)];
        XmlElement part = parts.AppendChild(kMountingPartNames[size_t(i)]);
        part.SetAttribute("EBT1", MountingPartHasNoArticleNumber(i) ? std::string() : entry.EBT1);
        part.SetAttribute("EBT2", entry.EBT2);
        part.SetAttribute("EBT3", std::to_string(entry.EBT3));
    }
}

// The inputs of a position element that its calculation reads, as a comparable text.
std::string CalculationInputsText(const XmlElement& position);

// Writes the present state into one position element; returns the error log's lines.
std::string WritePositionElement(DesignModel& model, XmlElement& position, const PositionTarget& target)
{
    // Parts kept from the file were made for the inputs the element holds. Other inputs written
    // over them without a calculation leave them to none, and the parts list must say so: a
    // position passing as stored and changed to fail would otherwise be ordered unmarked.
    const XmlElement storedParts =
        model.MountingPartsCurrent ? XmlElement() : position.FirstChild("Einbau_Montageteile");
    const bool keepsAState = storedParts && storedParts.AttributeText(kPartsStateAttribute) != kPartsNotCalculated;
    const std::string storedInputs = keepsAState ? CalculationInputsText(position) : std::string();
    // The element's tag is the position's name too: a position that the list shows under another
    // name than the file had (one of two of the same name) takes that name in both.
    if (IsValidPositionName(target.name))
        position.SetName(target.name);
    position.SetAttribute("Name", target.name);
    position.SetAttribute("PosStk", target.pieces);
    XmlElement openings = position.ChildOrAppend("Offnung");
    openings.ChildOrAppend("Qudrat").SetAttribute("Count", std::to_string(model.RectOpeningCount));
    openings.ChildOrAppend("Kreis").SetAttribute("Count", std::to_string(model.RoundOpeningCount));
    openings.ChildOrAppend("Poly").SetAttribute("Count", std::to_string(model.PolygonOpeningCount));
    openings.ChildOrAppend("Verst").SetAttribute("Count", std::to_string(model.ReinforcementCount));
    WriteItemShapes(openings, model);
    WriteMountingParts(position, model);
    std::string log = WriteForms(position, &model);
    if (keepsAState && CalculationInputsText(position) != storedInputs)
        XmlElement(storedParts).SetAttribute(kPartsStateAttribute, kPartsNotCalculated);
    return log;
}

// What a position stores besides the user's inputs: the position list and the outline buffer,
// which a load never reads back, and what a calculation gives (the mounting parts, the print
// command that it enables).
void DropWhatIsNoInput(const XmlElement& position)
{
    if (const XmlElement parts = position.FirstChild("Einbau_Montageteile"))
        XmlElement(position).RemoveChild(parts);
    if (const XmlElement items = position.FirstChild("TForm00_Haupt").FirstChild("TMenuItem"))
        if (const XmlElement print = items.FirstChild("Print"))
            XmlElement(items).RemoveChild(print);
    for (const XmlElement& form : position.Children()) {
        const XmlElement grids = form.FirstChild("TStringGrid");
        if (!grids)
            continue;
        for (const char* name : {"StrGrid", "StringGrid_Pol_Laden"})
            if (const XmlElement grid = grids.FirstChild(name))
                XmlElement(grids).RemoveChild(grid);
    }
}

// A copy of the position element in a document of its own, without its tag, name and pieces,
// which two states of one position are compared without.
XmlElement AnonymousCopy(XmlDocument& scratch, const XmlElement& position)
{
    scratch.CreateNew(ProjectRootName);
    XmlElement copy = scratch.Root().AppendCopy(position);
    copy.SetName("Position");
    copy.SetAttribute("Name", "");
    copy.SetAttribute("PosStk", "");
    return copy;
}

// The inputs a position element holds, as a text that two states of the forms can be compared by;
// the element's tag, name and pieces are left out. With `parts`, the mounting parts that a
// calculation gave stay in: a write stores them.
std::string InputsText(const XmlElement& position, bool parts = false)
{
    XmlDocument scratch;
    XmlElement copy = AnonymousCopy(scratch, position);
    const XmlElement stored = parts ? XmlElement(copy.FirstChild("Einbau_Montageteile")) : XmlElement();
    const std::string partsText = stored ? scratch.ChildText(stored) : std::string();
    DropWhatIsNoInput(copy);
    return scratch.ChildText(copy) + partsText;
}

// The forms whose stored controls no calculation reads: the tool bar and menus, the project tree
// and its dialogs, the project data (the report's header), the results, the print preview, the
// parts list and the windows of the shell.
constexpr std::array<const char*, 14> kFormsNoCalculationReads = {
    "TForm00_Haupt", "TForm01_Projektverwaltung", "TForm01_Projektdaten", "TForm01_PositionBearbeiten",
    "TForm01_PositionHinzufugen", "TForm01_PositionEntfernen", "TFormHint", "TFormProgressBar", "TFormUber",
    "TFormUpdate", "TForm_VideoLaden", "TForm03_Ergebnis", "TForm_FR", "TForm_Einbau_Montageteile",
};

// Two texts alike: one calculation serves both.
std::string CalculationInputsText(const XmlElement& position)
{
    XmlDocument scratch;
    XmlElement copy = AnonymousCopy(scratch, position);
    DropWhatIsNoInput(copy);
    for (const char* form : kFormsNoCalculationReads)
        if (const XmlElement element = copy.FirstChild(form))
            copy.RemoveChild(element);
    // Whether a control is enabled or shown follows from the values of others (a row menu shown
    // for the type chosen, a box for a choice); the forms set it up after a load otherwise than in
    // the session that wrote the position, while the values are the same.
    struct DropShownState : pugi::xml_tree_walker
    {
        bool for_each(pugi::xml_node& node) override
        {
            if (std::string_view(node.name()) == "Atributte") {
                node.remove_attribute("Enabled");
                node.remove_attribute("Visible");
                // Whether a distance was typed decides only whether it follows the next change of
                // the panel; the calculation takes its value.
                node.remove_attribute(kTypedAttribute);
            }
            return true;
        }
    } drop;
    copy.Node().traverse(drop);
    return scratch.ChildText(copy);
}

// The position on screen as it was last loaded or written, which the project file's owner keeps.
using Remembered = ProjectFile::RememberedPosition;

Remembered& TheRemembered()
{
    return ProjectFile::Instance().Remembered();
}

// The inputs of the position last loaded or written.
std::string& LastInputs()
{
    return ProjectFile::Instance().RememberedInputs();
}

void Remember(const std::string& path, const std::string& name, std::string stored)
{
    TheRemembered() = Remembered{path, name, std::move(stored), ProjectFile::Instance().Document().PositionSum()};
}

// That position's element as it was loaded or written.
XmlDocument& LastElement()
{
    return ProjectFile::Instance().RememberedElement();
}

void KeepElement(const XmlElement& position)
{
    LastElement().CreateNew(ProjectRootName);
    LastElement().Root().AppendCopy(position);
}

// The inputs on screen as a write onto a copy of `stored` would store them.
std::string InputsOnto(DesignModel& model, const XmlElement& stored, int row, bool parts = false,
                       std::string* inputs = nullptr)
{
    BindControlsToModel(model);
    XmlDocument scratch;
    scratch.CreateNew(ProjectRootName);
    XmlElement position = scratch.Root().AppendCopy(stored);
    WritePositionElement(model, position, {row, stored.AttributeText("Name"), stored.AttributeText("PosStk")});
    if (inputs)
        *inputs = InputsText(position);
    return InputsText(position, parts);
}

// Writes the position; with `expected`, only while the file holds the position's bytes of that
// checksum (`elsewhere` tells when it holds others).
bool WritePosition(DesignModel& model, const std::string& path, const std::string& logPath,
                   const PositionTarget& target, const size_t* expected, bool* elsewhere, std::string* error);

}  // namespace

std::string BindingErrorLogText()
{
    // The same walk as a write, into a document that is thrown away.
    XmlDocument scratch;
    scratch.CreateNew(ProjectRootName);
    XmlElement position = scratch.Root().AppendChild("Position");
    return WriteForms(position, nullptr);
}

void RememberInputs(DesignModel& model, const std::string& path, int row, const std::string& name)
{
    std::string reason;
    const XmlElement stored = ProjectFile::Instance().Document().Position(path, row - 1, &reason, name);
    LastElement().CreateNew(ProjectRootName);
    LastInputs().clear();
    TheRemembered() = Remembered{};
    if (!stored)
        return;
    KeepElement(stored);
    std::string written = InputsOnto(model, stored, row, true, &LastInputs());
    Remember(path, name, std::move(written));
}

bool InputsChangedSinceRemembered(DesignModel& model)
{
    const XmlElement stored = LastElement().Root().ChildAt(0);
    return !stored || LastInputs().empty() || InputsOnto(model, stored, 1) != LastInputs();
}

bool StoredCalculationHolds(DesignModel& model)
{
    const XmlElement stored = LastElement().Root().ChildAt(0);
    const XmlElement parts = stored ? stored.FirstChild("Einbau_Montageteile") : XmlElement();
    if (model.MountingPartsCurrent || !parts || parts.AttributeText(kPartsStateAttribute) == kPartsNotCalculated)
        return false;
    // Nothing changed since the load or the last write: no write follows, the stored state stays.
    if (!InputsChangedSinceRemembered(model))
        return true;
    // The state a write would store: the write marks the kept parts as of no calculation when the
    // inputs they were made for have changed.
    BindControlsToModel(model);
    XmlDocument scratch;
    scratch.CreateNew(ProjectRootName);
    XmlElement position = scratch.Root().AppendCopy(stored);
    WritePositionElement(model, position, {1, stored.AttributeText("Name"), stored.AttributeText("PosStk")});
    return position.FirstChild("Einbau_Montageteile").AttributeText(kPartsStateAttribute) != kPartsNotCalculated;
}

bool WriteWouldChangeNothing(DesignModel& model, const std::string& path, const PositionTarget& target)
{
    const Remembered& remembered = TheRemembered();
    const bool known = remembered.path == path && remembered.name == target.name && !remembered.stored.empty();
    const XmlElement stored = LastElement().Root().ChildAt(0);
    // A new number of pieces (the position's dialog) is a change as well.
    return known && stored && stored.AttributeText("PosStk") == target.pieces &&
           InputsOnto(model, stored, target.row, true) == remembered.stored;
}

bool WritePositionToFile(DesignModel& model, const std::string& path, const std::string& logPath,
                         const PositionTarget& target, std::string* error)
{
    return WritePosition(model, path, logPath, target, nullptr, nullptr, error);
}

ScreenWrite WriteChangedPosition(DesignModel& model, const std::string& path, const std::string& logPath,
                                 const PositionTarget& target, bool overwrite, std::string* error, bool confirm)
{
    const Remembered& remembered = TheRemembered();
    const bool known = remembered.path == path && remembered.name == target.name && !remembered.stored.empty();
    const bool unchanged = WriteWouldChangeNothing(model, path, target);
    // A file that holds a name twice is still written once, to store the names the list shows.
    if (unchanged && !ProjectFile::Instance().Document().HoldsNamesToStore(path)) {
        if (!confirm)
            return ScreenWrite::Unchanged;
        // The file must still hold the position as it was loaded or written here: it may have been
        // deleted, put back from an older copy or changed by another copy of the program since.
        std::string reason;
        const XmlElement inFile =
            ProjectFile::Instance().Document().Position(path, target.row - 1, &reason, target.name);
        if (!inFile) {
            if (error)
                *error = reason;
            return ScreenWrite::NotInFile;
        }
        if (ProjectFile::Instance().Document().PositionSum() == remembered.sum)
            return ScreenWrite::Unchanged;
        if (!overwrite) {
            if (error)
                *error = path + ": " + PositionChangedInFileReason(target.name);
            return ScreenWrite::ChangedElsewhere;
        }
    }
    bool elsewhere = false;
    const size_t sum = remembered.sum;
    if (WritePosition(model, path, logPath, target, known && !overwrite ? &sum : nullptr, &elsewhere, error))
        return ScreenWrite::Written;
    // The names wait for the next write then: the other program's version of the position stays.
    if (elsewhere && unchanged)
        return ScreenWrite::Unchanged;
    if (elsewhere)
        return ScreenWrite::ChangedInFile;
    // A file emptied, cut short or damaged since it was read is no longer the project's file: the
    // project goes on in a new one, as for a file that is gone.
    return ProjectFile::Instance().Document().PositionCount(path, nullptr) < 0 ? ScreenWrite::NotInFile
                                                                               : ScreenWrite::Failed;
}

namespace {
bool WritePosition(DesignModel& model, const std::string& path, const std::string& logPath,
                   const PositionTarget& target, const size_t* expected, bool* elsewhere, std::string* error)
{
    model.BindingErrorFlag = 0;
    BindControlsToModel(model);

    std::string reason;
    // The position is read, checked and written under the file's lock: no other copy of the
    // program writes between.
    FileWriteLock lock(path);
    if (!lock.Take(error))
        return false;
    // A file that another program changed after the position was read is read again, and the
    // position written where its name stands now.
    bool changed = true;
    for (int attempt = 0; changed && attempt < 2; ++attempt) {
        XmlElement position = ProjectFile::Instance().Document().Position(path, target.row - 1, &reason, target.name);
        if (!position) {
            if (error)
                *error = reason;
            return false;
        }
        if (expected && ProjectFile::Instance().Document().PositionSum() != *expected) {
            if (elsewhere)
                *elsewhere = true;
            if (error)
                *error = path + ": " + PositionChangedInFileReason(target.name);
            return false;
        }

        const std::string log = WritePositionElement(model, position, target);

        model.BindingErrorFlag = log.empty() ? 0 : 1;
        // The log is the same at nearly every write; an unchanged log is not written again. A new
        // log is made with the project file's permissions: everyone who may save the project may
        // write it. A link at its name is refused, never followed: it would turn the project, or
        // another user's file, into the log.
        std::string oldLog;
        if ((!ReadWholeFile(logPath, oldLog, nullptr, Links::Refused) || oldLog != log) &&
            !WriteFileAtomically(logPath, log, &reason, {Links::Refused, path})) {
            // The document holds the changes; the file does not.
            ProjectFile::Instance().Document().Forget();
            if (error)
                *error = reason;
            return false;
        }
        if (ProjectFile::Instance().Document().SavePosition(path, target.row - 1, &reason, &changed)) {
            LastInputs() = InputsText(position);
            KeepElement(position);
            Remember(path, target.name, InputsText(position, true));
            return true;
        }
    }
    if (error)
        *error = reason;
    return false;
}
}  // namespace
