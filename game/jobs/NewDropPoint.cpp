#include "game/jobs/NewDropPoint.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

eng::Ref<NewDropPoint> NewDropPoint::instance;

void NewDropPoint::Awake() {
    instance = this;
}

void NewDropPoint::Reflect(eng::TypeBuilder<NewDropPoint>& t) {
    t.Instance(&instance);
}

}  // namespace game
