#pragma once
// Servers on 127.0.0.1 for the network tests, each on a free port and gone with its object:
//   TempFolder     (TempFolder.h) a fresh folder for a server's files; declare it before the
//                  servers that write into it, so they stop before it goes;
//   DevServer      the development configuration server (tools/configserver) as a process,
//                  which also ends if the test process dies;
//   RawServer      a socket that accepts and then answers a fixed text, or nothing at all;
//   ClosedPort()   a port nobody listens on (connections are refused).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace eng::test {

// A listening socket on 127.0.0.1 with a port of the system's choosing.
inline int ListenOnFreePort(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) ::close(fd);
        port = 0;
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// A port that was free a moment ago and has nobody listening on it.
inline int ClosedPort() {
    int port = 0;
    const int fd = ListenOnFreePort(port);
    if (fd >= 0) ::close(fd);
    return port;
}

class RawServer {
public:
    // answer empty: accept, read, and never answer (a hung server).
    explicit RawServer(std::string answer) : answer_(std::move(answer)) {
        listener_ = ListenOnFreePort(port_);
        thread_ = std::thread([this] { Serve(); });
    }
    ~RawServer() {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
        for (int fd : accepted_) ::close(fd);
    }
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }
    int accepted() const { return acceptedCount_; }

private:
    void Serve() {
        while (!stopping_) {
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) return;
            accepted_.push_back(fd);
            ++acceptedCount_;
            char buffer[4096];
            (void)::recv(fd, buffer, sizeof buffer, 0);
            if (!answer_.empty()) {
                (void)::send(fd, answer_.data(), answer_.size(), MSG_NOSIGNAL);
                ::shutdown(fd, SHUT_WR);
            }
        }
    }

    std::string answer_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::vector<int> accepted_;  // the server thread's; closed after it ends
    std::atomic<int> acceptedCount_{0};
    std::atomic<bool> stopping_{false};
};

#ifdef CARGOHAUL_CONFIG_SERVER
// The development configuration server on a free port, stopped (SIGTERM) with the object;
// `more` adds options (--tls CERT KEY).
class DevServer {
public:
    DevServer(const std::string& config, const std::string& record,
              const std::vector<std::string>& more = {}) {
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args = {CARGOHAUL_CONFIG_SERVER, "--port", "0", "--config",
                                         config, "--record", record, "--exit-with-parent"};
        args.insert(args.end(), more.begin(), more.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        output_ = ::fdopen(out[0], "r");
        char line[256] = {};
        const std::string lead = "127.0.0.1:";
        if (pid_ && output_ && std::fgets(line, sizeof line, output_)) {
            const std::string text = line;
            const size_t at = text.find(lead);
            if (text.starts_with("listening on ") && at != std::string::npos)
                port_ = std::stoi(text.substr(at + lead.size()));
        }
    }
    ~DevServer() {
        if (pid_) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (output_) std::fclose(output_);
    }
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    std::string url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    pid_t pid_ = 0;
    FILE* output_ = nullptr;
    int port_ = 0;
};
#endif

}  // namespace eng::test
