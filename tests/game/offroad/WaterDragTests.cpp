// A stream's water holds back what drives through it and gives each body its own drag back.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/offroad/WaterDrag.h"

namespace game {
namespace {

// Calls the water's enter and exit handlers by hand, without physics steps, and follows the drag
// of one body that has two colliders. The load has no rigid body of its own and so counts towards
// the truck's.
TEST(WaterDrag, HoldsABodyWhileAnyOfItsCollidersIsInAndLetsGoWhenTheLastLeaves) {
    eng::World world;
    eng::GameObject* truck = eng::GameObject::Create("Truck");
    auto* body = truck->AddComponent<eng::Rigidbody>();
    body->drag = 0.05f;
    auto* cab = truck->AddComponent<eng::BoxCollider>();
    auto* load = eng::GameObject::Create("Load", truck->transform())->AddComponent<eng::BoxCollider>();
    auto* rock = eng::GameObject::Create("Rock")->AddComponent<eng::BoxCollider>();
    eng::GameObject* waterObject = eng::GameObject::Create("Water");
    auto* water = waterObject->AddComponent<WaterDrag>();

    water->OnTriggerEnter(rock);  // no body: nothing to hold back
    water->OnTriggerEnter(cab);
    water->OnTriggerEnter(load);
    EXPECT_FLOAT_EQ(body->drag, water->drag);
    water->OnTriggerExit(cab);
    EXPECT_FLOAT_EQ(body->drag, water->drag) << "the load is still in the water";
    water->OnTriggerExit(load);
    // The rock had no body when it entered, so its exit must be just as harmless and leave the
    // truck's drag alone.
    water->OnTriggerExit(rock);
    EXPECT_FLOAT_EQ(body->drag, 0.05f);

    // No exit follows this entry: deactivating the water has to give the drag back by itself, or
    // the truck would stay slowed.
    water->OnTriggerEnter(cab);
    waterObject->SetActive(false);
    EXPECT_FLOAT_EQ(body->drag, 0.05f) << "water put away with the truck in it";
}

}  // namespace
}  // namespace game
