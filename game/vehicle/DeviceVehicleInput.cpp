/*
 * Turns the engine's input and the cab's on-screen controls into the plain values of
 * IVehicleInput. The reading methods sample afresh at each call, and the on-screen values stay at
 * their defaults when PlayManager or MobileControls is absent. What matters from one call to the
 * next is the latch saying that the devices have been used. The drawing and gear methods work the
 * other way, acting on those objects, and do nothing without them.
 */
#include "game/vehicle/DeviceVehicleInput.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"
#include "game/core/PlayManager.h"
#include "game/vehicle/MobileControls.h"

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
    // Reached only by a value outside the phases listed, which is passed on as a cancelled touch.
    return TouchPhase::Canceled;
}
}  // namespace

KeyboardPadInput DeviceVehicleInput::KeyboardAndPad() const {
    KeyboardPadInput keys;
    keys.throttle = std::clamp(eng::Input::GetAxis("Throttle"), 0.0f, 1.0f);
    keys.brake = std::clamp(eng::Input::GetAxis("Brake"), 0.0f, 1.0f);
    keys.throttleHeld = eng::Input::GetAxisRaw("Throttle") > 0.0f;
    keys.brakeHeld = eng::Input::GetAxisRaw("Brake") > 0.0f;
    keys.steer = std::clamp(eng::Input::GetAxis("Steer"), -1.0f, 1.0f);
    keys.handbrake = eng::Input::GetButton("Handbrake") ? 1.0f : 0.0f;
    keys.shiftUp = eng::Input::GetButtonDown("DRVShiftUp");
    keys.shiftDown = eng::Input::GetButtonDown("DRVShiftDown");
    keys.toggleLights = eng::Input::GetKeyDown(eng::Key::L);
    const eng::InputSystem* system = &eng::Input::Current();
    if (system != usedOn_) used_ = false;  // another input system: not used yet
    usedOn_ = system;
    // The latch holds after release, so letting go of every key reads as zero input from connected
    // devices, not as having no devices.
    used_ = used_ || keys.throttle != 0.0f || keys.brake != 0.0f || keys.steer != 0.0f ||
            keys.handbrake != 0.0f || keys.shiftUp || keys.shiftDown || keys.toggleLights;
    keys.connected = used_;
    return keys;
}

std::span<const TouchPoint> DeviceVehicleInput::Touches() const {
    // The returned span views this buffer, so it is good only until the next call; a caller that
    // needs the touches for longer must copy them.
    touches_.clear();
    for (const eng::Touch& touch : eng::Input::Current().touches())
        touches_.push_back({touch.fingerId, touch.position, PhaseOf(touch.phase)});
    return touches_;
}

glm::vec2 DeviceVehicleInput::ScreenSize() const {
    return {static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
}

glm::vec3 DeviceVehicleInput::Acceleration() const { return eng::Input::acceleration(); }

OnScreenControls DeviceVehicleInput::OnScreen() const {
    OnScreenControls controls;
    if (const PlayManager* hub = PlayManager::instance.get()) {
        // The indicators are read by their own switch, even under a hidden parent, while the play
        // panel counts only if its parents are active too.
        controls.forwardGearShown = hub->GFI && hub->GFI->activeSelf();
        controls.reverseGearShown = hub->GBI && hub->GBI->activeSelf();
        controls.playPanelActive = hub->PlayPanel && hub->PlayPanel->activeInHierarchy();
    }
    if (const MobileControls* screen = MobileControls::instance.get()) {
        controls.touched = screen->touched();
        controls.pedal = ValueOf(screen->pedal);
        controls.leftArrow = ValueOf(screen->leftArrow);
        controls.rightArrow = ValueOf(screen->rightArrow);
        controls.handbrake = ValueOf(screen->handbrake);
        // Tells a screen without a boost control from one where it is merely not pressed.
        controls.hasBoost = static_cast<bool>(screen->boost);
        controls.boost = ValueOf(screen->boost);
        controls.lightFlash = ValueOf(screen->lightFlash);
    }
    return controls;
}

// Only the arrows come and go with the steering mode: the pedal and the handbrake are shown
// in every mode on this screen.
void DeviceVehicleInput::ShowControls(const ControlsShown& shown) {
    const MobileControls* screen = MobileControls::instance.get();
    eng::GameObject* arrows = screen ? screen->arrows.get() : nullptr;
    // The GUI pass calls this repeatedly, so the object is switched only when its state differs.
    if (arrows && arrows->activeSelf() != shown.arrows) arrows->SetActive(shown.arrows);
}

// The GUI turns pictures clockwise; the wheel angle counts to the left.
void DeviceVehicleInput::DrawSteeringWheel(glm::vec2 topLeft, float side, float angle) {
    const MobileControls* screen = MobileControls::instance.get();
    if (!screen) return;
    const eng::Rect square{topLeft.x, topLeft.y, side, side};
    // An angle of 30 to the left becomes -30, anticlockwise on the screen. The pivot is the
    // square's middle: corner (100, 200) with side 80 gives (140, 240).
    eng::GUI::DrawTextureRotated(square, screen->steeringWheel, -angle, topLeft + glm::vec2(side * 0.5f));
}

void DeviceVehicleInput::ToggleGear() {
    if (PlayManager* hub = PlayManager::instance.get()) hub->GearChange();
}

}  // namespace game
