/*
 * Turns Enter into a focus move within one window. The application-wide event filter sees a key
 * press before its control does and hands it to TakeKey; a control marked as having its own
 * key-down stage is passed over there and comes in through PreviewCharacter instead, so both ways
 * obey the same conditions. SetTabOrderFromTree rebuilds the focus chain that FocusNextControl
 * walks.
 */
#include "platform/enter_key_focus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/core/exception_box.h"

EnterKeyFocusFilter::EnterKeyFocusFilter(QWidget& window) : QObject(&window), window_(&window)
{
    // Keys go to the focused control, not to the window, so the preview watches the application
    // and picks the keys meant for this window's controls.
    qApp->installEventFilter(this);
}

EnterKeyFocusFilter::~EnterKeyFocusFilter()
{
    qApp->removeEventFilter(this);
}

namespace {
constexpr const char* kOwnKeyDownStage = "rdtqOwnKeyDownStage";

bool IsEnterKey(const QKeyEvent& key)
{
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return false;
    // Shift+Enter is still Enter; with Ctrl or Alt it is a different key.
    return !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool CanTakeTabFocus(const QWidget& widget, const QWidget& window)
{
    // A form docked into another window counts its own controls only.
    const bool inWindow = widget.window() == &window || window.isAncestorOf(&widget);
    // A widget with a focus proxy hands the focus on and is no stop itself.
    return inWindow && (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           widget.isVisible() && widget.isEnabled() && !widget.focusProxy();
}
}  // namespace

bool EnterKeyFocusFilter::FocusNextControl()
{
    if (!window_)
        return false;
    QWidget* start = window_->focusWidget();
    if (!start)
        start = window_;
    // The focus chain is a ring, so coming back to the start means that no other control
    // qualifies.
    for (QWidget* next = start->nextInFocusChain(); next && next != start; next = next->nextInFocusChain()) {
        if (CanTakeTabFocus(*next, *window_)) {
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

bool EnterKeyFocusFilter::TakeKey(QWidget& target, QKeyEvent& key)
{
    // A control in a docked form reports the outer window here, so the form's own filter lets the
    // key pass and the outer window's filter takes it.
    if (!keyPreview_ || !window_ || target.window() != window_ || !IsEnterKey(key))
        return false;
    RunHandler([this] {
        if (beforeFocusMove)
            beforeFocusMove();
        FocusNextControl();
    });
    // The key counts as taken even if no control could receive the focus.
    return true;
}

void EnterKeyFocusFilter::MarkOwnKeyDownStage(QWidget& control)
{
    control.setProperty(kOwnKeyDownStage, true);
}

bool EnterKeyFocusFilter::PreviewCharacter(QWidget& target, QKeyEvent& key)
{
    QWidget* window = target.window();
    // The constructor makes each filter a direct child of its window, so a search one level deep
    // finds it.
    for (EnterKeyFocusFilter* filter : window->findChildren<EnterKeyFocusFilter*>(Qt::FindDirectChildrenOnly)) {
        if (filter->TakeKey(target, key))
            return true;
    }
    return false;
}

bool EnterKeyFocusFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    // Taking the key here would keep it from the control's own handler, which has to run first.
    if (target->property(kOwnKeyDownStage).toBool())
        return false;
    return TakeKey(*target, static_cast<QKeyEvent&>(*event));
}

namespace {
void CollectTabStops(QWidget& parent, QList<QWidget*>& stops)
{
    for (QObject* child : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow())
            continue;
        // Hidden and disabled widgets are collected too, since FocusNextControl checks those
        // states at the time of the move.
        if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy())
            stops.append(widget);
        CollectTabStops(*widget, stops);
    }
}
}  // namespace

void SetTabOrderFromTree(QWidget& window)
{
    QList<QWidget*> stops;
    CollectTabStops(window, stops);
    // Links front to back: stops A, B, C give A to B, then B to C.
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}
