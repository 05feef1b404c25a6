/*
 * Resolves the folders and the settings path afresh on each call, starting from one process-wide
 * override or, when that is empty, the executable's folder. Whether that folder is writable
 * decides between it and a per-user one. Both routes end in WithTrailingSeparator, so names can be
 * appended directly.
 */
#include "shell/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace {
QString& FolderOverride()
{
    // Initialised on first use, even when that is the setter's call, so the variable never
    // overwrites a folder set by a test.
    static QString folder = qEnvironmentVariable("RDTQ_PROGRAM_DIR");
    return folder;
}

bool IsWritableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

QString UserFolder(QStandardPaths::StandardLocation location)
{
    QString folder = QStandardPaths::writableLocation(location);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    // Qt only names the location; it may not exist yet.
    QDir().mkpath(folder);
    return WithTrailingSeparator(folder);
}
}  // namespace

QString WithTrailingSeparator(const QString& folder)
{
    // On Windows "C:\Data" becomes "C:/Data/".
    QString result = QDir::fromNativeSeparators(folder);
    if (!result.isEmpty() && !result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result;
}

QString ProgramFolder()
{
    const QString& override = FolderOverride();
    return WithTrailingSeparator(override.isEmpty() ? QCoreApplication::applicationDirPath() : override);
}

QString SetProgramFolderForTesting(const QString& folder)
{
    // Hands back the raw override, empty if none stood, so passing it in again restores the
    // earlier state.
    return std::exchange(FolderOverride(), folder);
}

QString WorkingFolderBase()
{
    const QString program = ProgramFolder();
    return IsWritableFolder(program) ? program : UserFolder(QStandardPaths::AppDataLocation);
}

QString DefaultUpdateFolder()
{
    return WorkingFolderBase() + QStringLiteral("Update/");
}

QString SettingsFilePath()
{
    static const QString fileName = QStringLiteral("Korvesta-RDTQ.ini");
    const QString program = ProgramFolder();
    if (IsWritableFolder(program))
        return program + fileName;
    return UserFolder(QStandardPaths::AppConfigLocation) + fileName;
}
