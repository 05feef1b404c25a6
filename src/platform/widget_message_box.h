#pragma once

#include <QMessageBox>
#include <memory>

#include "platform/core/message_box.h"

class QWidget;

// The message boxes of the GUI: QMessageBox behind ShowMessageBox.

// Installs the QMessageBox handler into ShowMessageBox. The box is modal over the active window.
void InstallWidgetMessageBoxHandler();

// The box for a request, ready to be shown (exposed so that its make-up can be checked).
std::unique_ptr<QMessageBox> CreateMessageBox(const MessageBoxRequest& request, QWidget* parent);

// The answer for the button that closed the box; a box closed without a button (Escape, window
// close) gives the answer of its cancelling button: Cancel, No for a yes/no box, Ok for a lone Ok.
MsgAnswer AnswerOfBox(const QMessageBox& box, const MessageBoxRequest& request);
