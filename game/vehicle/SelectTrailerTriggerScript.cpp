/*
 * Swaps a parked trailer for the truck's own: a body entering refreshes the type, and if it is the
 * truck the parent is hidden and the type goes to the hub.
 */
#include "game/vehicle/SelectTrailerTriggerScript.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/PlayManager.h"
#include "game/vehicle/TrailerManager.h"

namespace game {

void SelectTrailerTriggerScript::OnTriggerEnter(eng::Collider* other) {
    eng::Transform* parent = transform()->parent();
    if (!parent) return;  // a volume standing alone belongs to no trailer
    // With no TrailerManager on the parent, Number keeps the value it already had.
    if (const auto* parked = parent->GetComponent<TrailerManager>()) Number = parked->CurrentTrailer;
    if (!other || !other->CompareTag("mainTruck")) return;
    parent->gameObject()->SetActive(false);
    PlayManager& hub = *PlayManager::instance;
    hub.TrailerLoad();
    hub.TrailerSet(Number);
}

void SelectTrailerTriggerScript::Reflect(eng::TypeBuilder<SelectTrailerTriggerScript>& t) {
    t.Field("Number", &SelectTrailerTriggerScript::Number);
}

}  // namespace game
