// Trucks on wheels in a whole physics world: standing, parked on a slope, rolling, driving.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/HeightfieldCollider.h"

namespace eng::test {
namespace {

class WheelTest : public PhysicsTest {
protected:
    glm::vec3 Forward(const Truck& t) const { return t.body->rotation() * glm::vec3(0, 0, 1); }
    float ForwardSpeed(const Truck& t) const { return glm::dot(t.body->velocity(), Forward(t)); }
    void Brake(const Truck& t, float torque) {
        for (WheelCollider* w : t.wheels)
            w->brakeTorque = torque;
    }
    // A ramp of `degrees` rising towards +Z with its surface through the origin, and a truck
    // parked on it facing uphill, brakes held, settled on its springs.
    Truck ParkOnSlope(float degrees) {
        GameObject* slope = GameObject::Create("Slope");
        const glm::quat tilt = glm::angleAxis(glm::radians(-degrees), glm::vec3(1, 0, 0));
        slope->transform()->SetPositionAndRotation(tilt * glm::vec3(0, -0.5f, 0), tilt);
        slope->AddComponent<BoxCollider>()->size = {100.0f, 1.0f, 400.0f};
        Truck truck = MakeTruck(tilt * glm::vec3(0.0f, 1.4f, 0.0f), {}, tilt);
        Brake(truck, 30000.0f);
        Simulate(2.0f);
        return truck;
    }
};

TEST_F(WheelTest, TruckSettlesOnItsSpringsAndStaysStill) {
    MakeGround();
    Truck truck = MakeTruck({0.0f, 1.4f, 0.0f});
    Simulate(3.0f);
    float load = 0.0f;
    for (WheelCollider* w : truck.wheels) {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit)) << w->gameObject()->name();
        EXPECT_EQ(hit.collider->gameObject()->name(), "Ground");
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        load += hit.force;
        // Resting within the travel, not on the bump stop.
        EXPECT_GT(w->state().compression, 0.0f);
        EXPECT_LT(w->state().compression, w->suspensionDistance);
    }
    EXPECT_NEAR(load, 8000.0f * 9.81f, 8000.0f * 9.81f * 0.01f);
    // No jitter left: an 8 t body at the 0.02 s step comes to rest.
    EXPECT_LT(glm::length(truck.body->velocity()), 1e-3f);
    EXPECT_LT(glm::length(truck.body->angularVelocity()), 1e-3f);
    EXPECT_NEAR(truck.body->position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(truck.body->position().z, 0.0f, 1e-3f);
}

TEST_F(WheelTest, BrakedTruckOnASlopeDoesNotCreep) {
    Truck truck = ParkOnSlope(12.0f);
    const glm::vec3 parked = truck.body->position();
    Simulate(20.0f);
    EXPECT_LT(glm::length(truck.body->position() - parked), 1e-3f) << "moved over 20 s";
    for (WheelCollider* w : truck.wheels)
        EXPECT_FLOAT_EQ(w->rpm(), 0.0f);
}

TEST_F(WheelTest, TruckWithItsTrailerStandsOnASlopeAndPullsItOnTheFlat) {
    // Parked on a slope with every wheel braked: neither body creeps and the hitch holds.
    {
        Truck truck = ParkOnSlope(8.0f);
        Trailer trailer = AttachTrailer(truck);
        for (WheelCollider* w : trailer.wheels)
            w->brakeTorque = 30000.0f;
        Simulate(3.0f);
        const glm::vec3 truckAt = truck.body->position();
        const glm::vec3 trailerAt = trailer.body->position();
        Simulate(10.0f);
        EXPECT_LT(glm::length(truck.body->position() - truckAt), 2e-3f);
        EXPECT_LT(glm::length(trailer.body->position() - trailerAt), 2e-3f);
        const glm::vec3 pin = trailer.body->transform()->TransformPoint(trailer.hitch->anchor);
        EXPECT_LT(glm::length(pin - truck.body->transform()->TransformPoint({0.0f, 0.0f, -2.5f})),
                  0.01f);
        World::Current().DestroyNow(truck.body->gameObject());
        World::Current().DestroyNow(GameObject::Find("Slope"));
    }
    // Driven on the flat, the truck pulls the trailer along, both upright and in line.
    MakeBox("Road", {0.0f, -0.5f, 150.0f}, {40.0f, 1.0f, 400.0f});
    Truck truck = MakeTruck({0.0f, 1.4f, 0.0f});
    Trailer trailer = AttachTrailer(truck);
    Simulate(2.0f);
    for (int i = 2; i < 4; ++i)
        truck.wheels[i]->motorTorque = 6000.0f;
    Simulate(8.0f);
    EXPECT_GT(ForwardSpeed(truck), 5.0f);
    EXPECT_NEAR(glm::dot(trailer.body->velocity(), glm::vec3(0, 0, 1)), ForwardSpeed(truck), 0.1f);
    EXPECT_NEAR(trailer.body->position().x, 0.0f, 0.05f);
    EXPECT_GT((trailer.body->rotation() * glm::vec3(0, 1, 0)).y, 0.999f);
    for (WheelCollider* w : trailer.wheels)
        EXPECT_TRUE(w->isGrounded());
}

TEST_F(WheelTest, UnbrakedTruckRollsDownTheSlope) {
    const float degrees = 5.0f;
    Truck truck = ParkOnSlope(degrees);
    Brake(truck, 0.0f);
    Simulate(3.0f);
    // Rolling without slip: g sin(angle), less what spins the wheels up.
    const float inertiaShare = 4.0f * (0.5f * 100.0f * 0.25f) / 0.25f / 8000.0f;
    const float expected = -9.81f * std::sin(glm::radians(degrees)) / (1.0f + inertiaShare) * 3.0f;
    EXPECT_NEAR(ForwardSpeed(truck), expected, 0.1f * std::fabs(expected));
    const float rim = truck.wheels[0]->rpm() * 2.0f * 3.14159265f / 60.0f * 0.5f;
    EXPECT_NEAR(rim, ForwardSpeed(truck), 0.05f);
}

TEST_F(WheelTest, FreeRollingTruckSlowsByRollingResistanceOnly) {
    // Speed after 10 s of rolling at 15 m/s: with no wheel damping the truck keeps its speed;
    // with damping d every wheel brakes d * w, so v(t) = v0 exp(-4 d t / (r^2 M + 4 I)).
    // A centre of mass nearer one axle pitches the body on its springs; that must not push
    // the truck along the ground.
    struct Row {
        float dampingRate;
        float centreOfMassZ;  // m, forward of the body's middle
    } rows[] = {{0.0f, 0.0f}, {5.0f, 0.0f}, {50.0f, 0.0f}, {0.0f, 0.6f}, {5.0f, -0.6f}};
    for (const Row& row : rows) {
        World rowWorld;
        auto rowPhysics = MakePhysics(rowWorld);
        MakeBox("Ground", {0.0f, -0.5f, 200.0f}, {50.0f, 1.0f, 600.0f});
        TruckShape shape;
        shape.dampingRate = row.dampingRate;
        Truck truck = MakeTruck({0.0f, 1.4f, 0.0f}, shape);
        truck.body->SetCenterOfMass({0.0f, 0.0f, row.centreOfMassZ});
        for (int i = 0; i < 100; ++i)
            rowWorld.Frame(kStep);  // settle
        const float v0 = 15.0f;
        truck.body->SetVelocity({0.0f, 0.0f, v0});
        for (WheelCollider* w : truck.wheels)
            w->state().spin = v0 / w->radius;
        for (int i = 0; i < 500; ++i)
            rowWorld.Frame(kStep);
        const float inertia = 0.5f * 100.0f * 0.25f;
        const float k = 4.0f * row.dampingRate / (0.25f * 8000.0f + 4.0f * inertia);
        const float expected = v0 * std::exp(-k * 10.0f);
        EXPECT_NEAR(truck.body->velocity().z, expected, 0.01f * v0)
            << "damping " << row.dampingRate << ", centre of mass at " << row.centreOfMassZ;
        EXPECT_NEAR(truck.body->velocity().x, 0.0f, 0.01f) << "damping " << row.dampingRate;
        rowPhysics.reset();
    }
}

TEST_F(WheelTest, MotorTorqueDrivesForwardAndRpmFollowsTheGround) {
    MakeBox("Ground", {0.0f, -0.5f, 200.0f}, {50.0f, 1.0f, 600.0f});
    Truck truck = MakeTruck({0.0f, 1.4f, 0.0f});
    Simulate(1.0f);
    for (int i = 2; i < 4; ++i)
        truck.wheels[i]->motorTorque = 4000.0f;
    Simulate(5.0f);
    // 16 kN of drive on 8 t (and the wheels' spin inertia): about 1.9 m/s^2.
    EXPECT_NEAR(ForwardSpeed(truck), 5.0f * 8000.0f / 0.5f / 8000.0f / 1.025f, 0.5f);
    for (WheelCollider* w : truck.wheels) {
        const float rim = w->rpm() * 2.0f * 3.14159265f / 60.0f * w->radius;
        EXPECT_NEAR(rim, ForwardSpeed(truck), 0.1f) << w->gameObject()->name();
    }
    EXPECT_NEAR(truck.body->position().x, 0.0f, 0.05f);
}

TEST_F(WheelTest, SteeredTruckTurnsTowardsTheSteeredSide) {
    MakeGround();
    Truck truck = MakeTruck({0.0f, 1.4f, 0.0f});
    Simulate(1.0f);
    truck.body->SetVelocity({0.0f, 0.0f, 8.0f});
    for (WheelCollider* w : truck.wheels)
        w->state().spin = 8.0f / w->radius;
    truck.wheels[0]->steerAngle = truck.wheels[1]->steerAngle = 15.0f;
    Simulate(2.0f);
    // Positive steer turns right (+X) and yaws clockwise seen from above.
    EXPECT_GT(truck.body->position().x, 1.0f);
    EXPECT_GT(Forward(truck).x, 0.2f);
    EXPECT_LT(std::fabs(truck.body->rotation().x) + std::fabs(truck.body->rotation().z), 0.1f)
        << "rolled over";
}

TEST_F(WheelTest, TruckDrivesOverAHeightfieldWithoutLeavingIt) {
    GameObject* course = GameObject::Create("Course");
    course->transform()->SetPosition({-50.0f, 0.0f, -20.0f});
    constexpr int kSize = 101;
    std::vector<float> heights(kSize * kSize);
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            heights[r * kSize + c] = 0.3f * std::sin(0.4f * static_cast<float>(r)) *
                                     std::cos(0.3f * static_cast<float>(c));
    course->AddComponent<HeightfieldCollider>()->SetHeights(kSize, kSize, 1.0f, heights);
    Truck truck = MakeTruck({0.0f, 1.8f, 0.0f});
    Simulate(1.0f);
    for (int i = 2; i < 4; ++i)
        truck.wheels[i]->motorTorque = 3000.0f;
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 300; ++i) {
        Step();
        lowest = std::min(lowest, truck.body->position().y);
        highest = std::max(highest, truck.body->position().y);
    }
    EXPECT_GT(truck.body->position().z, 10.0f);
    EXPECT_GT(lowest, 0.6f) << "sank into the ground";
    EXPECT_LT(highest, 2.2f) << "bounced off";
    int grounded = 0;
    for (WheelCollider* w : truck.wheels)
        grounded += w->isGrounded() ? 1 : 0;
    EXPECT_EQ(grounded, 4);
}

