#pragma once
// FallRecovery: a truck that still gets below the world (through a gap, off a ledge) is put
// back on the road nearest to where it left the ground, in the right-hand lane, facing the
// way along that road closest to its heading then, at rest. Bodies under the truck's object
// (a coupled trailer) move with it. One in the city scene, beside the road network.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Rigidbody;
template <class T>
class TypeBuilder;
}  // namespace eng

namespace game {

class FallRecovery : public eng::Behaviour {
    ENG_COMPONENT(FallRecovery)

public:
    eng::Ref<eng::Rigidbody> body;  // the truck; null: the player's truck (PlayManager.PlayerRB)
    float fallHeight = -15.0f;      // m: below this the truck has fallen
    float groundHeight = -1.0f;     // m: above this it is still on the world, and is remembered
    float lift = 0.6f;              // m above the road it is put back at
    int recoveries = 0;             // how many times it has been put back

    void FixedUpdate() override;

    static void Reflect(eng::TypeBuilder<FallRecovery>& t);

private:
    eng::Rigidbody* Truck() const;
    void PutBack(eng::Rigidbody& truck);

    bool seen_ = false;  // lastPosition_ and lastHeading_ hold a place on the world
    glm::vec3 lastPosition_{0.0f};
    glm::vec3 lastHeading_{0.0f, 0.0f, 1.0f};
};

}  // namespace game
