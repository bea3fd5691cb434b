/*
 * Watches one truck in each physics step and puts it back on a road after a fall. FixedUpdate
 * records position and heading while the truck is high enough and calls PutBack once it is too
 * low; PutBack works out a pose in the lane and leaves the move to MoveRigidly.
 */
#include "game/world/FallRecovery.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/PlayManager.h"
#include "game/world/RigidMove.h"
#include "game/world/RoadNetwork.h"

namespace game {

eng::Rigidbody* FallRecovery::Truck() const {
    if (eng::Rigidbody* own = body.get()) return own;
    PlayManager* hub = PlayManager::instance.get();
    return hub ? hub->PlayerRB.get() : nullptr;
}

void FallRecovery::FixedUpdate() {
    eng::Rigidbody* truck = Truck();
    if (!truck || truck->isKinematic()) return;
    const glm::vec3 position = truck->position();
    // Between the two heights nothing is recorded, so the memory stays at the place where the
    // truck left the ground. With the defaults, -1 and above is recorded, -15 up to -1 only waits,
    // and below -15 triggers the return. A truck not yet seen above groundHeight has no place to
    // return to and is left alone.
    if (position.y >= groundHeight) {
        seen_ = true;
        lastPosition_ = position;
        lastHeading_ = truck->transform()->forward();
    } else if (position.y < fallHeight && seen_) {
        PutBack(*truck);
    }
}

void FallRecovery::PutBack(eng::Rigidbody& truck) {
    const RoadNetwork* roads = RoadNetwork::instance.get();
    // Without a road network these values stand: the truck returns to its last position, with no
    // lane offset, facing along z.
    RoadPoint road{lastPosition_, {0, 0, 1}, 0.0f};
    float lane = 0.0f;
    if (roads) {
        road = roads->Nearest(lastPosition_);
        lane = roads->laneOffset;
    }
    const glm::vec3 heading{lastHeading_.x, 0.0f, lastHeading_.z};
    // The road's direction is flipped when the truck was heading against it, which also moves the
    // right-hand lane across. For a road along +z and a heading of (0.2, 0, -0.9) the dot product
    // is -0.9, so along is -z and its right is -x.
    const glm::vec3 along = glm::dot(heading, road.direction) < 0.0f ? -road.direction : road.direction;
    const glm::vec3 target = road.position + RightOf(along) * lane + glm::vec3(0.0f, lift, 0.0f);
    // Yaw is measured from +z, hence x before z: +z gives 0 degrees and +x gives 90.
    const glm::quat facing = eng::QuatFromEuler({0.0f, glm::degrees(std::atan2(along.x, along.z)), 0.0f});

    MoveRigidly(truck, target, facing);
    ++recoveries;
    eng::Log::Info(eng::Str("FallRecovery: ", truck.gameObject()->name(), " fell at (",
                            lastPosition_.x, ", ", lastPosition_.z, "); put back on the road at (",
                            target.x, ", ", target.z, ")"));
}

void FallRecovery::Reflect(eng::TypeBuilder<FallRecovery>& t) {
    t.Field("body", &FallRecovery::body)
        .Field("fallHeight", &FallRecovery::fallHeight)
        .Field("groundHeight", &FallRecovery::groundHeight)
        .Field("lift", &FallRecovery::lift)
        .Field("recoveries", &FallRecovery::recoveries);
}

}  // namespace game
