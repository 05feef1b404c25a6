#include "model/design_model.h"

#include <type_traits>

// The forms copy and reset the model as a whole; keep it a plain value type.
static_assert(std::is_copy_assignable_v<DesignModel>);
