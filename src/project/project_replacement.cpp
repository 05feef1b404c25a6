#include "project/project_replacement.h"

#include "platform/core/file_lineage.h"
#include "platform/core/file_write_lock.h"

bool WriteReplacingProject(const std::string& target, const std::function<bool()>& write)
{
    // Noted once the lineage is settled (kept or put back), whatever the write's outcome.
    struct Replaced
    {
        const std::string& target;
        ~Replaced() { NoteSavedUnderLock(target, nullptr); }
    } replaced{target};
    NewLineage lineage(target);
    const bool written = write();
    if (written)
        lineage.Keep();
    return written;
}
