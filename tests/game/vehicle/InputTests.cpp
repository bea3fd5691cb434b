// Reading the player's input: the on-screen pedal with its gear indicators, arrows, handbrake,
// boost and light flash; tilt; the on-screen steering wheel; keyboard; and the lamps.

#include <gtest/gtest.h>

#include "FakeVehicleInput.h"
#include "TruckFixture.h"
#include "game/vehicle/VehicleLamp.h"

namespace game::test {
namespace {

// Unlike the driving fixtures, this one does not let the truck settle first: each test's first
// frame is also the truck's first. The on-screen controls are selected by default, and tests of
// the plain keyboard path switch mobileController off.
class InputTest : public ::testing::Test {
protected:
    FakeVehicleInput input;
    TruckWorld w;
    DRVCarControllerV2& car = *w.car;
    // AddLamp hangs the lamp on the truck, so the lamps must be declared after w.
    VehicleLamp* head = AddLamp("Head");
    VehicleLamp* brakeLamp = AddLamp("Brake");
    VehicleLamp* reverseLamp = AddLamp("Reverse");

    InputTest() {
        car.mobileController = true;
        car.headLights = {head};
        car.brakeLights = {brakeLamp};
        car.reverseLights = {reverseLamp};
    }
    VehicleLamp* AddLamp(const char* name) {
        return eng::GameObject::Create(name, w.truck->transform())->AddComponent<VehicleLamp>();
    }
};

TEST_F(InputTest, PedalFollowsTheActiveGearIndicator) {
    struct Case {
        bool forward, reverse;
        float gas, brake;  // expected; neither indicator keeps the previous values
    };
    // The rows run on one truck and depend on their order. The third expects the brake value left
    // by the second, and the fourth shows that going forward also clears that brake.
    const Case cases[] = {
        {true, false, 0.7f, 0.0f},
        {false, true, 0.0f, 0.7f},
        {false, false, 0.0f, 0.7f},  // kept from the row before
        {true, true, 0.7f, 0.0f},    // forward wins
    };
    input.onScreen.pedal = 0.7f;
    for (const Case& c : cases) {
        input.onScreen.forwardGearShown = c.forward;
        input.onScreen.reverseGearShown = c.reverse;
        w.Frames(1);
        EXPECT_FLOAT_EQ(car.gasInput, c.gas) << c.forward << c.reverse;
        EXPECT_FLOAT_EQ(car.brakeInput, c.brake) << c.forward << c.reverse;
    }
}

TEST_F(InputTest, ArrowsSteerOnlyWithoutTiltOrWheelAndControlsAreThresholded) {
    // Steering is the right arrow minus the left: 1.0 - 0.25 = 0.75. Both front wheels then get
    // that share of the current steerAngle.
    input.onScreen.leftArrow = 0.25f;
    input.onScreen.rightArrow = 1.0f;
    input.onScreen.handbrake = 0.05f;
    input.onScreen.hasBoost = true;
    input.onScreen.boost = 0.3f;
    w.Frames(1);
    EXPECT_FLOAT_EQ(car.steerInput, 0.75f);
    EXPECT_FLOAT_EQ(w.wheels[0]->steerAngle, car.steerAngle * 0.75f);
    EXPECT_FLOAT_EQ(w.wheels[1]->steerAngle, car.steerAngle * 0.75f);
    EXPECT_FLOAT_EQ(car.handbrakeInput, 0.0f) << "0.1 or less is no handbrake";
    EXPECT_FLOAT_EQ(car.boostInput, 1.0f) << "boost is at least 1";

    input.onScreen.handbrake = 0.2f;
    // With 0.3 reading as 1 and 1.0 as 1.5, the control's value is scaled before it is limited,
    // not passed straight through.
    input.onScreen.boost = 1.0f;
    w.Frames(1);
    EXPECT_FLOAT_EQ(car.handbrakeInput, 1.0f);
    EXPECT_FLOAT_EQ(car.boostInput, 1.5f) << "and at most 1.5";

    car.useAccelerometerForSteer = true;
    // The arrows are still held at 0.25 and 1.0, so any share of theirs in the steering would show
    // in the result.
    input.tilt = {0.2f, 0.0f, 0.0f};
    w.Frames(1);
    EXPECT_FLOAT_EQ(car.steerInput, 0.2f * car.gyroTiltMultiplier) << "tilt replaces the arrows";
}

TEST_F(InputTest, HeadlampsFollowTheSwitchOrTheFlash) {
    w.Frames(1);
    EXPECT_FALSE(head->enabled());
    input.onScreen.lightFlash = 1.0f;
    w.Frames(1);
    EXPECT_TRUE(head->enabled());
    // The flash ends in the same frame as the switch goes on, so the lamp below is lit by the
    // switch alone.
    input.onScreen.lightFlash = 0.0f;
    car.headLightsOn = true;
    w.Frames(1);
    EXPECT_TRUE(head->enabled());
}

TEST_F(InputTest, BrakeAndReverseLampsEaseWithTheBrakeAndHandbrakeLightsThemFully) {
    car.mobileController = false;
    input.keys.brake = 1.0f;
    w.Frames(1);
    car.autoReverse = false;  // held off reversing until the brake lamps are seen
    car.canGoReverseNow = false;
    // Under the pedal the brake lamp needs time to climb towards 1. The handbrake below takes it
    // to 4 within one frame, with no easing.
    w.Seconds(1.0f);
    EXPECT_GT(brakeLamp->intensity, 0.95f);
    input.keys.handbrake = 1.0f;
    w.Frames(1);
    EXPECT_FLOAT_EQ(brakeLamp->intensity, 4.0f);
    input.keys.handbrake = 0.0f;
    // Only autoReverse is given back; canGoReverseNow is not set again here, so the controller has
    // to find its own way into reverse while the brake is still held.
    car.autoReverse = true;
    ASSERT_TRUE(w.RunUntil([&] { return car.reversing; }, 2.0f));
    w.Frames(1);
    EXPECT_FLOAT_EQ(brakeLamp->intensity, 0.0f) << "reversing: brake lamps dark";
    EXPECT_GT(reverseLamp->intensity, 0.9f);
    input.keys.brake = 0.0f;
    // The reverse lamp fades after the pedal is released instead of going out at once, hence the
    // wait and the tolerance.
    w.Seconds(1.5f);
    EXPECT_LT(reverseLamp->intensity, 0.05f);
}

TEST_F(InputTest, LKeyTogglesHeadlightsExceptOnAICars) {
    car.mobileController = false;
    input.keys.toggleLights = true;
    w.Frames(1);
    EXPECT_TRUE(car.headLightsOn);
    // The flag stands for a press in one frame. Headlights must stay on after it clears, because
    // the press flips a switch and the lamp does not follow the key.
    input.keys.toggleLights = false;
    w.Frames(1);
    EXPECT_TRUE(car.headLightsOn);
    EXPECT_TRUE(head->enabled()) << "the keyboard's input step lights the headlamps too";
}

TEST_F(InputTest, ReleasedControlsZeroThePedals) {
    car.canControl = false;
    car.gasInput = car.brakeInput = 1.0f;
    // Boost comes to rest at 1, the bottom of its range, while the pedals go to 0.
    car.boostInput = 1.4f;
    w.Frames(1);
    EXPECT_EQ(car.gasInput, 0.0f);
    EXPECT_EQ(car.brakeInput, 0.0f);
    EXPECT_EQ(car.boostInput, 1.0f);
}

// The wheel's square on a 1280 x 720 screen: side 1280 / 2.7 = 474.07, left edge
// 30 + side / 1280, top 720 - side - 30; centre in touch coordinates (origin bottom-left).
TEST_F(InputTest, SteeringWheelTurnsWithTheFingerAndReturnsWhenReleased) {
    car.steeringWheelControl = true;
    // The wheel's size and centre are worked out during a frame, so they can be read only after
    // this one.
    w.Frames(1);
    const float side = 1280.0f / 2.7f;
    EXPECT_FLOAT_EQ(car._steeringWheelGuiScale, side);
    const glm::vec2 centre = car.steeringWheelWheelCenter;
    // In numbers, the centre is at x = 30 + 0.37 + 237.04 = 267.41. The top edge lies 215.93 from
    // the top of the screen, which puts the centre 452.96 down, or y = 267.04 from the bottom.
    EXPECT_NEAR(centre.x, 30.0f + side / 1280.0f + side / 2.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 30.0f + side / 2.0f, 1e-3f);

    // The first touch only takes hold of the wheel and fixes the angle from which later moves are
    // measured. At 100 pixels from the centre it is well inside the square, whose half side is
    // 237.
    input.touches = {{7, centre + glm::vec2(0, 100), TouchPhase::Began}};  // at 12 o'clock
    w.Frames(1);
    EXPECT_TRUE(car.steeringWheelIsTouching);
    EXPECT_EQ(car.touchId, 7);

    input.touches = {{7, centre + glm::vec2(100, 0), TouchPhase::Moved}};  // to 3 o'clock
    w.Frames(1);
    // Clockwise is negative for the wheel but positive for steering: the input is minus the angle
    // over the maximum, here 90 / 180 = 0.5.
    EXPECT_NEAR(car.steeringWheelsteerAngle, -90.0f, 1e-3f);
    EXPECT_NEAR(car.steerInput, 0.5f, 1e-5f) << "a quarter turn clockwise: half right";

    // This point is about 11 pixels from the centre, where a tiny movement swings the angle
    // widely. Taken at face value it would turn the wheel to about -117 degrees, so it must be
    // ignored.
    input.touches = {{7, centre + glm::vec2(10, -5), TouchPhase::Moved}};  // too near the hub
    w.Frames(1);
    EXPECT_NEAR(car.steeringWheelsteerAngle, -90.0f, 1e-3f);

    // Followed by mistake, this finger at 6 o'clock would turn the wheel to -180. Finger 7 is
    // absent from the list without having ended, and that does not release the wheel: a single
    // frame of return would already break the tolerance below.
    input.touches = {{3, centre + glm::vec2(0, -100), TouchPhase::Moved}};  // another finger
    w.Frames(1);
    EXPECT_NEAR(car.steeringWheelsteerAngle, -90.0f, 1e-3f);

    input.touches = {{7, centre + glm::vec2(100, 0), TouchPhase::Ended}};
    w.Frames(1);
    EXPECT_FALSE(car.steeringWheelIsTouching);
    EXPECT_EQ(car.touchId, -1);
    input.touches.clear();
    w.Seconds(0.25f);  // 200 deg/s back towards 0
    // The frame that ended the touch already counts as a return step, hence the extra kFrame. At
    // 60 frames a second that is 200 * 0.267 = 53.3 degrees, leaving about -36.7; the next 0.3 s
    // could cover 60, so the wheel reaches 0.
    EXPECT_NEAR(car.steeringWheelsteerAngle, -90.0f + 200.0f * (0.25f + kFrame), 0.5f);
    w.Seconds(0.3f);
    EXPECT_FLOAT_EQ(car.steeringWheelsteerAngle, 0.0f) << "snaps to 0 when closer than one step";
}

TEST_F(InputTest, SteeringWheelIsClampedAndIgnoresTouchesOutsideItsSquare) {
    car.steeringWheelControl = true;
    car.steeringWheelMaximumsteerAngle = 120.0f;
    w.Frames(1);
    const glm::vec2 centre = car.steeringWheelWheelCenter;
    // In touch coordinates the square reaches only to about x = 504 and y = 504, so this touch is
    // far outside it.
    input.touches = {{1, {1200.0f, 700.0f}, TouchPhase::Began}};  // upper right: not the wheel
    w.Frames(1);
    EXPECT_FALSE(car.steeringWheelIsTouching);

    // From the top, anticlockwise round the left side to the bottom: +180, clamped to +120.
    input.touches = {{2, centre + glm::vec2(0, 100), TouchPhase::Began}};
    w.Frames(1);
    // Measured from the top, the points lie at about 63, 90, 121 and 179 degrees. Each move is
    // well under half a turn, so its direction is unambiguous and the angle can build up past a
    // quarter turn; one jump to the bottom could be read either way.
    for (const glm::vec2 at : {glm::vec2(-100, 50), glm::vec2(-100, 0), glm::vec2(-100, -60), glm::vec2(-1, -100)}) {
        input.touches = {{2, centre + at, TouchPhase::Moved}};
        w.Frames(1);
    }
    EXPECT_FLOAT_EQ(car.steeringWheelsteerAngle, 120.0f);
    // The steering is relative to the maximum set above: 120 / 120 gives full lock, negative
    // because the turn is to the left.
    EXPECT_FLOAT_EQ(car.steerInput, -1.0f);
}

TEST_F(InputTest, GuiPassShowsTheControlsOfTheSteeringMode) {
    car.steeringWheelControl = true;
    input.onScreen.playPanelActive = true;
    w.Frames(1);
    EXPECT_FALSE(input.shown.arrows);
    // The count is never reset, so one draw per frame is expected here, and the same total after
    // the next frame means that frame drew nothing.
    EXPECT_EQ(input.wheelDraws, 1);
    input.onScreen.playPanelActive = false;
    w.Frames(1);
    EXPECT_EQ(input.wheelDraws, 1) << "the wheel is drawn only on the play panel";

    car.steeringWheelControl = false;
    car.useAccelerometerForSteer = true;
    w.Frames(1);
    EXPECT_FALSE(input.shown.arrows);
    EXPECT_TRUE(input.shown.handbrake);

    car.useAccelerometerForSteer = false;
    w.Frames(1);
    EXPECT_TRUE(input.shown.arrows && input.shown.pedal && input.shown.handbrake);
}

// In the cab the keys drive through the single pedal: W (or the right trigger) is the pedal
// in forward gear, S (or the left trigger) the pedal in reverse gear, and a key held in the
// other gear toggles the gear first, as the gear button would.
TEST_F(InputTest, DriveKeysPickTheirGearAndWorkThePedal) {
    struct Case {
        const char* what;
        bool forward;          // gear before: forward indicator shown, else reverse
        float w, s;            // throttle and brake keys
        bool forwardAfter;     // gear after
        int toggles;           // gear toggles asked for
        float gas, brake;      // controller inputs
    };
    // In the rows with a toggle, the pedals must come out right in the same frame: S at 0.8 in
    // forward gives brake 0.8 at once. The gear indicators therefore have to be read after the
    // toggle, not before it.
    const Case cases[] = {
        {"W in forward: drive", true, 1.0f, 0.0f, true, 0, 1.0f, 0.0f},
        {"S in forward: to reverse, where the pedal brakes and then backs up", true, 0.0f, 0.8f, false, 1, 0.0f, 0.8f},
        {"S in reverse: the pedal", false, 0.0f, 0.8f, false, 0, 0.0f, 0.8f},
        {"W in reverse: back to forward", false, 0.6f, 0.0f, true, 1, 0.6f, 0.0f},
        {"both in forward: W wins, no toggle", true, 1.0f, 1.0f, true, 0, 1.0f, 0.0f},
        {"none in reverse: the gear stays", false, 0.0f, 0.0f, false, 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row sets its own starting gear and zeroes the toggle count, so the rows do not
        // depend on one another.
        input.onScreen.forwardGearShown = c.forward;
        input.onScreen.reverseGearShown = !c.forward;
        input.keys.throttle = c.w;
        input.keys.brake = c.s;
        // How far a key is pressed and whether it is held are separate fields, and both have to be
        // set to imitate a real press.
        input.keys.throttleHeld = c.w > 0.0f;
        input.keys.brakeHeld = c.s > 0.0f;
        input.gearToggles = 0;
        w.Frames(1);
        EXPECT_EQ(input.onScreen.forwardGearShown, c.forwardAfter);
        EXPECT_EQ(input.gearToggles, c.toggles);
        EXPECT_FLOAT_EQ(car.gasInput, c.gas);
        EXPECT_FLOAT_EQ(car.brakeInput, c.brake);
    }
}

TEST_F(InputTest, KeysAddToTheOnScreenControlsAndTurnTheOnScreenWheel) {
    input.onScreen.forwardGearShown = true;
    input.onScreen.pedal = 0.4f;
    input.onScreen.leftArrow = 0.3f;
    input.keys.steer = 0.5f;
    w.Frames(1);
    EXPECT_FLOAT_EQ(car.gasInput, 0.4f) << "the larger of pedal and key";
    // Keys and arrows add up: 0.5 from the key, nothing from the right arrow, minus 0.3 from the
    // left gives 0.2.
    EXPECT_FLOAT_EQ(car.steerInput, 0.5f - 0.3f);

    // Steering-wheel mode: the released wheel turns to where the keys steer, as the
    // drawn wheel shows, at its return speed.
    car.steeringWheelControl = true;
    input.keys.steer = -1.0f;
    // Full lock is 180 degrees and the wheel turns at 200 a second, so it arrives after 0.9 s.
    // Steering left means a positive wheel angle. The left arrow is still held at 0.3, but it has
    // no effect in this mode, or the wheel could not come back to exactly 0 below.
    w.Seconds(1.0f);
    EXPECT_FLOAT_EQ(car.steeringWheelsteerAngle, car.steeringWheelMaximumsteerAngle);
    EXPECT_FLOAT_EQ(car.steerInput, -1.0f);
    input.keys.steer = 0.0f;
    w.Seconds(1.0f);
    EXPECT_FLOAT_EQ(car.steeringWheelsteerAngle, 0.0f);
}

TEST_F(InputTest, UntouchedControlsAndUnusedKeysLeaveTheInputsToTheScript) {
    input.onScreen.touched = false;
    input.keys.connected = false;
    input.onScreen.forwardGearShown = true;
    car.gasInput = 0.7f;
    car.steerInput = 0.2f;
    // Several frames run because a single overwrite in any of them would lose the values set by
    // hand.
    w.Frames(3);
    EXPECT_FLOAT_EQ(car.gasInput, 0.7f);
    EXPECT_FLOAT_EQ(car.steerInput, 0.2f);
    // With the keyboard connected, idle keys are a real reading: the zeros now replace the values
    // set by hand.
    input.keys.connected = true;  // a key pressed once: the devices drive from now on
    w.Frames(1);
    EXPECT_FLOAT_EQ(car.gasInput, 0.0f);
    EXPECT_FLOAT_EQ(car.steerInput, 0.0f);
}

TEST_F(InputTest, InTheCabTheLKeyIsLeftToTheLightsButton) {
    // The fixture leaves mobileController on here, and that is the difference from the keyboard
    // test above, where the same press does switch the headlights.
    input.keys.toggleLights = true;
    w.Frames(1);
    EXPECT_FALSE(car.headLightsOn) << "the button's shortcut toggles it, with its lamp";
}

}  // namespace
}  // namespace game::test
