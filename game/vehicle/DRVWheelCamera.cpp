/*
 * Reflects no fields, as the marker's pose is all it carries.
 */
#include "game/vehicle/DRVWheelCamera.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

void DRVWheelCamera::Reflect(eng::TypeBuilder<DRVWheelCamera>&) {}

}  // namespace game
