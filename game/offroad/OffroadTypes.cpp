#include "game/offroad/OffroadTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/offroad/OffroadManager.h"

namespace game {

void RegisterOffroadTypes(eng::TypeRegistry& registry) {
    registry.Add<OffroadManager>();
}

}  // namespace game
