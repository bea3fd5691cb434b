#pragma once
// NimboIntAds: the interstitial loader of the second ad network.
// One lives for the whole run; ShowInterstitialAd asks for an ad through the gates.

#include <functional>

#include "game/ads/AdNetworkSetup.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class NimboIntAds : public AdLoader<NimboIntAds> {
    ENG_COMPONENT(NimboIntAds)

public:
    static constexpr AdUnit kAppId = &ServerDataManager::NimboAppID;
    bool testMode = false;

    void ShowInterstitialAd();

    static void Reflect(eng::TypeBuilder<NimboIntAds>& t);
};

}  // namespace game
