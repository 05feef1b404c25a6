#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "calc/buildable_parts.h"
#include "calc/input_check.h"
#include "model/design_model.h"

// True when the message list holds the line that refuses the model field `field` (with its index,
// "AL[1]"). The line names the box as the user knows it, not the field: the refusal is taken from
// the checks themselves, which the model after the refused calculation still fails.
inline bool RefusalListed(const DesignModel& m, const std::vector<std::string>& messages, const std::string& field)
{
    for (const std::vector<RefusedInput>& refused : {FindUnusableInputs(m), FindUnbuildableAnchorParts(m)})
        for (const RefusedInput& r : refused)
            if (r.Field == field && std::find(messages.begin(), messages.end(), r.Message) != messages.end())
                return true;
    return false;
}
