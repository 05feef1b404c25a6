#include "shell/update_server.h"

#include <QFileInfo>

#include "platform/core/ini_file.h"
#include "shell/program_folder.h"

namespace {
const char* const Section = "Server";

// The defaults stand until the settings file names the real ones.
const char* const DefaultProbeAddress = "https://www.korvesta.com/";
const char* const DefaultHost = "ftp.korvesta.com";
const char* const DefaultUser = "rdtq-client";
const char* const DefaultVersionPassword = "rdtq-check";
const char* const DefaultDownloadPassword = "rdtq-update";
}  // namespace

ServerSettings ReadServerSettings()
{
    IniFile ini(SettingsFilePath().toStdString());
    if (QFileInfo::exists(SettingsFilePath()))
        ini.Load();  // an unreadable file leaves every default standing
    ServerSettings settings;
    settings.probeAddress = ini.ReadString(Section, "ProbeAddress", DefaultProbeAddress);
    const std::string host = ini.ReadString(Section, "Host", DefaultHost);
    const std::string user = ini.ReadString(Section, "User", DefaultUser);
    settings.versionAccount = {host, user, ini.ReadString(Section, "VersionPassword", DefaultVersionPassword)};
    settings.downloadAccount = {host, user, ini.ReadString(Section, "DownloadPassword", DefaultDownloadPassword)};
    return settings;
}
