/*
 * Adds the joint to its world's physics when enabled and removes it again through registeredWith_
 * when disabled.
 */
#include "engine/physics/HitchJoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

void HitchJoint::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(gameObject()->world())) physics->Add(this);
}

void HitchJoint::OnDisable() {
    if (registeredWith_) registeredWith_->Remove(this);
}

}  // namespace eng
