#pragma once
// DeviceVehicleInput: the vehicle input read from the engine's input system: the keyboard and
// game-pad through the input map ("Throttle", "Brake", "Steer", "Handbrake", "DRVShiftUp",
// "DRVShiftDown", the L key for the headlights), touches, tilt and the screen size. It is
// what vehicle controllers read unless another input is installed (SetCurrentVehicleInput).
//
// The keyboard and game-pad count as connected from the first frame one of those controls is
// used on the installed input system: until then a controller's inputs stay with whoever
// writes them (a console script, the autopilot), after that the devices drive the truck. The on-screen controls are the cab's;
// until they are installed they read as untouched and nothing is shown or drawn.

#include <vector>

#include "game/vehicle/IVehicleInput.h"

namespace eng {
class InputSystem;
}

namespace game {

class DeviceVehicleInput final : public IVehicleInput {
public:
    KeyboardPadInput KeyboardAndPad() const override;
    OnScreenControls OnScreen() const override { return {}; }
    std::span<const TouchPoint> Touches() const override;
    glm::vec2 ScreenSize() const override;
    glm::vec3 Acceleration() const override;
    void ShowControls(const ControlsShown&) override {}
    void DrawSteeringWheel(glm::vec2, float, float) override {}

private:
    mutable bool used_ = false;  // a driving control of usedOn_'s devices has been used
    mutable const eng::InputSystem* usedOn_ = nullptr;
    mutable std::vector<TouchPoint> touches_;
};

}  // namespace game
