#include "game/offroad/OffroadManager.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

eng::Ref<OffroadManager> OffroadManager::instance;

void OffroadManager::Awake() {
    instance = this;
}

void OffroadManager::OnLevelStart() {}

void OffroadManager::RetryLevel(bool) {}

void OffroadManager::Reflect(eng::TypeBuilder<OffroadManager>& t) {
    t.Instance(&instance)
        .Field("CurrentLevel", &OffroadManager::CurrentLevel)
        .Action("OnLevelStart", &OffroadManager::OnLevelStart);
}

}  // namespace game
