/*
 * Lets http and https addresses through to a replaceable opener, and keeps a quit flag alongside
 * the input system's own. Both the flag and the opener are plain process-wide variables without a
 * lock.
 */
#include "game/core/Platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string_view>
#include <thread>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

extern char** environ;

namespace game {

namespace {

bool quitRequested = false;

// Runs `xdg-open address` as its own process and reaps it off the main thread.
bool SpawnSystemOpener(const std::string& address) {
    std::string program = "xdg-open";
    std::string argument = address;
    // The spawn call wants writable strings, hence the local copies, and a null pointer ends the
    // list.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (error != 0) {
        eng::Log::Warning(
            eng::Str("could not start xdg-open for ", address, ": ", std::strerror(error)));
        return false;
    }
    // Without the wait the finished child would stay a zombie; pid is captured by value because
    // this frame may end first.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

AddressOpener opener = SpawnSystemOpener;

bool IsWebAddress(std::string_view address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

}  // namespace

bool OpenAddress(const std::string& address) {
    if (!IsWebAddress(address)) {
        eng::Log::Warning(
            eng::Str("not opening \"", address, "\": only http and https addresses are opened"));
        return false;
    }
    return opener(address);
}

void SetAddressOpener(AddressOpener replacement) {
    opener = replacement ? std::move(replacement) : AddressOpener(SpawnSystemOpener);
}

void RequestQuit() {
    quitRequested = true;
    eng::Input::Current().RequestQuit();  // the main loop ends after this frame
}

bool QuitRequested() {
    return quitRequested;
}

// Clears this flag only; the request already passed to the input system is not withdrawn.
void ClearQuitRequest() {
    quitRequested = false;
}

}  // namespace game
