/*
 * Translates between Key values and text through one table indexed by the enum's number. KeyName
 * is a bounds-checked lookup in it and KeyFromName a linear scan of it, so both directions agree
 * on the spelling.
 */
#include "engine/input/Keys.h"

#include <array>
#include <cctype>

namespace eng {
namespace {

// Must stay in the order of the Key enum: Key::Alpha0 has the value 27, and entry 27 is "0". A
// surplus name fails to compile, but a forgotten one leaves a null pointer at the end.
constexpr std::array<const char*, kKeyCount> kNames = {
    "None",    "A",        "B",     "C",         "D",          "E",           "F",
    "G",       "H",        "I",     "J",         "K",          "L",           "M",
    "N",       "O",        "P",     "Q",         "R",          "S",           "T",
    "U",       "V",        "W",     "X",         "Y",          "Z",           "0",
    "1",       "2",        "3",     "4",         "5",          "6",           "7",
    "8",       "9",        "Space", "Return",    "Escape",     "Backspace",   "Tab",
    "Delete",  "Insert",   "Home",  "End",       "PageUp",     "PageDown",    "Up",
    "Down",    "Left",     "Right", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt", "Minus", "Equals",    "Comma",      "Period",      "Slash",
    "F1",      "F2",       "F3",    "F4",        "F5",         "F6",          "F7",
    "F8",      "F9",       "F10",   "F11",       "F12",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

const char* KeyName(Key key) {
    const auto index = static_cast<size_t>(key);
    return index < kNames.size() ? kNames[index] : "None";
}

std::optional<Key> KeyFromName(std::string_view name) {
    // Starts at 1 so that the text "None" is refused, not returned as a key.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (SameIgnoringCase(name, kNames[i])) return static_cast<Key>(i);
    // Common other spellings.
    if (SameIgnoringCase(name, "Enter")) return Key::Return;
    if (SameIgnoringCase(name, "Esc")) return Key::Escape;
    return std::nullopt;
}

}  // namespace eng
