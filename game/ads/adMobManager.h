#pragma once
// adMobManager: the three interstitial placements (play, level completion, exit) and the ad
// consent prompt. One lives for the whole run (Singleton); `myAdmobInstance` publishes it once
// it has started. Each placement shows only while ads are allowed and the ads gate is open
// (a network connection and the server's "isads" = 1); an error on the way is swallowed.
//
// The consent prompt shows until it has been answered once ("myconcent"); its buttons call
// SetGameConsent: 0 or 1 is the answer "0" to the network, anything else "1".

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ads/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class adMobManager : public Singleton<adMobManager> {
    ENG_COMPONENT(adMobManager)

public:
    static eng::Ref<adMobManager> myAdmobInstance;

    bool adsAllowed = true;
    std::string interAndroidIDPlay;        // placement units; the adInterstitialId setting
    std::string interAndroidIDGameFinish;  // when the scene leaves them empty
    std::string interAndroidIDGameExit;
    int value = 0;             // the saved consent answer
    std::string consent = "0";  // what the network is told
    eng::Ref<eng::GameObject> concentPromptObj;
    bool hasShownOnce = false;
    bool debugOn = false;

    void Awake() override;
    void Start() override;

    void SetAdsOnOff();
    void RequestInterstitial();
    void SetGameConsent(int answer);

    void ShowInterAdPlay();
    void ShowInterAdLevelCompletion();
    void ShowInterAdExit();

    static void Reflect(eng::TypeBuilder<adMobManager>& t);

private:
    void ShowPlacement(const std::string& unit, const char* placement);
};

}  // namespace game
