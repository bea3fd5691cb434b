#pragma once
// Keys and gamepad controls by name. Names are what the console and the input map use
// ("Escape", "LeftShift", "A", "0", "F1"); parsing ignores case.

#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

enum class Key : uint8_t {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    Up,
    Down,
    Left,
    Right,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Minus,
    Equals,
    Comma,
    Period,
    Slash,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};
constexpr int kKeyCount = static_cast<int>(Key::Count);

// Buttons of a standard gamepad, named by position (South is the bottom face button).
enum class PadButton : uint8_t {
    South,
    East,
    West,
    North,
    Back,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count,
    None
};
constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);

// Sticks read -1..1 (Y positive downwards, as the device reports); triggers read 0..1.
enum class PadAxis : uint8_t {
    LeftX,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger,
    Count,
    None
};
constexpr int kPadAxisCount = static_cast<int>(PadAxis::Count);

const char* KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace eng
