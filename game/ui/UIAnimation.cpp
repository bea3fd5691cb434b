/*
 * Sets up a scene's screen animations, keeps the sound setting applied, answers the back key and
 * fills the garage's statistic bars. Awake publishes the object through `instance`; Start then
 * finds the ad manager, applies the sound and calls HomeToPage in the play and menu scenes. From
 * then on LateUpdate drives two steps each frame, the sound first and the back key second. The
 * saved sound key is shared between the sound button and that per-frame step, and the back key
 * step reads the hub's panels to decide which page to open.
 */
#include "game/ui/UIAnimation.h"

#include <array>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"
#include "engine/tween/UITween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/adMobManager.h"
#include "game/core/PlayManager.h"
#include "game/ui/TweenGroup.h"

namespace game {

eng::Ref<UIAnimation> UIAnimation::instance;

namespace {

constexpr const char* kSoundKey = "SoundActive";

// The back key is held this frame: Escape, or a gamepad's Back.
bool BackKeyHeld() {
    return eng::Input::GetKey(eng::Key::Escape) ||
           eng::Input::Current().GetPadButton(eng::PadButton::Back);
}

// A bar's label: the value in the general number text with "%" after it and its first two
// characters dropped, so 0.55 reads "55%".
std::string BarLabel(float value) {
    // substr(2) throws on a text shorter than two characters, so short texts give an empty label
    // instead.
    std::string text = eng::NumberText(value) + "%";
    return text.size() > 2 ? text.substr(2) : std::string();
}

}  // namespace

// A later instance replaces an earlier one here, so callers such as SinglePlayer reach the one
// that woke last.
void UIAnimation::Awake() {
    instance = this;
}

void UIAnimation::Start() {
    ResetFailureCounters();
    if (FadePanel) FadePanel->PlayForward();  // a scene may have no full-screen fade
    // Looked up before the ad call at the end of Start and before the first back key step, both of
    // which skip the ad when no manager was found.
    GoogleAdCall = eng::FindObjectOfType<adMobManager>();
    // Applied before the first page opens, so the volume and the button picture match the saved
    // setting from the start.
    SyncSound();
    // The condition covers the two play scenes and both menu scenes; other scenes start without
    // HomeToPage. The ad call after it is narrower, for the home scene only and not the garage.
    if (InScene(kScenePlayTwo) || InScene(kScenePlayOne) || InMenuScene()) HomeToPage();
    if (InScene(kSceneHome) && GoogleAdCall) GoogleAdCall->ShowInterAdLevelCompletion();
}

void UIAnimation::LateUpdate() {
    SyncSound();
    BackKeyStep();
}

// ---- Sound

void UIAnimation::SetSound(bool Active) {
    // The key is written along with the volume, since SyncSound would otherwise bring the old
    // setting back from the key at the end of the frame. AudioActive is not touched here;
    // SyncSound sets it.
    eng::AudioListener::volume = Active ? 1.0f : 0.0f;
    eng::Prefs::SetInt(kSoundKey, Active ? 1 : 0);
    // Not every scene has a sound button; the setting applies without one.
    if (SoundImage) SoundImage->sprite = Active ? SoundON : SoundOFF;
}

// The sound button's toggle: a saved 1 turns sound off and any other saved value turns it on. With
// nothing saved yet it turns sound on rather than flipping.
void UIAnimation::SetSound() {
    if (!eng::Prefs::HasKey(kSoundKey)) {
        eng::Prefs::SetInt(kSoundKey, 1);
        SetSound(true);
        return;
    }
    SetSound(eng::Prefs::GetInt(kSoundKey) != 1);
}

// The saved key is the one source of the setting: every frame re-applies it, so a change
// made anywhere takes effect at the end of that frame.
void UIAnimation::SyncSound() {
    if (!eng::Prefs::HasKey(kSoundKey)) {
        // Sound defaults to on. AudioActive is not set in this branch; the next call finds the
        // saved 1 and sets it.
        eng::Prefs::SetInt(kSoundKey, 1);
        SetSound(true);
    } else if (eng::Prefs::GetInt(kSoundKey) == 1) {
        SetSound(true);
        AudioActive = true;
    } else {
        AudioActive = false;
        SetSound(false);
    }
}

// ---- Back key

// Runs every frame the key is held; each step opens its page only while that page is hidden.
void UIAnimation::BackKeyStep() {
    // Once the exit panel is up the whole step stops, even with the key still held, which keeps
    // the pages behind it from being opened again. Without a hub there are no panels to test, so
    // nothing happens.
    PlayManager* hub = PlayManager::instance.get();
    if (!hub || IsShown(hub->ExitPanel) || !BackKeyHeld()) return;
    PlayManager& pm = *hub;

    const bool playOne = InScene(kScenePlayOne);
    const bool playTwo = InScene(kScenePlayTwo);
    // The second play scene passes through three checks: settings here, the garage check below,
    // which excludes only the first play scene, and the pause at the end. One held frame can
    // therefore open more than one page.
    if (playTwo && !IsShown(pm.SettingPanel)) {
        DoReset();
        GarageToSettings();
    }
    if (playOne) {
        if (!IsShown(pm.SettingPanel)) {
            DoReset();
            GarageToSettings();
        }
    } else if (IsShown(pm.HomeGarage)) {
        // The ad call comes first and DoReset next, so the exit panel is shown last; showing it
        // also makes the guard at the top end later frames early.
        if (GoogleAdCall) GoogleAdCall->ShowInterAdExit();
        DoReset();
        SetShown(pm.ExitPanel, true);
    }
    if (playTwo && !IsShown(pm.PausePanel)) GamePause();
    // Reached in every frame that passes the guard, including the one that has just shown the exit
    // panel.
    ShowExitDialog();
}

void UIAnimation::ShowExitDialog() {
    // Held down, the back key lands here every frame: a scene without the dimmer is left be.
    eng::UITween* dimmer = FadeSettingPanel.get();
    // Only the dimmer is optional: without it the exit menu is still shown and played, but the
    // time scale is left alone.
    if (dimmer) ShowAndPlayForward(*dimmer);
    SetObjectsActive(ExitMenu, true);
    PlayForward(ExitMenu);
    // HasCompletion reads a setting of the animation and not its progress, so time stops in the
    // same frame the dimmer starts, and only in the first play scene.
    if (dimmer && HasCompletion(*dimmer) && InScene(kScenePlayOne)) {
        eng::Time::SetTimeScale(0.0f);
        eng::Log::Info("unknown read");
    }
}

// ---- Garage statistic bars

void UIAnimation::VehicleBar(int num) {
    // One truck's bar levels as shares of a full bar, in the order SetVehicleBar takes them.
    struct Stats {
        float power, torque, grip, suspension;
    };
    // BarLabel depends on these being below 1 with two decimals: truck 0 has power 0.55, shown as
    // "55%", while 0.5 would read "5%".
    static constexpr std::array<Stats, 7> kTrucks{{
        {0.55f, 0.35f, 0.85f, 0.69f},
        {0.45f, 0.45f, 0.55f, 0.52f},
        {0.55f, 0.75f, 0.45f, 0.62f},
        {0.65f, 0.85f, 0.65f, 0.87f},
        {0.68f, 0.85f, 0.88f, 0.94f},
        {0.75f, 0.78f, 0.65f, 0.76f},
        {0.77f, 0.71f, 0.81f, 0.87f},
    }};
    // An index outside the table leaves the bars showing what they showed before.
    if (num < 0 || num >= static_cast<int>(kTrucks.size())) return;
    const Stats& s = kTrucks[static_cast<size_t>(num)];
    SetVehicleBar(s.power, s.torque, s.grip, s.suspension);
}

// A garage may show only some of the bars.
void UIAnimation::SetVehicleBar(float power, float torque, float grip, float suspension) {
    // Pairs each bar with its label and value so one loop serves all four. The entries hold
    // references to the members, not copies, and live only for this call.
    const struct {
        const eng::Ref<eng::Image>& bar;
        const eng::Ref<eng::Text>& label;
        float value;
    } bars[] = {{PowerBar, PowerBarText, power},
                {TorqueBar, TorqueBarText, torque},
                {GripBar, GripBarText, grip},
                {SuspensionBar, SuspensionBarText, suspension}};
    // Bar and label are checked separately: truck 6 fills the grip bar to 0.81 and writes "81%",
    // and either half works without the other.
    for (const auto& each : bars) {
        if (eng::Image* bar = each.bar.get()) bar->SetFillAmount(each.value);
        if (eng::Text* label = each.label.get()) label->text = BarLabel(each.value);
    }
}

// ---- Registration

void UIAnimation::Reflect(eng::TypeBuilder<UIAnimation>& t) {
    // Overloads need distinct action names: the sound button and the "PlayTwo" pause button
    // take the plain names, the forms that set a state get a "State" suffix.
    t.Instance(&instance)
        .Field("HomePage", &UIAnimation::HomePage)
        .Field("Store", &UIAnimation::Store)
        .Field("SettingsPage", &UIAnimation::SettingsPage)
        .Field("CityMap", &UIAnimation::CityMap)
        .Field("ModePage", &UIAnimation::ModePage)
        .Field("LevelPage", &UIAnimation::LevelPage)
        .Field("JobPage", &UIAnimation::JobPage)
        .Field("JobCompletePage", &UIAnimation::JobCompletePage)
        .Field("CompletePage", &UIAnimation::CompletePage)
        .Field("ExitMenu", &UIAnimation::ExitMenu)
        .Field("FallPage", &UIAnimation::FallPage)
        .Field("HealthPage", &UIAnimation::HealthPage)
        .Field("TimeOutPage", &UIAnimation::TimeOutPage)
        .Field("WorkerPage", &UIAnimation::WorkerPage)
        .Field("FuelNotify", &UIAnimation::FuelNotify)
        .Field("FuelEmpty", &UIAnimation::FuelEmpty)
        .Field("FadePanel", &UIAnimation::FadePanel)
        .Field("FadePanelReverce", &UIAnimation::FadePanelReverce)
        .Field("FadeSettingPanel", &UIAnimation::FadeSettingPanel)
        .Field("InfoPanel", &UIAnimation::InfoPanel)
        .Field("ModePanel", &UIAnimation::ModePanel)
        .Field("LevelPanel", &UIAnimation::LevelPanel)
        .Field("CompletePanel", &UIAnimation::CompletePanel)
        .Field("FallPanel", &UIAnimation::FallPanel)
        .Field("TimeOutPanel", &UIAnimation::TimeOutPanel)
        .Field("HealthPanel", &UIAnimation::HealthPanel)
        .Field("WorkerPanel", &UIAnimation::WorkerPanel)
        .Field("FuelEmpty_Panel", &UIAnimation::FuelEmpty_Panel)
        .Field("HideFingerOnMap", &UIAnimation::HideFingerOnMap)
        .Field("BgImg1", &UIAnimation::BgImg1)
        .Field("BgImg2", &UIAnimation::BgImg2)
        .Field("BgImg3", &UIAnimation::BgImg3)
        .Field("BgImg4", &UIAnimation::BgImg4)
        .Field("BgImg5", &UIAnimation::BgImg5)
        .Field("Step1", &UIAnimation::Step1)
        .Field("Step2", &UIAnimation::Step2)
        .Field("Step3", &UIAnimation::Step3)
        .Field("Level", &UIAnimation::Level)
        .Field("LevelLock", &UIAnimation::LevelLock)
        .Field("LoadLevelText", &UIAnimation::LoadLevelText)
        .Field("Next", &UIAnimation::Next)
        .Field("Prev", &UIAnimation::Prev)
        .Field("PowerBar", &UIAnimation::PowerBar)
        .Field("TorqueBar", &UIAnimation::TorqueBar)
        .Field("GripBar", &UIAnimation::GripBar)
        .Field("SuspensionBar", &UIAnimation::SuspensionBar)
        .Field("PowerBarText", &UIAnimation::PowerBarText)
        .Field("TorqueBarText", &UIAnimation::TorqueBarText)
        .Field("GripBarText", &UIAnimation::GripBarText)
        .Field("SuspensionBarText", &UIAnimation::SuspensionBarText)
        .Field("Progress_Text", &UIAnimation::Progress_Text)
        .Field("LoadingFill", &UIAnimation::LoadingFill)
        .Field("SoundImage", &UIAnimation::SoundImage)
        .Field("SoundON", &UIAnimation::SoundON)
        .Field("SoundOFF", &UIAnimation::SoundOFF)
        .Field("GoogleAdCall", &UIAnimation::GoogleAdCall)
        .Field("screenNum", &UIAnimation::screenNum)
        .Field("AudioActive", &UIAnimation::AudioActive)
        .Field("UseServerAd", &UIAnimation::UseServerAd)
        .Field("debugOn", &UIAnimation::debugOn)
        .Field("FallNum", &UIAnimation::FallNum)
        .Field("HealthNum", &UIAnimation::HealthNum)
        .Field("TimeNum", &UIAnimation::TimeNum)
        .Field("KillNum", &UIAnimation::KillNum)
        .Action("SetSound", static_cast<void (UIAnimation::*)()>(&UIAnimation::SetSound))
        .Action("SetSoundState", static_cast<void (UIAnimation::*)(bool)>(&UIAnimation::SetSound))
        .Action("DoReset", &UIAnimation::DoReset)
        .Action("HomeToPage", &UIAnimation::HomeToPage)
        .Action("PageToHome", &UIAnimation::PageToHome)
        .Action("GarageToSettings", &UIAnimation::GarageToSettings)
        .Action("SettingsToGarage", &UIAnimation::SettingsToGarage)
        .Action("GamePause", static_cast<void (UIAnimation::*)()>(&UIAnimation::GamePause))
        .Action("GamePauseState", static_cast<void (UIAnimation::*)(bool)>(&UIAnimation::GamePause))
        .Action("GameContinue", &UIAnimation::GameContinue)
        .Action("ExitOnButton", &UIAnimation::ExitOnButton)
        .Action("GarageToStore", &UIAnimation::GarageToStore)
        .Action("StoreToGarage", &UIAnimation::StoreToGarage)
        .Action("GarageToCityMap", &UIAnimation::GarageToCityMap)
        .Action("MapToGarage", &UIAnimation::MapToGarage)
        .Action("CityMapToGarage", &UIAnimation::CityMapToGarage)
        .Action("GarageToMode", &UIAnimation::GarageToMode)
        .Action("ModeToGarage", &UIAnimation::ModeToGarage)
        .Action("ModeToMap", &UIAnimation::ModeToMap)
        .Action("CityMapToMode", &UIAnimation::CityMapToMode)
        .Action("GameToJobPage", &UIAnimation::GameToJobPage)
        .Action("JobPageToGame", &UIAnimation::JobPageToGame)
        .Action("CompleteJob", &UIAnimation::CompleteJob)
        .Action("CompleteToGame", &UIAnimation::CompleteToGame)
        .Action("CompletePageOpen", &UIAnimation::CompletePageOpen)
        .Action("InfoActive", &UIAnimation::InfoActive)
        .Action("miniMapActive", &UIAnimation::miniMapActive)
        .Action("HideOnMap", &UIAnimation::HideOnMap)
        .Action("OnCompletePause", &UIAnimation::OnCompletePause)
        .Action("SteeringActive", &UIAnimation::SteeringActive)
        .Action("getMoney", &UIAnimation::getMoney)
        .Action("VehicleBar", &UIAnimation::VehicleBar)
        .Action("FallPageOpen", &UIAnimation::FallPageOpen)
        .Action("WorkerPageOpen", &UIAnimation::WorkerPageOpen)
        .Action("TimeOutPageOpen", &UIAnimation::TimeOutPageOpen)
        .Action("HealthPageOpen", &UIAnimation::HealthPageOpen)
        .Action("SwitchOverSteps", &UIAnimation::SwitchOverSteps)
        .Action("FuelNotifyPageOpen", &UIAnimation::FuelNotifyPageOpen)
        .Action("SetOffRaodLevel", &UIAnimation::SetOffRaodLevel)
        .Action("UnlockLevel", &UIAnimation::UnlockLevel)
        .Action("LevelPageOpen", &UIAnimation::LevelPageOpen);
}

}  // namespace game
