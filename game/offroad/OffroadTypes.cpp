/*
 * Registers four component types, each with its own Add call, so a caller needs this one function
 * and none of their headers.
 */
#include "game/offroad/OffroadTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/offroad/HeightfieldLook.h"
#include "game/offroad/OffroadManager.h"
#include "game/offroad/WaterDrag.h"
#include "game/offroad/fallDown.h"

namespace game {

void RegisterOffroadTypes(eng::TypeRegistry& registry) {
    registry.Add<OffroadManager>();
    registry.Add<fallDown>();
    registry.Add<HeightfieldLook>();
    registry.Add<WaterDrag>();
}

}  // namespace game
