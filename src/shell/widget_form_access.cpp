#include "shell/widget_form_access.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QWidget>

#include <unordered_map>

#include "platform/controls.h"
#include "platform/form_registry.h"
#include "platform/string_grid.h"

namespace {

QString ToQString(const std::string& text)
{
    return QString::fromStdString(text);
}

// The page control that shows `page` as one of its pages, if any.
QTabWidget* PageControlOf(QWidget& page, int& index)
{
    for (QWidget* parent = page.parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* pages = qobject_cast<QTabWidget*>(parent)) {
            index = pages->indexOf(&page);
            return index >= 0 ? pages : nullptr;
        }
    }
    return nullptr;
}

}  // namespace

WidgetFormAccess::WidgetFormAccess(QListWidget* messageList)
    : messageList_(messageList)
{
}

namespace {

// A control found once is found again without a search, as long as it still carries its name and
// still belongs to its form: it lies inside a widget of the form's name, or it is the form's own
// component of that name on a panel docked into another window (the report's header reads the
// position's name from the project list, docked into the main window, on every page). The
// elevation places some 130 edits per redraw.
bool StillMatches(QObject* found, const QString& formName, const QString& controlName)
{
    if (!found || found->objectName() != controlName)
        return false;
    for (QObject* parent = found->parent(); parent; parent = parent->parent())
        if (parent->objectName() == formName)
            return true;
    for (QWidget* registered : RegisteredForms())
        if (registered->objectName() == formName && dynamic_cast<QObject*>(FindFormComponent(registered, controlName)) == found)
            return true;
    return false;
}

std::unordered_map<std::string, QPointer<QObject>>& FoundControls()
{
    static std::unordered_map<std::string, QPointer<QObject>> found;
    return found;
}

}  // namespace

QObject* WidgetFormAccess::FindControl(const std::string& form, const std::string& control)
{
    const QString formName = ToQString(form);
    const QString controlName = ToQString(control);
    const std::string key = form + '\n' + control;
    auto& cache = FoundControls();
    if (const auto hit = cache.find(key); hit != cache.end() && StillMatches(hit->second, formName, controlName))
        return hit->second;
    QObject* found = SearchControl(form, control);
    if (found)
        cache[key] = found;
    else
        cache.erase(key);
    return found;
}

QObject* WidgetFormAccess::SearchControl(const std::string& form, const std::string& control)
{
    const QString formName = ToQString(form);
    const QString controlName = ToQString(control);
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() != formName || !widget->isWindow())
            continue;
        if (QObject* found = widget->findChild<QObject*>(controlName))
            return found;
    }
    // A docked form is no window of its own any more.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() != formName)
            continue;
        if (QObject* found = widget->findChild<QObject*>(controlName))
            return found;
    }
    // A control on a panel that was docked into another window belongs to its form all the same.
    for (QWidget* registered : RegisteredForms()) {
        if (registered->objectName() != formName)
            continue;
        if (auto* found = dynamic_cast<QObject*>(FindFormComponent(registered, controlName)))
            return found;
    }
    return nullptr;
}

void WidgetFormAccess::SetText(const std::string& form, const std::string& control, const std::string& text)
{
    QObject* target = FindControl(form, control);
    const QString value = ToQString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(target))
        edit->setText(value);
    else if (auto* label = qobject_cast<QLabel*>(target))
        label->setText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(target))
        button->setText(value);
    else if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->isEditable())
        combo->setEditText(value);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(target))
        memo->setPlainText(value);
}

std::string WidgetFormAccess::Text(const std::string& form, const std::string& control) const
{
    QObject* target = FindControl(form, control);
    QString value;
    if (auto* edit = qobject_cast<QLineEdit*>(target))
        value = edit->text();
    else if (auto* label = qobject_cast<QLabel*>(target))
        value = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(target))
        value = button->text();
    else if (auto* combo = qobject_cast<QComboBox*>(target))
        value = combo->currentText();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(target))
        value = memo->toPlainText();
    return value.toStdString();
}

