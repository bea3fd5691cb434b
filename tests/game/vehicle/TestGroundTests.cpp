// The test truck (content/prefabs/TestTruck.json) in the TestGround scene, as the game loads
// them: its wheels in a stop zone, pulling away, parked on the 10 % slope, rolling free.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "tests/game/vehicle/TestGroundFixture.h"

namespace game::test {
namespace {

// Counts the wheel bodies inside its volume, as the game's stop zones do.
class WheelCounter : public eng::Behaviour {
    ENG_COMPONENT(WheelCounter)

public:
    int wheels = 0;
    void OnTriggerEnter(eng::Collider* other) override { wheels += other->CompareTag("WheelObj"); }
    void OnTriggerExit(eng::Collider* other) override { wheels -= other->CompareTag("WheelObj"); }
};

TEST_F(TestGroundTest, StopZoneCountsTheFourWheelsOfTheParkedTruckUntilItDrivesOff) {
    eng::GameObject* zone = eng::GameObject::Create("StopZone");
    zone->transform()->SetPosition(body->position() + glm::vec3(0, 1, 0));
    auto* box = zone->AddComponent<eng::BoxCollider>();
    box->size = {6, 2, 10};
    box->isTrigger = true;
    auto* counter = zone->AddComponent<WheelCounter>();
    Seconds(2.5f);
    EXPECT_EQ(counter->wheels, 4) << "the four \"WheelObj\" wheels, not the body";

    car->gasInput = 1.0f;
    Seconds(8.0f);
    EXPECT_EQ(counter->wheels, 0);
}

TEST_F(TestGroundTest, FullGasFromRestShiftsUpAndReachesFiftyWithinFifteenSeconds) {
    car->gasInput = 1.0f;
    Seconds(10.0f);
    EXPECT_GE(car->currentGear, 2) << "currentGear counts from 0; speed " << car->speed;
    Seconds(5.0f);
    EXPECT_GT(car->speed, 50.0f);
    EXPECT_GT(ForwardVelocity(), 0.0f);
}

TEST_F(TestGroundTest, HandbrakeHoldsTheTruckOnTheTenPercentSlopeAndItRollsBackWithout) {
    // Onto the middle of the slope, facing uphill, its wheels just above the surface.
    eng::Transform* slope = eng::GameObject::Find("Slope")->transform();
    const glm::quat tilt = slope->rotation();
    ASSERT_NEAR(std::tan(std::acos((tilt * glm::vec3(0, 1, 0)).y)), 0.1f, 1e-3f);
    body->SetRotation(tilt);
    body->SetPosition(slope->position() + tilt * glm::vec3(0, 0.55f, 0));
    car->handbrakeInput = 1.0f;
    Seconds(3.0f);
    const glm::vec3 parked = body->position();
    Seconds(20.0f);
    EXPECT_LT(glm::length(body->position() - parked), 0.01f) << "crept over 20 s";
    EXPECT_FLOAT_EQ(car->RearLeftWheelCollider->brakeTorque, 1.25f * car->brake);

    car->handbrakeInput = 0.0f;
    Seconds(5.0f);
    EXPECT_LT(ForwardVelocity(), -1.0f) << "released, it rolls back down";
}

TEST_F(TestGroundTest, FreeRollingTruckSlowsByRollingResistanceOnly) {
    Seconds(2.5f);
    body->SetVelocity(car->transform()->forward() * 15.0f);
    for (const auto& wheel : {car->FrontLeftWheelCollider, car->FrontRightWheelCollider,
                              car->RearLeftWheelCollider, car->RearRightWheelCollider})
        wheel->state().spin = 15.0f / wheel->radius;
    Seconds(0.5f);  // past the pass that saw the jump in speed as an acceleration
    const float v0 = ForwardVelocity();
    Seconds(10.0f);

    // No gas: every wheel's damping rate is 5, the only brake on the spin; no engine braking,
    // no body drag while slowing. Each wheel loses 5 w, so v(t) = v0 exp(-4 * 5 t / (r^2 M + 4 I)).
    const eng::WheelCollider& wheel = *car->RearLeftWheelCollider;
    const float inertia = 0.5f * wheel.mass * wheel.radius * wheel.radius;
    const float rate = 4.0f * 5.0f / (wheel.radius * wheel.radius * body->mass() + 4.0f * inertia);
    EXPECT_NEAR(ForwardVelocity(), v0 * std::exp(-rate * 10.0f), 0.01f * v0);
    EXPECT_FLOAT_EQ(body->drag, 0.0f);
}

}  // namespace
}  // namespace game::test
