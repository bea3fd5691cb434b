#include "game/ads/adMobManager.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

eng::Ref<adMobManager> adMobManager::instance;

void adMobManager::Awake() {
    instance = this;
}

void adMobManager::Reflect(eng::TypeBuilder<adMobManager>& t) {
    t.Instance(&instance);
}

}  // namespace game
