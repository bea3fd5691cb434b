// A process killed with SIGKILL between or during flushes loses nothing it had flushed, and
// leaves a file that opens cleanly.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>

#include "StoreTestFiles.h"
#include "engine/store/PrefsStore.h"

namespace eng {
namespace {

// The child: plays "frames" forever, each writing a few keys and flushing, and reports every
// frame whose flush has completed through the pipe. It goes on from the frame the store holds.
[[noreturn]] void PlayFramesUntilKilled(const std::filesystem::path& dir, int reportFd) {
    std::unique_ptr<PrefsStore> store = PrefsStore::Open(dir).store;
    if (!store) ::_exit(2);
    for (int frame = store->GetInt("frame") + 1;; ++frame) {
        store->SetInt("frame", frame);
        store->SetInt("f" + std::to_string(frame), frame);  // a new key every frame
        store->SetString("note", "frame " + std::to_string(frame));
        if (!store->Flush()) ::_exit(3);
        if (::write(reportFd, &frame, sizeof frame) != sizeof frame) ::_exit(4);
    }
}

struct KillRound {
    int lastReported = 0;  // last frame the child said it had flushed
    std::string failure;   // why the round did not go as planned
};

// Starts the child, lets it report `frames` frames, waits a little longer so that the kill lands
// anywhere in a frame, kills it, and collects what it reported.
KillRound RunAndKill(const std::filesystem::path& dir, int frames, std::chrono::microseconds wait) {
    KillRound round;
    int fds[2];
    if (::pipe(fds) != 0) return {0, "pipe failed"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        PlayFramesUntilKilled(dir, fds[1]);
    }
    ::close(fds[1]);
    int frame = 0;
    for (int seen = 0; seen < frames && ::read(fds[0], &frame, sizeof frame) == sizeof frame;)
        round.lastReported = frame, ++seen;
    const auto until = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < until) {
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    while (::read(fds[0], &frame, sizeof frame) == sizeof frame)
        round.lastReported = frame;
    ::close(fds[0]);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
        round.failure = "the child stopped by itself with status " + std::to_string(status);
    return round;
}

TEST(PrefsDurability, KillLosesNothingFlushed) {
    test::TempDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> frames(5, 300);
    std::uniform_int_distribution<int> waitUs(0, 3000);

    int before = 0;  // frames the store held before this round
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const KillRound killed =
            RunAndKill(dir.path(), frames(random), std::chrono::microseconds(waitUs(random)));
        ASSERT_EQ(killed.failure, "");
        ASSERT_GT(killed.lastReported, before);

        PrefsStore::OpenResult opened = PrefsStore::Open(dir.path());
        ASSERT_NE(opened.store, nullptr) << opened.error;
        EXPECT_TRUE(opened.notices.empty()) << opened.notices.front();
        const PrefsStore& store = *opened.store;
        // A flush may have completed in the moment between its commit and its report.
        const int held = store.GetInt("frame");
        EXPECT_GE(held, killed.lastReported);
        EXPECT_LE(held, killed.lastReported + 1);
        EXPECT_EQ(store.GetString("note"), "frame " + std::to_string(held));
        for (int f = 1; f <= held; ++f)
            ASSERT_EQ(store.GetInt("f" + std::to_string(f), -1), f) << "frame " << f;
        EXPECT_FALSE(store.HasKey("f" + std::to_string(held + 1)));
        before = held;
    }
}

}  // namespace
}  // namespace eng
