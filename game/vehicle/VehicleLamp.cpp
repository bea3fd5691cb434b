/*
 * Exposes the lamp's brightness as a plain field, but its lit state through SetEnabled, so that
 * writes pass through the setter.
 */
#include "game/vehicle/VehicleLamp.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

void VehicleLamp::Reflect(eng::TypeBuilder<VehicleLamp>& t) {
    t.Field("intensity", &VehicleLamp::intensity)
        .Property<bool>("enabled", &VehicleLamp::enabled, &VehicleLamp::SetEnabled);
}

}  // namespace game
