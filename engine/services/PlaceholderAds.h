#pragma once
// PlaceholderAds: the ad network the game is built against until a real one is attached. An
// "ad" is a full-screen panel of our own (AdScreen) over everything else:
//   - an interstitial counts down kInterstitialSeconds, then its close button works;
//   - a rewarded video plays for kRewardedSeconds and then grants its reward and closes;
//     closed before that it grants nothing.
// One ad shows at a time: asking for another while one is up does nothing. Time is frame
// time (unscaled), so an ad plays over a paused game.
//
// Initialize records that the game set the network up with its app id; the networks' unit
// ids are only shown on the panel.

#include <functional>
#include <string>

namespace eng {

class AdScreen;

class PlaceholderAds {
public:
    static constexpr float kInterstitialSeconds = 5.0f;
    static constexpr float kRewardedSeconds = 8.0f;

    static void Initialize(const std::string& appId);
    static bool initialized();

    // False when an ad is already up.
    static bool ShowInterstitial(const std::string& unit);
    static bool ShowRewarded(const std::string& unit, std::function<void()> onRewarded);

    static bool IsShowing();
    static AdScreen* Screen();  // the panel's component, or null when none was made

    static void Reset();  // forgets the initialisation (tests)
};

}  // namespace eng
