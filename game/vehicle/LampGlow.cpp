/*
 * Shows the lens renderer only while the lamp beside it shines, checked in LateUpdate so that
 * changes made in the frame's Update calls are already in.
 */
#include "game/vehicle/LampGlow.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

namespace {
constexpr float kDarkIntensity = 0.01f;  // a brake lamp fading out counts as dark below this
}

bool LampGlow::IsLit(const VehicleLamp& lamp) {
    // Being enabled is not enough: a lamp faded to 0.005 is dark.
    return lamp.enabled() && lamp.intensity > kDarkIntensity;
}

void LampGlow::Awake() {
    lamp_ = GetComponent<VehicleLamp>();
    lens_ = GetComponent<eng::MeshRenderer>();
}

void LampGlow::LateUpdate() {
    const VehicleLamp* lamp = lamp_.get();
    eng::MeshRenderer* lens = lens_.get();
    if (!lamp || !lens) return;
    const bool lit = IsLit(*lamp);
    if (lens->enabled() != lit) lens->SetEnabled(lit);
}

void LampGlow::Reflect(eng::TypeBuilder<LampGlow>&) {}

}  // namespace game
