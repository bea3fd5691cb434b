// The per-physics pass on a truck on flat ground: reversing on the brake, the speed limit,
// the handbrake, roll-over recovery, the engine start and stalling.

#include <gtest/gtest.h>

#include "TruckFixture.h"

namespace game::test {
namespace {

class DriveTest : public ::testing::Test {
protected:
    TruckWorld w;
    DRVCarControllerV2& car = *w.car;
    void SetUp() override { w.Seconds(2.5f); }  // settle on the wheels, engine started
};

TEST_F(DriveTest, BrakeHeldWhileRollingForwardBrakesThenReversesUpToItsLimit) {
    car.ABS = false;  // a locking wheel would lose its brake and this is not about that
    w.body->SetVelocity(w.truck->transform()->forward() * (20.0f / 3.0f));
    car.brakeInput = 1.0f;
    w.Seconds(0.15f);
    EXPECT_FALSE(car.reversing);
    for (eng::WheelCollider* wheel : w.wheels) EXPECT_FLOAT_EQ(wheel->brakeTorque, car.brake);

    ASSERT_TRUE(w.RunUntil([&] { return car.reversing; }, 10.0f)) << "stopped cars reverse on the brake";
    EXPECT_LT(w.ForwardVelocity(), 1.0f);
    w.Seconds(0.15f);  // one pass in reverse
    for (eng::WheelCollider* wheel : w.wheels) EXPECT_FLOAT_EQ(wheel->brakeTorque, 0.0f) << "the pedal is the throttle now";
    EXPECT_FLOAT_EQ(w.wheels[2]->motorTorque, -car.engineTorque * car.brakeInput) << "no curve, no clutch";
    EXPECT_FLOAT_EQ(w.wheels[0]->motorTorque, 0.0f) << "rear-wheel drive";

    ASSERT_TRUE(w.RunUntil([&] { return car.speed >= 35.0f; }, 30.0f));
    w.Seconds(0.15f);
    EXPECT_FLOAT_EQ(w.wheels[2]->motorTorque, 0.0f) << "no reverse drive at 35 and above";
    EXPECT_LT(w.ForwardVelocity(), 0.0f);
}

TEST_F(DriveTest, NoDriveTorqueAboveMaxSpeed) {
    car.gasInput = 1.0f;
    car.currentGear = 5;
    w.body->SetVelocity(w.truck->transform()->forward() * (car.maxspeed + 10.0f) / 3.0f);
    w.Seconds(0.15f);
    EXPECT_GT(car.speed, car.maxspeed);
    EXPECT_FLOAT_EQ(w.wheels[2]->motorTorque, 0.0f);
    EXPECT_FLOAT_EQ(w.wheels[3]->motorTorque, 0.0f);
    car.brakeInput = 0.5f;  // slow it down, gas still held
    ASSERT_TRUE(w.RunUntil([&] { return w.wheels[2]->motorTorque > 0.0f; }, 30.0f));
    EXPECT_LE(car.speed, car.maxspeed + 1.0f) << "drive comes back once it has slowed to the limit";
}

TEST_F(DriveTest, HandbrakeAtRestOpensTheClutchAndBrakesTheRearWheels) {
    car.handbrakeInput = 1.0f;
    w.Seconds(1.0f);
    EXPECT_NEAR(car.clutchInput, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(w.wheels[2]->brakeTorque, 1.25f * car.brake);
    EXPECT_FLOAT_EQ(w.wheels[3]->brakeTorque, 1.25f * car.brake);
    EXPECT_FLOAT_EQ(w.wheels[0]->brakeTorque, 0.0f) << "the fronts keep theirs";
}

TEST(FlipRecovery, AnOverturnedTruckIsRightedAfterThreeSecondsFacingTheWorldsForward) {
    struct Case {
        const char* pose;
        glm::vec3 euler;  // degrees; heading 70 so that facing forward afterwards shows
        float lift;       // m above where it stood, so that it lands without sinking in
    };
    const Case cases[] = {
        {"on its left side", {0, 70, 90}, 1.2f},
        {"on its right side", {0, 70, 270}, 1.2f},
        {"on its roof", {0, 70, 180}, 3.0f},
    };
    for (const Case& c : cases) {
        TruckWorld w;
        w.Seconds(2.5f);
        const glm::vec3 start = w.body->position();
        w.body->SetRotation(eng::QuatFromEuler(c.euler));
        w.body->SetPosition(start + glm::vec3(0, c.lift, 0));
        w.Seconds(1.0f);
        ASSERT_LT(w.car->speed, 5.0f) << c.pose;
        ASSERT_GT(w.car->resetTime, 0.0f) << c.pose;
        const float heightBefore = w.body->position().y;

        ASSERT_TRUE(w.RunUntil([&] { return glm::dot(w.truck->transform()->up(), glm::vec3(0, 1, 0)) > 0.99f; }, 3.0f))
            << c.pose;
        EXPECT_NEAR(w.body->position().y, heightBefore + 3.0f, 0.3f) << c.pose;
        EXPECT_NEAR(glm::dot(w.truck->transform()->forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-3f)
            << c.pose << ": facing the world's forward";
        EXPECT_FLOAT_EQ(w.car->resetTime, 0.0f) << c.pose;
    }
}

TEST_F(DriveTest, StartRequestWhileStartingIsIgnoredAndTheEngineRunsAfterOneSecond) {
    ASSERT_TRUE(car.engineRunning);
    car.KillOrStartEngine();
    EXPECT_FALSE(car.engineRunning);
    car.KillOrStartEngine();  // starts
    EXPECT_TRUE(car.engineStarting);
    w.Seconds(0.5f);
    car.KillOrStartEngine();  // ignored: no second start routine, no stop
    w.Seconds(0.6f);
    EXPECT_TRUE(car.engineRunning);
    EXPECT_TRUE(car.engineStarting);
    car.KillOrStartEngine();  // still starting: cannot be stopped for another second
    EXPECT_TRUE(car.engineRunning);
    w.Seconds(1.0f);
    EXPECT_FALSE(car.engineStarting);
    car.KillOrStartEngine();
    EXPECT_FALSE(car.engineRunning);
}

TEST_F(DriveTest, IdlingEngineKeepsRunningAndStallsOnlyWhenForcedBelowHalfIdle) {
    w.Seconds(5.0f);
    EXPECT_TRUE(car.engineRunning) << "a started engine reaches idle before the starter lets go";
    EXPECT_NEAR(car.engineRPM, car.minEngineRPM, 100.0f);

    car.engineRPM = 0.0f;  // as if lugged down
    w.Seconds(0.15f);
    EXPECT_FALSE(car.engineRunning);
    EXPECT_FLOAT_EQ(car.fuelInput, 0.0f);

    car.canEngineStall = false;
    car.KillOrStartEngine();
    w.Seconds(2.5f);
    car.engineRPM = 0.0f;
    w.Seconds(0.15f);
    EXPECT_TRUE(car.engineRunning) << "cars that cannot stall keep running";
}

// The game takes a truck into use by setting its engine running, without the starter: before
// the truck's first frame (its own start must not stop it) or later on a stopped engine.
TEST(EngineSwitchedOnByTheGame, RunsOnAndCatchesAtIdle) {
    TruckWorld before;
    before.car->engineRunning = true;
    before.Seconds(1.0f);
    EXPECT_TRUE(before.car->engineRunning) << "switched on before the truck's first frame";
    EXPECT_FALSE(before.car->engineStarting);
    EXPECT_NEAR(before.car->engineRPM, before.car->minEngineRPM, 100.0f);

    TruckWorld later;
    later.Seconds(2.5f);
    later.car->KillOrStartEngine();  // stopped
    later.Seconds(2.0f);
    ASSERT_FALSE(later.car->engineRunning);
    later.car->engineRunning = true;
    later.Seconds(1.0f);
    EXPECT_TRUE(later.car->engineRunning) << "switched on at rest, after a stop";
}

TEST_F(DriveTest, GasDrivesTheRearWheelsAndTheTruckPullsAway) {
    car.gasInput = 1.0f;
    w.Seconds(5.0f);
    EXPECT_GT(car.speed, 10.0f);
    EXPECT_GT(w.ForwardVelocity(), 0.0f);
    EXPECT_GT(w.wheels[2]->motorTorque, 0.0f);
    EXPECT_FLOAT_EQ(w.wheels[0]->motorTorque, 0.0f);
    EXPECT_LT(car.steerAngle, car.defSteerAngle) << "steering narrows with speed";
}

TEST(DriveKinds, EachKindDrivesItsAxle) {
    struct Case {
        WheelType kind;
        bool front, rear;
        float share;  // of engineTorque per driven wheel at full torque
    };
    const Case cases[] = {
        {WheelType::FWD, true, false, 1.0f},
        {WheelType::RWD, false, true, 1.0f},
        {WheelType::AWD, true, true, 0.5f},
    };
    for (const Case& c : cases) {
        TruckWorld w;
        w.car->_wheelTypeChoise = c.kind;
        w.car->ASR = false;
        w.Seconds(2.5f);
        w.car->gasInput = 1.0f;
        w.car->brakeInput = 1.0f;  // held on the spot: reversing is out, the car stays slow
        w.car->autoReverse = false;
        w.car->canGoReverseNow = false;
        w.Seconds(1.0f);
        const float front = w.wheels[0]->motorTorque;
        const float rear = w.wheels[2]->motorTorque;
        EXPECT_EQ(front > 0.0f, c.front) << static_cast<int>(c.kind);
        EXPECT_EQ(rear > 0.0f, c.rear) << static_cast<int>(c.kind);
        const float driven = c.front ? front : rear;
        EXPECT_LE(driven, w.car->engineTorque * c.share + 1e-3f) << static_cast<int>(c.kind);
    }
}

}  // namespace
}  // namespace game::test
