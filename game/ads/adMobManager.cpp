#include "game/ads/adMobManager.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

eng::Ref<adMobManager> adMobManager::instance;

void adMobManager::Awake() {
    instance = this;
}

void adMobManager::ShowInterAdLevelCompletion() {}

void adMobManager::ShowInterAdExit() {}

void adMobManager::Reflect(eng::TypeBuilder<adMobManager>& t) {
    t.Instance(&instance)
        .Action("ShowInterAdLevelCompletion", &adMobManager::ShowInterAdLevelCompletion)
        .Action("ShowInterAdExit", &adMobManager::ShowInterAdExit);
}

}  // namespace game
