#pragma once

#include <string>

#include "platform/network.h"

// The maker's servers: the web address the internet probe tries, and the FTP server that holds the
// update and the documents. Host, account and passwords are settings of the settings file's
// section "Server", read afresh before each use; what the file does not name keeps the program's
// default. They are handed to the network layer only, never shown and never logged.
struct ServerSettings
{
    std::string probeAddress;
    FtpAccount versionAccount;   // reads the version file
    FtpAccount downloadAccount;  // downloads the installer and the documents
};

ServerSettings ReadServerSettings();

// The update folder of the server and the two files it holds there.
inline constexpr const char* UpdateServerFolder = "//dorm-et//DownloadUpdate//RDTQ//";
inline constexpr const char* UpdateVersionFile = "setup_RDTQ.ID";
inline constexpr const char* UpdateInstallerFile = "setup_RDTQ.exe";
