#pragma once
// LampGlow: shows a vehicle lamp's glowing lens only while the lamp is lit. The controller
// lights its head lamps by enabling them and its brake and reverse lamps by their intensity;
// the indicators are switched by LightManager. After all per-frame work the lens (the
// MeshRenderer beside the VehicleLamp) is drawn while the lamp is enabled with an intensity
// above zero; the dark lamp's housing is part of the vehicle's model.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/VehicleLamp.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class LampGlow : public eng::Behaviour {
    ENG_COMPONENT(LampGlow)

public:
    void Awake() override;
    void LateUpdate() override;

    // Lit: enabled and brighter than dark.
    static bool IsLit(const VehicleLamp& lamp);

    static void Reflect(eng::TypeBuilder<LampGlow>& t);

private:
    eng::Ref<VehicleLamp> lamp_;
    eng::Ref<eng::MeshRenderer> lens_;
};

}  // namespace game
