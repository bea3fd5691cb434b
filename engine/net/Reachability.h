#pragma once
// Reachability: does the device have a network connection? By default, yes when a network
// interface other than loopback is up with an address. The "networkReachability" setting
// can force the answer ("on", "off") for tests and for playing against a server on this
// machine; "auto" is the default.

#include <optional>
#include <string_view>

namespace eng {

enum class ReachabilityMode { Auto, On, Off };

class Reachability {
public:
    static bool IsReachable();
    static void SetMode(ReachabilityMode mode);
    static ReachabilityMode mode();

    // "auto", "on" or "off" (any case); nothing for another text.
    static std::optional<ReachabilityMode> ParseMode(std::string_view text);
};

}  // namespace eng
