#pragma once
// DeviceVehicleInput: the vehicle input read from the engine's input system: the keyboard and
// game-pad through the input map ("Throttle", "Brake", "Steer", "Handbrake", "DRVShiftUp",
// "DRVShiftDown", the L key for the headlights), touches, tilt and the screen size. It is
// what vehicle controllers read unless another input is installed (SetCurrentVehicleInput).
//
// The keyboard and game-pad count as connected from the first frame one of those controls is
// used on the installed input system: until then a controller's inputs stay with whoever
// writes them (a console script, the autopilot), after that the devices drive the truck.
// The on-screen controls are the driving screen's (MobileControls, and the gear indicators and
// play panel of PlayManager); a scene without them reads as untouched and nothing is shown or
// drawn. The gear toggle is the cab's gear button (PlayManager::GearChange).

#include <vector>

#include "game/vehicle/IVehicleInput.h"

namespace eng {
class InputSystem;
}

namespace game {

class DeviceVehicleInput final : public IVehicleInput {
public:
    KeyboardPadInput KeyboardAndPad() const override;
    OnScreenControls OnScreen() const override;
    std::span<const TouchPoint> Touches() const override;
    glm::vec2 ScreenSize() const override;
    glm::vec3 Acceleration() const override;
    void ShowControls(const ControlsShown& shown) override;
    void DrawSteeringWheel(glm::vec2 topLeft, float side, float angle) override;
    void ToggleGear() override;

private:
    mutable bool used_ = false;  // a driving control of usedOn_'s devices has been used
    mutable const eng::InputSystem* usedOn_ = nullptr;
    mutable std::vector<TouchPoint> touches_;
};

}  // namespace game
