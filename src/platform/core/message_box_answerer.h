#pragma once

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/message_box.h"

// For tests: while it lives, every message box is recorded instead of shown and answered from a
// script. When the script is used up, a box answers as a user who presses the default button
// (Ok, or Yes for a question). The previous handler comes back when the answerer goes.
class ScopedMessageBoxAnswerer
{
public:
    explicit ScopedMessageBoxAnswerer(std::vector<MsgAnswer> answers = {})
        : answers_(answers.begin(), answers.end())
    {
        previous_ = SetMessageBoxHandler([this](const MessageBoxRequest& request) { return Answer(request); });
    }
    ~ScopedMessageBoxAnswerer() { SetMessageBoxHandler(std::move(previous_)); }

    ScopedMessageBoxAnswerer(const ScopedMessageBoxAnswerer&) = delete;
    ScopedMessageBoxAnswerer& operator=(const ScopedMessageBoxAnswerer&) = delete;

    // Appends an answer to the script.
    void Push(MsgAnswer answer) { answers_.push_back(answer); }

    // Runs while the box is "open", before it is answered: lets a test act as the window system
    // would while a modal box is up (focus changes, timers).
    void SetWhileOpen(std::function<void(const MessageBoxRequest&)> action) { whileOpen_ = std::move(action); }

    const std::vector<MessageBoxRequest>& Requests() const { return requests_; }
    int Count() const { return static_cast<int>(requests_.size()); }
    const MessageBoxRequest& Last() const { return requests_.back(); }
    void Clear() { requests_.clear(); }

private:
    MsgAnswer Answer(const MessageBoxRequest& request)
    {
        requests_.push_back(request);
        if (whileOpen_)
            whileOpen_(request);
        if (!answers_.empty()) {
            const MsgAnswer answer = answers_.front();
            answers_.pop_front();
            return answer;
        }
        switch (request.buttons) {
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel:
            return MsgAnswer::Yes;
        default:
            return MsgAnswer::Ok;
        }
    }

    std::deque<MsgAnswer> answers_;
    std::vector<MessageBoxRequest> requests_;
    std::function<void(const MessageBoxRequest&)> whileOpen_;
    MessageBoxHandler previous_;
};
