// UIAnimation: the failure and fuel pages of a level and the offroad level page.
//
// A failure page pauses the game and slides the driving controls out; closing it (continue)
// resumes. Each kind of failure has a counter that picks the page's button group: the first
// opening of a kind shows group 0, and its closing already switches to group 1, which every
// later opening shows (in free driving the counter stays 0 and group 0 is always shown).

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/PlayManager.h"
#include "game/core/SaturatingSum.h"
#include "game/offroad/OffroadManager.h"
#include "game/ui/TweenGroup.h"
#include "game/ui/UIAnimation.h"

namespace game {

namespace {

// The truck goes back to the last checkpoint passed (or the level's start).
void ContinueFromCheckPoint() {
    if (OffroadManager* offroad = OffroadManager::instance.get()) offroad->RetryLevel(true);
}

bool InFreeMode() {
    const PlayManager* hub = PlayManager::instance.get();
    return hub && hub->IsFreeMode;
}

}  // namespace

void UIAnimation::ResetFailureCounters() {
    for (const char* key :
         {"FallPageSave", "HealthPageSave", "TimeOutPageSave", "WorkerPageSave"}) {
        eng::Prefs::SetInt(key, 0);
    }
    FallNum = HealthNum = TimeNum = KillNum = 0;
}

void UIAnimation::DoAnimateUI(bool Active, const eng::Ref<eng::GameObject>& Panel,
                              const Group& Objects) {
    SetShown(Panel, Active);
    eng::Time::SetTimeScale(Active ? 0.0f : 1.0f);
    if (Active) {
        PlayForward(Objects);
    } else {
        PlayBackwards(Objects);
    }
}

// ---- Failure pages

// Run both when the page opens and when it closes.
void UIAnimation::StepForCounter(int& counter) {
    if (counter == 1) {
        SwitchOverSteps(1);
    } else if (counter == 0) {
        if (!InFreeMode()) counter = 1;
        SwitchOverSteps(0);
    }
}

void UIAnimation::SwitchOverSteps(int StepNum) {
    if (debugOn)
        eng::Log::Info(eng::Str(FallNum, " - ", HealthNum, " - ", TimeNum, " - ", KillNum));
    switch (StepNum) {
        case 0:
            SetActive(Step1, true);
            SetActive(Step2, false);
            SetActive(Step3, false);
            break;
        case 1: {
            const bool freeMode = InFreeMode();
            SetActive(Step1, false);
            SetActive(Step3, freeMode);
            SetActive(Step2, !freeMode);
            break;
        }
        case 2:
            SetActive(Step1, false);
            SetActive(Step2, false);
            SetActive(Step3, true);
            break;
        default:
            break;
    }
}

// The shape of the worker, time-out and cargo pages; `onContinue` runs first when it closes.
void UIAnimation::FailurePageOpen(bool Active, int& counter, const eng::Ref<eng::GameObject>& panel,
                                  const Group& page, void (*onContinue)()) {
    if (Active) {
        eng::Time::SetTimeScale(0.0f);
        RestartBackwards(HomePage);
    } else {
        if (onContinue) onContinue();
        RestartForward(HomePage);
        eng::Time::SetTimeScale(1.0f);
    }
    StepForCounter(counter);
    DoAnimateUI(Active, panel, page);
    FuelNotifyPageOpen(Active);
}

void UIAnimation::WorkerPageOpen(bool Active) {
    FailurePageOpen(Active, KillNum, WorkerPanel, WorkerPage, &ContinueFromCheckPoint);
}

void UIAnimation::TimeOutPageOpen(bool Active) {
    FailurePageOpen(Active, TimeNum, TimeOutPanel, TimeOutPage, nullptr);
}

void UIAnimation::HealthPageOpen(bool Active) {
    // Continuing gives the cargo half its condition back.
    FailurePageOpen(Active, HealthNum, HealthPanel, HealthPage, [] {
        eng::Slider& goods = *PlayManager::instance->GoodsDamageSlider;
        goods.SetValue(goods.maxValue / 2.0f);
    });
}

void UIAnimation::FallPageOpen(bool Active) {
    SetShown(FallPanel, Active);
    if (Active) {
        eng::Time::SetTimeScale(0.0f);
        PlayBackwards(HomePage);
    } else {
        ContinueFromCheckPoint();
        eng::Time::SetTimeScale(1.0f);
        PlayForward(HomePage);
    }
    StepForCounter(FallNum);
    FuelNotifyPageOpen(Active);
}

// Pauses and slides the driving controls out while a prompt is up, and back when it closes.
void UIAnimation::FuelNotifyPageOpen(bool Active) {
    if (Active) {
        eng::Time::SetTimeScale(0.0f);
        RestartBackwards(HomePage);
    } else {
        RestartForward(HomePage);
        eng::Time::SetTimeScale(1.0f);
    }
    RestartForward(FuelNotify);
}

// ---- Offroad level page

void UIAnimation::ShowLevelToLoad() {
    SetLabel(LoadLevelText,
             "LEVEL " + std::to_string(SaturatingSum(eng::Prefs::GetInt("Levelnum"), 1)));
}

void UIAnimation::SetOffRaodLevel(int num) {
    eng::Prefs::SetInt("Levelnum", num);
    ShowLevelToLoad();
    PlayManager::instance->SceneFour();
}

void UIAnimation::UnlockLevel() {
    const int unlocked = eng::Prefs::GetInt("UnlockNum");
    ShowLevelToLoad();
    if (debugOn)
        eng::Log::Info(eng::Str("lock mathod call", eng::Prefs::GetInt("Levelnum"),
                                " Variable val = ", unlocked));
    for (size_t i = 0; i < Level.size(); ++i) {
        const bool locked = static_cast<int>(i) > unlocked;
        if (eng::Button* button = Level[i].get()) button->interactable = !locked;
        if (i < LevelLock.size()) SetShown(LevelLock[i], locked);
    }
}

void UIAnimation::LevelPageOpen(bool Active) {
    SetShown(LevelPanel, Active);
    UnlockLevel();
    eng::GameObject* label = LoadLevelText ? LoadLevelText->gameObject() : nullptr;
    if (Active) {
        if (label) label->SetActive(true);
        PlayForward(LevelPage);
    } else {
        if (label && InScene(kSceneHome)) label->SetActive(false);
        PlayBackwards(LevelPage);
    }
}

}  // namespace game
