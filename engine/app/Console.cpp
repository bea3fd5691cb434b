/*
 * Reads script lines and turns each into a call of a command handler. RunScript feeds RunLine,
 * which cuts the comment, splits off the first word, looks it up in a table shared by all consoles
 * and hands the rest to the handler. Handlers use the console for its world, output and frames,
 * and frames go through a replaceable runner. Failures travel up as exceptions to RunScript, which
 * reports the line and stops.
 */
#include "engine/app/Console.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <map>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

namespace detail {
// The built-in commands (ConsoleCommands.cpp).
void AddBuiltinConsoleCommands(std::map<std::string, Console::Handler, std::less<>>& table);
}  // namespace detail

namespace {

// Built on first use, with the built-ins put in before any AddCommand can reach the table, so a
// later addition may replace one. std::less<> lets find take a string_view without building a
// string.
std::map<std::string, Console::Handler, std::less<>>& Commands() {
    static std::map<std::string, Console::Handler, std::less<>> table = [] {
        std::map<std::string, Console::Handler, std::less<>> t;
        detail::AddBuiltinConsoleCommands(t);
        return t;
    }();
    return table;
}

// Cuts a comment: '#' at the start or after a space, outside double quotes.
std::string_view WithoutComment(std::string_view line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        // A '#' inside a word is kept, so `Item#2` stays whole.
        const bool wordStart = i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t';
        if (!quoted && line[i] == '#' && wordStart) return line.substr(0, i);
    }
    return line;
}

}  // namespace

void Console::AddCommand(std::string name, Handler handler) {
    Commands()[std::move(name)] = std::move(handler);
}

bool Console::HasCommand(std::string_view name) {
    return Commands().find(name) != Commands().end();
}

Console::Console(World& world, float frameStep, std::ostream& out, const TypeRegistry& registry)
    : world_(world), frameStep_(frameStep), out_(out), target_(world, registry) {
    // The runner holds `this`, so the console has to stay where it was built: a copy's runner
    // would still point at the first object.
    runner_ = [this](float dt) { world_.Frame(dt); };
}

std::string_view Console::Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::pair<std::string_view, std::string_view> Console::NextWord(std::string_view args) {
    args = Trim(args);
    size_t end = 0;
    if (!args.empty() && args.front() == '"') {
        end = 1;
        // A backslash is skipped together with the character after it, so an escaped quote does
        // not end the word. If the text ends in a backslash, `end` runs past the size and the min
        // below brings it back.
        while (end < args.size() && args[end] != '"')
            end += args[end] == '\\' ? 2 : 1;
        end = std::min(end + 1, args.size());
    } else {
        end = std::min(args.find_first_of(" \t"), args.size());
    }
    return {args.substr(0, end), Trim(args.substr(end))};
}

long long Console::ParseCount(std::string_view text, const char* what) {
    long long n = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || n < 0)
        throw ConsoleError(Str(what, ": expected a whole number of at least 0, got '", text, "'"));
    return n;
}

double Console::ParseSeconds(std::string_view text, const char* what) {
    double s = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), s);
    // `!(s >= 0)` catches NaN as well as negatives; infinity passes that test and needs its own.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(s >= 0) ||
        std::isinf(s))
        throw ConsoleError(
            Str(what, ": expected seconds (a number of at least 0), got '", text, "'"));
    return s;
}

long long Console::FramesFor(double seconds, const char* what) const {
    // Takes a hair off before rounding up, so a quotient just above a whole number through
    // rounding error does not cost an extra frame. With steps of 1/60 s, 2.51 s is about 150.6 and
    // gives 151.
    const double frames = std::ceil(seconds / frameStep_ - 1e-6);
    // Tested while still a double, because casting a value beyond the range of long long is
    // undefined.
    if (!(frames <= static_cast<double>(kMaxFrames)))
        throw ConsoleError(Str(what, ": ", seconds, " s is more than a line may run (at most ",
                               LongestSeconds(), " s, ", kMaxFrames, " frames of ", frameStep_,
                               " s)"));
    return static_cast<long long>(std::max(0.0, frames));
}

void Console::RunFrames(long long count) {
    for (long long i = 0; i < count; ++i)
        runner_(frameStep_);
}

void Console::Print(std::string_view line) {
    out_ << line << '\n';
    // Flushed at once, so that someone typing commands or reading a pipe sees each answer as it is
    // given.
    out_.flush();
}

void Console::RunLine(std::string_view line) {
    const std::string_view text = Trim(WithoutComment(line));
    if (text.empty()) return;
    const auto [name, args] = NextWord(text);
    auto it = Commands().find(name);
    if (it == Commands().end()) throw ConsoleError(Str("unknown command '", name, "'"));
    // `args` is a view into the caller's line, so a handler that keeps it must make a copy.
    it->second(*this, args);
}

int Console::RunScript(std::istream& in, const std::string& label, std::ostream& err) {
    std::string line;
    // Blank and comment lines count too, so the number matches the one an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        try {
            // Any std::exception ends the script, not only a ConsoleError.
            RunLine(line);
        } catch (const std::exception& e) {
            err << label << ":" << number << ": " << e.what() << "\n    " << Trim(line) << '\n';
            err.flush();
            return 1;
        }
    }
    return 0;
}

}  // namespace eng
