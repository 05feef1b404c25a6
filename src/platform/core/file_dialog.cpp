/*
 * Keeps one process-wide handler in a function-local static, which AskFileName calls and
 * SetFileDialogHandler swaps, so it is constructed before its first use.
 */
#include "platform/core/file_dialog.h"

#include <utility>

namespace {
FileDialogHandler& CurrentHandler()
{
    static FileDialogHandler handler;
    return handler;
}
}  // namespace

std::optional<std::string> AskFileName(const FileDialogRequest& request)
{
    if (const FileDialogHandler& handler = CurrentHandler())
        return handler(request);
    return std::nullopt;
}

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler)
{
    return std::exchange(CurrentHandler(), std::move(handler));
}
