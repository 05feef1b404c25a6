/*
 * Shows message requests as Qt message boxes and turns the button that closed them into an answer.
 * The handler that InstallWidgetMessageBoxHandler registers builds the box with CreateMessageBox,
 * runs it, and reads the result with AnswerOfBox. CancellingAnswer supplies the answer where no
 * button can be read.
 */
#include "platform/widget_message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>

namespace {
QMessageBox::Icon IconOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Has to agree with the escape button set in CreateMessageBox: Cancel where there is one, No for a
// yes/no pair, otherwise Ok.
MsgAnswer CancellingAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
        return MsgAnswer::Cancel;
    case MsgButtons::YesNo:
        return MsgAnswer::No;
    case MsgButtons::Ok:
        break;
    }
    return MsgAnswer::Ok;
}
}  // namespace

std::unique_ptr<QMessageBox> CreateMessageBox(const MessageBoxRequest& request, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(QString::fromStdString(request.caption));
    box->setText(QString::fromStdString(request.text));
    // Without this Qt guesses the format, and a text that looks like HTML would lose its tags on
    // the screen.
    box->setTextFormat(Qt::PlainText);
    box->setIcon(IconOf(request.icon));
    box->setStandardButtons(ButtonsOf(request.buttons));
    // The first button is the default, as in the system's message boxes.
    box->setDefaultButton(request.buttons == MsgButtons::YesNo || request.buttons == MsgButtons::YesNoCancel
                              ? QMessageBox::Yes
                              : QMessageBox::Ok);
    // button() finds only buttons already in the box, so the standard buttons have to be set
    // first.
    box->setEscapeButton(box->button(request.buttons == MsgButtons::YesNo ? QMessageBox::No
                                     : request.buttons == MsgButtons::Ok  ? QMessageBox::Ok
                                                                          : QMessageBox::Cancel));
    return box;
}

MsgAnswer AnswerOfBox(const QMessageBox& box, const MessageBoxRequest& request)
{
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return MsgAnswer::Ok;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    default:
        return CancellingAnswer(request.buttons);
    }
}

void InstallWidgetMessageBoxHandler()
{
    SetMessageBoxHandler([](const MessageBoxRequest& request) {
        std::unique_ptr<QMessageBox> box = CreateMessageBox(request, QApplication::activeWindow());
        // exec() runs its own event loop, in which the parent window can be deleted along with its
        // child box. This pointer then turns null, and letting the unique_ptr delete the box again
        // would be a double delete.
        const QPointer<QMessageBox> alive(box.get());
        box->exec();
        if (!alive) {
            // The window under the box went away and took the box with it.
            (void)box.release();
            return CancellingAnswer(request.buttons);
        }
        return AnswerOfBox(*box, request);
    });
}
