/*
 * Hands the inherited gate code a pointer to the identifier's member instead of its text, leaving
 * the reading of it to that code.
 */
#include "game/ads/NimboIntAds.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

void NimboIntAds::ShowInterstitialAd() {
    ShowInterstitialThroughGates(&ServerDataManager::NimboIntID);
}

void NimboIntAds::Reflect(eng::TypeBuilder<NimboIntAds>& t) {
    t.Instance(&instance_)
        .Field("testMode", &NimboIntAds::testMode)
        .Action("ShowInterstitialAd", &NimboIntAds::ShowInterstitialAd);
}

}  // namespace game
