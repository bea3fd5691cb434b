#pragma once
// Crosses: does a straight piece of a route pass through the inside of a town block? Touching
// its edge does not count. (Liang-Barsky clipping of the segment against the rectangle.)

#include <algorithm>

#include <glm/glm.hpp>

#include "game/world/RoadNetwork.h"

namespace game::test {

inline bool Crosses(glm::vec2 a, glm::vec2 b, const RoadBlock& block) {
    float t0 = 0.0f, t1 = 1.0f;
    const glm::vec2 d = b - a;
    const float p[4] = {-d.x, d.x, -d.y, d.y};
    const float q[4] = {a.x - block.min.x, block.max.x - a.x, a.y - block.min.y, block.max.y - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0f) {
            if (q[i] <= 0.0f) return false;
            continue;
        }
        const float t = q[i] / p[i];
        if (p[i] < 0.0f)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 >= t1) return false;
    }
    return true;
}

}  // namespace game::test
