#pragma once
// The game's number texts and roundings, one helper each, in one place.

#include <string>

namespace eng {

// General number text: up to 7 significant digits, no group separators, no trailing zeros
// (1500 -> "1500", 12.5 -> "12.5", 0.1 -> "0.1", 1e+08 -> "1E+08").
std::string NumberText(float value);

// Whole-number text ("f0"): rounds halves away from zero (2.5 -> "3", -2.5 -> "-3").
std::string WholeNumberText(float value);

// Rounds halves to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2): the rounding of the
// speed read-out, the stop zones and the time bonus.
int RoundHalfEven(float value);

// Rounds halves away from zero, the rounding behind WholeNumberText.
int RoundHalfAway(float value);

// Shortest text that reads back as the same float ("0.1", "12.5", "1e+30"): the console's form.
std::string ShortestFloatText(float value);

}  // namespace eng
