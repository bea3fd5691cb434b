/*
 * Ramps an input value up or down each Update according to a pressed flag that is set from outside
 * through SetPressing.
 */
#include "engine/ui/HoldControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

namespace {
constexpr void (HoldControl::*kReadOnly)(float) = nullptr;  // input is the control's own
}  // namespace

bool HoldControl::IsInteractable() const {
    return isActiveAndEnabled() && GroupsAllowInteraction(*gameObject());
}

void HoldControl::Update() {
    const float step = Time::deltaTime() * sensitivity;
    // With sensitivity 3 and a 0.02 s frame the step is 0.06, so a full press takes about a third
    // of a second.
    input_ = std::clamp(input_ + (pressing_ ? step : -step), 0.0f, 1.0f);
}

// Clears the press as well as the input, so a control disabled while held does not start rising
// again by itself when re-enabled.
void HoldControl::OnDisable() {
    pressing_ = false;
    input_ = 0.0f;
}

void HoldControl::Reflect(TypeBuilder<HoldControl>& t) {
    t.Field("sensitivity", &HoldControl::sensitivity)
        .Property<float>("input", &HoldControl::input,
                         static_cast<void (HoldControl::*)(float)>(nullptr))
        .Property<bool>("pressing", &HoldControl::pressing, &HoldControl::SetPressing);
}

}  // namespace eng
