#include "app/startup.h"

#include <QEvent>
#include <QFile>

#include <cstdio>
#include <exception>
#include <unistd.h>

#include "app/create_forms.h"
#include "app/single_instance.h"
#include "platform/core/build_info.h"
#include "platform/application.h"
#include "platform/core/exception_box.h"
#include "platform/core/message_box.h"
#include "platform/network.h"
#include "platform/widget_file_dialog.h"
#include "platform/widget_message_box.h"
#include "shell/Form_00_Haupt.h"

namespace {
const char* const MessageCaption = "Korvesta";

// Milliseconds since the kernel started this process (clock-tick resolution).
long MillisecondsSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray statText = stat.readAll();
    // Fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = statText.mid(statText.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    const double startSeconds = fields[19].toDouble() / double(sysconf(_SC_CLK_TCK));
    const double upSeconds = uptime.readAll().split(' ').value(0).toDouble();
    return long((upSeconds - startSeconds) * 1000.0);
}

// Reports, once, when the main window is first painted (RDTQ_REPORT_STARTUP_TIME set).
class StartupTimeReporter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            std::fprintf(stderr, "rdtq: main window shown %ld ms after process start\n",
                         MillisecondsSinceProcessStart());
            std::fflush(stderr);
            watched->removeEventFilter(this);
        }
        return false;
    }
};

void InstallMessageBoxHandler()
{
    // Test mode only: the program's process tests read the boxes from standard error instead of
    // answering a window; the box answers as if the user had pressed its first button.
    if (qEnvironmentVariableIsSet("RDTQ_MESSAGE_BOXES_TO_STDERR")) {
        SetMessageBoxHandler([](const MessageBoxRequest& request) {
            std::fprintf(stderr, "rdtq message box [%s]: %s\n", request.caption.c_str(), request.text.c_str());
            std::fflush(stderr);
            return request.buttons == MsgButtons::YesNo || request.buttons == MsgButtons::YesNoCancel
                       ? MsgAnswer::Yes
                       : MsgAnswer::Ok;
        });
        return;
    }
    InstallWidgetMessageBoxHandler();
    InstallWidgetFileDialogHandler();
}
}  // namespace

int RunProgram(int argc, char** argv)
{
    Application app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(build_info::ProductName));
    InstallMessageBoxHandler();

    const SingleInstanceGuard guard(QString::fromLatin1(build_info::ProductName));
    if (!guard.IsFirst()) {
        ShowMessageBox("Neu starten kann die Anwendung nicht", MessageCaption, MsgButtons::Ok, MsgIcon::Warning);
        return 0;
    }

    // The process tests run the program without a network, so that they never reach a server.
    if (!qEnvironmentVariableIsSet("RDTQ_NO_NETWORK"))
        InstallNetwork(MakeCurlNetwork());

    try {
        CreateForms();
        Form00_Haupt->CommandLineArguments = QCoreApplication::arguments().mid(1);
        StartupTimeReporter reporter;
        if (qEnvironmentVariableIsSet("RDTQ_REPORT_STARTUP_TIME"))
            Form00_Haupt->installEventFilter(&reporter);
        Form00_Haupt->FinishStartupAfterFirstPaint();
        Form00_Haupt->show();
        app.exec();
    } catch (...) {
        // What escapes the creation of the forms or the message loop is shown, then the program ends.
        ShowExceptionBox(std::current_exception());
    }
    DestroyForms();
    return 0;
}
