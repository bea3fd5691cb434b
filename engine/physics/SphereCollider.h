#pragma once
// SphereCollider: a sphere in the object's frame. A non-uniform scale takes its largest axis.

#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider final : public Collider {
    ENG_COMPONENT(SphereCollider)

public:
    glm::vec3 center{0.0f};  // sphere centre in the object's frame (m)
    float radius = 0.5f;     // m

    ColliderShape CreateShape(const glm::vec3& scale) const override;
};

}  // namespace eng
