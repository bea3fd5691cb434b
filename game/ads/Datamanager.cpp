/*
 * Keeps the ads switch in the saved preferences alone, with no copy in a member, so a value
 * written through StoreIsads is what the next gate check reads.
 */
#include "game/ads/Datamanager.h"

#include "engine/net/Reachability.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"

namespace game {

namespace {
constexpr const char* kIsAdsKey = "isads";
}

int Datamanager::StoredIsads() {
    return eng::Prefs::GetInt(kIsAdsKey, 0);
}

void Datamanager::StoreIsads(int value) {
    eng::Prefs::SetInt(kIsAdsKey, value);
}

bool Datamanager::AdsEnabled() {
    // Only a stored 1 opens the gate.
    return eng::Reachability::IsReachable() && StoredIsads() == 1;
}

void Datamanager::Awake() {
    if (!ClaimInstance()) return;
    StoreIsads(0);
}

void Datamanager::Reflect(eng::TypeBuilder<Datamanager>& t) {
    t.Instance(&instance_).Property<int>("isads", &Datamanager::isads, &Datamanager::set_isads);
}

}  // namespace game
