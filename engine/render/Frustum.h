#pragma once
// Frustum: the six planes of a camera's view volume, for culling what it cannot see.

#include <array>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"

namespace eng {

class Frustum {
public:
    // From a GL-style view-projection matrix (clip z in -w..w).
    static Frustum FromMatrix(const glm::mat4& viewProjection);

    // False only when the box is wholly outside one plane; boxes near a corner may pass.
    bool Intersects(const Bounds& box) const;

    // Plane i: dot(xyz, p) + w >= 0 inside; xyz has unit length. Left, right, bottom, top,
    // near, far.
    const std::array<glm::vec4, 6>& planes() const { return planes_; }

private:
    std::array<glm::vec4, 6> planes_{};
};

}  // namespace eng
