// libFuzzer entry point: the configuration server's answer, as GetSucssesResponse reads it,
// for a text token and a numeric one. Whatever the body, reading it returns (no crash, no
// exception, no runaway recursion) and a refused body yields nothing to apply.
// Seeds: corpus/configuration_answer/. Run it: bash scripts/fuzz configuration_answer SECONDS.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/ads/ConfigurationAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    for (const std::string_view token : {"tok-7", "7"}) {
        const game::ConfigurationAnswer answer = game::ReadConfigurationAnswer(body, token);
        const bool refused = !answer.problem.empty();
        if (refused && (!answer.values.empty() || answer.isads)) __builtin_trap();
        if (answer.isads && *answer.isads != 0 && *answer.isads != 1) __builtin_trap();
    }
    return 0;
}
