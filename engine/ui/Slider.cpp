/*
 * Keeps a number that is constrained on every read, and runs the bound actions when SetValue
 * changes it. Normalized writes go through SetValue too, while the registry's "value" is stored
 * raw.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

float Slider::Constrain(float v) const {
    // The bounds may be given in reverse, and std::clamp needs them in order.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    // Rounding can leave the range: with bounds 0 to 2.5, 2.5 rounds to 3 and is brought back to
    // 2.
    return wholeNumbers ? std::clamp(std::round(v), std::ceil(lo), std::floor(hi)) : v;
}

float Slider::value() const {
    return Constrain(value_);
}

void Slider::SetValue(float v) {
    const float before = value();
    value_ = Constrain(v);
    if (value_ == before) return;
    // A copy, so the actions still receive this value if one of them moves the slider.
    const Value changed = value_;
    RunActions(onValueChanged, *this, "onValueChanged", &changed);
}

float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    // Reversed bounds work, as both signs flip: from 10 to 0, value 7.5 gives 0.25. Equal bounds
    // give 0 instead of a division by zero.
    return span == 0.0f ? 0.0f : (value() - minValue) / span;
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

bool Slider::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupsAllowInteraction(*gameObject());
}

void Slider::Awake() {
    value_ = Constrain(value_);
}

void Slider::Start() {
    CheckActions(onValueChanged, *this, "onValueChanged");
}

// "value" is set without clamping or running actions, so it may be loaded before the bounds it
// belongs to.
void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("interactable", &Slider::interactable)
        .Field("backgroundColor", &Slider::backgroundColor)
        .Field("fillColor", &Slider::fillColor)
        .Field("handleColor", &Slider::handleColor)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Property<float>("value", &Slider::value, &Slider::SetStoredValue)
        .Property<float>("normalizedValue", &Slider::normalizedValue, &Slider::SetNormalizedValue);
}

}  // namespace eng
