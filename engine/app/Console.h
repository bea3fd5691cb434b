#pragma once
// The script console: one command a line, each answer one line on the output.
//
//   scene PlayOne                 load at once, then run one frame
//   frames 120 / seconds 2.5      run frames of the frame step
//   get PlayManager.Gold          print a value; set / call / active / pref / expect / echo
//
// `#` starts a comment (at the start of a line or after a space, outside quotes); blank lines
// are skipped. Commands come from one table: a module adds its own with AddCommand (the UI's
// `press`, the renderer's `screenshot`), and a handler reports a bad line by throwing
// ConsoleError, which stops the script with the line number and the message.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

#include "engine/app/ConsoleTarget.h"

namespace eng {

class Console {
public:
    // `args` is the rest of the line after the command's name, trimmed, comment removed.
    using Handler = std::function<void(Console& console, std::string_view args)>;

    // Adds (or replaces) a command for every console. Call it while setting up, before scripts run.
    static void AddCommand(std::string name, Handler handler);
    static bool HasCommand(std::string_view name);

    // Runs frames of `frameStep` seconds on `world`, printing answers to `out`.
    Console(World& world, float frameStep, std::ostream& out,
            const TypeRegistry& registry = TypeRegistry::Get());

    // Runs one line; throws ConsoleError when it cannot be carried out.
    void RunLine(std::string_view line);
    // Runs a whole script, line by line as read (standard input works interactively). Returns 0,
    // or 1 after writing "<label>:<line>: <what was wrong>" to `err` and stopping.
    int RunScript(std::istream& in, const std::string& label, std::ostream& err);

    // For command handlers.
    World& world() const { return world_; }
    float frameStep() const { return frameStep_; }
    const ConsoleTarget& target() const { return target_; }
    void RunFrames(long long count);
    void Print(std::string_view line);
    // Replaces how one frame is run (default: world.Frame(frameStep)); the app adds its own work.
    void SetFrameRunner(std::function<void(float dt)> runner) { runner_ = std::move(runner); }

    // The first word of `args` and the rest after it, trimmed. A double-quoted text is one word
    // (quotes kept; see Unquote in ValueText.h).
    static std::pair<std::string_view, std::string_view> NextWord(std::string_view args);
    static std::string_view Trim(std::string_view text);
    // Reads a whole number (or throws ConsoleError naming `what`).
    static long long ParseCount(std::string_view text, const char* what);
    static double ParseSeconds(std::string_view text, const char* what);

    // The most frames one line may run: 100 million (19 days of 1/60 s frames). More could not
    // finish, and a count past the range of a number used to run nothing and report success.
    static constexpr long long kMaxFrames = 100'000'000;
    // Whole frames of the frame step until `seconds` have passed (a part frame counts); throws
    // ConsoleError naming `what` past kMaxFrames.
    long long FramesFor(double seconds, const char* what) const;
    // The longest time FramesFor accepts.
    double LongestSeconds() const { return static_cast<double>(kMaxFrames) * frameStep_; }

private:
    World& world_;
    float frameStep_;
    std::ostream& out_;
    ConsoleTarget target_;
    std::function<void(float)> runner_;
};

}  // namespace eng
