#pragma once
// ReadConfigurationAnswer: what the configuration server's answer (GET .../gamedetailsdata)
// tells this build, read without touching anything: the identifiers of the first record whose
// "token_no" is our build token, in the order they are taken, and the ads switch.
//
// The rules: "status" must print as 200 (the number; a quoted "200" does not match); "data"
// lists the records; strings are taken as their text, other values as printed JSON. Taking
// stops at the first key the record lacks: what was taken stays, the switch is then not set.
// "start_ad" printed as false turns ads off, any other value on.
//
// A body that is not JSON, nests deeper than kMaxDepth or is longer than kMaxBytes is
// refused with a `problem`; nothing in it is used.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

enum class ConfigField { GameName, TokenNum, AdmobIntId, AdmobVideoId, NimboAppID, NimboIntID, NimboVideoID };

struct ConfigurationAnswer {
    std::vector<std::pair<ConfigField, std::string>> values;  // in the order taken
    std::optional<int> isads;                                 // the switch, when reached
    std::vector<std::string> log;  // the reader's fixed log lines (server text made safe to print)
    std::string problem;                                      // why the body was refused
};

inline constexpr std::size_t kMaxConfigurationBytes = 1 << 20;
inline constexpr int kMaxConfigurationDepth = 32;

ConfigurationAnswer ReadConfigurationAnswer(std::string_view body, std::string_view token);

}  // namespace game
