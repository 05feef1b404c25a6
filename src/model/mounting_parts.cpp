/*
 * Looks up mounting parts in the fixed name table, by exact name or by name prefix.
 */
#include "model/mounting_parts.h"

#include <string_view>

bool MountingPartHasNoArticleNumber(int index)
{
    // Also catches the -1 that MountingPartIndex returns.
    if (index < 0 || index >= kMountingPartCount)
        return false;
    const std::string_view name = kMountingPartNames[size_t(index)];
    return name.starts_with("ZusBew") || name.starts_with("BefOTeil");
}

int MountingPartIndex(std::string_view name)
{
    for (int i = 0; i < kMountingPartCount; ++i)
        if (name == kMountingPartNames[size_t(i)])
            return i;
    return -1;
}
