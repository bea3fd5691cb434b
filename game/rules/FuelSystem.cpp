/*
 * Keeps the fuel as an amount and a tank size, and derives percentages from the two. Update drains
 * the amount and calls FuelFillBar, which draws it, holds it in range and raises the empty flags;
 * FuelPercentageAdd clears them again. The size should be settled first, by InitializeFuel or
 * StartLevelFull, since refuels are fractions of it. The prompt methods also stop and restart the
 * game clock.
 */
#include "game/rules/FuelSystem.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "game/core/PlayManager.h"
#include "game/jobs/NewGameManager.h"
#include "game/ui/TweenGroup.h"
#include "game/ui/UIAnimation.h"
#include "game/vehicle/DRVCarControllerV2.h"

namespace game {

eng::Ref<FuelSystem> FuelSystem::instance;

namespace {

constexpr float kFreeDrivingTank = 200.0f;
constexpr float kTankPerSecondAllowed = 2.0f;  // a job's tank: twice its time limit (s)

void PauseWhile(bool shown) {
    eng::Time::SetTimeScale(shown ? 0.0f : 1.0f);
}

}  // namespace

void FuelSystem::Awake() {
    instance = this;
}

// FuelInUse acts here as a request to set up the tank. StartLevelFull has to run after this,
// because it sets the same flag and Start would then empty the tank again.
void FuelSystem::Start() {
    if (FuelInUse) InitializeFuel();
}

// Clearing FuelInUse keeps Update idle, so the empty tank raises no empty event before the player
// has refuelled. A job of 120 s gets a tank of 240; when no case applies, the size stays as it
// was.
void FuelSystem::InitializeFuel() {
    FuelInUse = false;
    FuelValue = 0.0f;
    if (eng::Prefs::GetInt("IsFreeMode") == 1) {
        FuelMaxValue = kFreeDrivingTank;
    } else if (InScene(kScenePlayOne)) {
        const NewGameManager* jobs = NewGameManager::instance.get();
        if (const Missions* job = jobs ? jobs->CurrentMission() : nullptr)
            FuelMaxValue = kTankPerSecondAllowed * job->_timers;
    }
    // An offroad level sizes its tank when it starts (StartLevelFull), once its level is known.
}

void FuelSystem::StartLevelFull(float timeLimit) {
    FuelMaxValue = kTankPerSecondAllowed * timeLimit;
    FuelValue = 0.0f;
    // Added to an amount of 0, 100 percent fills the tank exactly, and the call also clears the
    // empty flags left from an earlier run.
    FuelPercentageAdd(100.0f);
    FuelInUse = true;
    FuelFillBar();
}

void FuelSystem::Update() {
    if (!FuelInUse) return;
    const PlayManager* hub = PlayManager::instance.get();
    const DRVCarControllerV2* truck = hub ? hub->Controls.get() : nullptr;
    // At the default speed of 0.5 a full tank of 240 lasts 480 s of running engine.
    if (truck && truck->engineRunning) FuelValue -= FuelSpeed * eng::Time::deltaTime();
    FuelFillBar();
}

float FuelSystem::PercentOf(float amount) const {
    // A tank of no size shows empty rather than a division by zero.
    return FuelMaxValue > 0.0f ? amount * 100.0f / FuelMaxValue : 0.0f;
}

void FuelSystem::FuelFillBar() {
    if (eng::Image* bar = FuelImage.get()) bar->SetFillAmount(FuelPercentage() / 100.0f);
    if (FuelValue >= FuelMaxValue) {
        FuelValue = FuelMaxValue;
    } else if (FuelValue <= 0.0f) {
        FuelValue = 0.0f;
        // The amount stays at 0 on later frames, so without this flag the notice would open again
        // right after the player closed it.
        if (!FuelEmptyOnce) {
            FuelEmptyOnce = true;
            FuelEmpty = true;
            const PlayManager* hub = PlayManager::instance.get();
            if (hub && hub->IsFreeMode) NotiFiFuelEmpty(true);
        }
    }
}

// The sum may exceed the tank until the next FuelFillBar trims it: 50 percent added to 150 in a
// tank of 200 gives 250, then 200.
void FuelSystem::FuelPercentageAdd(float percent) {
    FuelEmptyOnce = false;
    FuelEmpty = false;
    FuelValue += FuelMaxValue * percent / 100.0f;
}

// FuelPercent is overwritten with the result for whatever amount is asked, not only for the fuel
// in the tank.
float FuelSystem::FuelPercentage(float amount) {
    FuelPercent = PercentOf(amount);
    return FuelPercent;
}

float FuelSystem::FuelPercentage() {
    return FuelPercentage(FuelValue);
}

void FuelSystem::NotiFiFuelFill(bool Active) {
    SetShown(FuelFillPrompt, Active);
    if (!Active) FuelInUse = true;
    if (UIAnimation* ui = UIAnimation::instance.get()) ui->FuelNotifyPageOpen(Active);
    PauseWhile(Active);
}

void FuelSystem::NotiFiFuelFillCity(bool Active) {
    SetShown(FuelFillPrompt, Active);
    if (!Active) FuelInUse = true;
    if (UIAnimation* ui = UIAnimation::instance.get()) RestartForward(ui->FuelNotify);
    PauseWhile(Active);
}

void FuelSystem::NotiFiFuelEmpty(bool Active) {
    SetShown(FuelFillEmpty, Active);
    if (UIAnimation* ui = UIAnimation::instance.get()) ui->FuelNotifyPageOpen(Active);
    PauseWhile(Active);
}

void FuelSystem::FuelEmptyOver(bool Active) {
    SetShown(FuelGameOver, Active);
    if (UIAnimation* ui = UIAnimation::instance.get()) ui->FuelNotifyPageOpen(Active);
    PauseWhile(Active);
}

// The first call also puts the tank in use, so draining can go on once the clock runs.
void FuelSystem::CheckAfterAd() {
    NotiFiFuelFill(false);
    NotiFiFuelEmpty(false);
}

// FuelPercentage is overloaded, so the cast is needed to pick the version that takes an amount.
void FuelSystem::Reflect(eng::TypeBuilder<FuelSystem>& t) {
    t.Instance(&instance)
        .Field("FuelValue", &FuelSystem::FuelValue)
        .Field("FuelMaxValue", &FuelSystem::FuelMaxValue)
        .Field("FuelSpeed", &FuelSystem::FuelSpeed)
        .Field("FuelPercent", &FuelSystem::FuelPercent)
        .Field("FuelInUse", &FuelSystem::FuelInUse)
        .Field("FuelEmptyOnce", &FuelSystem::FuelEmptyOnce)
        .Field("FuelEmpty", &FuelSystem::FuelEmpty)
        .Field("FuelImage", &FuelSystem::FuelImage)
        .Field("FuelFillPrompt", &FuelSystem::FuelFillPrompt)
        .Field("FuelFillEmpty", &FuelSystem::FuelFillEmpty)
        .Field("FuelGameOver", &FuelSystem::FuelGameOver)
        .Action("InitializeFuel", &FuelSystem::InitializeFuel)
        .Action("StartLevelFull", &FuelSystem::StartLevelFull)
        .Action("FuelFillBar", &FuelSystem::FuelFillBar)
        .Action("FuelPercentageAdd", &FuelSystem::FuelPercentageAdd)
        .Action("FuelPercentage",
                static_cast<float (FuelSystem::*)(float)>(&FuelSystem::FuelPercentage))
        .Action("NotiFiFuelFill", &FuelSystem::NotiFiFuelFill)
        .Action("NotiFiFuelFillCity", &FuelSystem::NotiFiFuelFillCity)
        .Action("NotiFiFuelEmpty", &FuelSystem::NotiFiFuelEmpty)
        .Action("FuelEmptyOver", &FuelSystem::FuelEmptyOver)
        .Action("CheckAfterAd", &FuelSystem::CheckAfterAd);
}

}  // namespace game
