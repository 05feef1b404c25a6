/*
 * Keeps a run's problem lines in the model, passing each new one on to the form, and builds
 * message texts from language slots.
 */
#include "calc/calculation_messages.h"

#include <algorithm>

#include "calc/form_access.h"
#include "model/design_model.h"
#include "platform/core/quoted_text.h"

void StartCalculationMessages(DesignModel& m)
{
    m.CalculationMessages.clear();
}

void RecordCalculationMessage(DesignModel& m, const std::string& line)
{
    // Whole texts are compared, so the same problem with another number in it is a new line.
    if (std::find(m.CalculationMessages.begin(), m.CalculationMessages.end(), line) != m.CalculationMessages.end())
        return;
    m.CalculationMessages.push_back(line);
    // Shown at once, since not every run rebuilds the list before it ends.
    Forms().AddMessage(line);
}

std::string FilledTextSlot(const DesignModel& m, int slot, std::initializer_list<std::string> args)
{
    std::string text = m.UiText[slot];
    if (text.empty()) {
        // "hx" and "0" give "hx | 0"; empty arguments at the start leave no separator.
        for (const std::string& arg : args)
            text += (text.empty() ? "" : " | ") + arg;
        return text;
    }
    return FilledText(text, args);
}
