#include "platform/core/build_info.h"
