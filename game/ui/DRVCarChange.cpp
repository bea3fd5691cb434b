#include "game/ui/DRVCarChange.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/vehicle/DRVCarControllerV2.h"

namespace game {

eng::Ref<DRVCarChange> DRVCarChange::instance;

void DRVCarChange::Awake() {
    instance = this;
}

void DRVCarChange::SelectClick() {}

void DRVCarChange::Reflect(eng::TypeBuilder<DRVCarChange>& t) {
    t.Instance(&instance)
        .Field("vehicles", &DRVCarChange::vehicles)
        .Field("objects", &DRVCarChange::objects)
        .Field("activeObjectIdx", &DRVCarChange::activeObjectIdx)
        .Field("selectScreen", &DRVCarChange::selectScreen)
        .Field("cameraOffset", &DRVCarChange::cameraOffset)
        .Action("SelectClick", &DRVCarChange::SelectClick);
}

}  // namespace game
