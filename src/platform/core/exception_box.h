#pragma once

#include <exception>
#include <functional>

// The application's exception box: an error that escapes an event handler is shown to the user in
// one error box, the handler stops there, and the program goes on with the next event.

// Caption of the exception box.
inline constexpr const char* kExceptionBoxCaption = "Korvesta";

// Shows the exception in the error box. An exception that is not a std::exception carries no
// message of its own and is shown with an empty text.
void ShowExceptionBox(std::exception_ptr error);

// Runs an event handler; an exception escaping it is shown by ShowExceptionBox and goes no further.
// An empty handler does nothing. Returns false when the handler stopped on an exception.
bool RunHandler(const std::function<void()>& handler);
