#pragma once
// The command line of cargohaul.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct CommandLine {
    bool headless = false;
    bool help = false;
    std::optional<std::string> script;  // a file, or "-" for standard input
    float frameStep = 1.0f / 60.0f;     // headless frame step (s)
    std::optional<uint64_t> seed;
    std::optional<std::string> saveDir;
    std::optional<std::string> contentDir;
    std::vector<std::string> settings;      // "key=value", in order
    std::optional<std::string> scene;       // name or build index
    std::optional<long long> frames;        // run this many frames, then quit
    std::optional<std::string> screenshot;  // then write the last frame as a PNG (a window only)
    std::optional<std::string> mode;        // a game mode's flag ("--autoplay")
    std::vector<std::string> modeArgs;      // the words after it, up to the next option
};

// Reads argv. Returns false with a message naming the flag on a bad or unknown one.
// `modeFlags` are the game's modes: such a flag takes the words after it, up to the next option.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error,
                      const std::vector<std::string>& modeFlags = {});

// The text --help prints; `modeLines` (already laid out) come before --help's own line.
std::string CommandLineHelp(const std::string& modeLines = "");

}  // namespace eng
