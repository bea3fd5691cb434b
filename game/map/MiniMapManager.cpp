#include "game/map/MiniMapManager.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

void MiniMapManager::SetCameraChild() {}

void MiniMapManager::Reflect(eng::TypeBuilder<MiniMapManager>& t) {
    t.Field("_mapCamera", &MiniMapManager::_mapCamera)
        .Field("_mainTruck", &MiniMapManager::_mainTruck)
        .Action("SetCameraChild", &MiniMapManager::SetCameraChild);
}

}  // namespace game
