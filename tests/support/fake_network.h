/*
 * Lets a test script what downloads return and inspect afterwards what was asked for. The scoped
 * holder hands the fake to InstallNetwork but keeps a plain pointer to it, through which the test
 * fills the table before the code under test runs and reads the records after it. A download notes
 * its request, then either throws or reports its progress in chunks and returns the content.
 */
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/network.h"

// A network for tests: files served from a table, a switch for being online, and a record of every
// request. It reaches no server.
class FakeNetwork : public Network
{
public:
    struct Request
    {
        std::string host;
        std::string user;
        std::string password;
        std::string path;
        bool allowUnencrypted = false;
        int64_t maxBytes = 0;
    };

    bool online = true;
    std::map<std::string, std::string> files;  // server path -> content
    std::vector<std::string> probes;
    std::vector<Request> requests;
    // Must be above zero, or the loop in Download never advances. At the default, a file of
    // 2621440 bytes reports 1048576, 2097152 and 2621440; an empty file reports no work.
    int chunkBytes = 1024 * 1024;  // the work callback fires after each chunk

    bool CanReach(const std::string& address) override
    {
        probes.push_back(address);
        return online;
    }

    std::string Download(const FtpAccount& account, const std::string& serverPath,
                         const TransferProgress& progress, int64_t maxBytes) override
    {
        // Recorded ahead of the checks, so failed downloads appear in the list too.
        requests.push_back({account.host, account.user, account.password, serverPath, account.allowUnencrypted, maxBytes});
        if (progress.begin)
            progress.begin(TransferDirection::Read);
        const auto file = files.find(serverPath);
        if (!online || file == files.end()) {
            // The throw skips the last lines, so begin is matched by its end here.
            if (progress.end)
                progress.end(TransferDirection::Read);
            throw NetworkError("Die Datei \"" + serverPath + "\" kann vom Server \"" + account.host +
                               "\" nicht geladen werden: 550 not found");
        }
        // A file of exactly maxBytes still passes.
        if (int64_t(file->second.size()) > maxBytes) {
            if (progress.end)
                progress.end(TransferDirection::Read);
            throw FileTooLargeError(account, serverPath, maxBytes);
        }
        for (size_t done = 0; done < file->second.size();) {
            done = std::min(file->second.size(), done + size_t(chunkBytes));
            if (progress.work)
                progress.work(TransferDirection::Read, int64_t(done));
        }
        if (progress.end)
            progress.end(TransferDirection::Read);
        return file->second;
    }
};

// Installs a fake network for the life of a test and puts the previous one back.
class ScopedFakeNetwork
{
public:
    ScopedFakeNetwork()
    {
        auto fake = std::make_unique<FakeNetwork>();
        // Taken before the move, which leaves `fake` empty.
        network_ = fake.get();
        previous_ = InstallNetwork(std::move(fake));
    }
    ~ScopedFakeNetwork() { InstallNetwork(std::move(previous_)); }
    ScopedFakeNetwork(const ScopedFakeNetwork&) = delete;
    ScopedFakeNetwork& operator=(const ScopedFakeNetwork&) = delete;
    FakeNetwork* operator->() const { return network_; }
    FakeNetwork& operator*() const { return *network_; }

private:
    FakeNetwork* network_ = nullptr;
    std::unique_ptr<Network> previous_;
};
