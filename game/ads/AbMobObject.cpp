/*
 * Forwards a numbered request to the adMobManager looked up at start, so a button only has to
 * carry an integer.
 */
#include "game/ads/AbMobObject.h"

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ads/adMobManager.h"

namespace game {

void AbMobObject::Start() {
    AdmobInstance = eng::FindObjectOfType<adMobManager>();
}

void AbMobObject::AdMobCall(int num) {
    // With no manager to call, the request is dropped quietly, so menus still work in a scene that
    // has none.
    if (!AdmobInstance) return;
    switch (num) {
        case 1: AdmobInstance->ShowInterAdPlay(); break;
        case 2: AdmobInstance->ShowInterAdLevelCompletion(); break;
        case 3: AdmobInstance->ShowInterAdExit(); break;
        default: break;
    }
}

void AbMobObject::Reflect(eng::TypeBuilder<AbMobObject>& t) {
    t.Field("AdmobInstance", &AbMobObject::AdmobInstance).Action("AdMobCall", &AbMobObject::AdMobCall);
}

}  // namespace game
