/*
 * Splits putting another project into a file into two steps that share no state: one finds out who
 * else has the file open and asks the user, the other wraps the write in a change of the file's
 * lineage. The write does not check that the question was put, so the caller must ask first.
 */
#include "project/project_replacement.h"

#include <vector>

#include "platform/core/file_lineage.h"
#include "platform/core/file_messages.h"
#include "platform/core/file_users.h"
#include "platform/core/file_write_lock.h"
#include "platform/core/message_box.h"

bool WriteReplacingProject(const std::string& target, const std::function<bool()>& write)
{
    // Noted once the lineage is settled (kept or put back), whatever the write's outcome.
    struct Replaced
    {
        const std::string& target;
        ~Replaced() { NoteSavedUnderLock(target, nullptr); }
    } replaced{target};
    // Declared after `replaced` and so destroyed before it: without Keep the old lineage is back
    // by the time the note is made, also when `write` throws.
    NewLineage lineage(target);
    const bool written = write();
    if (written)
        lineage.Keep();
    return written;
}

bool MayNewProjectReplace(const std::string& chosen, bool& asked, std::string* error)
{
    asked = false;
    std::vector<FileUser> others;
    std::string reason;
    bool waitEnded = false;
    if (!OthersWithFileOpen(chosen, others, &reason, &waitEnded)) {
        // An ended wait is a failure, not a question: `asked` stays false and the reason goes to
        // the caller.
        if (waitEnded) {
            if (error)
                *error = reason;
            return false;
        }
        asked = true;
        return ShowMessageBox(FileTextOf(FileText::NewProjectUsersUnknown, {chosen, reason}), "Korvesta",
                              MsgButtons::YesNo, MsgIcon::Warning) == MsgAnswer::Yes;
    }
    if (others.empty())
        return true;
    asked = true;
    const std::string users = FileUsersText(others);
    // Only the text for several users takes a count: with three others it gets the path, "3" and
    // their list.
    const std::string question =
        others.size() == 1
            ? FileTextOf(FileText::NewProjectOverOne, {chosen, users})
            : FileTextOf(FileText::NewProjectOverMany, {chosen, std::to_string(others.size()), users});
    return ShowMessageBox(question, "Korvesta", MsgButtons::YesNo, MsgIcon::Warning) == MsgAnswer::Yes;
}
