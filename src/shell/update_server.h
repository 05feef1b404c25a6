#pragma once

#include <cstdint>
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
    // The public half of the Ed25519 key that signs every update (64 hex digits). Only an installer
    // whose build number and SHA-256 it has signed is ever started.
    std::string updatePublicKey;
};

ServerSettings ReadServerSettings();

// The update folder of the server and the two files it holds there.
inline constexpr const char* UpdateServerFolder = "//dorm-et//DownloadUpdate//RDTQ//";
inline constexpr const char* UpdateVersionFile = "setup_RDTQ.ID";
inline constexpr const char* UpdateInstallerFile = "setup_RDTQ.exe";

// The bounds of the two downloads: a version file is a few lines, an installer a few megabytes.
inline constexpr int64_t kLargestVersionFileBytes = 64 * 1024;
inline constexpr int64_t kLargestInstallerBytes = kLargestDownloadBytes;

// The text that the update's signature covers: the installer's name, the build number that the
// version file announces and the installer's SHA-256 (lower-case hex), one per line. The version
// file carries the SHA-256 on its third line and the signature (128 hex digits) on its fourth.
std::string UpdateSignedText(int32_t build, const std::string& installerSha256);
