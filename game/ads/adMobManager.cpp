/*
 * Shows interstitials at three placements and keeps the player's consent answer. Awake completes
 * the placement units, Start publishes the instance and restores the saved consent, and the three
 * Show methods share one gated path that differs only in unit and log name. The saved consent
 * number and the text in `consent` are two codings of one answer and have to change together.
 */
#include "game/ads/adMobManager.h"

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/PlaceholderAds.h"
#include "engine/store/Prefs.h"
#include "game/ads/Datamanager.h"

namespace game {

eng::Ref<adMobManager> adMobManager::myAdmobInstance;

namespace {

constexpr const char* kConsentKey = "myconcent";

// 0 and 1 (compared unsigned, so a negative answer is "large") are a "no".
bool IsLowAnswer(int answer) {
    // An answer of -1 becomes 4294967295 as unsigned, so it is not low.
    return static_cast<unsigned>(answer) <= 1u;
}

void DefaultUnit(std::string& unit) {
    if (unit.empty()) unit = eng::Settings::GetString("adInterstitialId");
}

}  // namespace

void adMobManager::Awake() {
    if (!ClaimInstance()) return;
    DefaultUnit(interAndroidIDPlay);
    DefaultUnit(interAndroidIDGameFinish);
    DefaultUnit(interAndroidIDGameExit);
}

void adMobManager::Start() {
    if (!IsInstance()) return;
    // Published only past the instance check, so a copy about to be destroyed never replaces the
    // live one.
    myAdmobInstance = this;
    SetAdsOnOff();
    RequestInterstitial();
    value = eng::Prefs::GetInt(kConsentKey, 0);
    // 0 means not yet answered, which is also what a missing key reads as.
    if (value == 0 && concentPromptObj) concentPromptObj->SetActive(true);
    // The saved coding passes through the same test as a fresh answer: 1 gives "0" and 2 gives
    // "1", while an unanswered 0 counts as "0".
    consent = IsLowAnswer(value) ? "0" : "1";
}

void adMobManager::SetAdsOnOff() {
    adsAllowed = true;
}

void adMobManager::RequestInterstitial() {
    eng::Log::Info("Ads requested");
    SetAdsOnOff();
}

void adMobManager::SetGameConsent(int answer) {
    consent = IsLowAnswer(answer) ? "0" : "1";
    // Stored as 1 or 2, never 0, because 0 would bring the prompt back at the next start. An
    // answer of 0 is saved as 1 and read back as "0"; an answer of 5 is saved as 2 and read back
    // as "1".
    value = IsLowAnswer(answer) ? 1 : 2;
    eng::Prefs::SetInt(kConsentKey, value);
}

void adMobManager::ShowPlacement(const std::string& unit, const char* placement) {
    try {
        SetAdsOnOff();
        // The gate is asked at each placement, so a lost connection or a changed switch takes
        // effect at the next one.
        if (!adsAllowed || !Datamanager::AdsEnabled()) return;
        eng::PlaceholderAds::ShowInterstitial(unit);
        // Reached only when the show call has returned without throwing.
        if (debugOn) eng::Log::Info(eng::Str("adMobManager: ", placement, " interstitial"));
    } catch (...) {
        // An ad never stops the game.
    }
}

void adMobManager::ShowInterAdPlay() {
    ShowPlacement(interAndroidIDPlay, "play");
}

void adMobManager::ShowInterAdLevelCompletion() {
    ShowPlacement(interAndroidIDGameFinish, "level completion");
}

void adMobManager::ShowInterAdExit() {
    ShowPlacement(interAndroidIDGameExit, "exit");
}

void adMobManager::Reflect(eng::TypeBuilder<adMobManager>& t) {
    t.Instance(&instance_)
        .Field("adsAllowed", &adMobManager::adsAllowed)
        .Field("interAndroidIDPlay", &adMobManager::interAndroidIDPlay)
        .Field("interAndroidIDGameFinish", &adMobManager::interAndroidIDGameFinish)
        .Field("interAndroidIDGameExit", &adMobManager::interAndroidIDGameExit)
        .Field("value", &adMobManager::value)
        .Field("consent", &adMobManager::consent)
        .Field("concentPromptObj", &adMobManager::concentPromptObj)
        .Field("hasShownOnce", &adMobManager::hasShownOnce)
        .Field("debugOn", &adMobManager::debugOn)
        .Action("SetGameConsent", &adMobManager::SetGameConsent)
        .Action("RequestInterstitial", &adMobManager::RequestInterstitial)
        .Action("ShowInterAdPlay", &adMobManager::ShowInterAdPlay)
        .Action("ShowInterAdLevelCompletion", &adMobManager::ShowInterAdLevelCompletion)
        .Action("ShowInterAdExit", &adMobManager::ShowInterAdExit);
}

}  // namespace game
