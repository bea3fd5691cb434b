#pragma once
// Collider: the base of every shape the physics world knows (box, sphere, capsule, triangle
// mesh, heightfield, wheel).
//
// A collider belongs to the Rigidbody on its own object or on the nearest parent; with none it
// is static. A body's solid colliders form one compound shape; trigger colliders are separate
// volumes that follow their object. Shapes are built from the fields when the collider is
// enabled; call Rebuild() after changing a size while it is enabled. The object's scale
// (lossyScale at build time) scales the shape.
//
// Triggers: a volume reports OnTriggerEnter / OnTriggerStay (every physics step while
// overlapping) / OnTriggerExit for each other collider, to the volume's object and to the other
// collider's object (and its body's object when that differs). A pair needs a Rigidbody on at
// least one side; triggers do not see other triggers. A collider that is disabled, deactivated
// or destroyed while inside a volume reports its exit at once.
// Layers: the collider's object's layer, read when a ray is cast.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicMaterial.h"

namespace eng {

class Rigidbody;
class PhysicsWorld;
struct ColliderShape;

class Collider : public Component {
    ENG_COMPONENT(Collider)

public:
    ~Collider() override;

    bool isTrigger = false;
    // The material as authored; several colliders may name the same one.
    PhysicMaterial sharedMaterial;
    // This collider's own copy of its material, named "<name> (Instance)".
    const PhysicMaterial& material() const;

    // The body this collider moves with (on this object or a parent), or null when static.
    Rigidbody* attachedRigidbody() const;

    // Re-reads the shape fields of an enabled collider.
    void Rebuild();

    void OnEnable() override;
    void OnDisable() override;

    // Engine use: the shape in the collider's own frame, scaled by `scale`.
    virtual ColliderShape CreateShape(const glm::vec3& scale) const = 0;

protected:
    Collider() = default;

private:
    mutable PhysicMaterial instanceMaterial_;
    mutable std::string instanceSource_;  // the shared name instanceMaterial_ was made from
    PhysicsWorld* registeredWith_ = nullptr;
    friend class PhysicsWorld;
};

}  // namespace eng
