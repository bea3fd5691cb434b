/*
 * Switches a list of lamps on or off together, each along with the mesh renderer beside it, and
 * registers the left and right lists for reflection.
 */
#include "game/vehicle/LightManager.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void LightManager::Switch(const std::vector<eng::Ref<VehicleLamp>>& lamps, bool on) {
    for (const eng::Ref<VehicleLamp>& ref : lamps) {
        VehicleLamp* lamp = ref.get();
        // An empty reference is skipped, so the rest of the side still switches.
        if (!lamp) continue;
        lamp->SetEnabled(on);
        if (auto* glow = lamp->GetComponent<eng::MeshRenderer>()) glow->SetEnabled(on);
    }
}

void LightManager::Reflect(eng::TypeBuilder<LightManager>& t) {
    t.Field("LightLeft", &LightManager::LightLeft).Field("LightRight", &LightManager::LightRight);
}

}  // namespace game
