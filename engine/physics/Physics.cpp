/*
 * Forwards ray casts and gravity to the physics of the current world, looked up afresh on each
 * call. With no current world, or one without physics, rays report no hit, reading gravity gives
 * the Earth default and setting it does nothing.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {
PhysicsWorld* CurrentPhysics() {
    return World::HasCurrent() ? PhysicsWorld::Of(&World::Current()) : nullptr;
}
}  // namespace

// Without physics, hit is left as the caller passed it.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      RaycastHit& hit, int layerMask, bool hitTriggers) {
    PhysicsWorld* physics = CurrentPhysics();
    return physics && physics->Raycast(origin, direction, maxDistance, hit, layerMask, hitTriggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      int layerMask, bool hitTriggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, maxDistance, ignored, layerMask, hitTriggers);
}

glm::vec3 Physics::gravity() {
    PhysicsWorld* physics = CurrentPhysics();
    return physics ? physics->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const glm::vec3& g) {
    if (PhysicsWorld* physics = CurrentPhysics()) physics->SetGravity(g);
}

}  // namespace eng
