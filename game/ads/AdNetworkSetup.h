#pragma once
// What the four ad loaders share: AdLoader, their base, sets the loader's network up once the
// server has turned ads on (waiting a frame at a time for "isads" = 1, then, with a network
// connection, initialising it with the app id the server sent); the show helpers ask the
// placeholder network for an ad through the gates (a network connection and "isads" = 1)
// with a unit id of ServerDataManager.

#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "game/ads/ServerDataManager.h"
#include "game/ads/Singleton.h"

namespace game {

using AdUnit = std::string ServerDataManager::*;

eng::Routine InitialiseWhenAdsOn(AdUnit appId);
void ShowInterstitialThroughGates(AdUnit unit);
void ShowRewardedThroughGates(AdUnit unit, std::function<void()> onRewarded);

// The reward of a rewarded video asked for without one of its own: the fuel
// (FuelSystem::CheckAfterAd), unless the video was for a continue.
void GrantDefaultReward();

template <class T>
class AdLoader : public Singleton<T> {
public:
    void Awake() override { this->ClaimInstance(); }
    void Start() override {
        if (this->IsInstance()) this->StartRoutine(InitialiseWhenAdsOn(T::kAppId));
    }
};

}  // namespace game
