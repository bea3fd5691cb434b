// When the controller's work runs: the per-physics pass every TargetFrameRate.Upfrequency
// seconds (read afresh at each wait), the per-frame work of the player's truck every frame and
// of an AI car at the same pace as its passes, none while time stands still, and both routines
// again after the car is enabled anew.

#include <gtest/gtest.h>

#include <functional>

#include "TruckFixture.h"

namespace game::test {
namespace {

class SchedulingTest : public ::testing::Test {
protected:
    TruckWorld w;
    DRVCarControllerV2& car = *w.car;

    void SetUp() override {
        w.Seconds(2.5f);
        w.body->SetVelocity(w.truck->transform()->forward() * 5.0f);  // rolling: speed changes each pass
    }
    // Frames over `seconds` after which `value` differs from the frame before.
    int ChangesIn(float seconds, const std::function<float()>& value) {
        int changes = 0;
        float last = value();
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) {
            w.Frames(1);
            changes += value() != last;
            last = value();
        }
        return changes;
    }
    int Passes(float seconds) {
        return ChangesIn(seconds, [&] { return car.speed; });
    }
};

TEST_F(SchedulingTest, PhysicsPassRunsEveryUpfrequencyAndNotWhileTimeStandsStill) {
    EXPECT_EQ(Passes(1.0f), 10);
    TargetFrameRate::instance->Upfrequency = 0.05f;  // from the next wait on
    Passes(0.1f);
    EXPECT_EQ(Passes(1.0f), 20);

    eng::Time::SetTimeScale(0.0f);
    EXPECT_EQ(Passes(1.0f), 0);
    eng::Time::SetTimeScale(1.0f);
    EXPECT_GT(Passes(0.2f), 0);
}

TEST(Scheduling, PlayersFrameWorkRunsEveryFrameAnAICarsAtItsPassPace) {
    struct Case {
        bool ai;
        int steeringChanges;  // in 1 s of a steering input that changes every frame
    };
    for (const Case c : {Case{false, 60}, Case{true, 10}}) {
        TruckWorld world;
        world.car->AIController = c.ai;
        world.Seconds(2.5f);
        int changes = 0;
        float last = world.wheels[0]->steerAngle;
        for (int frame = 0; frame < 60; ++frame) {
            world.car->steerInput = static_cast<float>(frame + 1) / 60.0f;
            world.Frames(1);
            changes += world.wheels[0]->steerAngle != last;
            last = world.wheels[0]->steerAngle;
        }
        EXPECT_NEAR(changes, c.steeringChanges, 1) << (c.ai ? "AI car" : "player's truck");
    }
}

TEST_F(SchedulingTest, EnabledAgainTheCarResumesItsPasses) {
    car.SetEnabled(false);
    EXPECT_EQ(Passes(0.5f), 0);
    car.SetEnabled(true);
    EXPECT_EQ(Passes(1.0f), 10);
}

}  // namespace
}  // namespace game::test
