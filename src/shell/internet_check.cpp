// The internet probe of the online commands and the download of the server's documents.
#include <QDir>
#include <QStandardPaths>

#include <exception>

#include "platform/core/exception_box.h"
#include "platform/core/message_box.h"
#include "platform/network.h"
#include "shell/Form_00_Haupt.h"
#include "shell/Form_Update.h"
#include "shell/Form_Video_Laden.h"
#include "shell/update_server.h"

namespace {
// Where downloaded documents are kept for the desktop's program to open.
QString DocumentsFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty())
        base = QDir::tempPath() + QStringLiteral("/Korvesta-RDTQ");
    return base + QStringLiteral("/Documents/");
}

std::string LastPart(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

uint8_t TForm00_Haupt::CheckInternetConnection()
{
    Network* network = CurrentNetwork();
    if (network && network->CanReach(ReadServerSettings().probeAddress))
        return 0;
    // The splash would cover the box.
    if (Form_VideoLaden)
        Form_VideoLaden->resize(0, 0);
    ShowMessageBox(UiText[953], "Korvesta", MsgButtons::Ok, MsgIcon::Warning);
    return 1;
}

std::string TForm00_Haupt::FetchDocument(const std::string& serverPath)
{
    const std::string name = LastPart(serverPath);
    Network* network = CurrentNetwork();
    if (!network || name.empty())
        return {};
    const QString folder = DocumentsFolder();
    QDir().mkpath(folder);
    const std::string local = (folder + QString::fromStdString(name)).toStdString();
    try {
        network->DownloadToFile(ReadServerSettings().downloadAccount, serverPath, local, {});
    } catch (...) {
        ShowExceptionBox(std::current_exception());
        return {};
    }
    return local;
}

void TForm00_Haupt::CheckForUpdateSilently()
{
    // Without a network (the tests run so) there is nothing to check and nothing to tell.
    if (!CurrentNetwork() || !FormUpdate)
        return;
    if (CheckInternetConnection() != 0)
        return;
    FormUpdate->ReadVersionFile();
    if (FormUpdate->OwnBuild < FormUpdate->ServerBuild)
        FormUpdate->exec();
}
