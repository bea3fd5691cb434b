/*
 * Turns the text after a console command into calls on UISystem and one answer line. Each command
 * parses its arguments first and returns a usage line, with ok false, before it touches the UI.
 * Press and hold pass the UI's result through one shared mapping, while a click is only queued and
 * so reports success whatever it lands on.
 */
#include "engine/ui/UICommands.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

#include "engine/ui/UISystem.h"

namespace eng {

namespace {

std::string_view Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// A finite number that is the whole of `text`.
bool ParseFloat(std::string_view text, float& out) {
    // from_chars stops at the first character it cannot use, so the end check rejects "2x" and "20
    // 30"; isfinite rejects "inf" and "nan", which from_chars accepts.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() &&
           std::isfinite(out);
}

CommandAnswer Answer(UISystem::PressResult result, const char* done, const std::string& error) {
    switch (result) {
        case UISystem::PressResult::Pressed:
            return {true, done};
        case UISystem::PressResult::Ignored:
            return {true, "ignored"};
        case UISystem::PressResult::Failed:
            break;
    }
    return {false, error};
}

}  // namespace

CommandAnswer PressCommand(UISystem& ui, std::string_view arguments) {
    const std::string_view path = Trim(arguments);
    if (path.empty()) return {false, "usage: press PATH"};
    std::string error;
    return Answer(ui.Press(path, error), "pressed", error);
}

CommandAnswer HoldCommand(UISystem& ui, std::string_view arguments, double longestSeconds,
                          const std::function<void(float)>& runSeconds) {
    arguments = Trim(arguments);
    // The last blank splits path from time, so a path may contain spaces: "Canvas/Big Horn 1.5"
    // gives "Canvas/Big Horn" and 1.5.
    const size_t split = arguments.find_last_of(" \t");
    float seconds = -1.0f;
    // ParseFloat can leave a number in `seconds` even when it refuses the text, as with "2x", so a
    // failure sets it back to -1.
    if (split == std::string_view::npos || !ParseFloat(arguments.substr(split + 1), seconds))
        seconds = -1.0f;
    if (seconds < 0.0f) return {false, "usage: hold PATH SECONDS (seconds 0 or more)"};
    if (seconds > longestSeconds)
        return {false, Str("hold: ", seconds, " s is more than a line may run (at most ",
                           longestSeconds, " s)")};
    std::string error;
    const auto result = ui.Hold(Trim(arguments.substr(0, split)), seconds, error);
    // Hold only registers the hold; the frames run here are what advance it.
    if (result == UISystem::PressResult::Pressed) runSeconds(seconds);
    return Answer(result, "held", error);
}

CommandAnswer ClickCommand(UISystem& ui, std::string_view arguments) {
    arguments = Trim(arguments);
    const size_t split = arguments.find_first_of(" \t");
    glm::vec2 pixel;
    if (split == std::string_view::npos || !ParseFloat(arguments.substr(0, split), pixel.x) ||
        !ParseFloat(Trim(arguments.substr(split)), pixel.y))
        return {false, "usage: click X Y (pixels from the top left)"};
    ui.Click(pixel);
    return {true, "clicked"};
}

}  // namespace eng
