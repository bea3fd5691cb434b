/*
 * Exposes the zone's one setting, targetSpeed, to reflection by name.
 */
#include "game/vehicle/DRVAIBrakeZone.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

void DRVAIBrakeZone::Reflect(eng::TypeBuilder<DRVAIBrakeZone>& t) {
    t.Field("targetSpeed", &DRVAIBrakeZone::targetSpeed);
}

}  // namespace game
