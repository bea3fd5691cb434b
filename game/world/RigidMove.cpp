#include "game/world/RigidMove.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void MoveRigidly(eng::Rigidbody& truck, const glm::vec3& target, const glm::quat& facing) {
    // The poses are read before any body moves, because moving the truck moves the objects
    // under it.
    const glm::quat turn = facing * glm::inverse(truck.rotation());
    const glm::vec3 from = truck.position();
    std::vector<eng::Rigidbody*> bodies;
    truck.gameObject()->GetComponentsInChildren(bodies, true);
    std::vector<std::pair<glm::vec3, glm::quat>> poses;
    for (const eng::Rigidbody* b : bodies) poses.emplace_back(b->position(), b->rotation());
    for (size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->SetRotation(turn * poses[i].second);
        bodies[i]->SetPosition(target + turn * (poses[i].first - from));
        bodies[i]->SetVelocity(glm::vec3(0.0f));
        bodies[i]->SetAngularVelocity(glm::vec3(0.0f));
    }
}

}  // namespace game
