/*
 * Runs a Qt file dialog for each file request and hands the chosen path back as UTF-8, or nothing
 * on cancel: InstallWidgetFileDialogHandler registers ShowFileDialog, which has QtFilters turn the
 * request's filter text into Qt's form first.
 */
#include "platform/widget_file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

#include "platform/core/file_dialog.h"

namespace {
// "*.vx2|*.vx2" becomes the Qt filter "*.vx2 (*.vx2)".
QStringList QtFilters(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // The parts are pairs of label and pattern; a last label without a pattern is left out, and an
    // empty filter gives an empty list.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    return filters;
}

std::optional<std::string> ShowFileDialog(const FileDialogRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                       QString::fromStdString(request.folder));
    dialog.setNameFilters(QtFilters(request.filter));
    if (request.kind == FileDialogKind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(QString::fromStdString(request.fileName));
        // A name typed without extension gets the filter's ("vx2").
        dialog.setDefaultSuffix(QString::fromStdString(request.filter).section(QLatin1Char('.'), -1));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // ExistingFile lets the user pick one file, so the front of the selection is the whole
        // answer.
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}
}  // namespace

void InstallWidgetFileDialogHandler()
{
    SetFileDialogHandler(ShowFileDialog);
}
