#include "texts/apply_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTabWidget>
#include <QWidget>

#include <cmath>
#include <map>
#include <string>

#include "model/design_model.h"
#include "model/design_model_hooks.h"
#include "platform/control_properties.h"
#include "platform/string_grid.h"
#include "texts/form_text_members.h"

namespace {

QString ToQString(const char* text)
{
    return QString::fromUtf8(text);
}

// The controls of the forms that one run of a setter writes, indexed once per run: a setter writes
// several hundred texts, and a search of the whole widget tree for each of them would make the
// language switch slow.
class FormControls
{
public:
    explicit FormControls(std::span<const TextEntry> entries)
    {
        for (const TextEntry& entry : entries) {
            if (entry.form[0] != '\0')
                formNames_.insert(ToQString(entry.form));
        }
    }

    QWidget* Form(const char* form)
    {
        FindForms();
        return roots_.value(ToQString(form));
    }

    QObject* Control(const char* form, const char* name)
    {
        const QString formName = ToQString(form);
        auto found = index_.find(formName);
        if (found == index_.end()) {
            QHash<QString, QObject*> names;
            if (QWidget* root = Form(form))
                IndexChildren(*root, names);
            found = index_.insert(formName, names);
        }
        return found->value(ToQString(name));
    }

private:
    void FindForms()
    {
        if (formsFound_)
            return;
        formsFound_ = true;
        for (QWidget* widget : QApplication::allWidgets()) {
            const QString name = widget->objectName();
            if (!formNames_.contains(name))
                continue;
            // A form's own window wins over a control of the same name elsewhere.
            if (!roots_.contains(name) || widget->isWindow())
                roots_.insert(name, widget);
        }
        for (QWidget* root : roots_)
            rootSet_.insert(root);
    }

    // The first control of each name below `parent`; a form docked inside keeps its own names.
    void IndexChildren(const QObject& parent, QHash<QString, QObject*>& names) const
    {
        for (QObject* child : parent.children()) {
            if (auto* widget = qobject_cast<QWidget*>(child); widget && rootSet_.contains(widget))
                continue;
            const QString name = child->objectName();
            if (!name.isEmpty() && !names.contains(name))
                names.insert(name, child);
            IndexChildren(*child, names);
        }
    }

    QSet<QString> formNames_;
    bool formsFound_ = false;
    QHash<QString, QWidget*> roots_;
    QSet<QWidget*> rootSet_;
    QHash<QString, QHash<QString, QObject*>> index_;
};

QTabWidget* TabWidgetOf(QWidget& page)
{
    for (QWidget* parent = page.parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(parent); tabs && tabs->indexOf(&page) >= 0)
            return tabs;
    }
    return nullptr;
}

