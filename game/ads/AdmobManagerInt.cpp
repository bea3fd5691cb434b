/*
 * Asks for an interstitial with the unit id ServerDataManager holds at the moment of the call;
 * set-up is inherited from AdLoader.
 */
#include "game/ads/AdmobManagerInt.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

void AdmobManagerInt::ShowAd() {
    ShowInterstitialThroughGates(&ServerDataManager::AdmobIntId);
}

void AdmobManagerInt::Reflect(eng::TypeBuilder<AdmobManagerInt>& t) {
    t.Instance(&instance_)
        .Action("ShowAd", &AdmobManagerInt::ShowAd);
}

}  // namespace game
