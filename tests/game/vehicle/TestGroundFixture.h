/*
 * Each test gets a fresh world: the constructor registers the component types and adds physics,
 * SetUp loads the scene and looks up the truck, and the test then sets inputs on `car` and steps
 * time with Seconds. `car` and `body` stay null until SetUp has found them.
 */
#pragma once
// The TestGround scene (content/scenes/TestGround.json) as the game loads it, with physics, for
// tests of the test truck and its trailer; time runs at 60 frames a second.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineSetup.h"
#include "engine/content/ContentSceneSource.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/vehicle/DRVCarControllerV2.h"

namespace game::test {

constexpr float kFrame = 1.0f / 60.0f;

class TestGroundTest : public ::testing::Test {
protected:
    eng::World world;
    // Declared after `world`, because its initialiser needs the world already built.
    std::unique_ptr<eng::PhysicsWorld> physics = eng::PhysicsWorld::Create(world);
    DRVCarControllerV2* car = nullptr;
    eng::Rigidbody* body = nullptr;

    TestGroundTest() {
        // A function-local static is initialised once per process, so later tests don't register
        // the types again.
        static const bool registered = [] {
            eng::RegisterEngineTypes(eng::TypeRegistry::Get());
            RegisterGameTypes(eng::TypeRegistry::Get());
            return true;
        }();
        (void)registered;
        world.AddSystem(physics.get());
    }
    ~TestGroundTest() override { physics.reset(); }

    void SetUp() override {
        eng::ContentSceneSource source(CARGOHAUL_CONTENT_DIR);
        std::vector<std::string> errors;
        std::unique_ptr<eng::PreparedScene> scene = source.Prepare("TestGround", errors);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use `car` and
        // `body` unchecked.
        ASSERT_TRUE(scene) << (errors.empty() ? "" : errors.front());
        source.Activate(*scene, world);
        eng::GameObject* truck = eng::GameObject::Find("Truck");
        ASSERT_TRUE(truck);
        car = truck->GetComponent<DRVCarControllerV2>();
        body = truck->GetComponent<eng::Rigidbody>();
        ASSERT_TRUE(car && body);
    }

    void Seconds(float s) {
        // Rounded because the float quotient may fall just under a whole number; 2.5 s gives 150
        // frames.
        for (int i = 0, n = static_cast<int>(std::lround(s / kFrame)); i < n; ++i) world.Frame(kFrame);
    }
    // Signed, in the truck's own frame: negative when it rolls backwards.
    float ForwardVelocity() const { return car->transform()->InverseTransformDirection(body->velocity()).z; }
};

}  // namespace game::test
