#include "game/GameTypes.h"

#include "game/core/CoreTypes.h"

namespace game {

void RegisterGameTypes(eng::TypeRegistry& registry) {
    RegisterCoreTypes(registry);
}

}  // namespace game
