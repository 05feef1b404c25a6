#include "platform/core/exception_box.h"

#include <string>

#include "platform/core/message_box.h"

void ShowExceptionBox(std::exception_ptr error)
{
    std::string text;
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        // Not one of ours: there is no message to show, but the box still tells the user.
    }
    ShowMessageBox(text, kExceptionBoxCaption, MsgButtons::Ok, MsgIcon::Error);
}

bool RunHandler(const std::function<void()>& handler)
{
    if (!handler)
        return true;
    try {
        handler();
        return true;
    } catch (...) {
        ShowExceptionBox(std::current_exception());
        return false;
    }
}
