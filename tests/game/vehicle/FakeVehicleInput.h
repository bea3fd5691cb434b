/*
 * Test input built from plain public fields: the test writes keys, controls, touches or tilt
 * between frames, and the const getters hand them to the code under test unchanged. What is asked
 * for in return is recorded in shown, wheelDraws and gearToggles. The destructor sets the current
 * input to null, so two of these must not overlap.
 */
#pragma once
// A vehicle input the test sets by hand; installed for the test's lifetime.

#include <utility>
#include <vector>

#include "game/vehicle/IVehicleInput.h"

namespace game::test {

class FakeVehicleInput final : public IVehicleInput {
public:
    KeyboardPadInput keys{.connected = true};
    OnScreenControls onScreen{.touched = true};
    std::vector<TouchPoint> touches;
    glm::vec2 screen{1280.0f, 720.0f};
    glm::vec3 tilt{0.0f};
    ControlsShown shown;
    int wheelDraws = 0;
    int gearToggles = 0;

    FakeVehicleInput() { SetCurrentVehicleInput(this); }
    ~FakeVehicleInput() override { SetCurrentVehicleInput(nullptr); }

    KeyboardPadInput KeyboardAndPad() const override { return keys; }
    OnScreenControls OnScreen() const override { return onScreen; }
    std::span<const TouchPoint> Touches() const override { return touches; }
    glm::vec2 ScreenSize() const override { return screen; }
    glm::vec3 Acceleration() const override { return tilt; }
    void ShowControls(const ControlsShown& s) override { shown = s; }
    void ToggleGear() override {
        ++gearToggles;
        // The swap takes effect at once, so a reader sees the new gear in the same frame.
        std::swap(onScreen.forwardGearShown, onScreen.reverseGearShown);
    }
    void DrawSteeringWheel(glm::vec2, float, float) override { ++wheelDraws; }
};

}  // namespace game::test
