#pragma once
// BoxCollider: an axis-aligned box in the object's frame.

#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider final : public Collider {
    ENG_COMPONENT(BoxCollider)

public:
    glm::vec3 center{0.0f};  // box centre in the object's frame (m)
    glm::vec3 size{1.0f};    // full edge lengths (m)

    ColliderShape CreateShape(const glm::vec3& scale) const override;
};

}  // namespace eng