void SetCaption(QObject* control, const QString& text)
{
    if (!control)
        return;
    if (auto* action = qobject_cast<QAction*>(control)) {
        action->setText(text);
    } else if (auto* menu = qobject_cast<QMenu*>(control)) {
        menu->setTitle(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* widget = qobject_cast<QWidget*>(control)) {
        // A tab sheet's caption is its tab's text.
        if (QTabWidget* tabs = TabWidgetOf(*widget))
            tabs->setTabText(tabs->indexOf(widget), text);
        else
            widget->setWindowTitle(text);
    }
}

void SetHint(QObject* control, const QString& text)
{
    if (ControlProperties* properties = AsControl(control))
        properties->SetHint(text);
    else if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setToolTip(text);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setToolTip(text);
}

bool IsDown(QObject* control)
{
    auto* button = qobject_cast<QAbstractButton*>(control);
    return button && button->isChecked();
}

// The label over the upper-part list names the part chosen after the word of the language: written
// when the part changes, and again here, so that a language switch leaves no word of the last one.
void CaptionUpperPartFixingLabel(FormControls& controls)
{
    auto* list = qobject_cast<QComboBox*>(controls.Control("Form02_Anker", "CB_OberteilTypLi"));
    const std::string& word = FormTextMember("Form02_Anker", "UpperPartWord");
    if (list)
        SetCaption(controls.Control("Form02_Anker", "L_BefestRohbauOberteil"),
                   QString::fromStdString(word) + QStringLiteral(": ") + list->currentText());
}

// The corner-plate dialog's lists of the middle anchorage name their types by the model's texts;
// the dialog fills them when it opens, and a language switch renames the entries they hold.
void NameCornerPlateAnchorageTypes(const DesignModel& model, FormControls& controls)
{
    const auto name = [&](const char* list, std::initializer_list<int> texts) {
        auto* box = qobject_cast<QComboBox*>(controls.Control("Form5", list));
        if (!box || box->count() != int(texts.size()))
            return;
        int i = 0;
        for (const int slot : texts)
            box->setItemText(i++, QString::fromStdString(model.UiText[slot]));
    };
    name("CB_VerankTypMitteOb", {4934, 4936});
    name("CB_VerankTypMitteUn", {4934, 4935, 4936});
}

// Runs a routine of the texts layer; false for one that belongs to the caller.
bool RunOwnRoutine(const std::string& name, DesignModel& model, FormControls& controls)
{
    if (name == "BuildArticleDescriptions") {
        if (const auto& build = ModelHooks().BuildArticleDescriptions)
            build(model);
        return true;
    }
    if (name == "CaptionCornerPlateButtons") {
        QObject* left = controls.Control("Form02_Anker", "SpB_Eckplatte_Li");
        QObject* right = controls.Control("Form02_Anker", "SpB_Eckplatte_Re");
        SetCaption(left, IsDown(left) ? QStringLiteral("|_____") : QString());
        SetCaption(right, IsDown(right) ? QStringLiteral("_____|") : QString());
        return true;
    }
    if (name == "CaptionUpperPartTypeLabel") {
        // Without a facade-panel anchor on either side the row holds the friction forces, and its
        // label must say so in the new language too.
        const bool anchorPresent = model.VXPresentLi != 0 || model.VXPresentRe != 0;
        const std::string& caption = FormTextMember("Form02_Anker", anchorPresent ? "UpperPartTypeCaption"
                                                                                   : "FrictionForceCaption");
        SetCaption(controls.Control("Form02_Anker", "L_OberteilTyp"), QString::fromStdString(caption));
        return true;
    }
    if (name == "CaptionUpperPartFixingLabel") {
        CaptionUpperPartFixingLabel(controls);
        return true;
    }
    if (name == "NameCornerPlateAnchorageTypes") {
        NameCornerPlateAnchorageTypes(model, controls);
        return true;
    }
    if (name == "CaptionPanelEditor") {
        if (QWidget* editor = controls.Form("Form1")) {
            editor->setWindowTitle(
                QString::fromStdString(model.UiText[2888] + model.UiText[2889] + model.ActivePositionText));
        }
        return true;
    }
    if (name == "PlaceRightCornerCheckBox") {
        // The wider English caption would run past the drawing: the box ends 25 pixels right of
        // the element's right edge, where the redraw's layout of the section edits puts it.
        if (auto* box = qobject_cast<QWidget*>(controls.Control("Form1", "CheckBox4"))) {
            const float rightEnd = model.Lges * model.DrawScaleX + model.DrawOffsetX;
            box->move(static_cast<int>(std::trunc(rightEnd - static_cast<float>(box->width()) + 25.0f)), box->y());
        }
        return true;
    }
    return false;
}

}  // namespace

void ApplyTexts(std::span<const TextEntry> entries, DesignModel& model,
                const std::function<void(const TextEntry&)>& other)
{
    FormControls controls(entries);
    for (const TextEntry& entry : entries) {
        switch (entry.target) {
        case TextTarget::Caption:
            SetCaption(controls.Control(entry.form, entry.name), ToQString(entry.text));
            break;
        case TextTarget::Hint:
            SetHint(controls.Control(entry.form, entry.name), ToQString(entry.text));
            break;
        case TextTarget::WindowCaption:
            if (QWidget* form = controls.Form(entry.form))
                form->setWindowTitle(ToQString(entry.text));
            break;
        case TextTarget::Width:
            if (auto* widget = qobject_cast<QWidget*>(controls.Control(entry.form, entry.name)))
                widget->resize(entry.index, widget->height());
            break;
        case TextTarget::Member:
            FormTextMember(entry.form, entry.name) = entry.text;
            break;
        case TextTarget::UiText:
            model.UiText[entry.index] = entry.text;
            break;
        case TextTarget::ArticleWord:
            model.ArticleWord[entry.index] = entry.text;
            break;
        case TextTarget::ReportText:
            model.ReportTexts[entry.index] = entry.text;
            break;
        case TextTarget::PartCategory:
            model.PartCategoryTexts[entry.index] = entry.text;
            break;
        case TextTarget::PartsListHeading:
            model.PartsListHeadingTexts[entry.index] = entry.text;
            break;
        case TextTarget::GridHeader:
            if (auto* grid = qobject_cast<TStringGrid*>(controls.Control(entry.form, entry.name)))
                grid->SetCell(entry.index, 0, ToQString(entry.text));
            break;
        case TextTarget::Call:
            if (RunOwnRoutine(entry.name, model, controls))
                break;
            [[fallthrough]];
        case TextTarget::TitleText:
        case TextTarget::PanelCaption:
            if (other)
                other(entry);
            break;
        }
    }
}
