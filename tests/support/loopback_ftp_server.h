/*
 * Runs one background thread that takes control connections one after another and answers each
 * command line with a fixed reply or one drawn from the file table. A download takes two steps:
 * EPSV opens a second listener and announces its port, then RETR sends the file over a connection
 * to that port. The thread records the command words under a mutex, and the test's thread reads
 * them as a copy.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A plain FTP server on the loopback address for the tests of the real network: it offers no TLS,
// serves files from a table in passive mode and records every command it is sent. It is reached at
// "127.0.0.1:<Port()>" and never leaves the machine.
class LoopbackFtpServer
{
public:
    // `announceSize`: whether SIZE tells the file's length (a lying server does not).
    explicit LoopbackFtpServer(std::map<std::string, std::string> files, bool announceSize = true)
        : files_(std::move(files)), announceSize_(announceSize)
    {
        // The listener is open before the thread starts, so Host() gives the real port once the
        // constructor returns, and an early client waits in the backlog. Starting the thread in
        // the body also means that mutex_ and commands_, declared after thread_, already exist.
        listener_ = Listen(port_);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackFtpServer()
    {
        // The flag ends the loops, which look at it every 50 ms while idle. Joining before the
        // close keeps the thread from polling a closed descriptor.
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    LoopbackFtpServer(const LoopbackFtpServer&) = delete;
    LoopbackFtpServer& operator=(const LoopbackFtpServer&) = delete;

    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }

    // The command words received so far ("USER", "PASS", "RETR" …), in order.
    std::vector<std::string> Commands() const
    {
        std::lock_guard lock(mutex_);
        return commands_;
    }
    bool Received(const std::string& word) const
    {
        for (const std::string& command : Commands())
            if (command == word)
                return true;
        return false;
    }

private:
    static int Listen(int& port)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, so bind picks a free one and getsockname reads
        // it back; tests running side by side do not collide.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(fd, 4);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        return fd;
    }

    static bool Readable(int fd, int milliseconds)
    {
        pollfd entry{fd, POLLIN, 0};
        // A timeout (0) and an error (-1) both count as not readable.
        return ::poll(&entry, 1, milliseconds) > 0;
    }

    static void Send(int fd, const std::string& text)
    {
        for (size_t sent = 0; sent < text.size();) {
            // send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a client
            // that has gone into an error return instead of a signal that would end the test
            // process.
            const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += size_t(n);
        }
    }

    void Serve()
    {
        while (!stop_) {
            if (!Readable(listener_, 50))
                continue;
            const int control = ::accept(listener_, nullptr, nullptr);
            if (control >= 0) {
                Session(control);
                ::close(control);
            }
        }
    }

    void Session(int control)
    {
        Send(control, "220 loopback ready\r\n");
        std::string pending;
        int data = -1;
        while (!stop_) {
            // One recv may bring half a line or several: "USER a" and "PASS b" arriving together
            // are answered in two turns of the loop, the second without polling again.
            const size_t end = pending.find("\r\n");
            if (end == std::string::npos) {
                if (!Readable(control, 50))
                    continue;
                char buffer[512];
                const ssize_t n = ::recv(control, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                pending.append(buffer, size_t(n));
                continue;
            }
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 2);
            const size_t blank = line.find(' ');
            const std::string word = line.substr(0, blank);
            const std::string argument = blank == std::string::npos ? std::string() : line.substr(blank + 1);
            {
                // Recorded before the reply goes out, so a client that has its answer finds the
                // command in Commands().
                std::lock_guard lock(mutex_);
                commands_.push_back(word);
            }
            const auto file = files_.find(argument);
            if (word == "USER") {
                Send(control, "331 password please\r\n");
            } else if (word == "PASS") {
                Send(control, "230 logged in\r\n");
            } else if (word == "PWD") {
                Send(control, "257 \"/\"\r\n");
            } else if (word == "TYPE") {
                Send(control, "200 ok\r\n");
            } else if (word == "EPSV") {
                int port = 0;
                if (data >= 0)
                    ::close(data);
                data = Listen(port);
                Send(control, "229 Entering Extended Passive Mode (|||" + std::to_string(port) + "|)\r\n");
            } else if (word == "SIZE") {
                Send(control, announceSize_ && file != files_.end()
                                  ? "213 " + std::to_string(file->second.size()) + "\r\n"
                                  : std::string("550 no size\r\n"));
            } else if (word == "RETR" && file != files_.end() && data >= 0 && Readable(data, 5000)) {
                Send(control, "150 sending\r\n");
                const int connection = ::accept(data, nullptr, nullptr);
                Send(connection, file->second);
                ::close(connection);
                // The closed data connection is what tells the client that the file has ended; 226
                // only confirms it.
                Send(control, "226 done\r\n");
            } else if (word == "RETR") {
                // Also the answer when no EPSV came first or no client reached the data port
                // within five seconds.
                Send(control, "550 no such file\r\n");
            } else if (word == "QUIT") {
                Send(control, "221 bye\r\n");
                break;
            } else {
                Send(control, "502 not implemented\r\n");
            }
        }
        if (data >= 0)
            ::close(data);
    }

    std::map<std::string, std::string> files_;
    bool announceSize_ = true;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    // Mutable so that the const Commands() can lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> commands_;
};
