/*
 * Turns the presses of a rewarded-ad button into a request to the shared video loader, and runs
 * the button's own reward actions when that loader calls back.
 */
#include "game/ads/NimboAdsExample.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"
#include "game/ads/NimboVideoAds.h"

namespace game {

void NimboAdsExample::buttonIndexShow(int index) {
    buttonIndex = index;
    // Saved as well as kept in the member, so the index can be read without this button.
    eng::Prefs::SetInt("btnindex", index);
}

void NimboAdsExample::ContinueLevel(bool isContinueBtn) {
    iscontinueads = isContinueBtn;
}

void NimboAdsExample::WatchAd() {
    // With no loader alive the press does nothing, and no reward runs.
    NimboVideoAds* videos = NimboVideoAds::Instance();
    if (!videos) return;
    videos->ShowRewardedVideo([button = eng::Ref<NimboAdsExample>(this)] {
        // The button's scene may have gone while the video played.
        if (button) eng::RunActions(button->onRewarded, *button, "onRewarded");
    });
}

void NimboAdsExample::Reflect(eng::TypeBuilder<NimboAdsExample>& t) {
    t.Field("buttonIndex", &NimboAdsExample::buttonIndex)
        .Field("totalCash", &NimboAdsExample::totalCash)
        .Field("onRewarded", &NimboAdsExample::onRewarded)
        .Action("buttonIndexShow", &NimboAdsExample::buttonIndexShow)
        .Action("ContinueLevel", &NimboAdsExample::ContinueLevel)
        .Action("WatchAd", &NimboAdsExample::WatchAd);
}

}  // namespace game
