// The automatic and manual gearbox and the clutch, on a truck driving on flat ground.

#include <gtest/gtest.h>

#include "FakeVehicleInput.h"
#include "TruckFixture.h"

namespace game::test {
namespace {

// The input is declared before the truck's world, so it is installed before the truck is built and
// removed only after the truck is gone.
class GearboxTest : public ::testing::Test {
protected:
    FakeVehicleInput input;
    TruckWorld w;
    DRVCarControllerV2& car = *w.car;
    void SetUp() override { w.Seconds(2.5f); }
};

TEST_F(GearboxTest, ShiftsUpThroughTheGearsUnderFullGasAndEachShiftTakesHalfASecond) {
    input.keys.throttle = 1.0f;
    ASSERT_TRUE(w.RunUntil([&] { return car.changingGear; }, 20.0f));
    EXPECT_GE(car.speed, car.gearSpeed[0] * 1.1f - 1.0f);
    EXPECT_EQ(car.currentGear, 0) << "the gear changes when the shift ends";
    // The two waits straddle the half second: at 0.45 s the shift must still be running, at 0.55 s
    // it must be over with the new gear in.
    w.Seconds(0.45f);
    EXPECT_TRUE(car.changingGear);
    EXPECT_GT(car.clutchInput, 0.9f) << "the clutch opens during the shift";
    w.Seconds(0.1f);
    EXPECT_FALSE(car.changingGear);
    EXPECT_EQ(car.currentGear, 1);

    ASSERT_TRUE(w.RunUntil([&] { return car.currentGear == 3; }, 60.0f)) << "speed " << car.speed;
}

TEST_F(GearboxTest, ShiftsDownWhenSpeedFallsBelowTheLowerGear) {
    input.keys.throttle = 1.0f;
    ASSERT_TRUE(w.RunUntil([&] { return car.currentGear == 2; }, 60.0f));
    input.keys.throttle = 0.0f;
    input.keys.brake = 1.0f;
    ASSERT_TRUE(w.RunUntil([&] { return car.currentGear == 0; }, 30.0f));
    // Shifting up needed about 1.1 times this gear speed, shifting down needs about 0.9 times. For
    // a gear speed of 40 that leaves roughly 37 to 43 as a band where the gearbox does not hunt
    // between the two gears.
    EXPECT_LT(car.speed, car.gearSpeed[0] * 0.9f + 1.0f);
    EXPECT_FALSE(car.reversing || car.currentGear < 0);
}

TEST_F(GearboxTest, ManualGearboxShiftsOnTheShiftButtonsWithinItsRange) {
    car.automaticGear = false;
    struct Step {
        bool up, down;
        int gear;  // after the shift
    };
    // The steps build on each other, so their order matters: from gear 0 the box goes 0, 1, 2 and
    // back to 1.
    const Step steps[] = {
        {false, true, 0},  // no gear below the first
        {true, false, 1}, {true, false, 2}, {false, true, 1},
    };
    for (const Step& s : steps) {
        input.keys.shiftUp = s.up;
        input.keys.shiftDown = s.down;
        // The button is down for a single frame, so each step asks for one shift. The 0.6 s wait
        // outlasts the half-second shift, after which the gear can be read.
        w.Frames(1);
        input.keys.shiftUp = input.keys.shiftDown = false;
        w.Seconds(0.6f);
        EXPECT_EQ(car.currentGear, s.gear);
    }
    car.currentGear = car.totalGears - 1;
    input.keys.shiftUp = true;
    w.Seconds(0.6f);
    EXPECT_EQ(car.currentGear, car.totalGears - 1) << "no gear above the top";
}

TEST_F(GearboxTest, ClutchBitesAsThePedalGoesDownAtRest) {
    EXPECT_NEAR(car.clutchInput, 1.0f, 1e-3f) << "idling at rest: open";
    car.AIController = false;
    input.keys.throttle = 1.0f;
    // Three frames in, the truck has barely begun to move, so this still reads the clutch as it is
    // at rest.
    w.Frames(3);
    EXPECT_NEAR(car.clutchInput, 0.25f, 0.05f) << "full pedal from rest: the clutch bites at 0.25";
}

}  // namespace
}  // namespace game::test
