/*
 * Pins down the number-to-text and rounding helpers with tables of exact expected results, then
 * checks that the shortest text parses back to the same float.
 */
#include <gtest/gtest.h>

#include "engine/core/NumberText.h"

namespace eng {
namespace {

TEST(NumberText, GeneralTextHasSevenDigitsAndNoTrailingZeros) {
    struct Row {
        float value;
        const char* text;
    } rows[] = {
        {1500.0f, "1500"}, {12.5f, "12.5"}, {0.1f, "0.1"}, {-3.25f, "-3.25"},
        {1234567.0f, "1234567"}, {0.0f, "0"}, {1.0f / 3.0f, "0.3333333"},
        {12345678.0f, "1.234568E+07"},
    };
    for (const Row& row : rows) EXPECT_EQ(NumberText(row.value), row.text) << row.value;
}

TEST(NumberText, RoundingsDifferOnHalves) {
    // Exact halves separate the two roundings: 2.5 gives 3 away from zero but 2 to even, while 1.5
    // gives 2 both ways. WholeNumberText must agree with the away column.
    struct Row {
        float value;
        int away;
        int even;
    } rows[] = {
        {0.5f, 1, 0}, {1.5f, 2, 2}, {2.5f, 3, 2}, {-2.5f, -3, -2}, {2.4f, 2, 2}, {2.6f, 3, 3},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(RoundHalfAway(row.value), row.away) << row.value;
        EXPECT_EQ(RoundHalfEven(row.value), row.even) << row.value;
        EXPECT_EQ(WholeNumberText(row.value), std::to_string(row.away)) << row.value;
    }
    // Rounds to zero, and the text must not keep the minus sign.
    EXPECT_EQ(WholeNumberText(-0.4f), "0");
}

TEST(NumberText, ShortestFloatReadsBack) {
    for (float f : {0.1f, 12.5f, 1e30f, -7.0f, 3.14159265f}) EXPECT_EQ(std::stof(ShortestFloatText(f)), f);
}

}  // namespace
}  // namespace eng
