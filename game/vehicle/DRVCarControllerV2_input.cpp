// Input (keyboard and game-pad, the on-screen controls, tilt, the on-screen steering wheel),
// steering, lamps and roll-over recovery: the per-frame work before the gearbox.

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/vehicle/DRVCarControllerV2.h"
#include "game/vehicle/IVehicleInput.h"

namespace game {

namespace {
float MoveTowards(float current, float target, float fraction) {
    return current + (target - current) * fraction;
}

// The unsigned angle (deg) between two directions, 0..180.
float AngleBetween(glm::vec2 a, glm::vec2 b) {
    const float lengths = glm::length(a) * glm::length(b);
    if (lengths <= 0.0f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

// An angle strictly inside 60..300 degrees: the car lies on its side or on its roof.
bool Overturned(float degrees) { return degrees > 60.0f && degrees < 300.0f; }
}  // namespace

void DRVCarControllerV2::KeyboardInput(IVehicleInput& input) {
    const KeyboardPadInput keys = input.KeyboardAndPad();
    if (keys.connected) {
        gasInput = keys.throttle;
        brakeInput = keys.brake;
        steerInput = keys.steer;
        handbrakeInput = keys.handbrake;
    }
    SetHeadlamps(headLightsOn);
}

// The cab's single pedal acts as throttle in forward gear and as brake (then reverse) in
// reverse gear; which gear indicator is active is the gear. The keyboard and game-pad drive
// through the same rules.
void DRVCarControllerV2::MobileInput(IVehicleInput& input) {
    OnScreenControls controls = input.OnScreen();
    const KeyboardPadInput keys = input.KeyboardAndPad();
    if (keys.connected) AddKeys(input, keys, controls);
    if (controls.touched) {
        if (controls.forwardGearShown) {
            gasInput = controls.pedal;
            brakeInput = 0.0f;
        } else if (controls.reverseGearShown) {
            gasInput = 0.0f;
            brakeInput = controls.pedal;
        }
        if (!useAccelerometerForSteer && !steeringWheelControl)
            steerInput = controls.rightArrow - controls.leftArrow;
        handbrakeInput = controls.handbrake > 0.1f ? 1.0f : 0.0f;
    }
    if (controls.hasBoost) boostInput = std::clamp(2.0f * controls.boost, 1.0f, 1.5f);
    SetHeadlamps(controls.lightFlash > 0.0f || headLightsOn);
}

// Each key pedal drives in its own direction: throttle in forward gear, brake in reverse gear,
// where the single pedal's rules make it brake first and then back up. A key pedal held in the
// other gear toggles the gear, as the gear button would, so the indicator always shows where
// the truck is going. Key steering adds to the arrows.
void DRVCarControllerV2::AddKeys(IVehicleInput& input, const KeyboardPadInput& keys, OnScreenControls& controls) {
    const bool wantForward = keys.throttleHeld && controls.reverseGearShown && !controls.forwardGearShown;
    const bool wantReverse = keys.brakeHeld && !keys.throttleHeld && controls.forwardGearShown;
    if (wantForward || wantReverse) {
        input.ToggleGear();
        controls.forwardGearShown = wantForward;
        controls.reverseGearShown = wantReverse;
    }
    const float keyPedal = controls.forwardGearShown ? keys.throttle : keys.brake;
    controls.pedal = std::max(controls.pedal, keyPedal);
    controls.leftArrow = std::max(controls.leftArrow, -keys.steer);
    controls.rightArrow = std::max(controls.rightArrow, keys.steer);
    controls.touched = true;
}

void DRVCarControllerV2::SetHeadlamps(bool lit) {
    for (const auto& lamp : headLights)
        if (VehicleLamp* l = lamp.get()) l->SetEnabled(lit);
}

void DRVCarControllerV2::TiltSteering(IVehicleInput& input) {
    if (!useAccelerometerForSteer) return;
    steerInput = input.Acceleration().x * gyroTiltMultiplier;
    ApplySteering();
}

// The wheel's square sits in the lower-left corner; its rectangle is kept from the top-left
// corner like the GUI draws it, its centre in touch coordinates (origin bottom-left).
void DRVCarControllerV2::PrepareSteeringWheel(IVehicleInput& input) {
    const glm::vec2 screen = input.ScreenSize();
    _steeringWheelGuiScale = screen.x / 2.7f * steeringWheelGuiScale / 256.0f;
    const float side = _steeringWheelGuiScale;
    const float left = steeringWheelXOffset + side / screen.x;
    const float top = screen.y - side - steeringWheelYOffset;
    steeringWheelTextureRect = {left, top, side, side};
    steeringWheelWheelCenter = {left + side * 0.5f, screen.y - top - side * 0.5f};
    steeringWheelsteerAngle = 0.0f;
    steeringWheelPrepared_ = true;
}

float DRVCarControllerV2::AngleFromWheelCentre(glm::vec2 point) const {
    return AngleBetween({0.0f, 1.0f}, point - steeringWheelWheelCenter);
}

void DRVCarControllerV2::GrabSteeringWheel(const TouchPoint& touch) {
    const float screenHeight = CurrentVehicleInput().ScreenSize().y;
    const glm::vec2 guiPoint{touch.position.x, screenHeight - touch.position.y};
    const glm::vec4& r = steeringWheelTextureRect;
    const bool inside = guiPoint.x >= r.x && guiPoint.x < r.x + r.z && guiPoint.y >= r.y && guiPoint.y < r.y + r.w;
    if (!inside) return;
    steeringWheelIsTouching = true;
    touchId = touch.fingerId;
    steeringWheelOldAngle = AngleFromWheelCentre(touch.position);
}

// The angle from "up" only grows (0..180) on either side, so turning clockwise on the right
// half and anticlockwise on the left half both raise it: the side decides the direction.
void DRVCarControllerV2::TurnSteeringWheel(const TouchPoint& touch) {
    if (glm::length(touch.position - steeringWheelWheelCenter) <= 20.0f) return;
    const float angle = AngleFromWheelCentre(touch.position);
    if (touch.position.x > steeringWheelWheelCenter.x) {
        steeringWheelsteerAngle -= angle - steeringWheelOldAngle;
    } else {
        steeringWheelsteerAngle += angle - steeringWheelOldAngle;
    }
    steeringWheelsteerAngle =
        std::clamp(steeringWheelsteerAngle, -steeringWheelMaximumsteerAngle, steeringWheelMaximumsteerAngle);
    steeringWheelOldAngle = angle;
}

// A released wheel returns to the centre at steeringWheelResetPosspeed, or turns to where the
// keys or the pad stick steer.
void DRVCarControllerV2::CentreSteeringWheel(float keySteer) {
    const float target = -keySteer * steeringWheelMaximumsteerAngle;
    const float step = steeringWheelResetPosspeed * eng::Time::deltaTime();
    if (std::abs(steeringWheelsteerAngle - target) < step) {
        steeringWheelsteerAngle = target;
    } else {
        steeringWheelsteerAngle -= std::copysign(step, steeringWheelsteerAngle - target);
    }
}

void DRVCarControllerV2::SteeringWheelInput(IVehicleInput& input) {
    if (!steeringWheelPrepared_) PrepareSteeringWheel(input);
    for (const TouchPoint& touch : input.Touches()) {
        if (!steeringWheelIsTouching) {
            if (touch.phase == TouchPhase::Began) GrabSteeringWheel(touch);
            continue;
        }
        if (touch.fingerId != touchId) continue;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            steeringWheelIsTouching = false;
            touchId = -1;
        } else {
            TurnSteeringWheel(touch);
        }
    }
    if (!steeringWheelIsTouching) CentreSteeringWheel(input.KeyboardAndPad().steer);
    if (steeringWheelMaximumsteerAngle != 0.0f)
        steerInput = -steeringWheelsteerAngle / steeringWheelMaximumsteerAngle;
}

void DRVCarControllerV2::OnGUI() {
    if (!mobileController || !canControl) return;
    IVehicleInput& input = CurrentVehicleInput();
    if (steeringWheelControl) {
        if (!steeringWheelPrepared_) PrepareSteeringWheel(input);
        if (input.OnScreen().playPanelActive)
            input.DrawSteeringWheel({steeringWheelTextureRect.x, steeringWheelTextureRect.y},
                                    steeringWheelTextureRect.z, steeringWheelsteerAngle);
        input.ShowControls({.pedal = true, .arrows = false, .handbrake = true});
    } else if (useAccelerometerForSteer) {
        input.ShowControls({.pedal = true, .arrows = false, .handbrake = true});
        steeringWheelControl = false;
    } else {
        input.ShowControls({.pedal = true, .arrows = true, .handbrake = true});
    }
}

void DRVCarControllerV2::ApplySteering() {
    const float angle = std::clamp(steerAngle * steerInput, -steerAngle, steerAngle);
    if (eng::WheelCollider* wheel = FrontLeftWheelCollider.get()) wheel->steerAngle = angle;
    if (eng::WheelCollider* wheel = FrontRightWheelCollider.get()) wheel->steerAngle = angle;
}

void DRVCarControllerV2::Lights() {
    const float fraction = std::clamp(5.0f * eng::Time::deltaTime(), 0.0f, 1.0f);
    brakeLightInput = MoveTowards(brakeLightInput, brakeInput > 0.1f ? 1.0f : 0.0f, fraction);
    for (const auto& lamp : brakeLights) {
        VehicleLamp* l = lamp.get();
        if (!l) continue;
        l->intensity = reversing ? 0.0f : brakeLightInput;
        if (handbrakeInput > 0.1f) l->intensity = 4.0f;
    }
    for (const auto& lamp : reverseLights) {
        VehicleLamp* l = lamp.get();
        if (!l) continue;
        l->intensity = reversing ? brakeLightInput : MoveTowards(l->intensity, 0.0f, fraction);
    }
    // In the cab the L key is the lights button's, which also shows the headlight lamp.
    if (!AIController && !mobileController && CurrentVehicleInput().KeyboardAndPad().toggleLights)
        headLightsOn = !headLightsOn;
}

// A car that has lain on its side or roof at walking pace for 3 s is put back on its wheels,
// facing the world's forward direction, 3 units higher.
void DRVCarControllerV2::FlipRecovery() {
    eng::Rigidbody* rb = rigid_.get();
    if (!rb || speed >= 5.0f || rb->isKinematic()) return;
    const glm::vec3 euler = transform()->eulerAngles();
    for (float angle : {euler.z, euler.x}) {
        if (!Overturned(angle)) continue;
        resetTime += eng::Time::deltaTime();
        if (resetTime > 3.0f) {
            rb->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            rb->SetPosition(rb->position() + glm::vec3(0.0f, 3.0f, 0.0f));
            resetTime = 0.0f;
        }
    }
}

}  // namespace game
