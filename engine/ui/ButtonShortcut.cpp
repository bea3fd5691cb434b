/*
 * Turns a key or pad press into a click on the Button beside it, and registers the names of keys
 * and pad buttons.
 */
#include "engine/ui/ButtonShortcut.h"

#include <array>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"

namespace eng {

namespace {
// A name's index is the value it is registered with, so the order must follow PadButton. Too few
// names would leave null pointers at the end.
constexpr std::array<const char*, kPadButtonCount> kPadButtonNames = {
    "South",        "East",          "West",   "North",    "Back",     "Start",     "LeftStick",
    "RightStick",   "LeftShoulder",  "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight",
};
}  // namespace

void ButtonShortcut::Update() {
    const InputSystem& input = Input::Current();
    const bool asked = (key != Key::None && input.GetKeyDown(key)) || input.GetPadButtonDown(padButton);
    if (!asked) return;
    Button* button = GetComponent<Button>();
    const UISystem* ui = UISystem::Current();
    // Reachability is asked here, while Click itself still checks that the button is interactable.
    if (button && ui && ui->IsReachable(*button)) button->Click();
}

void ButtonShortcut::Reflect(TypeBuilder<ButtonShortcut>& t) {
    t.Field("key", &ButtonShortcut::key).Field("padButton", &ButtonShortcut::padButton);
}

void RegisterInputEnums() {
    std::vector<EnumEntry> keys;
    for (int i = 0; i < kKeyCount; ++i)
        keys.push_back({KeyName(static_cast<Key>(i)), i});
    RegisterEnum<Key>("Key", std::move(keys));
    std::vector<EnumEntry> pad;
    for (int i = 0; i < kPadButtonCount; ++i)
        pad.push_back({kPadButtonNames[i], i});
    // None is added by hand because the loop covers only the values below kPadButtonCount.
    pad.push_back({"None", static_cast<int>(PadButton::None)});
    RegisterEnum<PadButton>("PadButton", std::move(pad));
}

}  // namespace eng
