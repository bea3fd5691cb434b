// UIAnimation: the menu and driving transitions, the exit dialog and the small operations.
// Each transition plays the leaving page out, toggles the panels, plays the coming page in
// and records the screen code.

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "engine/tween/UITween.h"
#include "game/core/PlayManager.h"
#include "game/ui/TweenGroup.h"
#include "game/ui/UIAnimation.h"
#include "game/vehicle/DRVCarControllerV2.h"

namespace game {

namespace {

// Dereferences the instance without a test, so a transition that calls this needs a live
// PlayManager in the scene.
PlayManager& Hub() {
    return *PlayManager::instance;
}

// The saved control choice is the steering wheel.
bool SteeringWheelChosen() {
    return eng::Prefs::GetInt("ControlsSet") == 1;
}

}  // namespace

// The common first step of the settings, pause, store and exit transitions: it puts the panels in
// one known layout and restarts the groups before the caller switches on what it needs. Call it
// first, since it would undo panels or animations set up earlier in the same transition.
void UIAnimation::DoReset() {
    Hub().PanelSettings(25);
    // The mode, level, failure, fuel and exit groups are not in this list, so they keep whatever
    // state they had.
    for (const Group* group :
         {&HomePage, &Store, &SettingsPage, &CityMap, &JobPage, &JobCompletePage}) {
        Restart(*group);
    }
}

void UIAnimation::HomeToPage() {
    screenNum = kScreenMain;
    RestartForward(HomePage);
}

void UIAnimation::PageToHome() {
    DoReset();
    // Home objects may still be inactive, because GarageToSettings and GamePause switch them off
    // one by one.
    SetObjectsActive(HomePage, true);
    PlayBackwards(HomePage);
    ShowAndPlayBackwards(*FadePanel);
    if (HasCompletion(*FadePanel)) SetObjectActive(*FadePanel, false);
}

// Settings in the menus, the pause menu in "PlayOne".
void UIAnimation::GarageToSettings() {
    PlayManager& pm = Hub();
    const bool playOne = InScene(kScenePlayOne);
    DoReset();
    pm.PauseGame = true;
    for (const auto& tween : HomePage) {
        SetObjectActive(*tween, false);
        tween->PlayBackwards();
    }
    ShowAndPlayForward(*FadeSettingPanel);
    // Skipped when the settings panel is already up, so a repeated call doesn't switch the pause
    // panel on again here.
    if (!IsShown(pm.SettingPanel)) {
        SetShown(pm.SettingPanel, true);
        if (playOne) {
            SetShown(pm.PausePanel, true);
            SetShown(pm.MiniMap, false);
        }
    }
    for (const auto& tween : SettingsPage) {
        tween->PlayForward();
        SetObjectActive(*tween, true);
        if (playOne && HasCompletion(*tween)) {
            eng::Log::Info("Done Pause");
            eng::Time::SetTimeScale(0.0f);
            SetShown(pm.MiniMap, false);
        }
    }
    if (playOne) SetShown(pm.SettingBack, false);
    screenNum = kScreenSettings;
    ToggleTimeScale();
}

void UIAnimation::SettingsToGarage() {
    PlayManager& pm = Hub();
    const bool playOne = InScene(kScenePlayOne);
    pm.PauseGame = false;
    eng::Time::SetTimeScale(1.0f);
    PlayBackwards(SettingsPage);
    FadeSettingPanel->PlayBackwards();
    // In "PlayOne" the dimmer goes at once, whatever its completion setting; in other scenes it is
    // hidden only by the test below. The pause panel needs both conditions: "PlayOne" and a dimmer
    // with a completion action.
    if (playOne) {
        SetObjectActive(*FadeSettingPanel, false);
        SetShown(pm.MiniMap, true);
    }
    if (HasCompletion(*FadeSettingPanel)) {
        SetObjectActive(*FadeSettingPanel, false);
        if (playOne) SetShown(pm.PausePanel, false);
    }
    // Undoes the per-object hiding done by GarageToSettings; playing the group forward comes after
    // its objects are active again.
    SetObjectsActive(HomePage, true);
    PlayForward(HomePage);
    screenNum = kScreenMain;
}

// The pause menu in "PlayTwo".
void UIAnimation::GamePause() {
    PlayManager& pm = Hub();
    DoReset();
    SetShown(pm.PausePanel, true);
    pm.PauseGame = true;
    for (const auto& tween : HomePage) {
        SetObjectActive(*tween, false);
        tween->PlayBackwards();
    }
    ShowAndPlayForward(*FadeSettingPanel);
    SetShown(pm.PausePanel, true);
    for (const auto& tween : SettingsPage) {
        tween->PlayForward();
        SetObjectActive(*tween, true);
    }
    screenNum = kScreenSettings;
    // Sets zero outright where GarageToSettings toggles, so pausing twice still leaves the game
    // paused.
    eng::Time::SetTimeScale(0.0f);
}

// The light form of the pause: true stops time, shows PausePanel and plays SettingsPage in; false
// does the reverse. Unlike the overload without an argument, it leaves PauseGame, screenNum and
// the HomePage controls alone.
void UIAnimation::GamePause(bool Active) {
    eng::Time::SetTimeScale(Active ? 0.0f : 1.0f);
    DoAnimateUI(Active, Hub().PausePanel, SettingsPage);
}

void UIAnimation::GameContinue() {
    PlayManager& pm = Hub();
    pm.ExitToGame();
    // Comes after ExitToGame so that the game ends up running at normal speed whatever time scale
    // that call leaves.
    eng::Time::SetTimeScale(1.0f);
    SetShown(pm.PausePanel, false);
    SetShown(pm.PlayPanel, true);
}

// ---- Exit dialog

void UIAnimation::ExitOnButton() {
    if (UseServerAd) PickExitBackground();
    DoReset();
    SetShown(Hub().ExitPanel, true);
    ShowExitDialog();
}

// Shows exactly one of the five backgrounds and hides the other four, so the picture from an
// earlier opening can't remain beneath the new one.
void UIAnimation::PickExitBackground() {
    const int pick = eng::Random::Range(1, 6);  // 1..5
    eng::Log::Info(eng::Str("rang", pick));
    const eng::Ref<eng::GameObject>* backgrounds[] = {&BgImg1, &BgImg2, &BgImg3, &BgImg4, &BgImg5};
    // The pick counts from 1 and the array from 0: a pick of 3 matches at i = 2 and shows BgImg3.
    for (int i = 0; i < 5; ++i)
        SetShown(*backgrounds[i], i + 1 == pick);
}

// ---- Menu pages

void UIAnimation::GarageToStore() {
    PlayManager& pm = Hub();
    const bool menu = InMenuScene();
    DoReset();
    pm.PanelSettings(25);
    // Outside the menu scenes the store panel and its objects are still switched on, but neither
    // group is animated.
    if (menu) PlayBackwards(HomePage);
    ShowAndPlayForward(*FadeSettingPanel);
    SetShown(pm.StorePanel, true);
    SetObjectsActive(Store, true);
    if (menu) PlayForward(Store);
    screenNum = kScreenStore;
}

void UIAnimation::StoreToGarage() {
    PlayManager& pm = Hub();
    DoReset();
    pm.PanelSettings(25);
    if (InMenuScene() || InScene(kScenePlayOne)) PlayForward(Store);
    FadeSettingPanel->PlayBackwards();
    if (HasCompletion(*FadeSettingPanel)) SetObjectActive(*FadeSettingPanel, false);
    // Replaces layout 25 with the one belonging to the scene: 0 in the garage, 16 at home, 1 in
    // "PlayOne". In any other scene 25 stays in force.
    if (InScene(kSceneGarage)) {
        pm.PanelSettings(0);
    } else if (InScene(kSceneHome)) {
        pm.PanelSettings(16);
    } else if (InScene(kScenePlayOne)) {
        pm.PanelSettings(1);
    }
    SetObjectsActive(HomePage, true);
    PlayForward(HomePage);
    screenNum = kScreenMain;
}

// Shows the full-screen fade and plays it; hides it again at once when it has a completion
// action. Returns that test.
bool UIAnimation::FadeThrough() {
    ShowAndPlayForward(*FadePanel);
    const bool completes = HasCompletion(*FadePanel);
    if (completes) SetObjectActive(*FadePanel, false);
    return completes;
}

void UIAnimation::GarageToCityMap() {
    PlayManager& pm = Hub();
    SetShown(pm.CityMapPanel, true);
    SetShown(HideFingerOnMap, false);
    PlayBackwards(HomePage);
    // The result is ignored because the map panel has to stay up; LeaveCityMap uses the same
    // result to decide whether to hide it.
    FadeThrough();
    SetObjectsActive(CityMap, true);
    PlayForward(CityMap);
    screenNum = kScreenCityMap;
}

// Shared way out of the map. The panel is hidden and the pointer hint restored only if FadePanel
// has a completion action; otherwise just the CityMap group plays out. The caller brings in the
// next page and sets screenNum where needed.
void UIAnimation::LeaveCityMap() {
    PlayBackwards(CityMap);
    if (FadeThrough()) {
        SetShown(Hub().CityMapPanel, false);
        SetShown(HideFingerOnMap, true);
    }
}

void UIAnimation::MapToGarage() {
    LeaveCityMap();
    PlayForward(Store);
}

void UIAnimation::CityMapToGarage() {
    LeaveCityMap();
    SetObjectsActive(HomePage, true);
    PlayForward(HomePage);
    screenNum = kScreenMain;
}

// ScreenCode has no value for the mode page, so screenNum keeps the code of the screen before it.
void UIAnimation::GarageToMode() {
    PlayBackwards(HomePage);
    SetObjectActive(*FadePanel, true);
    if (HasCompletion(*FadePanel)) SetObjectActive(*FadePanel, false);
    SetShown(ModePanel, true);
    PlayForward(ModePage);
}

void UIAnimation::ModeToGarage() {
    PlayBackwards(ModePage);
    SetShown(ModePanel, false);
    SetObjectsActive(HomePage, true);
    PlayForward(HomePage);
    screenNum = kScreenMain;
}

// Goes straight to the map without the full-screen fade that GarageToCityMap uses.
void UIAnimation::ModeToMap() {
    PlayBackwards(ModePage);
    SetShown(ModePanel, false);
    SetShown(Hub().CityMapPanel, true);
    SetShown(HideFingerOnMap, false);
    SetObjectsActive(CityMap, true);
    PlayForward(CityMap);
    screenNum = kScreenCityMap;
}

void UIAnimation::CityMapToMode() {
    LeaveCityMap();
    SetShown(ModePanel, true);
    PlayForward(ModePage);
}

// ---- Driving pages

void UIAnimation::GameToJobPage() {
    // Time scale isn't touched, so opening the offer doesn't pause the game by itself.
    PlayManager& pm = Hub();
    PlayBackwards(HomePage);
    SetShown(pm.JobPanel, true);
    PlayForward(JobPage);
    // An empty group has no first animation, so nothing to hide the panel for.
    if (!JobPage.empty() && HasCompletion(*JobPage.front())) SetShown(pm.JobPanel, false);
    screenNum = kScreenJobOffer;
}

void UIAnimation::JobPageToGame() {
    // Passes false because GameToJobPage only plays the controls out and doesn't deactivate their
    // objects.
    BackToDriving(JobPage, Hub().JobPanel, false);
}

void UIAnimation::CompleteJob() {
    PlayManager& pm = Hub();
    // Switched off while the job complete page is up; BackToDriving turns it on again if the wheel
    // is the saved choice.
    pm.SteeringGet = false;
    SetShown(pm.CompletePanel, true);
    PlayForward(JobCompletePage);
    PlayBackwards(HomePage);
    screenNum = kScreenJobComplete;
}

void UIAnimation::CompleteToGame() {
    BackToDriving(JobCompletePage, Hub().CompletePanel, true);
}

// Closes a job page back to the driving screen: the page out, the steering wheel back when
// it is the saved choice, the driving panels and controls in.
void UIAnimation::BackToDriving(const Group& page, const eng::Ref<eng::GameObject>& panel,
                                bool showControls) {
    PlayManager& pm = Hub();
    PlayBackwards(page);
    // Only ever sets the flag. With another saved choice it keeps its value, so after CompleteJob
    // it stays false.
    if (SteeringWheelChosen()) pm.SteeringGet = true;
    SetShown(panel, false);
    SetShown(pm.PlayPanel, true);
    SetShown(pm.MinMapObj, true);
    if (showControls) SetObjectsActive(HomePage, true);
    PlayForward(HomePage);
    screenNum = kScreenMain;
}

// ---- Small operations

void UIAnimation::CompletePageOpen(bool Active) {
    // This is the component's own CompletePanel, paired with the CompletePage group. CompleteJob
    // and CompleteToGame use PlayManager's member of the same name with JobCompletePage.
    SetShown(CompletePanel, Active);
    eng::Time::SetTimeScale(Active ? 0.0f : 1.0f);
    if (Active) {
        PlayForward(CompletePage);
    } else {
        PlayBackwards(CompletePage);
    }
}

void UIAnimation::InfoActive() {
    InfoPanel->PlayForward();
}

void UIAnimation::miniMapActive(bool Active) {
    // The sense is inverted: true hides the mini map and false shows it.
    SetShown(Hub().MiniMap, !Active);
}

void UIAnimation::HideOnMap(bool active) {
    SetShown(HideFingerOnMap, active);
}

void UIAnimation::OnCompletePause() {
    ToggleTimeScale();
}

void UIAnimation::SteeringActive(bool Active) {
    // Changes the live controller only; the saved "ControlsSet" choice and SteeringGet stay as
    // they are.
    Hub().Controls->steeringWheelControl = Active;
}

int UIAnimation::getMoney() {
    PlayManager& pm = Hub();
    // The saved balance wins: whatever Gold held is overwritten, so a change must be stored under
    // "MyMoney" before this is called or it is lost.
    pm.Gold = eng::Prefs::GetInt("MyMoney");
    return pm.Gold;
}

}  // namespace game