void WidgetFormAccess::SetEnabled(const std::string& form, const std::string& control, bool enabled)
{
    QObject* target = FindControl(form, control);
    if (auto* widget = qobject_cast<QWidget*>(target))
        widget->setEnabled(enabled);
    else if (auto* action = qobject_cast<QAction*>(target))
        action->setEnabled(enabled);
}

void WidgetFormAccess::SetVisible(const std::string& form, const std::string& control, bool visible)
{
    QObject* target = FindControl(form, control);
    auto* widget = qobject_cast<QWidget*>(target);
    int page = -1;
    // A page of a page control shows or hides its tab.
    if (QTabWidget* pages = widget ? PageControlOf(*widget, page) : nullptr)
        pages->setTabVisible(page, visible);
    else if (widget)
        widget->setVisible(visible);
    else if (auto* action = qobject_cast<QAction*>(target))
        action->setVisible(visible);
}

int WidgetFormAccess::ItemIndex(const std::string& form, const std::string& control) const
{
    QObject* target = FindControl(form, control);
    if (auto* combo = qobject_cast<QComboBox*>(target))
        return combo->currentIndex();
    if (auto* pages = qobject_cast<QTabWidget*>(target))
        return pages->currentIndex();
    return -1;
}

void WidgetFormAccess::SetItemIndex(const std::string& form, const std::string& control, int index)
{
    // Setting the choice in code runs no change handler of the combo box. Of a page control it is
    // the page shown.
    QObject* target = FindControl(form, control);
    if (auto* combo = qobject_cast<QComboBox*>(target))
        combo->setCurrentIndex(index);
    else if (auto* pages = qobject_cast<QTabWidget*>(target))
        pages->setCurrentIndex(index);
}

bool WidgetFormAccess::Checked(const std::string& form, const std::string& control) const
{
    QObject* target = FindControl(form, control);
    if (auto* button = qobject_cast<QAbstractButton*>(target))
        return button->isChecked();
    if (auto* action = qobject_cast<QAction*>(target))
        return action->isChecked();
    return false;
}

std::string WidgetFormAccess::Cell(const std::string& form, const std::string& grid, int col, int row) const
{
    if (auto* table = dynamic_cast<TStringGrid*>(FindControl(form, grid)))
        return table->Cell(col, row).toStdString();
    return {};
}

std::string WidgetFormAccess::ItemText(const std::string& form, const std::string& control, int index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(FindControl(form, control)))
        return index >= 0 && index < combo->count() ? combo->itemText(index).toStdString() : std::string();
    return {};
}

void WidgetFormAccess::SetCell(const std::string& form, const std::string& grid, int col, int row, const std::string& text)
{
    if (auto* table = dynamic_cast<TStringGrid*>(FindControl(form, grid)))
        table->SetCell(col, row, ToQString(text));
}

void WidgetFormAccess::AddMessage(const std::string& text)
{
    if (!messageList_)
        return;
    // The newest line is the one to read: a line added below the lines in sight (F3's refusal,
    // a box that took another value than typed) is scrolled into view.
    messageList_->addItem(ToQString(text));
    messageList_->scrollToItem(messageList_->item(messageList_->count() - 1));
}

void WidgetFormAccess::ClearMessages()
{
    if (messageList_)
        messageList_->clear();
}

void WidgetFormAccess::SetPosition(const std::string& form, const std::string& control, int left, int top)
{
    if (auto* widget = qobject_cast<QWidget*>(FindControl(form, control)))
        widget->move(left, top);
}

int WidgetFormAccess::ControlWidth(const std::string& form, const std::string& control) const
{
    if (auto* widget = qobject_cast<QWidget*>(FindControl(form, control)))
        return widget->width();
    return 0;
}

int WidgetFormAccess::ControlHeight(const std::string& form, const std::string& control) const
{
    if (auto* widget = qobject_cast<QWidget*>(FindControl(form, control)))
        return widget->height();
    return 0;
}
