#pragma once
// Bounds: an axis-aligned box, in local or world space (metres).

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/glm.hpp>

namespace eng {

struct Bounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    bool empty() const { return min.x > max.x; }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }  // half sizes
    glm::vec3 size() const { return max - min; }

    void Encapsulate(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    static Bounds FromCenterSize(const glm::vec3& center, const glm::vec3& size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }

    // The box around this box after a transform (exact for the box's corners).
    Bounds Transformed(const glm::mat4& m) const {
        if (empty()) return *this;
        const glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.0f));
        const glm::vec3 e = extents();
        // Each world axis gets |row| . extents: the corners' reach along that axis.
        glm::vec3 reach;
        for (int axis = 0; axis < 3; ++axis)
            reach[axis] = std::abs(m[0][axis]) * e.x + std::abs(m[1][axis]) * e.y +
                          std::abs(m[2][axis]) * e.z;
        return {c - reach, c + reach};
    }
};

}  // namespace eng
