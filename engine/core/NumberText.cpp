/*
 * Turns floats into text and whole numbers, each helper with its own treatment of halves, signed
 * zero and non-finite input.
 */
#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace eng {

std::string NumberText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    std::string text = buffer;
    // %G keeps trailing zeros of the mantissa with '#' only, but strip a dangling
    // fraction such as "12.50000" defensively and normalise the exponent to two digits.
    auto exponent = text.find('E');
    std::string mantissa = text.substr(0, exponent);
    if (mantissa.find('.') != std::string::npos) {
        while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
        if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
    }
    // Negative zero prints as "-0" under %G and is turned into "0" here; 1.5e10 goes on to the
    // last line, where "1.5" and "E+10" are joined again.
    if (exponent == std::string::npos) return mantissa == "-0" ? "0" : mantissa;
    return mantissa + text.substr(exponent);
}

int RoundHalfAway(float value) { return static_cast<int>(std::round(value)); }

// nearbyint follows the current floating-point rounding mode, which is half-to-even unless the
// program changes it.
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

std::string WholeNumberText(float value) {
    if (std::isnan(value)) return "NaN";
    double rounded = std::round(static_cast<double>(value));
    char buffer[64];
    // -0.4 rounds to negative zero, which equals 0.0 and is replaced by it, so the text is "0" and
    // not "-0".
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded == 0.0 ? 0.0 : rounded);
    return buffer;
}

std::string ShortestFloatText(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "nan";
    return std::string(buffer, end);
}

}  // namespace eng
