#include "game/jobs/TImerScript.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

eng::Ref<TImerScript> TImerScript::instance;

void TImerScript::Awake() {
    instance = this;
}

void TImerScript::Reflect(eng::TypeBuilder<TImerScript>& t) {
    t.Instance(&instance)
        .Field("minutes", &TImerScript::minutes)
        .Field("seconds", &TImerScript::seconds);
}

}  // namespace game
