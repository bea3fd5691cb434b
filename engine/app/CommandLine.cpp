/*
 * Turns argv into a CommandLine in one pass from left to right, and holds the text that --help
 * prints. An option with a value takes the next word through a lambda that moves the loop index
 * along. A repeated option overwrites its earlier value, except that --set collects them and a
 * second mode flag is refused. Numbers are checked here; names, paths and settings go on as plain
 * text. Parsing stops at the first bad word and leaves `out` with what was read before it.
 */
#include "engine/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Succeeds only when the whole text is one number: from_chars stops at the first character it
// cannot use, so "12x" leaves `end` before the x. A leading space or plus sign fails too, as does
// a number out of range for T.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// `modeLines` goes in unchanged, so each of its lines has to bring its own indent and newline.
std::string CommandLineHelp(const std::string& modeLines) {
    return "usage: cargohaul [options]\n"
           "  --headless           run without a window, sound or real-time pacing\n"
           "  --script FILE        run console commands from FILE ('-' for standard input), then "
           "quit\n"
           "  --dt SECONDS         headless frame step (default 1/60)\n"
           "  --seed N             seed of the game's random numbers\n"
           "  --save-dir DIR       where the saved progress lives\n"
           "  --content DIR        the content folder (scenes, settings.json)\n"
           "  --set KEY=VALUE      override a setting of settings.json (repeatable)\n"
           "  --scene NAME|INDEX   the scene to open\n"
           "  --frames N           run N frames, then quit\n"
           "  --screenshot FILE    with a window: after the frames (1 unless --frames says),\n"
           "                       write the last one as a PNG, then quit\n"
           + modeLines + "  --help               print this text\n";
}

bool ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error,
                      const std::vector<std::string>& modeFlags) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Captures `i` by reference, so taking a value also makes the loop skip that word. The
        // word is taken as it stands, even with a leading dash, such as the "-" of --script.
        auto value = [&](std::string_view& text) {
            if (i + 1 >= argc) {
                error = Str(flag, " needs a value");
                return false;
            }
            text = argv[++i];
            return true;
        };
        std::string_view text;
        if (flag == "--headless") {
            out.headless = true;
        } else if (flag == "--help" || flag == "-h") {
            out.help = true;
        } else if (flag == "--script") {
            if (!value(text)) return false;
            out.script = std::string(text);
        } else if (flag == "--dt") {
            if (!value(text)) return false;
            float dt = 0;
            // `!(dt > 0.0f)` also turns away NaN, which from_chars can read from "nan" and which
            // `dt <= 0.0f` would let through.
            if (!ParseNumber(text, dt) || !(dt > 0.0f) || dt > 1.0f) {
                error = Str("--dt ", text, ": expected seconds above 0 and at most 1");
                return false;
            }
            out.frameStep = dt;
        } else if (flag == "--seed") {
            if (!value(text)) return false;
            uint64_t seed = 0;
            // The unsigned type makes from_chars refuse a minus sign, so "-1" is an error and does
            // not wrap to a huge seed.
            if (!ParseNumber(text, seed)) {
                error = Str("--seed ", text, ": expected a whole number of at least 0");
                return false;
            }
            out.seed = seed;
        } else if (flag == "--save-dir") {
            if (!value(text)) return false;
            if (text.empty()) {
                error = "--save-dir: the folder name is empty";
                return false;
            }
            out.saveDir = std::string(text);
        } else if (flag == "--content") {
            if (!value(text)) return false;
            out.contentDir = std::string(text);
        } else if (flag == "--set") {
            if (!value(text)) return false;
            out.settings.emplace_back(text);
        } else if (flag == "--scene") {
            if (!value(text)) return false;
            out.scene = std::string(text);
        } else if (flag == "--frames") {
            if (!value(text)) return false;
            long long frames = 0;
            if (!ParseNumber(text, frames) || frames < 0) {
                error = Str("--frames ", text, ": expected a whole number of at least 0");
                return false;
            }
            // Zero stays distinct from no --frames at all, because the field is optional.
            out.frames = frames;
        } else if (flag == "--screenshot") {
            if (!value(text)) return false;
            out.screenshot = std::string(text);
        } else if (std::find(modeFlags.begin(), modeFlags.end(), flag) != modeFlags.end()) {
            // The built-in options are tested first, so a mode flag spelled like one of them never
            // gets here.
            if (out.mode) {
                error = Str(flag, ": only one of ", *out.mode, " and ", flag, " at a time");
                return false;
            }
            out.mode = std::string(flag);
            // Takes words until one begins with "--": in `--autoplay level 3 --seed 5` the mode
            // gets "level" and "3", and the loop goes on at --seed. A single dash does not end the
            // list, so "-1" can be an argument.
            while (i + 1 < argc && std::string_view(argv[i + 1]).rfind("--", 0) != 0)
                out.modeArgs.emplace_back(argv[++i]);
        } else {
            error = Str("unknown option '", flag, "' (see --help)");
            return false;
        }
    }
    return true;
}

}  // namespace eng
