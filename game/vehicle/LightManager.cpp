#include "game/vehicle/LightManager.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

void LightManager::Reflect(eng::TypeBuilder<LightManager>&) {}

}  // namespace game
