// The real program with its configuration requests still out when it ends: a server that
// accepts the requests and never answers does not keep the game from quitting.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/LoopbackServers.h"
#include "tests/support/WaitFor.h"

namespace game {
namespace {

TEST(QuitTest, TheGameEndsWithItsConfigurationRequestUnanswered) {
    eng::test::RawServer silent("");
    const eng::test::TempFolder save("cargohaul-quit");
    // The script comes through a pipe and the game reads it line by line, so the test decides
    // when it ends: only once the server holds both requests, however slow the machine is.
    std::vector<std::string> args = {
        CARGOHAUL_PROGRAM, "--headless", "--scene", "garage", "--script", "-",
        "--save-dir", save.path.string(),
        "--set", "networkReachability=on",
        "--set", "configServerUrl=" + silent.url("/game"),
        "--set", "registrationUrl=" + silent.url("/game/adddetails")};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int script[2];
    ASSERT_EQ(::pipe(script), 0);
    ::signal(SIGPIPE, SIG_IGN);  // a game that ended early fails the write, not the test program
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, script[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, script[1]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(script[0]);
    ASSERT_EQ(spawned, 0);

    // 10 s of game time: the registration goes at once, the fetch 2 s after the first frame.
    const std::string frames = "frames 600\n";
    const bool written = ::write(script[1], frames.data(), frames.size()) ==
                         static_cast<ssize_t>(frames.size());
    const bool bothOut = eng::test::WaitFor([&] { return silent.accepted() >= 2; });
    ::close(script[1]);  // the end of the script: the game quits

    int status = 0;
    const bool ended = eng::test::WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; });
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(written);
    EXPECT_TRUE(bothOut) << "the registration and the fetch were both out";
    EXPECT_EQ(silent.accepted(), 2);
    ASSERT_TRUE(ended) << "still running long after its script ended";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace game
