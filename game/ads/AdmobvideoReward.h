#pragma once
// AdmobvideoReward: the rewarded-video loader of the first ad network.
// One lives for the whole run; ShowRewardAdd asks for an ad through the gates.

#include <functional>

#include "game/ads/AdNetworkSetup.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class AdmobvideoReward : public AdLoader<AdmobvideoReward> {
    ENG_COMPONENT(AdmobvideoReward)

public:
    static constexpr AdUnit kAppId = &ServerDataManager::AdmobAppId;
    bool reward = false;  // not used
    int rewardNo1 = 0;    // not used

    void ShowRewardAdd();
    // Shows a rewarded video; `onRewarded` runs only if it is watched to the end.
    void ShowRewardAdd(std::function<void()> onRewarded);

    static void Reflect(eng::TypeBuilder<AdmobvideoReward>& t);
};

}  // namespace game
