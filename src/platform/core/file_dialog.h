#pragma once

#include <functional>
#include <optional>
#include <string>

// Every open and save dialog of the program goes through AskFileName. The GUI installs a handler
// that shows a real dialog; tests install an answerer that records the request and picks a file for
// the user (or cancels).

enum class FileDialogKind { Open, Save };

struct FileDialogRequest
{
    FileDialogKind kind = FileDialogKind::Open;
    std::string title;     // UTF-8; empty: the platform's default title
    std::string folder;    // initial folder
    std::string fileName;  // proposed file name (save dialogs)
    std::string filter;    // "*.vx2|*.vx2": pairs of description and pattern, '|' between them
};

using FileDialogHandler = std::function<std::optional<std::string>(const FileDialogRequest&)>;

// The chosen path, or nothing when the user cancelled. A save dialog asks before it lets the user
// pick an existing file; an open dialog accepts only an existing file. Without a handler every
// dialog is cancelled.
std::optional<std::string> AskFileName(const FileDialogRequest& request);

// Installs the handler and returns the one it replaces.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);
