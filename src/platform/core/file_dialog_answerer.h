#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/file_dialog.h"

// For tests: while it lives, every file dialog is recorded instead of shown and answered from a
// script of paths (nothing = the user cancels). When the script is used up, dialogs are cancelled.
class ScopedFileDialogAnswerer
{
public:
    explicit ScopedFileDialogAnswerer(std::vector<std::optional<std::string>> answers = {})
        : answers_(answers.begin(), answers.end())
    {
        previous_ = SetFileDialogHandler([this](const FileDialogRequest& request) {
            requests_.push_back(request);
            if (answers_.empty())
                return std::optional<std::string>();
            std::optional<std::string> answer = answers_.front();
            answers_.pop_front();
            return answer;
        });
    }
    ~ScopedFileDialogAnswerer() { SetFileDialogHandler(std::move(previous_)); }

    ScopedFileDialogAnswerer(const ScopedFileDialogAnswerer&) = delete;
    ScopedFileDialogAnswerer& operator=(const ScopedFileDialogAnswerer&) = delete;

    void Push(std::optional<std::string> answer) { answers_.push_back(std::move(answer)); }
    const std::vector<FileDialogRequest>& Requests() const { return requests_; }
    int Count() const { return static_cast<int>(requests_.size()); }

private:
    std::deque<std::optional<std::string>> answers_;
    std::vector<FileDialogRequest> requests_;
    FileDialogHandler previous_;
};
