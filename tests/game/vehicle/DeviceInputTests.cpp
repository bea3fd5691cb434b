// The controller driven through the engine's input system (keyboard and game-pad), headless:
// the console's key queue stands in for the keyboard.

#include <gtest/gtest.h>

#include "TruckFixture.h"
#include "engine/input/Input.h"
#include "game/vehicle/VehicleLamp.h"

namespace game::test {
namespace {

// Puts an input system into the truck's world and makes it the current one, so that key events
// queued by a test reach the controller as the world's frames run.
class DeviceInputTest : public ::testing::Test {
protected:
    // Declared before the world, which is given its raw address, so that it is destroyed after
    // that world.
    eng::InputSystem input;
    TruckWorld w;
    DRVCarControllerV2& car = *w.car;
    VehicleLamp* head = eng::GameObject::Create("Head", w.truck->transform())->AddComponent<VehicleLamp>();

    DeviceInputTest() {
        w.world.AddSystem(&input);
        eng::Input::Use(&input);
        car.headLights = {head};
    }
    // This body runs before the members are destroyed, so the global input never points at a dead
    // system.
    ~DeviceInputTest() override { eng::Input::Use(nullptr); }
};

TEST_F(DeviceInputTest, InputsStayWithTheScriptUntilAKeyIsUsedThenFollowTheKeys) {
    w.Seconds(2.5f);
    car.gasInput = 0.6f;  // as a console script sets it
    w.Seconds(1.0f);
    EXPECT_FLOAT_EQ(car.gasInput, 0.6f) << "nothing pressed yet";

    input.QueueKey(eng::Key::Up, eng::KeyAction::Down);
    w.Seconds(1.0f);
    EXPECT_FLOAT_EQ(car.gasInput, 1.0f);
    EXPECT_GT(car.speed, 0.0f);
    input.QueueKey(eng::Key::Up, eng::KeyAction::Up);
    // Queued together with the release of Up, so the same second shows gas falling from 1 to 0 and
    // steering going to -1.
    input.QueueKey(eng::Key::Left, eng::KeyAction::Down);
    w.Seconds(1.0f);
    EXPECT_FLOAT_EQ(car.gasInput, 0.0f) << "released: back to no gas, not to the script's";
    EXPECT_FLOAT_EQ(car.steerInput, -1.0f);
    EXPECT_LT(w.wheels[0]->steerAngle, 0.0f) << "steering left";
}

TEST_F(DeviceInputTest, LKeyTogglesTheHeadlampsAndSpaceHoldsTheHandbrake) {
    w.Seconds(2.5f);
    input.QueueKey(eng::Key::L, eng::KeyAction::Tap);
    w.Frames(3);
    EXPECT_TRUE(car.headLightsOn);
    EXPECT_TRUE(head->enabled());
    input.QueueKey(eng::Key::Space, eng::KeyAction::Down);
    w.Seconds(0.2f);
    EXPECT_FLOAT_EQ(car.handbrakeInput, 1.0f);
    // Space is still down here; with a brake of 1000, for example, this wheel must carry 1250.
    EXPECT_FLOAT_EQ(w.wheels[2]->brakeTorque, 1.25f * car.brake);
}

}  // namespace
}  // namespace game::test
