/*
 * Reads and writes name, hint, enabled and visible state on the QObject behind a control, trying
 * it as a widget first and then as an action.
 */
#include "platform/control_properties.h"

#include <QAction>
#include <QWidget>

QString ControlProperties::Name() const
{
    return self_.objectName();
}

void ControlProperties::SetHint(const QString& text)
{
    hint_ = text;
    if (auto* widget = qobject_cast<QWidget*>(&self_))
        widget->setToolTip(text);
    else if (auto* action = qobject_cast<QAction*>(&self_))
        action->setToolTip(text);
}

bool ControlProperties::EnabledFlag() const
{
    // Qt sets this attribute on an explicit disable only, so a child greyed out by its disabled
    // parent still reads as enabled.
    if (auto* widget = qobject_cast<QWidget*>(&self_))
        return !widget->testAttribute(Qt::WA_ForceDisabled);
    if (auto* action = qobject_cast<QAction*>(&self_))
        return action->isEnabled();
    return true;
}

bool ControlProperties::VisibleFlag() const
{
    // A fresh child widget is Hidden without ExplicitShowHide and so counts as visible; after
    // setVisible(false) both are set and the result is false.
    if (auto* widget = qobject_cast<QWidget*>(&self_))
        return !(widget->testAttribute(Qt::WA_WState_Hidden) && widget->testAttribute(Qt::WA_WState_ExplicitShowHide));
    if (auto* action = qobject_cast<QAction*>(&self_))
        return action->isVisible();
    return true;
}

ControlProperties* AsControl(QObject* object)
{
    // ControlProperties is no QObject, so qobject_cast cannot reach it; a null object gives
    // nullptr.
    return dynamic_cast<ControlProperties*>(object);
}

void ControlProperties::SetEnabledFlag(bool enabled)
{
    if (auto* widget = qobject_cast<QWidget*>(&self_))
        widget->setEnabled(enabled);
    else if (auto* action = qobject_cast<QAction*>(&self_))
        action->setEnabled(enabled);
}

void ControlProperties::SetVisibleFlag(bool visible)
{
    if (auto* widget = qobject_cast<QWidget*>(&self_))
        widget->setVisible(visible);
    else if (auto* action = qobject_cast<QAction*>(&self_))
        action->setVisible(visible);
}
