/*
 * Registers the marker with no fields, as it declares none.
 */
#include "game/vehicle/DRVCockpitCamera.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

void DRVCockpitCamera::Reflect(eng::TypeBuilder<DRVCockpitCamera>&) {}

}  // namespace game
