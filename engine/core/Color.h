/*
 * A plain colour value with named constants usable at compile time; a default Color is opaque
 * white.
 */
#pragma once
// Color: linear RGBA, each 0..1.

namespace eng {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Black with alpha 0, so it does not compare equal to Black().
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace eng
