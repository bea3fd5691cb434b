// The chase camera behind a truck gliding at 100 on the read-out: it keeps its distance and
// height exactly and moves with the drawn truck every frame; a wall between them pulls it in
// front of the wall; it never goes below the ground; in a turn it trails the heading a little.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/ChaseCamera.h"

namespace game::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTopSpeed = 100.0f / 3.0f;  // m/s: 100 on the read-out

class ChaseCameraTest : public ::testing::Test {
protected:
    eng::World world;
    std::unique_ptr<eng::PhysicsWorld> physics = eng::PhysicsWorld::Create(world);
    eng::Rigidbody* truck = nullptr;
    ChaseCamera* chase = nullptr;

    ChaseCameraTest() {
        world.AddSystem(physics.get());
        eng::GameObject* body = eng::GameObject::Create("Truck");
        body->transform()->SetPosition({0.0f, 1.0f, 0.0f});
        body->AddComponent<eng::BoxCollider>()->size = {2.4f, 2.0f, 7.0f};
        truck = body->AddComponent<eng::Rigidbody>();
        truck->SetMass(8000.0f);
        truck->SetUseGravity(false);
        chase = eng::GameObject::Create("Camera")->AddComponent<ChaseCamera>();
        chase->playerCar = body->transform();
        chase->distance = 14.0f;
        chase->height = 5.5f;
    }
    ~ChaseCameraTest() override { physics.reset(); }

    static eng::GameObject* Wall(glm::vec3 at, glm::vec3 size) {
        eng::GameObject* wall = eng::GameObject::Create("Wall");
        wall->transform()->SetPosition(at);
        wall->AddComponent<eng::BoxCollider>()->size = size;
        return wall;
    }
    glm::vec3 Camera() const { return chase->transform()->position(); }
    glm::vec3 DrawnTruck() const {
        glm::vec3 p;
        glm::quat q;
        truck->DrawnPose(p, q);
        return p;
    }
};

TEST_F(ChaseCameraTest, AtTopSpeedItKeepsItsPlaceBehindTheDrawnTruck) {
    truck->SetVelocity({0.0f, 0.0f, kTopSpeed});
    float lastZ = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        world.Frame(kFrame);
        const glm::vec3 offset = Camera() - DrawnTruck();
        SCOPED_TRACE(frame);
        EXPECT_NEAR(offset.z, -14.0f, 1e-3f);
        EXPECT_NEAR(offset.x, 0.0f, 1e-3f);
        EXPECT_NEAR(offset.y, 5.5f, 1e-3f);
        if (frame > 2) {
            EXPECT_NEAR(Camera().z - lastZ, kTopSpeed * kFrame, 1e-3f) << "no judder";
        }
        lastZ = Camera().z;
    }
}

TEST_F(ChaseCameraTest, AWallBetweenPullsTheCameraInFrontOfIt) {
    Wall({0.0f, 10.0f, -9.0f}, {40.0f, 20.0f, 2.0f});  // its near face at z = -8
    world.Frame(kFrame);
    EXPECT_GT(Camera().z, -8.0f) << "not behind the wall";
    EXPECT_LT(Camera().z, -3.5f) << "still behind the truck";
}

TEST_F(ChaseCameraTest, ItNeverGoesBelowTheGround) {
    Wall({0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});  // ground, top at y = 0
    chase->height = -3.0f;  // asks for a place under the ground
    world.Frame(kFrame);
    EXPECT_GE(Camera().y, 0.6f - 1e-4f);
}

TEST_F(ChaseCameraTest, InATurnItTrailsTheHeadingWithinItsLimit) {
    world.Frame(kFrame);
    // The truck turns at 90 degrees a second for a second.
    truck->SetAngularVelocity({0.0f, glm::radians(90.0f), 0.0f});
    for (int frame = 0; frame < 60; ++frame)
        world.Frame(kFrame);
    glm::vec3 p;
    glm::quat q;
    truck->DrawnPose(p, q);
    const glm::vec3 ahead = q * glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 behind = p - Camera();
    behind.y = 0.0f;
    const float lag = glm::degrees(std::acos(glm::dot(glm::normalize(behind), ahead)));
    EXPECT_GT(lag, 5.0f) << "the side of the truck shows";
    EXPECT_LE(lag, chase->maxHeadingLag + 0.5f);
    EXPECT_NEAR(glm::length(behind), 14.0f, 1e-3f);
}

}  // namespace
}  // namespace game::test
