#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

// The program's only door to the network: the internet probe and FTP downloads. The program installs
// the libcurl implementation at start-up; tests install a fake, so that no test ever reaches a
// server. Without an installed network every probe fails and every transfer is refused.

// An FTP account of the maker's server. The password is handed to the transfer only: it never
// travels inside an address and is never written into a message or a log.
struct FtpAccount
{
    std::string host;
    std::string user;
    std::string password;
    // The account and the files travel encrypted (TLS, the server's certificate verified); a server
    // without TLS is refused before the account is sent, unless this allows a plain connection.
    bool allowUnencrypted = false;
};

// The largest file a transfer takes unless the caller names a smaller bound: a server that sends
// more is cut off instead of filling the memory.
inline constexpr int64_t kLargestDownloadBytes = int64_t(512) << 20;

enum class TransferDirection { Read, Write };

// Progress of one transfer; each callback may be empty. The begin and end callbacks fire once per
// transfer (the end one also after a failed transfer); the work one with the bytes moved so far.
struct TransferProgress
{
    std::function<void(TransferDirection)> begin;
    std::function<void(TransferDirection, int64_t bytesSoFar)> work;
    std::function<void(TransferDirection)> end;
};

// A connection, log-in or transfer failure. Its text names the server and the file, never the account's password.
class NetworkError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The error for a file larger than the transfer's bound; one text for every network.
NetworkError FileTooLargeError(const FtpAccount& account, const std::string& serverPath, int64_t maxBytes);

class Network
{
public:
    virtual ~Network() = default;
    // True when a connection to the web address can be made now (an attempt is forced).
    virtual bool CanReach(const std::string& address) = 0;
    // The whole file at `serverPath` on the account's server; throws NetworkError, also for a file
    // of more than `maxBytes` bytes.
    virtual std::string Download(const FtpAccount& account, const std::string& serverPath,
                                 const TransferProgress& progress, int64_t maxBytes) = 0;

    // Downloads into the file `localPath`, which is replaced completely or not at all; throws
    // NetworkError for the transfer and for the write.
    void DownloadToFile(const FtpAccount& account, const std::string& serverPath, const std::string& localPath,
                        const TransferProgress& progress, int64_t maxBytes = kLargestDownloadBytes);
};

// The installed network, or null when none is installed.
Network* CurrentNetwork();
// Installs `network` and returns the one it replaces.
std::unique_ptr<Network> InstallNetwork(std::unique_ptr<Network> network);

// The libcurl network: FTP in passive mode over IPv4, without a proxy, over TLS unless the account
// allows a plain connection.
std::unique_ptr<Network> MakeCurlNetwork();

// The address of a file on an FTP server, without any account: "ftp://host/%2F..." so that the path
// counts from the server's root. Doubled separators in stored paths are taken as single ones, and
// each part of the path is escaped.
std::string FtpFileAddress(const std::string& host, const std::string& serverPath);
