#include "platform/network.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QUrl>

// The library is opened on the first transfer (see Curl()); its header gives the types only.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>

#include "platform/core/atomic_file.h"

namespace {

std::unique_ptr<Network>& Installed()
{
    static std::unique_ptr<Network> network;
    return network;
}

// libcurl, opened when the program first talks to a server. Linked to the program, it and the
// two dozen libraries it draws in (TLS, Kerberos, LDAP, SSH) would be loaded at every start, before
// the window can show, although most sessions never reach a server.
struct CurlLibrary
{
    CURLcode (*global_init)(long) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    bool loaded = false;
};

template <typename Function>
bool Bind(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// The opened library, initialised once; `loaded` is false when it cannot be opened (then every
// transfer fails as without a network).
const CurlLibrary& Curl()
{
    static const CurlLibrary library = [] {
        CurlLibrary curl;
        void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return curl;
        curl.loaded = Bind(handle, "curl_global_init", curl.global_init) && Bind(handle, "curl_easy_init", curl.easy_init)
                      && Bind(handle, "curl_easy_setopt", curl.easy_setopt)
                      && Bind(handle, "curl_easy_perform", curl.easy_perform)
                      && Bind(handle, "curl_easy_cleanup", curl.easy_cleanup)
                      && Bind(handle, "curl_easy_strerror", curl.easy_strerror)
                      && curl.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        return curl;
    }();
    return library;
}

// Keeps the window alive while a transfer runs on the user-interface thread: paints and timers go
// on. Clicks and keys wait until the transfer is over, so that no command starts inside another.
void KeepWindowsAlive()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

struct CurlHandle
{
    CURL* handle = nullptr;
    CurlHandle()
    {
        if (Curl().loaded)
            handle = Curl().easy_init();
    }
    ~CurlHandle()
    {
        if (handle)
            Curl().easy_cleanup(handle);
    }
    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;

    // One option of this transfer; the value goes through as given (long, text, pointer).
    template <typename Value>
    void Set(CURLoption option, Value value)
    {
        Curl().easy_setopt(handle, option, value);
    }
    CURLcode Perform() { return Curl().easy_perform(handle); }
};

struct DownloadState
{
    std::string content;
    const TransferProgress* progress = nullptr;
    int64_t maxBytes = 0;
    bool tooLarge = false;
};

size_t AppendBytes(char* data, size_t size, size_t count, void* user)
{
    auto* state = static_cast<DownloadState*>(user);
    // A server that announces no size, or the wrong one, is cut off at the bound all the same.
    if (int64_t(state->content.size() + size * count) > state->maxBytes) {
        state->tooLarge = true;
        return 0;
    }
    state->content.append(data, size * count);
    return size * count;
}

int ReportProgress(void* user, curl_off_t /*total*/, curl_off_t received, curl_off_t, curl_off_t)
{
    auto* state = static_cast<DownloadState*>(user);
    if (state->progress->work)
        state->progress->work(TransferDirection::Read, int64_t(received));
    KeepWindowsAlive();
    return 0;
}

// How long a dead server may hold the program: a connection that does not come up, or a transfer
// that stalls, ends with an error instead of freezing the window for good.
constexpr long kConnectTimeoutSeconds = 30;
constexpr long kProbeTimeoutSeconds = 3;
constexpr long kStallSeconds = 60;

class CurlNetwork : public Network
{
public:
    bool CanReach(const std::string& address) override
    {
        CurlHandle curl;
        if (!curl.handle)
            return false;
        curl.Set(CURLOPT_URL, address.c_str());
        curl.Set(CURLOPT_CONNECT_ONLY, 1L);
        // A probe that waits longer only holds the user up: a slow network counts as none.
        curl.Set(CURLOPT_TIMEOUT, kProbeTimeoutSeconds);
        curl.Set(CURLOPT_NOSIGNAL, 1L);
        return curl.Perform() == CURLE_OK;
    }

    std::string Download(const FtpAccount& account, const std::string& serverPath,
                         const TransferProgress& progress, int64_t maxBytes) override
    {
        CurlHandle curl;
        if (!curl.handle)
            throw NetworkError("Die Netzwerkverbindung kann nicht aufgebaut werden.");
        const std::string address = FtpFileAddress(account.host, serverPath);
        DownloadState state;
        state.progress = &progress;
        state.maxBytes = maxBytes;
        char error[CURL_ERROR_SIZE] = {};
        curl.Set(CURLOPT_URL, address.c_str());
        curl.Set(CURLOPT_USERNAME, account.user.c_str());
        curl.Set(CURLOPT_PASSWORD, account.password.c_str());
        curl.Set(CURLOPT_PROTOCOLS_STR, "ftp");
        curl.Set(CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
        curl.Set(CURLOPT_PROXY, "");
        curl.Set(CURLOPT_FORBID_REUSE, 1L);
        curl.Set(CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
        curl.Set(CURLOPT_TRANSFERTEXT, 0L);  // byte-exact
        // Without TLS a man in the middle reads the account and serves files of his own: a server that
        // offers none is refused before the account is sent, unless the settings allow it.
        curl.Set(CURLOPT_USE_SSL, long(account.allowUnencrypted ? CURLUSESSL_TRY : CURLUSESSL_ALL));
        curl.Set(CURLOPT_SSL_VERIFYPEER, 1L);
        curl.Set(CURLOPT_SSL_VERIFYHOST, 2L);
        curl.Set(CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
        curl.Set(CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
        curl.Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl.Set(CURLOPT_LOW_SPEED_TIME, kStallSeconds);
        curl.Set(CURLOPT_NOSIGNAL, 1L);
        curl.Set(CURLOPT_WRITEFUNCTION, AppendBytes);
        curl.Set(CURLOPT_WRITEDATA, &state);
        curl.Set(CURLOPT_XFERINFOFUNCTION, ReportProgress);
        curl.Set(CURLOPT_XFERINFODATA, &state);
        curl.Set(CURLOPT_NOPROGRESS, 0L);
        curl.Set(CURLOPT_ERRORBUFFER, error);

        if (progress.begin)
            progress.begin(TransferDirection::Read);
        const CURLcode result = curl.Perform();
        if (progress.end)
            progress.end(TransferDirection::Read);
        if (state.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
            throw FileTooLargeError(account, serverPath, maxBytes);
        if (result != CURLE_OK) {
            std::string reason = error[0] ? error : Curl().easy_strerror(result);
            if (result == CURLE_USE_SSL_FAILED)
                reason = "der Server bietet keine verschlüsselte Verbindung an (" + reason + ")";
            throw NetworkError("Die Datei \"" + serverPath + "\" kann vom Server \"" + account.host +
                               "\" nicht geladen werden: " + reason);
        }
        return std::move(state.content);
    }
};

}  // namespace

NetworkError FileTooLargeError(const FtpAccount& account, const std::string& serverPath, int64_t maxBytes)
{
    return NetworkError("Die Datei \"" + serverPath + "\" vom Server \"" + account.host + "\" ist größer als " +
                        std::to_string(maxBytes) + " Bytes und wird nicht geladen.");
}

void Network::DownloadToFile(const FtpAccount& account, const std::string& serverPath, const std::string& localPath,
                             const TransferProgress& progress, int64_t maxBytes)
{
    const std::string content = Download(account, serverPath, progress, maxBytes);
    std::string error;
    if (!WriteFileAtomically(localPath, content, &error))
        throw NetworkError("Die Datei \"" + localPath + "\" kann nicht geschrieben werden: " + error);
}

Network* CurrentNetwork()
{
    return Installed().get();
}

std::unique_ptr<Network> InstallNetwork(std::unique_ptr<Network> network)
{
    std::swap(Installed(), network);
    return network;
}

std::unique_ptr<Network> MakeCurlNetwork()
{
    return std::make_unique<CurlNetwork>();
}

std::string FtpFileAddress(const std::string& host, const std::string& serverPath)
{
    std::string address = "ftp://" + host + "/%2F";
    bool first = true;
    size_t start = 0;
    while (start <= serverPath.size()) {
        size_t end = serverPath.find('/', start);
        if (end == std::string::npos)
            end = serverPath.size();
        if (end > start) {
            // Every byte but letters, digits and "-._~" as %XX.
            const QByteArray part = QByteArray::fromStdString(serverPath.substr(start, end - start));
            if (!first)
                address += '/';
            address += QUrl::toPercentEncoding(part).toStdString();
            first = false;
        }
        start = end + 1;
    }
    return address;
}
