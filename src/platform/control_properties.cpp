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

ControlProperties* AsControl(QObject* object)
{
    return dynamic_cast<ControlProperties*>(object);
}