TEST_F(WheelTest, SameFramesGiveTheSameDrive) {
    // Two worlds made and run alike end bit for bit alike: nothing depends on addresses or on
    // the order of a hash table.
    auto run = [this] {
        World runWorld;
        auto runPhysics = MakePhysics(runWorld);
        MakeGround();
        Truck truck = MakeTruck({0.0f, 1.4f, 0.0f});
        Trailer trailer = AttachTrailer(truck);
        for (int i = 0; i < 300; ++i) {
            truck.wheels[2]->motorTorque = truck.wheels[3]->motorTorque = 5000.0f;
            truck.wheels[0]->steerAngle = truck.wheels[1]->steerAngle = i > 100 ? 20.0f : 0.0f;
            runWorld.Frame(kStep);
        }
        const glm::vec3 result = trailer.body->position();
        runPhysics.reset();
        return result;
    };
    const glm::vec3 first = run();
    const glm::vec3 second = run();
    EXPECT_EQ(first, second);
    EXPECT_GT(glm::length(first), 10.0f) << "it drove";
}

TEST_F(WheelTest, WorldPoseHangsTheWheelBelowItsMountAndTurnsIt) {
    MakeGround();
    Truck truck = MakeTruck({0.0f, 1.4f, 0.0f});
    Simulate(2.0f);
    WheelCollider* wheel = truck.wheels[0];
    wheel->steerAngle = 30.0f;
    glm::vec3 p;
    glm::quat q;
    wheel->GetWorldPose(p, q);
    // The wheel's centre sits one radius above the ground, under its mount.
    EXPECT_NEAR(p.y, wheel->radius, 0.02f);
    EXPECT_NEAR(p.x, wheel->transform()->position().x, 1e-3f);
    const glm::vec3 rolling = q * glm::vec3(0, 0, 1);
    EXPECT_NEAR(std::atan2(rolling.x, rolling.z), glm::radians(30.0f), 1e-3f);
}

TEST_F(WheelTest, WheelInTheAirHangsAtFullTravelAndIsNotGrounded) {
    Truck truck = MakeTruck({0.0f, 10.0f, 0.0f});
    truck.body->SetUseGravity(false);
    truck.wheels[2]->motorTorque = 100.0f;
    Step(10);
    WheelHit hit;
    EXPECT_FALSE(truck.wheels[2]->isGrounded());
    EXPECT_FALSE(truck.wheels[2]->GetGroundHit(hit));
    EXPECT_GT(truck.wheels[2]->rpm(), 0.0f);
    glm::vec3 p;
    glm::quat q;
    truck.wheels[2]->GetWorldPose(p, q);
    EXPECT_NEAR(p.y, truck.wheels[2]->transform()->position().y - 0.3f, 1e-4f);
}

}  // namespace
}  // namespace eng::test
