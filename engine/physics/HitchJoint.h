#pragma once
// HitchJoint: a ball-and-socket joint that holds a point of this object's body to the same
// point of another body (a trailer's king pin on its truck), leaving every rotation free. The
// joined bodies do not collide with each other. Put it on the object of the body it moves (the
// trailer); the point is taken where it is when the joint is first made after it is enabled (or
// its connectedBody changes), in both bodies, and kept there for as long as it stays enabled.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace eng {

class PhysicsWorld;
class Rigidbody;

class HitchJoint final : public Component {
    ENG_COMPONENT(HitchJoint)

public:
    Ref<Rigidbody> connectedBody;  // the body held to; null holds the point to the world
    glm::vec3 anchor{0.0f};        // the joint's point in this object's frame (m)
    // How far this body may turn from the connected body about its own right, up and forward
    // axes, each way (degrees; 0 leaves that axis free, the up limit stays below 90), counted
    // from the pose the joint was made in. All 0 (a plain ball joint) unless set; limits need
    // a connectedBody.
    glm::vec3 angularLimit{0.0f};

    void OnEnable() override;
    void OnDisable() override;

private:
    PhysicsWorld* registeredWith_ = nullptr;
    friend class PhysicsWorld;
};

}  // namespace eng
