#pragma once
// PhysicsWorld: the Bullet discrete dynamics world of one eng::World, run as an EngineSystem.
//
// Each PhysicsStep(dt), in order:
//  1. structural changes since the last step (colliders and bodies enabled or disabled) are
//     applied; bodies whose Transform was moved by a script are teleported; kinematic bodies
//     and static colliders follow their Transforms; drag and constraints are applied;
//  2. every wheel of every body casts its suspension ray and applies its suspension and tyre
//     forces to its body (in registration order);
//  3. Bullet steps once by dt (no substeps: the engine already runs fixed steps);
//  4. dynamic bodies write their poses back to their Transforms, parents before the bodies
//     below them; wheels' poses, trigger volumes and the wheels' trigger spheres follow;
//  5. trigger overlaps and collision contacts are gathered and compared with the previous
//     step: each trigger pair, in the order its colliders were enabled, gets its enter, stay or
//     exit, then each new collision pair its enter. Each call goes through World::SafeCall.
// A body below another body's object (a trailer under its truck) is simulated on its own; when
// a script moves the upper one, the lower one is carried along (teleported with it).
//
// Drawing: at Render (before the renderer's, as the physics world is added first) every
// dynamic body's Transform takes its drawn pose (Rigidbody::DrawnPose, between its last two
// steps), so it and everything below it (wheels, cab, a camera riding along) are drawn moving
// evenly; at EndFrame the true poses come back, before any script or step reads them.

#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/physics/Physics.h"

namespace eng {

class World;
class Collider;
class HitchJoint;
class Rigidbody;

class PhysicsWorld final : public EngineSystem {
public:
    // Makes the physics world of `world`. Its owner adds it to the world's systems
    // (World::AddSystem) and destroys it before the world; it removes itself then.
    static std::unique_ptr<PhysicsWorld> Create(World& world);
    // The physics world of `world`, or null.
    static PhysicsWorld* Of(const World* world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void PhysicsStep(float dt) override;
    void Render() override;
    void EndFrame() override;

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 RaycastHit& hit, int layerMask, bool hitTriggers);
    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& g);

    // Engine use, from the components' OnEnable / OnDisable.
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);
    void Add(HitchJoint* joint);
    void Remove(HitchJoint* joint);
    void MarkDirty(Rigidbody* body);
    void MarkDirty(Collider* collider);

    struct Impl;

private:
    explicit PhysicsWorld(World& world);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
