#pragma once

#include <algorithm>

#include "model/design_model.h"

// The pin-load and additional-load tables hold rows 1..20; a row count read from a damaged project
// file must not lead past them.
constexpr int kLoadTableRows = kLoadRowSlots - 1;

inline int UsedLoadRows(int count)
{
    return std::clamp(count, 0, kLoadTableRows);
}
