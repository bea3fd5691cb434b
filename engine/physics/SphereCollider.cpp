/*
 * Builds Bullet spheres, for sphere colliders and wheels alike, through one free function.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/ColliderShape.h"

namespace eng {

ColliderShape MakeSphereShape(float radius, const glm::vec3& center, const glm::vec3& scale) {
    ColliderShape out;
    // Magnitudes size the radius, but the offset keeps the signs: scale (-2, 1, 1) turns radius
    // 0.5 into 1.
    const glm::vec3 s = glm::abs(scale);
    out.shape = std::make_unique<btSphereShape>(radius * glm::max(s.x, glm::max(s.y, s.z)));
    out.offset = center * scale;
    return out;
}

ColliderShape SphereCollider::CreateShape(const glm::vec3& scale) const {
    return MakeSphereShape(radius, center, scale);
}

}  // namespace eng
