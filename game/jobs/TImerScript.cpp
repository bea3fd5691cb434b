#include "game/jobs/TImerScript.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace game {

eng::Ref<TImerScript> TImerScript::instance;

void TImerScript::Awake() {
    instance = this;
}

void TImerScript::ResetTImer() {
    timerText->text = "00 : 00";
    seconds = 0.0f;
    minutes = 0.0f;
}

void TImerScript::Reflect(eng::TypeBuilder<TImerScript>& t) {
    t.Instance(&instance)
        .Field("minutes", &TImerScript::minutes)
        .Field("seconds", &TImerScript::seconds)
        .Field("timerText", &TImerScript::timerText)
        .Action("ResetTImer", &TImerScript::ResetTImer);
}

}  // namespace game
