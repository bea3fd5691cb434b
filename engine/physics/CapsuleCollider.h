#pragma once
// CapsuleCollider: a cylinder with hemispherical ends along one of the object's axes.

#include "engine/physics/Collider.h"

namespace eng {

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

class CapsuleCollider final : public Collider {
    ENG_COMPONENT(CapsuleCollider)

public:
    glm::vec3 center{0.0f};  // capsule centre in the object's frame (m)
    float radius = 0.5f;     // m
    float height = 2.0f;     // end to end, caps included (m); at least 2 x radius
    CapsuleDirection direction = CapsuleDirection::Y;

    ColliderShape CreateShape(const glm::vec3& scale) const override;
};

}  // namespace eng
