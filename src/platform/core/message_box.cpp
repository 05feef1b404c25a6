/*
 * Passes message boxes to the one installed handler, or answers them itself when there is none,
 * and counts those with the error icon either way.
 */
#include "platform/core/message_box.h"

#include <atomic>
#include <utility>

namespace {
// Built on first use, so a handler can be installed even while other static objects are being set
// up.
MessageBoxHandler& CurrentHandler()
{
    static MessageBoxHandler handler;
    return handler;
}

std::atomic<unsigned> errorBoxes{0};
}  // namespace

MsgAnswer ShowMessageBox(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon icon)
{
    const MessageBoxRequest request{text, caption, buttons, icon};
    if (icon == MsgIcon::Error)
        ++errorBoxes;
    if (const MessageBoxHandler& handler = CurrentHandler())
        return handler(request);
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgAnswer::Yes;
    default:
        return MsgAnswer::Ok;
    }
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    return std::exchange(CurrentHandler(), std::move(handler));
}

unsigned ErrorBoxCount()
{
    return errorBoxes.load();
}
