// cargohaul-configserver: a development stand-in for the game's configuration server, on
// 127.0.0.1 only.
//
//   GET  <prefix>/gamedetailsdata  the configuration file, read again at every request
//   POST <prefix>/adddetails       a registration form: one JSON line per form is appended to
//                                  the record file (or printed), answered {"status": 200}
//   GET  /store/<package>, /quiz   small pages, so the game's store and quiz links open
//
//   cargohaul-configserver --port 8080 [--config FILE] [--record FILE] [--prefix /game]
//                          [--tls CERT KEY] [--exit-with-parent]
//
// --tls serves https with that certificate and key (PEM). --exit-with-parent stops it when the
// program that started it ends (tests). --port 0 takes any free port. Once listening it prints "listening on http://127.0.0.1:PORT"
// (the tests read it). SIGINT or SIGTERM stops it.

#include <httplib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#ifndef CONFIGSERVER_DEFAULT_CONFIG
#define CONFIGSERVER_DEFAULT_CONFIG "gamedetails.json"
#endif

namespace {

struct Options {
    int port = -1;
    std::string config = CONFIGSERVER_DEFAULT_CONFIG;
    std::string record;  // empty: print registrations on standard output
    std::string prefix = "/game";
    std::string tlsCert, tlsKey;  // both or neither
    bool exitWithParent = false;
};

constexpr const char* kUsage =
    "usage: cargohaul-configserver --port N [--config FILE] [--record FILE] [--prefix /game]\n"
    "                              [--tls CERT KEY] [--exit-with-parent]\n";

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--exit-with-parent") {
            options.exitWithParent = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (flag == "--tls") {
            if (i + 1 >= argc) return false;
            options.tlsCert = value;
            options.tlsKey = argv[++i];
        } else if (flag == "--port") {
            char* end = nullptr;
            const long port = std::strtol(value.c_str(), &end, 10);
            if (*end != '\0' || port < 0 || port > 65535) return false;
            options.port = static_cast<int>(port);
        } else if (flag == "--config") {
            options.config = value;
        } else if (flag == "--record") {
            options.record = value;
        } else if (flag == "--prefix") {
            if (!value.starts_with('/')) return false;
            options.prefix = value == "/" ? "" : value;
        } else {
            return false;
        }
    }
    return options.port >= 0;
}

std::string ReadFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ok = static_cast<bool>(in) || in.eof();
    return text.str();
}

// The form's fields in the order they came, as one JSON object.
std::string FormLine(const httplib::Request& request) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    for (const auto& [name, value] : request.params) line[name] = value;
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Page(const std::string& title, const std::string& text) {
    return "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head><body><h1>" + title + "</h1><p>" + text + "</p></body></html>\n";
}

// Stops the server on SIGINT or SIGTERM: the signals are blocked in every thread and one
// thread waits for them, so the stop runs outside a signal handler.
std::thread StopOnSignal(httplib::Server& server) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return std::thread([&server, signals] {
        int received = 0;
        sigwait(&signals, &received);
        server.stop();
    });
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << kUsage;
        return 2;
    }

    std::unique_ptr<httplib::Server> served;
    if (options.tlsCert.empty()) {
        served = std::make_unique<httplib::Server>();
    } else {
        served = std::make_unique<httplib::SSLServer>(options.tlsCert.c_str(), options.tlsKey.c_str());
    }
    httplib::Server& server = *served;
    if (!server.is_valid()) {
        std::cerr << "cargohaul-configserver: cannot use the certificate " << options.tlsCert
                  << " with the key " << options.tlsKey << '\n';
        return 1;
    }
    std::mutex recordMutex;

    server.Get(options.prefix + "/gamedetailsdata",
               [&](const httplib::Request&, httplib::Response& response) {
                   bool ok = false;
                   const std::string body = ReadFile(options.config, ok);
                   if (!ok) {
                       response.status = 500;
                       response.set_content("cannot read " + options.config, "text/plain");
                       return;
                   }
                   response.set_content(body, "application/json");
               });
    server.Post(options.prefix + "/adddetails",
                [&](const httplib::Request& request, httplib::Response& response) {
                    const std::string line = FormLine(request);
                    std::lock_guard lock(recordMutex);
                    if (options.record.empty()) {
                        std::cout << "registration " << line << std::endl;
                    } else {
                        std::ofstream(options.record, std::ios::app) << line << '\n';
                    }
                    response.set_content("{\"status\": 200, \"message\": \"added\"}",
                                         "application/json");
                });
    server.Get(R"(/store/([A-Za-z0-9._-]+))",
               [](const httplib::Request& request, httplib::Response& response) {
                   response.set_content(
                       Page("Store", "The store page of " + std::string(request.matches[1]) + "."),
                       "text/html");
               });
    server.Get("/quiz", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(Page("Quiz", "The quiz landing page."), "text/html");
    });
    server.set_error_handler([](const httplib::Request& request, httplib::Response& response) {
        if (response.status == 404)
            response.set_content("no such page: " + request.path, "text/plain");
    });

    int port = options.port;
    if (port == 0) {
        port = server.bind_to_any_port("127.0.0.1");
    } else if (!server.bind_to_port("127.0.0.1", port)) {
        port = -1;
    }
    if (port < 0) {
        std::cerr << "cargohaul-configserver: cannot listen on 127.0.0.1:" << options.port << '\n';
        return 1;
    }
    StopOnSignal(server).detach();
    if (options.exitWithParent) {
        const pid_t parent = getppid();
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) return 0;  // the parent had already gone
    }
    std::cout << "listening on " << (options.tlsCert.empty() ? "http" : "https")
              << "://127.0.0.1:" << port << std::endl;
    return server.listen_after_bind() ? 0 : 1;
}
