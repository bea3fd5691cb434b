#include "game/vehicle/DeviceVehicleInput.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace game {

namespace {
TouchPhase PhaseOf(eng::TouchPhase phase) {
    switch (phase) {
        case eng::TouchPhase::Began: return TouchPhase::Began;
        case eng::TouchPhase::Moved: return TouchPhase::Moved;
        case eng::TouchPhase::Stationary: return TouchPhase::Stationary;
        case eng::TouchPhase::Ended: return TouchPhase::Ended;
        case eng::TouchPhase::Canceled: return TouchPhase::Canceled;
    }
    return TouchPhase::Canceled;
}
}  // namespace

KeyboardPadInput DeviceVehicleInput::KeyboardAndPad() const {
    KeyboardPadInput keys;
    keys.throttle = std::clamp(eng::Input::GetAxis("Throttle"), 0.0f, 1.0f);
    keys.brake = std::clamp(eng::Input::GetAxis("Brake"), 0.0f, 1.0f);
    keys.steer = std::clamp(eng::Input::GetAxis("Steer"), -1.0f, 1.0f);
    keys.handbrake = eng::Input::GetButton("Handbrake") ? 1.0f : 0.0f;
    keys.shiftUp = eng::Input::GetButtonDown("DRVShiftUp");
    keys.shiftDown = eng::Input::GetButtonDown("DRVShiftDown");
    keys.toggleLights = eng::Input::GetKeyDown(eng::Key::L);
    const eng::InputSystem* system = &eng::Input::Current();
    if (system != usedOn_) used_ = false;  // another input system: not used yet
    usedOn_ = system;
    used_ = used_ || keys.throttle != 0.0f || keys.brake != 0.0f || keys.steer != 0.0f ||
            keys.handbrake != 0.0f || keys.shiftUp || keys.shiftDown || keys.toggleLights;
    keys.connected = used_;
    return keys;
}

std::span<const TouchPoint> DeviceVehicleInput::Touches() const {
    touches_.clear();
    for (const eng::Touch& touch : eng::Input::Current().touches())
        touches_.push_back({touch.fingerId, touch.position, PhaseOf(touch.phase)});
    return touches_;
}

glm::vec2 DeviceVehicleInput::ScreenSize() const {
    return {static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
}

glm::vec3 DeviceVehicleInput::Acceleration() const { return eng::Input::acceleration(); }

}  // namespace game
