// The visible wheels of a truck built in code (TruckFixture.h): each rides on its collider's
// suspension, steers with it and rolls as far as the truck drives; a left wheel, turned half
// round so its hub faces out, rolls the same way as a right one; a tandem's second wheel bound
// to one collider follows it from its own place. And a lamp's lens shows only while lit.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/LampGlow.h"
#include "game/vehicle/LightManager.h"
#include "game/vehicle/WheelVisual.h"
#include "tests/game/vehicle/TruckFixture.h"

namespace game::test {
namespace {

constexpr float kPi = 3.14159265f;

struct Visual {
    WheelVisual* wheel;
    glm::quat placed;
};

Visual AddVisual(eng::WheelCollider* collider, glm::vec3 at, bool left) {
    eng::GameObject* object = eng::GameObject::Create("Wheel", collider->transform());
    object->transform()->SetLocalPosition(at);
    const glm::quat placed = left ? glm::angleAxis(kPi, glm::vec3(0, 1, 0)) : glm::quat(1, 0, 0, 0);
    object->transform()->SetLocalRotation(placed);
    return {object->AddComponent<WheelVisual>(), placed};
}

// The visual's turn in the truck's frame with its placed turn taken off.
glm::quat TurnInTruck(const Visual& v, const eng::Transform& truck) {
    return glm::inverse(truck.rotation()) * v.wheel->transform()->rotation() * glm::inverse(v.placed);
}

// The roll angle (rad) of a turn about x alone.
float RollAngle(const glm::quat& q) {
    const glm::vec3 forward = q * glm::vec3(0, 0, 1);
    return std::atan2(-forward.y, forward.z);
}

float Unwrap(float angle, float previous) {
    while (angle - previous > kPi) angle -= 2 * kPi;
    while (angle - previous < -kPi) angle += 2 * kPi;
    return angle;
}

// The truck with a visible wheel on each collider (left ones turned half round) and a tandem's
// second rear wheel 1.2 m behind the right rear one.
struct TruckWithWheels : TruckWorld {
    Visual frontLeft, frontRight, rearLeft, rearRight, tandem;
    TruckWithWheels() {
        eng::World::ConstructionScope scope(world);
        frontLeft = AddVisual(wheels[0], {0, 0, 0}, true);
        frontRight = AddVisual(wheels[1], {0, 0, 0}, false);
        rearLeft = AddVisual(wheels[2], {0, 0, 0}, true);
        rearRight = AddVisual(wheels[3], {0, 0, 0}, false);
        tandem = AddVisual(wheels[3], {0, 0, -1.2f}, false);
    }
};

TEST(WheelVisual, RearWheelsRollAsFarAsTheTruckDrivesAndSitOnTheGround) {
    TruckWithWheels w;
    w.Seconds(1.0f);  // settled on its springs
    w.car->gasInput = 1.0f;
    const eng::Transform& truck = *w.truck->transform();
    float angles[3] = {0, 0, 0}, starts[3] = {0, 0, 0};
    const Visual* visuals[3] = {&w.rearLeft, &w.rearRight, &w.tandem};
    for (int i = 0; i < 3; ++i) starts[i] = angles[i] = RollAngle(TurnInTruck(*visuals[i], truck));
    const glm::vec3 start = truck.position();
    for (int frame = 0; frame < 180; ++frame) {
        w.Frames(1);
        for (int i = 0; i < 3; ++i) angles[i] = Unwrap(RollAngle(TurnInTruck(*visuals[i], truck)), angles[i]);
    }
    const float travelled = glm::dot(truck.position() - start, truck.forward());
    ASSERT_GT(travelled, 3.0f) << "the truck pulled away";
    // Rolling forward turns the wheel's front down; a driven wheel slips a little.
    for (int i = 0; i < 3; ++i) {
        const float rolled = angles[i] - starts[i];
        EXPECT_NEAR(rolled * 0.5f / travelled, 1.0f, 0.15f) << "wheel " << i << " rolled " << rolled << " rad over "
                                                            << travelled << " m";
    }
    // Each wheel's centre rides one radius above the ground, on its spring, not at its mount.
    for (const Visual* v : visuals)
        EXPECT_NEAR(v->wheel->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::distance(w.tandem.wheel->transform()->position(), w.rearRight.wheel->transform()->position()), 1.2f,
                0.02f);
}

TEST(WheelVisual, FrontWheelsSteerWithTheirColliderAndRearOnesDoNot) {
    TruckWithWheels w;
    w.car->steerInput = 1.0f;
    w.Seconds(0.5f);
    const float steer = w.wheels[0]->steerAngle;
    ASSERT_GT(steer, 10.0f) << "a right turn";
    const eng::Transform& truck = *w.truck->transform();
    // The wheel's axle (its x) turned by the steer angle about up: its rolling direction to the right.
    for (const Visual* v : {&w.frontLeft, &w.frontRight}) {
        const glm::vec3 axle = TurnInTruck(*v, truck) * glm::vec3(1, 0, 0);
        EXPECT_NEAR(glm::degrees(std::atan2(-axle.z, axle.x)), steer, 0.5f);
    }
    const glm::vec3 rearAxle = TurnInTruck(w.rearRight, truck) * glm::vec3(1, 0, 0);
    EXPECT_NEAR(rearAxle.z, 0.0f, 1e-3f);
}

TEST(LampGlow, TheLensShowsWhileTheLampIsEnabledAndBrighterThanDark) {
    eng::World world;
    eng::GameObject* object = eng::GameObject::Create("BrakeLeft");
    auto* lamp = object->AddComponent<VehicleLamp>();
    auto* lens = object->AddComponent<eng::MeshRenderer>();
    object->AddComponent<LampGlow>();
    struct Case {
        bool enabled;
        float intensity;
        bool shown;
    };
    const Case cases[] = {
        {true, 1.0f, true},     // a head lamp switched on
        {false, 1.0f, false},   // switched off (or an indicator between blinks)
        {true, 0.0f, false},    // a brake lamp off the pedal
        {true, 0.005f, false},  // fading out: dark already
        {true, 4.0f, true},     // the handbrake's bright brake lamp
    };
    for (const Case& c : cases) {
        lamp->SetEnabled(c.enabled);
        lamp->intensity = c.intensity;
        world.Frame(1.0f / 60.0f);
        EXPECT_EQ(lens->enabled(), c.shown) << "enabled " << c.enabled << ", intensity " << c.intensity;
    }
    // The indicators' switch agrees from one frame to the next.
    lamp->intensity = 1.0f;
    LightManager::Switch({lamp}, true);
    world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(lens->enabled());
    LightManager::Switch({lamp}, false);
    world.Frame(1.0f / 60.0f);
    EXPECT_FALSE(lens->enabled());
}

}  // namespace
}  // namespace game::test
