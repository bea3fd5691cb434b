#include "game/map/MapTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/map/MapView.h"
#include "game/map/MiniMapManager.h"

namespace game {

void RegisterMapTypes(eng::TypeRegistry& registry) {
    registry.Add<MapView>();
    registry.Add<MiniMapManager>();
}

}  // namespace game
