#pragma once

#include <QWidget>

#include "platform/controls.h"
#include "platform/form_registry.h"
#include "platform/memo.h"
#include "platform/string_grid.h"
#include "project/control_binding.h"

// A control that the binding names and that its form does not hold yet takes part as a stand-in
// of its class, placed on its form, so that tests and benchmarks see the whole set of stored
// controls while forms are still being built. The result panel, whose controls carry no binding,
// gets a combo box, an edit and a check box when it has no stored control of its own.
inline void AddStandInControls()
{
    for (const BoundControl& bound : BoundControls()) {
        QWidget* form = FindFormByClassName(bound.formClass);
        if (!form || FindFormComponent(form, bound.control))
            continue;
        const QString& kind = bound.className;
        if (kind == QLatin1String("TEdit"))
            new TEdit(form, bound.control);
        else if (kind == QLatin1String("TMemo"))
            new TMemo(form, bound.control);
        else if (kind == QLatin1String("TComboBox"))
            new TComboBox(form, bound.control);
        else if (kind == QLatin1String("TMenuItem"))
            new TMenuItem(form, bound.control);
        else if (kind == QLatin1String("TCheckBox"))
            new TCheckBox(form, bound.control);
        else if (kind == QLatin1String("TRadioButton"))
            new TRadioButton(form, bound.control);
        else if (kind == QLatin1String("TSpeedButton"))
            new TSpeedButton(form, bound.control);
        else
            new TStringGrid(form, bound.control);
    }
    QWidget* results = FindFormByClassName(QStringLiteral("TForm03_Ergebnis"));
    if (!results)
        return;
    for (ControlProperties* control : FormComponents(results))
        if (control->ClassName() == QLatin1String("TComboBox") || control->ClassName() == QLatin1String("TEdit"))
            return;
    new TComboBox(results, QStringLiteral("ComboBox1"));
    new TEdit(results, QStringLiteral("Edit1"));
    new TCheckBox(results, QStringLiteral("CheckBox1"));
}
