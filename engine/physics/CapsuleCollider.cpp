/*
 * Builds a Bullet capsule along the chosen axis from a radius and an end-to-end height, both
 * scaled by the object.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/physics/ColliderShape.h"

namespace eng {

ColliderShape CapsuleCollider::CreateShape(const glm::vec3& scale) const {
    ColliderShape out;
    const glm::vec3 s = glm::abs(scale);
    const int axis = static_cast<int>(direction);
    // The larger of the two scales across the axis keeps the caps round; for Y these are elements
    // 2 and 0.
    const float across = glm::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // Radius 0.5 and height 2 at unit scale leave a cylinder of 1; a height below two radii clamps
    // to 0, which is a sphere.
    const float r = radius * across;
    // Bullet's capsule height is the cylinder between the caps.
    const float cylinder = glm::max(height * s[axis] - 2.0f * r, 0.0f);
    switch (direction) {
        case CapsuleDirection::X:
            out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            break;
        case CapsuleDirection::Y:
            out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            break;
        case CapsuleDirection::Z:
            out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            break;
    }
    out.offset = center * scale;
    return out;
}

}  // namespace eng
