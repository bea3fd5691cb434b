/*
 * Keeps the bindings in two flat lists, buttons and axes, that are searched by name from the
 * front. Default() fills an empty map through the same setters callers use, and both setters go
 * through one upsert, so a name appears at most once in its list. The setters never remove or
 * reorder entries, so an index from FindButton or FindAxis stays good while the map is changed
 * only through them.
 */
#include "engine/input/InputMap.h"

#include <utility>

namespace eng {
namespace {

template <class Binding>
int IndexOf(const std::vector<Binding>& list, std::string_view name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

// Replaces the whole binding and merges nothing: an axis set again with only its name and keys
// gets the default dead zone, sensitivity and gravity back. The entry keeps its position.
template <class Binding>
void Upsert(std::vector<Binding>& list, Binding binding) {
    const int index = IndexOf(list, binding.name);
    if (index >= 0)
        list[index] = std::move(binding);
    else
        list.push_back(std::move(binding));
}

}  // namespace

InputMap InputMap::Default() {
    InputMap map;
    const std::vector<Key> left{Key::Left, Key::A}, right{Key::Right, Key::D};
    const std::vector<Key> up{Key::Up, Key::W}, down{Key::Down, Key::S};
    map.SetAxis({.name = "Horizontal",
                 .negativeKeys = left,
                 .positiveKeys = right,
                 .padAxis = PadAxis::LeftX});
    map.SetAxis({.name = "Vertical",
                 .negativeKeys = down,
                 .positiveKeys = up,
                 .padAxis = PadAxis::LeftY,
                 .invertPad = true});
    map.SetAxis(
        {.name = "Steer", .negativeKeys = left, .positiveKeys = right, .padAxis = PadAxis::LeftX});
    // With no negative keys and a trigger that reads 0..1, neither input pulls this axis below 0.
    map.SetAxis({.name = "Throttle", .positiveKeys = up, .padAxis = PadAxis::RightTrigger});
    map.SetAxis({.name = "Brake", .positiveKeys = down, .padAxis = PadAxis::LeftTrigger});
    // Where the device has no tilt sensor, tilt comes from these (see InputSystem::acceleration).
    map.SetAxis(
        {.name = "TiltX", .negativeKeys = left, .positiveKeys = right, .padAxis = PadAxis::LeftX});
    map.SetAxis({.name = "TiltY",
                 .negativeKeys = down,
                 .positiveKeys = up,
                 .padAxis = PadAxis::LeftY,
                 .invertPad = true});

    map.SetButton({"DRVShiftUp", {Key::E, Key::PageUp}, {PadButton::RightShoulder}});
    map.SetButton({"DRVShiftDown", {Key::Q, Key::PageDown}, {PadButton::LeftShoulder}});
    // Handbrake and Submit share South, since a control may serve several names; the reader's
    // choice of name decides which one counts.
    map.SetButton({"Handbrake", {Key::Space}, {PadButton::South}});
    map.SetButton({"Submit", {Key::Return}, {PadButton::South}});
    map.SetButton({"Cancel", {Key::Escape}, {PadButton::East}});
    return map;
}

void InputMap::SetButton(ButtonBinding binding) {
    Upsert(buttons_, std::move(binding));
}
void InputMap::SetAxis(AxisBinding binding) {
    Upsert(axes_, std::move(binding));
}
int InputMap::FindButton(std::string_view name) const {
    return IndexOf(buttons_, name);
}
int InputMap::FindAxis(std::string_view name) const {
    return IndexOf(axes_, name);
}

}  // namespace eng
