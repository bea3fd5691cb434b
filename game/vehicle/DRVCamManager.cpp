#include "game/vehicle/DRVCamManager.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

eng::Ref<DRVCamManager> DRVCamManager::instance;

void DRVCamManager::Awake() {
    instance = this;
}

void DRVCamManager::ChangeCamera() {}

void DRVCamManager::Reflect(eng::TypeBuilder<DRVCamManager>& t) {
    t.Instance(&instance)
        .Field("PreviewOn", &DRVCamManager::PreviewOn)
        .Field("cameraChangeCount", &DRVCamManager::cameraChangeCount)
        .Field("target", &DRVCamManager::target)
        .Action("ChangeCamera", &DRVCamManager::ChangeCamera);
}

}  // namespace game
