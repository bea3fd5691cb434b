#pragma once
// Waiting on something outside the test's control (a socket, another process, the audio
// thread): poll until it happens, with a limit far above what it takes on a loaded machine, so
// that the wait costs nothing when things go well and a slow machine does not fail the test.

#include <chrono>
#include <thread>

namespace eng::test {

inline constexpr std::chrono::seconds kPatience{30};

// Calls done() every few milliseconds until it returns true (then true) or `limit` has passed
// (then false). done() may run frames between its checks.
template <typename Done>
bool WaitFor(Done&& done, std::chrono::milliseconds limit = kPatience) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace eng::test
