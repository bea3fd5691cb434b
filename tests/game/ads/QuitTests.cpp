// The real program with its configuration request still out when it ends: a server that
// accepts the request and never answers does not keep the game from quitting.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/LoopbackServers.h"

namespace game {
namespace {

namespace fs = std::filesystem;

TEST(QuitTest, TheGameEndsWithItsConfigurationRequestUnanswered) {
    eng::test::RawServer silent("");
    const fs::path save = fs::temp_directory_path() / ("cargohaul-quit-" + std::to_string(::getpid()));
    std::vector<std::string> args = {
        CARGOHAUL_PROGRAM, "--headless", "--scene", "garage", "--frames", "600",
        "--save-dir", save.string(),
        "--set", "networkReachability=on",
        "--set", "configServerUrl=" + silent.url("/game"),
        "--set", "registrationUrl=" + silent.url("/game/adddetails")};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);

    // 600 frames take well under a second; half a minute means it is waiting on the network.
    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    std::error_code ignored;
    fs::remove_all(save, ignored);
    ASSERT_TRUE(ended) << "still running 30 s after it was started";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int i = 0; i < 200 && silent.accepted() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(silent.accepted(), 2) << "the registration and the fetch were both out";
}

}  // namespace
}  // namespace game
