/*
 * Turns a speed into a torque factor by holding the end keys' values outside the keys and
 * interpolating between the two neighbouring keys inside them, which works only while the keys
 * stay in increasing order.
 */
#include "game/vehicle/TorqueCurve.h"

#include <algorithm>

namespace game {

float TorqueCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave time strictly between the first and last key, so upper is neither
    // begin nor end and upper - 1 exists.
    auto upper = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const CurveKey& key) { return t < key.time; });
    const CurveKey& b = *upper;
    const CurveKey& a = *(upper - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    // Keys (0, 1.0) and (100, 0.5) at time 50 give 1.0 - 0.5 * 50 / 100 = 0.75.
    return a.value + (b.value - a.value) * (time - a.time) / span;
}

}  // namespace game
