#pragma once
// NimboVideoAds: the rewarded-video loader of the second ad network.
// One lives for the whole run; ShowRewardedVideo asks for an ad through the gates.

#include <functional>

#include "game/ads/AdNetworkSetup.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class NimboVideoAds : public AdLoader<NimboVideoAds> {
    ENG_COMPONENT(NimboVideoAds)

public:
    static constexpr AdUnit kAppId = &ServerDataManager::NimboAppID;
    bool testMode = false;

    void ShowRewardedVideo();
    // Shows a rewarded video; `onRewarded` runs only if it is watched to the end.
    void ShowRewardedVideo(std::function<void()> onRewarded);

    static void Reflect(eng::TypeBuilder<NimboVideoAds>& t);
};

}  // namespace game
