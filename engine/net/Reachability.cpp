/*
 * Answers whether the machine looks online, from a mode that forces the answer or, in Auto, from
 * the state of its network interfaces. No traffic is sent, so a link that reaches no server still
 * counts as reachable.
 */
#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>

namespace eng {

namespace {

ReachabilityMode currentMode = ReachabilityMode::Auto;

// An interface that is up and running, not loopback, with an IPv4 or IPv6 address.
bool NonLoopbackInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* it = list; it && !up; it = it->ifa_next) {
        // An interface may carry no address, and its ifa_addr is then null.
        if (!it->ifa_addr) continue;
        const int family = it->ifa_addr->sa_family;
        const unsigned flags = it->ifa_flags;
        up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) &&
             (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

// Asked every frame by waiting routines: the interfaces are read at most once a second.
bool CachedInterfaceState() {
    using Clock = std::chrono::steady_clock;
    static Clock::time_point checked{};
    static bool up = false;
    const Clock::time_point now = Clock::now();
    // The zero time point means nothing has been read yet, so the first call reads at once. After
    // a read at 10.0 s, a call at 10.9 s reuses the answer and one at 11.0 s reads again.
    if (checked == Clock::time_point{} || now - checked >= std::chrono::seconds(1)) {
        up = NonLoopbackInterfaceUp();
        checked = now;
    }
    return up;
}

}  // namespace

bool Reachability::IsReachable() {
    switch (currentMode) {
        case ReachabilityMode::On: return true;
        case ReachabilityMode::Off: return false;
        case ReachabilityMode::Auto: break;
    }
    return CachedInterfaceState();
}

void Reachability::SetMode(ReachabilityMode mode) {
    currentMode = mode;
}

ReachabilityMode Reachability::mode() {
    return currentMode;
}

// Compares a lower-cased copy, so "ON" gives On; other text, the empty string included, gives
// nullopt.
std::optional<ReachabilityMode> Reachability::ParseMode(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "auto") return ReachabilityMode::Auto;
    if (lower == "on") return ReachabilityMode::On;
    if (lower == "off") return ReachabilityMode::Off;
    return std::nullopt;
}

}  // namespace eng
