/*
 * Sends both forms of the request through the inherited gates; the form without arguments only
 * adds the default reward.
 */
#include "game/ads/NimboVideoAds.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

void NimboVideoAds::ShowRewardedVideo() {
    ShowRewardedVideo(GrantDefaultReward);
}

void NimboVideoAds::ShowRewardedVideo(std::function<void()> onRewarded) {
    ShowRewardedThroughGates(&ServerDataManager::NimboVideoID, std::move(onRewarded));
}

void NimboVideoAds::Reflect(eng::TypeBuilder<NimboVideoAds>& t) {
    // The cast picks the overload without arguments, as the bare name would be ambiguous.
    t.Instance(&instance_)
        .Field("testMode", &NimboVideoAds::testMode)
        .Action("ShowRewardedVideo", static_cast<void (NimboVideoAds::*)()>(&NimboVideoAds::ShowRewardedVideo));
}

}  // namespace game
