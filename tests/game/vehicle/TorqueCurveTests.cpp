#include <gtest/gtest.h>

#include "game/vehicle/TorqueCurve.h"

namespace game {
namespace {

TEST(TorqueCurve, InterpolatesBetweenKeysAndHoldsBeyondThem) {
    const TorqueCurve curve{{{0, 0.5f}, {10, 1.0f}, {30, 0.0f}}};
    const struct {
        float at, factor;
    } cases[] = {
        {-5, 0.5f},   // before the first key: its value
        {0, 0.5f},    {5, 0.75f}, {10, 1.0f},
        {20, 0.5f},   // falling edge
        {30, 0.0f},   {99, 0.0f},  // after the last key: its value
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.at), c.factor) << "at " << c.at;
    EXPECT_FLOAT_EQ(TorqueCurve{}.Evaluate(3), 0.0f) << "a curve without keys gives no torque";
}

}  // namespace
}  // namespace game
