// PlayManager: the numbered screen layouts (PanelSettings) and the steering-mode choice.

#include "engine/core/Color.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/PlayManager.h"
#include "game/jobs/NewGameManager.h"
#include "game/jobs/TImerScript.h"
#include "game/ui/TweenGroup.h"
#include "game/ui/UIAnimation.h"
#include "game/vehicle/DRVCarControllerV2.h"

namespace game {

namespace {

// The stored steering modes of "ControlsSet".
constexpr int kControlsSteeringWheel = 1;
constexpr int kControlsTouch = 2;
constexpr int kControlsTilt = 3;

}  // namespace

void PlayManager::PanelSettings(int Num) {
    ResetPanels();
    switch (Num) {
        case 0:  // garage menu
            SetShown(HomeGarage, true);
            SetShown(GarageMiddlePanel, true);
            SetShown(ProfileTopPanel, true);
            SetShown(ProfileBottomPanel, true);
            break;
        case 1:  // driving screen
            if (TutorialOn == 1) TutorialSetting(Num);
            SetShown(QualityPanel, MissionActive);
            SetShown(MinMapObj, true);
            SetShown(PlayPanel, true);
            SetShown(TimerPanel, true);
            SetShown(MiniMap, true);
            break;
        case 4:  // pause
            eng::Time::SetTimeScale(0.0f);
            PauseGame = true;
            SetShown(SettingPanel, true);
            SetShown(SettingBack, false);
            SetShown(PausePanel, true);
            break;
        case 5:   // settings
        case 18:  // settings
            SetShown(SettingPanel, true);
            break;
        case 6:  // time-out notice
            eng::Time::SetTimeScale(0.0f);
            SetShown(TimeOutPanel, true);
            break;
        case 7:  // goods notice
            eng::Time::SetTimeScale(0.0f);
            SetShown(GoodsPanel, true);
            break;
        case 8:  // job complete
            UIAnimation::instance->CompleteJob();
            break;
        case 9:  // job list
            SetShown(JobPanel, true);
            break;
        case 10:  // store
            SetShown(StorePanel, true);
            break;
        case 11:  // information toggle over the garage menu
            InfoPanelON = !InfoPanelON;
            SetShown(InfoPanel, InfoPanelON);
            SetShown(GarageMiddlePanel, true);
            SetShown(HomeGarage, true);
            SetShown(ProfileTopPanel, true);
            SetShown(ProfileBottomPanel, true);
            break;
        case 13:  // steering wheel
            ChooseControl(kControlsSteeringWheel, SteerOn, SteerText);
            if (InScene(kScenePlayOne)) {
                SetSteeringFlags(false, true);
                SteeringGet = true;
            } else if (InScene(kScenePlayTwo)) {
                SetSteeringFlags(false, false);
            }
            break;
        case 14:  // touch buttons
            ChooseControl(kControlsTouch, TouchOn, TouchText);
            if (InScene(kScenePlayOne) || InScene(kScenePlayTwo)) SetSteeringFlags(false, false);
            SteeringGet = false;
            break;
        case 15:  // tilt
            ChooseControl(kControlsTilt, AccelerometerOn, AccelerometerText);
            if (InScene(kScenePlayOne) || InScene(kScenePlayTwo)) SetSteeringFlags(true, false);
            break;
        case 16:  // "Home" menu
            SetShown(ProfileTopPanel, true);
            TruckPanelC();
            break;
        case 19:
            GoodsDamageCheck();
            break;
        case 20:
            TimeOutCheck();
            break;
        case 21:  // driving screen after a notice
            ShowDrivingPanels();
            break;
        case 22:  // refuel reward: half a tank more, capped by the gauge
            eng::Time::SetTimeScale(1.0f);
            FuelSlider->SetValue(FuelSlider->value() + FuelSlider->maxValue / 2.0f);
            ShowDrivingPanels();
            break;
        case 23:  // extra-time reward
            eng::Time::SetTimeScale(1.0f);
            GiveExtraTime();
            ShowDrivingPanels();
            break;
        case 24:  // city map
            SetShown(CityMapPanel, true);
            break;
        case 26:  // loading screen
            SetShown(LoadingScreen, true);
            break;
        default:  // 2, 3, 12, 17, 25 (all off) and anything outside 0..26: the reset only
            break;
    }
}

void PlayManager::ResetPanels() {
    for (eng::Ref<eng::GameObject>* panel :
         {&PlayPanel,  &TimerPanel,        &MiniMap,      &GoodsPanel,      &TimeOutPanel,
          &PausePanel, &SettingPanel,      &InfoPanel,    &StorePanel,      &CompletePanel,
          &HomeGarage, &GarageMiddlePanel, &JobPanel,     &ProfileTopPanel, &ProfileBottomPanel,
          &FinePanel,  &GoodsInfoPanel,    &CityMapPanel, &LoadingScreen,   &MinMapObj})
        SetShown(*panel, false);
    SetShown(SettingBack, true);
    SetShown(TruckPanel, false);
    SetShown(TrailerPanel, false);
}

// The driving panels, with the job's result notice while a job runs (layouts 21 to 23).
void PlayManager::ShowDrivingPanels() {
    SetShown(QualityPanel, MissionActive);
    SetShown(PlayPanel, true);
    SetShown(MinMapObj, true);
    SetShown(TimerPanel, true);
    SetShown(MiniMap, true);
}

void PlayManager::GiveExtraTime() {
    // A quarter of the job's time value replaces the minutes left; the seconds stay.
    const Missions* job = NewGameManager::instance->CurrentMission();
    if (job) TImerScript::instance->minutes = job->_timers * 0.25f;
}

void PlayManager::GoodsDamageCheck() {
    if (!MissionActive) {
        eng::Time::SetTimeScale(1.0f);
        SetShown(QualityPanel, false);
    } else if (GoodsDamageSlider->value() <= 0.0f) {
        // The cargo is lost: stop the game behind the result notice.
        eng::Time::SetTimeScale(0.0f);
        SteeringGet = false;
        SetShown(QualityPanel, true);
    }
    SetShown(GoodsPanel, true);
    SetShown(PlayPanel, true);
    SetShown(TimerPanel, true);
    SetShown(MiniMap, true);
    SetShown(MinMapObj, true);
}

void PlayManager::TimeOutCheck() {
    eng::Time::SetTimeScale(MissionActive ? 0.0f : 1.0f);
    SetShown(QualityPanel, MissionActive);
    SetShown(TimeOutPanel, true);
    SetShown(PlayPanel, true);
    SetShown(MinMapObj, true);
    SetShown(TimerPanel, true);
    SetShown(MiniMap, true);
}

// ---- Steering mode

void PlayManager::ChooseControl(int controlsSet, const eng::Ref<eng::GameObject>& marker,
                                const eng::Ref<eng::Text>& label) {
    eng::Prefs::SetInt("ControlsSet", controlsSet);
    SetShown(SettingPanel, true);
    // Chosen from the pause menu the pause panel stays up; from settings, the settings backdrop.
    SetShown(SettingBack, !PauseGame);
    SetShown(PausePanel, PauseGame);
    ShowControlChoice(marker, label);
}

// Marks the chosen control and colours its label; a scene without the settings' control
// choice has no markers or labels to change.
void PlayManager::ShowControlChoice(const eng::Ref<eng::GameObject>& marker,
                                    const eng::Ref<eng::Text>& label) {
    for (const eng::Ref<eng::GameObject>* each : {&SteerOn, &TouchOn, &AccelerometerOn})
        SetShown(*each, each == &marker);
    for (const eng::Ref<eng::Text>* each : {&SteerText, &AccelerometerText, &TouchText}) {
        if (eng::Text* text = each->get())
            text->color = each == &label ? ControlColor : eng::Color::White();
    }
}

void PlayManager::SetSteeringFlags(bool tilt, bool steeringWheel) {
    Controls->useAccelerometerForSteer = tilt;
    Controls->steeringWheelControl = steeringWheel;
}

void PlayManager::CheckControls() {
    for (const eng::Ref<eng::Text>* label : {&SteerText, &TouchText, &AccelerometerText}) {
        if (eng::Text* text = label->get()) text->color = eng::Color::White();
    }
    if (!eng::Prefs::HasKey("ControlsSet")) {
        // First run: the truck keeps the modes it was made with until a mode is chosen.
        eng::Prefs::SetInt("ControlsSet", kControlsTouch);
        return;
    }
    const bool city = InScene(kScenePlayOne);
    switch (eng::Prefs::GetInt("ControlsSet")) {
        case kControlsSteeringWheel:
            ShowControlChoice(SteerOn, SteerText);
            if (city) {
                SetSteeringFlags(false, true);
                SteeringGet = true;
            }
            break;
        case kControlsTouch:
            ShowControlChoice(TouchOn, TouchText);
            if (city) {
                SetSteeringFlags(false, false);
                SteeringGet = false;
            }
            break;
        case kControlsTilt:
            ShowControlChoice(AccelerometerOn, AccelerometerText);
            if (city) {
                SetSteeringFlags(true, false);
                SteeringGet = false;
            }
            break;
        default:
            break;
    }
}

}  // namespace game
