#pragma once
// IVehicleInput: what the vehicle controller reads from the player's devices and the cab's
// on-screen controls, and the little it asks them to show. DeviceVehicleInput reads the
// engine's input system; tests install inputs of their own.

#include <span>

#include <glm/glm.hpp>

namespace game {

// Keyboard and game-pad, already mapped to the controller's inputs.
struct KeyboardPadInput {
    // The keyboard or game-pad drives the truck. While not (headless runs, nothing pressed
    // yet) the controller leaves its inputs to whoever writes them: a script, a test.
    bool connected = false;
    float throttle = 0.0f;      // 0..1; in the cab: drive forwards
    float brake = 0.0f;         // 0..1; in the cab: brake, then back up
    // The throttle or brake key (or trigger) is held now; the values above ease out after.
    bool throttleHeld = false;
    bool brakeHeld = false;
    float steer = 0.0f;         // -1..1, negative = left
    float handbrake = 0.0f;     // 0..1
    bool shiftUp = false;       // "DRVShiftUp" went down this frame
    bool shiftDown = false;     // "DRVShiftDown" went down this frame
    bool toggleLights = false;  // the L key went down this frame
};

// Values of the on-screen controls. The pedal, arrows and handbrake are press-and-hold
// controls with a value 0..1; the gear toggle is which gear indicator is active.
struct OnScreenControls {
    // A drive control has been pressed since the scene began. Until then the pedal and the
    // arrows leave the controller's inputs to whoever writes them (a script, the autopilot).
    bool touched = false;
    float pedal = 0.0f;
    float leftArrow = 0.0f;
    float rightArrow = 0.0f;
    float handbrake = 0.0f;
    bool hasBoost = false;
    float boost = 0.0f;
    float lightFlash = 0.0f;
    bool forwardGearShown = false;  // the forward-gear indicator is active
    bool reverseGearShown = false;  // the reverse-gear indicator is active
    bool playPanelActive = false;   // the play panel is up (the on-screen wheel is drawn on it)
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct TouchPoint {
    int fingerId = 0;
    glm::vec2 position{0.0f};  // pixels, origin at the lower-left corner
    TouchPhase phase = TouchPhase::Began;
};

// Which on-screen controls the steering mode wants visible.
struct ControlsShown {
    bool pedal = false;
    bool arrows = false;
    bool handbrake = false;
};

class IVehicleInput {
public:
    virtual ~IVehicleInput() = default;

    virtual KeyboardPadInput KeyboardAndPad() const = 0;
    virtual OnScreenControls OnScreen() const = 0;
    virtual std::span<const TouchPoint> Touches() const = 0;
    virtual glm::vec2 ScreenSize() const = 0;    // pixels
    virtual glm::vec3 Acceleration() const = 0;  // device acceleration along the screen's axes (g)

    // From the GUI pass: which controls to show, and the on-screen wheel to draw (its square
    // in pixels from the top-left corner, turned by the wheel angle: degrees, positive = to the left).
    virtual void ShowControls(const ControlsShown& shown) = 0;
    virtual void DrawSteeringWheel(glm::vec2 topLeft, float side, float angle) = 0;

    // Toggles the gear as the cab's gear button does (the keys pick the gear they drive in).
    virtual void ToggleGear() = 0;
};

// The input every vehicle controller reads. Setting null restores the device input.
IVehicleInput& CurrentVehicleInput();
void SetCurrentVehicleInput(IVehicleInput* input);

}  // namespace game
