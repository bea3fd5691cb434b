#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {
struct Entry {
    const World* world;
    PhysicsWorld* physics;
};
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

struct PhysicsWorld::Impl {
    World& world;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
};

std::unique_ptr<PhysicsWorld> PhysicsWorld::Create(World& world) {
    std::unique_ptr<PhysicsWorld> physics(new PhysicsWorld(world));
    Registry().push_back({&world, physics.get()});
    world.AddSystem(physics.get());
    return physics;
}

PhysicsWorld* PhysicsWorld::Of(const World* world) {
    for (const Entry& e : Registry())
        if (e.world == world) return e.physics;
    return nullptr;
}

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(Impl{world})) {}

PhysicsWorld::~PhysicsWorld() {
    impl_->world.RemoveSystem(this);
    std::erase_if(Registry(), [this](const Entry& e) { return e.physics == this; });
}

void PhysicsWorld::PhysicsStep(float) {}

bool PhysicsWorld::Raycast(const glm::vec3&, const glm::vec3&, float, RaycastHit&, int, bool) {
    return false;
}

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}
void PhysicsWorld::SetGravity(const glm::vec3& g) {
    impl_->gravity = g;
}

void PhysicsWorld::Add(Collider* collider) {
    collider->registeredWith_ = this;
}
void PhysicsWorld::Remove(Collider* collider) {
    collider->registeredWith_ = nullptr;
}
void PhysicsWorld::Add(Rigidbody* body) {
    body->registeredWith_ = this;
}
void PhysicsWorld::Remove(Rigidbody* body) {
    body->registeredWith_ = nullptr;
}
void PhysicsWorld::MarkDirty(Rigidbody*) {}

}  // namespace eng
namespace eng {
void PhysicsWorld::MarkDirty(Collider*) {}
}  // namespace eng
