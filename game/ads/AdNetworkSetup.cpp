/*
 * Holds the steps the ad loaders share. Units are passed as pointers to members of
 * ServerDataManager and resolved only when used, so an identifier that arrives from the server
 * later is still picked up.
 */
#include "game/ads/AdNetworkSetup.h"

#include "engine/net/Reachability.h"
#include "engine/services/PlaceholderAds.h"
#include "game/ads/Datamanager.h"
#include "game/ads/NimboAdsExample.h"
#include "game/rules/FuelSystem.h"

namespace game {

namespace {
// The identifiers live on ServerDataManager; without one there is nothing to show.
const std::string* UnitOf(AdUnit unit) {
    ServerDataManager* ids = ServerDataManager::Instance();
    return ids ? &(ids->*unit) : nullptr;
}
}  // namespace

eng::Routine InitialiseWhenAdsOn(AdUnit appId) {
    co_await eng::Until{[] { return Datamanager::StoredIsads() == 1; }};
    // The connection is tested once, right after the switch turns on; being offline ends the
    // routine.
    if (!eng::Reachability::IsReachable()) co_return;
    if (const std::string* id = UnitOf(appId)) eng::PlaceholderAds::Initialize(*id);
}

void ShowInterstitialThroughGates(AdUnit unit) {
    const std::string* id = UnitOf(unit);
    if (id && Datamanager::AdsEnabled()) eng::PlaceholderAds::ShowInterstitial(*id);
}

void ShowRewardedThroughGates(AdUnit unit, std::function<void()> onRewarded) {
    const std::string* id = UnitOf(unit);
    if (id && Datamanager::AdsEnabled()) eng::PlaceholderAds::ShowRewarded(*id, std::move(onRewarded));
}

void GrantDefaultReward() {
    // A video watched for a continue must not hand out fuel as well.
    if (NimboAdsExample::iscontinueads) return;
    if (FuelSystem::instance) FuelSystem::instance->CheckAfterAd();
}

}  // namespace game
