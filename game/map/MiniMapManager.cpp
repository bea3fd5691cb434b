#include "game/map/MiniMapManager.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

void MiniMapManager::Start() {
    _mapCamera = eng::GameObject::FindWithTag("miniMapCamera");
}

void MiniMapManager::SetCameraChild() {
    _mainTruck = eng::GameObject::FindWithTag("mainTruck");
    eng::GameObject* camera = _mapCamera.get();
    eng::GameObject* truck = _mainTruck.get();
    if (camera && truck) camera->transform()->SetParent(truck->transform(), true);
}

void MiniMapManager::Reflect(eng::TypeBuilder<MiniMapManager>& t) {
    t.Field("_mapCamera", &MiniMapManager::_mapCamera)
        .Field("_mainTruck", &MiniMapManager::_mainTruck)
        .Action("SetCameraChild", &MiniMapManager::SetCameraChild);
}

}  // namespace game
