#pragma once

#include <functional>
#include <string>

// Every message box of the program goes through ShowMessageBox. The GUI installs a handler that
// shows a real box; tests install an answerer that records what was shown and answers for the user.

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct MessageBoxRequest
{
    std::string text;     // UTF-8
    std::string caption;  // UTF-8
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
};

using MessageBoxHandler = std::function<MsgAnswer(const MessageBoxRequest&)>;

MsgAnswer ShowMessageBox(const std::string& text, const std::string& caption,
                         MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None);

// Installs the handler and returns the one it replaces. Without a handler a box answers Ok/Yes.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// How many boxes with the error icon ShowMessageBox has shown so far (the exception box among them).
// A caller that runs a step compares two readings to learn whether the step refused an input.
unsigned ErrorBoxCount();
