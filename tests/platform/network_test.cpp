/*
 * Checks FTP downloads: the address built for a file, the text of an error, when the account goes
 * to the server, and what stays on disk. The client from MakeCurlNetwork talks to a closed local
 * port and to a loopback server, while the test of the local file uses a fake network with its
 * files in memory.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "platform/core/atomic_file.h"
#include "platform/network.h"
#include "support/fake_network.h"
#include "support/loopback_ftp_server.h"

namespace {

TEST(NetworkTest, FileAddressCarriesNoAccountAndCountsFromTheRoot)
{
    struct Case
    {
        const char* host;
        const char* path;
        const char* expected;
    };
    // The leading slash turns into %2F, which in an FTP address means the server's root instead of
    // the login folder, and doubled slashes count as one. In the last case the space, # and ? are
    // escaped to %20, %23 and %3F, as a bare # or ? would end the path.
    const Case cases[] = {
        {"ftp.example.test", "//dorm-et//DownloadUpdate//RDTQ//setup_RDTQ.ID",
         "ftp://ftp.example.test/%2Fdorm-et/DownloadUpdate/RDTQ/setup_RDTQ.ID"},
        {"ftp.example.test", "/dorm-et/Documents/ETA-16!0728_de.pdf",
         "ftp://ftp.example.test/%2Fdorm-et/Documents/ETA-16%210728_de.pdf"},
        {"ftp.example.test:2121", "/a b/c#d?e", "ftp://ftp.example.test:2121/%2Fa%20b/c%23d%3Fe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FtpFileAddress(c.host, c.path), c.expected);
    }
}

// A failed transfer is reported with the server and the file, and never with the password, which
// would otherwise end up in the error box.
TEST(NetworkTest, TransferErrorNeverNamesThePassword)
{
    const std::unique_ptr<Network> curl = MakeCurlNetwork();
    const FtpAccount account{"127.0.0.1:1", "rdtq-user", "Secret-Pass-123"};
    try {
        curl->Download(account, "//dorm-et//x.ID", {}, kLargestDownloadBytes);
        FAIL() << "a closed port gave a file";
    } catch (const NetworkError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("127.0.0.1:1"), std::string::npos) << text;
        EXPECT_NE(text.find("//dorm-et//x.ID"), std::string::npos) << text;
        EXPECT_EQ(text.find("Secret-Pass-123"), std::string::npos) << text;
    }
}

// A man in the middle can always claim that the server has no TLS: the account must then never be
// sent, unless the settings allow a plain connection. A server that sends more than the bound is
// cut off, whether it announces the size or not.
TEST(NetworkTest, PlainServerNeverGetsTheAccountUnlessAllowedAndLargeFilesAreCutOff)
{
    struct Case
    {
        const char* name;
        bool allowUnencrypted;
        // If false, the client can notice the excess only while the data is arriving.
        bool announceSize;
        // Measured against a content of 100 bytes: 99 is one too few, 1000 is ample.
        int64_t maxBytes;
        bool loads;
        // Differs from loads in the last two cases: the login has gone through by the time the
        // size stops the transfer.
        bool accountSent;
    };
    const Case cases[] = {
        {"TLS required", false, true, 1000, false, false},
        {"plain allowed", true, true, 1000, true, true},
        {"announced size above the bound", true, true, 99, false, true},
        {"unannounced size above the bound", true, false, 99, false, true},
    };
    const std::string content(100, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case, so Received() reports the commands of that case alone.
        LoopbackFtpServer server({{"/u/setup_RDTQ.ID", content}}, c.announceSize);
        const std::unique_ptr<Network> curl = MakeCurlNetwork();
        const FtpAccount account{server.Host(), "rdtq-user", "Secret-Pass-123", c.allowUnencrypted};
        try {
            EXPECT_EQ(curl->Download(account, "//u//setup_RDTQ.ID", {}, c.maxBytes), content);
            // Reached only if Download returned, so a case that should fail is caught here; the
            // handler below checks the reverse.
            EXPECT_TRUE(c.loads);
        } catch (const NetworkError& error) {
            EXPECT_FALSE(c.loads) << error.what();
            EXPECT_EQ(std::string(error.what()).find("Secret-Pass-123"), std::string::npos);
        }
        EXPECT_EQ(server.Received("PASS"), c.accountSent);
        EXPECT_EQ(server.Received("USER"), c.accountSent);
    }
}

TEST(NetworkTest, DownloadToFileReplacesAnOlderFileOrKeepsIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string local = folder.filePath(QStringLiteral("setup_RDTQ.exe")).toStdString();
    {
        QFile old(QString::fromStdString(local));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Longer than the new content, so writing over it without cutting it to length would leave
        // a tail and fail the comparison.
        old.write("old installer, longer than the new one");
    }
    FakeNetwork network;
    // The explicit length of 9 keeps the null byte inside; built from the literal alone, the
    // string would end after "new".
    network.files["/u/setup_RDTQ.exe"] = std::string("new\0bytes", 9);
    // The failed download must leave the older file as it was, which the read after it confirms.
    EXPECT_THROW(network.DownloadToFile({"h", "u", "p"}, "/u/missing.exe", local, {}), NetworkError);
    std::string content;
    ASSERT_TRUE(ReadWholeFile(local, content));
    EXPECT_EQ(content, "old installer, longer than the new one");

    network.DownloadToFile({"h", "u", "p"}, "/u/setup_RDTQ.exe", local, {});
    ASSERT_TRUE(ReadWholeFile(local, content));
    EXPECT_EQ(content, std::string("new\0bytes", 9));

    // The local path is a file by now, so no folder can exist beneath it; a failure to write is
    // reported as a NetworkError as well.
    EXPECT_THROW(network.DownloadToFile({"h", "u", "p"}, "/u/setup_RDTQ.exe", local + "/no/such/folder/x", {}),
                 NetworkError);
}

}  // namespace
