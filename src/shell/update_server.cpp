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
// The maker's update key; its secret half never leaves the maker's signing machine.
const char* const DefaultUpdatePublicKey = "dc73931bb544b2a4d5ea82549104a27ca65ad4a0cf65de2a3bb87d64d423facb";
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
    // Only for a server that has no TLS: then the account and the files travel readable.
    const bool allowUnencrypted = ini.ReadInteger(Section, "AllowPlainFtp", 0) == 1;
    settings.versionAccount = {host, user, ini.ReadString(Section, "VersionPassword", DefaultVersionPassword),
                               allowUnencrypted};
    settings.downloadAccount = {host, user, ini.ReadString(Section, "DownloadPassword", DefaultDownloadPassword),
                                allowUnencrypted};
    settings.updatePublicKey = ini.ReadString(Section, "UpdatePublicKey", DefaultUpdatePublicKey);
    return settings;
}

std::string UpdateSignedText(int32_t build, const std::string& installerSha256)
{
    return std::string(UpdateInstallerFile) + "\n" + std::to_string(build) + "\n" + installerSha256;
}
