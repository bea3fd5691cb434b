/*
 * Shows placeholder ads on a single AdScreen panel, made for the first ad and used again for later
 * ones. Both show calls ask IsShowing first, so a refused request leaves the running ad and its
 * reward callback untouched.
 */
#include "engine/services/PlaceholderAds.h"

#include "engine/core/Ref.h"
#include "engine/services/AdScreen.h"

namespace eng {

namespace {

bool isInitialized = false;
Ref<AdScreen> screen;

AdScreen& ScreenToShow() {
    if (!screen) screen = AdScreen::Create();
    return *screen;
}

}  // namespace

void PlaceholderAds::Initialize(const std::string&) {
    isInitialized = true;
}

bool PlaceholderAds::initialized() {
    return isInitialized;
}

bool PlaceholderAds::ShowInterstitial(const std::string& unit) {
    if (IsShowing()) return false;
    ScreenToShow().Show(AdScreen::Kind::Interstitial, unit, kInterstitialSeconds, nullptr);
    return true;
}

bool PlaceholderAds::ShowRewarded(const std::string& unit, std::function<void()> onRewarded) {
    if (IsShowing()) return false;
    ScreenToShow().Show(AdScreen::Kind::Rewarded, unit, kRewardedSeconds, std::move(onRewarded));
    return true;
}

bool PlaceholderAds::IsShowing() {
    // Before the first ad there is no panel to ask.
    return screen && screen->showing;
}

AdScreen* PlaceholderAds::Screen() {
    return screen.get();
}

void PlaceholderAds::Reset() {
    // Leaves the panel alone, with any ad on it.
    isInitialized = false;
}

}  // namespace eng
