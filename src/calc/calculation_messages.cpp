#include "calc/calculation_messages.h"

#include <algorithm>

#include "calc/form_access.h"
#include "model/design_model.h"

void StartCalculationMessages(DesignModel& m)
{
    m.CalculationMessages.clear();
}

void RecordCalculationMessage(DesignModel& m, const std::string& line)
{
    if (std::find(m.CalculationMessages.begin(), m.CalculationMessages.end(), line) != m.CalculationMessages.end())
        return;
    m.CalculationMessages.push_back(line);
    // Shown at once, since not every run rebuilds the list before it ends.
    Forms().AddMessage(line);
}
