/*
 * Plays the gate's animation forward or backward as the main truck enters or leaves the trigger,
 * with DoorActive gating both directions and DoorOn holding the last crossing acted on.
 */
#include "game/vehicle/TriggerTag.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"
#include "game/vehicle/AutoDoor.h"

namespace game {

void TriggerTag::OnEnable() {
    // Any value other than 1 leaves DoorActive as it was; nothing here clears it again after free
    // mode.
    if (eng::Prefs::GetInt("IsFreeMode") == 1) DoorActive = true;
}

void TriggerTag::Start() { DoorOn = false; }

void TriggerTag::OnTriggerEnter(eng::Collider* other) {
    if (!DoorActive || !IsMainTruck(other)) return;
    DoorOn = true;
    Target->PlayForward();
}

void TriggerTag::OnTriggerExit(eng::Collider* other) {
    if (!DoorActive || !IsMainTruck(other)) return;
    DoorOn = false;
    Target->PlayBackwards();
}

void TriggerTag::Reflect(eng::TypeBuilder<TriggerTag>& t) {
    t.Field("Target", &TriggerTag::Target)
        .Field("DoorOn", &TriggerTag::DoorOn)
        .Field("DoorActive", &TriggerTag::DoorActive);
}

}  // namespace game
