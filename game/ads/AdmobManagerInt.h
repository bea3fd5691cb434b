#pragma once
// AdmobManagerInt: the interstitial loader of the first ad network.
// One lives for the whole run; ShowAd asks for an ad through the gates.

#include <functional>

#include "game/ads/AdNetworkSetup.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class AdmobManagerInt : public AdLoader<AdmobManagerInt> {
    ENG_COMPONENT(AdmobManagerInt)

public:
    static constexpr AdUnit kAppId = &ServerDataManager::AdmobAppId;

    void ShowAd();

    static void Reflect(eng::TypeBuilder<AdmobManagerInt>& t);
};

}  // namespace game
