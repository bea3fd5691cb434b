// libFuzzer entry point: the settings file and --set values. The input is read as a settings
// file, and each of its lines is applied as a --set assignment to the game's own settings, as
// the program does at start. Seeds: corpus/settings/.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/app/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::SettingsTable game;
    static const bool loaded = [] {
        std::string error;
        return game.Load(CARGOHAUL_CONTENT_DIR "/settings.json", error);
    }();
    if (!loaded) __builtin_trap();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    eng::SettingsTable file;
    if (!file.Parse(text, "content/settings.json", error) && error.empty()) __builtin_trap();

    eng::SettingsTable overridden = game;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        error.clear();
        if (!overridden.Override(text.substr(start, end - start), error) && error.empty())
            __builtin_trap();
        start = end + 1;
    }
    // An override changes a value, never which keys exist.
    if (overridden.values().size() != game.values().size()) __builtin_trap();
    return 0;
}
