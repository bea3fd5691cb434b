/*
 * Implements the console commands that queue a key change and save a screenshot. Each handler
 * checks its arguments, throws ConsoleError on a bad one, acts on the current input system or
 * renderer, then prints a line confirming what was done. AddDisplayCommands has to run before a
 * script can use either.
 */
#include "engine/app/DisplayCommands.h"

#include "engine/app/Console.h"
#include "engine/app/ValueText.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace eng {
namespace {

KeyAction ParseKeyAction(std::string_view word) {
    // A missing action arrives as an empty word and counts as a tap.
    if (word.empty() || word == "tap") return KeyAction::Tap;
    if (word == "down") return KeyAction::Down;
    if (word == "up") return KeyAction::Up;
    throw ConsoleError(Str("key: '", word, "' is not down, up or tap"));
}

void KeyCommand(Console& console, std::string_view args) {
    const auto [name, rest] = Console::NextWord(args);
    const auto [actionWord, extra] = Console::NextWord(rest);
    if (name.empty()) throw ConsoleError("key: which key? (key NAME [down|up|tap])");
    if (!extra.empty()) throw ConsoleError(Str("key: unexpected '", extra, "' after the action"));
    const std::optional<Key> key = KeyFromName(name);
    if (!key)
        throw ConsoleError(
            Str("key: no key is called '", name,
                "' (names such as Escape, Space, Return, A, 0, Left, LeftShift, F1)"));
    // Parsed before QueueKey, so a line with a bad action changes no key.
    const KeyAction action = ParseKeyAction(actionWord);
    Input::Current().QueueKey(*key, action);
    // Prints the key's own name from KeyName rather than the word typed.
    console.Print(Str("key ", KeyName(*key), " ",
                      action == KeyAction::Down ? "down"
                      : action == KeyAction::Up ? "up"
                                                : "tap"));
}

void ScreenshotCommand(Console& console, std::string_view args) {
    const std::string path = Unquote(Console::Trim(args));
    if (path.empty()) throw ConsoleError("screenshot: which file? (screenshot FILE)");
    // Null in a headless run, which is reported as an error instead of being skipped silently.
    Renderer* renderer = Renderer::Current();
    std::string error;
    if (!renderer)
        throw ConsoleError(
            Str("screenshot: cannot write ", path, ": there is no window (this run is headless)"));
    if (!renderer->SaveScreenshot(path, error)) throw ConsoleError(Str("screenshot: ", error));
    console.Print(Str("screenshot ", path, " ", Screen::width(), "x", Screen::height()));
}

}  // namespace

void AddDisplayCommands() {
    Console::AddCommand("key", KeyCommand);
    Console::AddCommand("screenshot", ScreenshotCommand);
}

}  // namespace eng
