#include "engine/render/Frustum.h"

namespace eng {

Frustum Frustum::FromMatrix(const glm::mat4& m) {
    // Gribb-Hartmann: each plane is the matrix's fourth row plus or minus one of the others.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    Frustum f;
    f.planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (glm::vec4& p : f.planes_)
        p /= glm::length(glm::vec3(p));
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    if (box.empty()) return false;
    const glm::vec3 c = box.center(), e = box.extents();
    for (const glm::vec4& p : planes_) {
        // Signed distance of the centre against the box's reach towards the plane's normal.
        const float distance = glm::dot(glm::vec3(p), c) + p.w;
        const float reach = glm::dot(glm::abs(glm::vec3(p)), e);
        if (distance + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace eng
