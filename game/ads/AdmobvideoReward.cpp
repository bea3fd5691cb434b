/*
 * Requests rewarded videos, with the caller's reward or, when none is given, GrantDefaultReward.
 */
#include "game/ads/AdmobvideoReward.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

void AdmobvideoReward::ShowRewardAdd() {
    ShowRewardAdd(GrantDefaultReward);
}

void AdmobvideoReward::ShowRewardAdd(std::function<void()> onRewarded) {
    ShowRewardedThroughGates(&ServerDataManager::AdmobVideoId, std::move(onRewarded));
}

void AdmobvideoReward::Reflect(eng::TypeBuilder<AdmobvideoReward>& t) {
    // ShowRewardAdd is overloaded, so the cast is needed to pick the version without parameters
    // for the action.
    t.Instance(&instance_)
        .Field("reward", &AdmobvideoReward::reward)
        .Field("rewardNo1", &AdmobvideoReward::rewardNo1)
        .Action("ShowRewardAdd", static_cast<void (AdmobvideoReward::*)()>(&AdmobvideoReward::ShowRewardAdd));
}

}  // namespace game
