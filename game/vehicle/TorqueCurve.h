#pragma once
// TorqueCurve: a factor (0..1, may exceed 1) of the engine's peak torque by speed, as a
// list of keys joined by straight lines and held flat beyond the first and last key.

#include <vector>

namespace game {

struct CurveKey {
    float time = 0.0f;   // speed (speed units, see DRVCarControllerV2::speed)
    float value = 0.0f;  // torque factor
};

struct TorqueCurve {
    std::vector<CurveKey> keys;  // by increasing time

    // 0 for a curve without keys.
    float Evaluate(float time) const;
};

}  // namespace game
