#pragma once
// InputMap: named buttons and axes and the keys and gamepad controls that drive them.
//
// The game asks for "DRVShiftUp" or "Steer" rather than for a key, so a keyboard, a gamepad
// and (later) a settings file can all drive the same control.

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Keys.h"

namespace eng {

struct ButtonBinding {
    std::string name;
    std::vector<Key> keys;
    std::vector<PadButton> padButtons;
};

struct AxisBinding {
    std::string name;
    std::vector<Key> negativeKeys;  // push the axis towards -1
    std::vector<Key> positiveKeys;  // push the axis towards +1
    PadAxis padAxis = PadAxis::None;
    bool invertPad = false;    // stick Y reads positive downwards; "up" axes invert it
    float deadZone = 0.15f;    // stick readings below this count as 0
    float sensitivity = 3.0f;  // how fast keys move the smoothed value (units/s)
    float gravity = 3.0f;      // how fast it falls back to 0 with no key held (units/s)
    bool snap = true;          // reversing direction jumps through 0 at once
};

class InputMap {
public:
    // Horizontal, Vertical, Steer, Throttle, Brake, TiltX, TiltY; DRVShiftUp, DRVShiftDown,
    // Handbrake, Submit, Cancel.
    static InputMap Default();

    // Adds or replaces the binding of that name.
    void SetButton(ButtonBinding binding);
    void SetAxis(AxisBinding binding);

    // Index of a binding, or -1.
    int FindButton(std::string_view name) const;
    int FindAxis(std::string_view name) const;

    const std::vector<ButtonBinding>& buttons() const { return buttons_; }
    const std::vector<AxisBinding>& axes() const { return axes_; }

private:
    std::vector<ButtonBinding> buttons_;
    std::vector<AxisBinding> axes_;
};

}  // namespace eng
