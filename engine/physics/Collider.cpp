/*
 * Ties a collider's enabled state to its place in the physics world, and finds its body and its
 * own material copy. Enabling adds it to the world; registeredWith_ then routes rebuilds and
 * removal, and both do nothing while it is null.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

Collider::~Collider() = default;

// The copy is made on first use and remade when sharedMaterial's name differs from the one it was
// made from.
const PhysicMaterial& Collider::material() const {
    if (instanceSource_ != sharedMaterial.name || instanceMaterial_.name.empty()) {
        instanceMaterial_ = sharedMaterial;
        instanceMaterial_.name = sharedMaterial.name + " (Instance)";
        instanceSource_ = sharedMaterial.name;
    }
    return instanceMaterial_;
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::Rebuild() {
    if (registeredWith_) registeredWith_->MarkDirty(this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(gameObject()->world())) physics->Add(this);
}

void Collider::OnDisable() {
    if (registeredWith_) registeredWith_->Remove(this);
}

}  // namespace eng
