/*
 * Builds a Bullet box and its offset from the authored centre and edge lengths.
 */
#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderShape.h"

namespace eng {

ColliderShape BoxCollider::CreateShape(const glm::vec3& scale) const {
    ColliderShape out;
    // btBoxShape takes half extents, so size 2 at scale -3 gives 3.
    const glm::vec3 half = glm::abs(size * scale) * 0.5f;
    out.shape = std::make_unique<btBoxShape>(bt::ToBt(half));
    out.offset = center * scale;
    return out;
}

}  // namespace eng
