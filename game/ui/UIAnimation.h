#pragma once
// UIAnimation: every animated screen change of a scene, the back key and the sound setting.
//
// A transition plays groups of prepared animations forward (the page slides or fades in) or
// backward (out), shows or hides the page panels, and sets the time scale, the single pause
// state. `screenNum` records the current screen so the exit dialog can return to it
// (PlayManager::ExitToGame). Transitions are immediate calls: the animations run on after the
// call returns and nothing waits for another transition.
//
// "Has a completion action" below always means the animation's hasCompletion setting, read at
// once, not whether it has finished.
//
// What a scene file binds (registered names):
//   Groups (lists of UITween)  HomePage Store SettingsPage CityMap ModePage LevelPage JobPage
//                 JobCompletePage CompletePage ExitMenu FallPage HealthPage TimeOutPage
//                 WorkerPage FuelNotify FuelEmpty
//   Single UITween FadePanel FadePanelReverce FadeSettingPanel InfoPanel
//   Page objects  ModePanel LevelPanel CompletePanel FallPanel TimeOutPanel HealthPanel
//                 WorkerPanel FuelEmpty_Panel HideFingerOnMap, BgImg1..BgImg5, Step1 Step2
//                 Step3 (lists)
//   Level page    Level (list of Button) LevelLock (list) LoadLevelText
//   Garage        Next Prev (objects with a Button), PowerBar TorqueBar GripBar SuspensionBar
//                 (Images, filled) PowerBarText TorqueBarText GripBarText SuspensionBarText
//   Loading       Progress_Text LoadingFill (Image, filled); both optional
//   Sound button  SoundImage (Image) SoundON SoundOFF (pictures); optional
//   Settings      UseServerAd debugOn
// Panels it switches on PlayManager follow PlayManager's rule: one a scene lacks is skipped.
//
// Button actions: SetSound (the toggle), SetSoundState(bool), DoReset, HomeToPage,
//   PageToHome, GarageToSettings, SettingsToGarage, GamePause, GamePauseState(bool),
//   GameContinue, ExitOnButton, GarageToStore, StoreToGarage, GarageToCityMap, MapToGarage,
//   CityMapToGarage, GarageToMode, ModeToGarage, ModeToMap, CityMapToMode, GameToJobPage,
//   JobPageToGame, CompleteJob, CompleteToGame, CompletePageOpen(bool), InfoActive,
//   miniMapActive(bool), HideOnMap(bool), OnCompletePause, SteeringActive(bool), getMoney,
//   VehicleBar(int), FallPageOpen(bool), WorkerPageOpen(bool), TimeOutPageOpen(bool),
//   HealthPageOpen(bool), SwitchOverSteps(int), FuelNotifyPageOpen(bool),
//   SetOffRaodLevel(int), UnlockLevel, LevelPageOpen(bool).
//   The two overloads that set a state carry a "State" suffix: an action has one name.
//
// Sections (UIAnimation.cpp unless noted):
//   start-up, the after-frame step (sound sync, back key), sound   UIAnimation.cpp
//   menu and driving transitions, exit dialog, small operations    UIAnimation_pages.cpp
//   failure, fuel and offroad level pages                          UIAnimation_levels.cpp
//   garage statistic bars                                          UIAnimation.cpp

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace eng {
template <class T>
class TypeBuilder;
class UITween;
class Text;
class Image;
class Button;
}  // namespace eng

namespace game {

class adMobManager;

// Screen codes of `screenNum`.
enum ScreenCode : int {
    kScreenMain = 0,         // home page, or driving
    kScreenStore = 1,        // truck store
    kScreenSettings = 2,     // settings, or pause
    kScreenCityMap = 3,      // city map
    kScreenJobOffer = 4,     // job offer page
    kScreenJobComplete = 5,  // job complete page
};

class UIAnimation : public eng::Behaviour {
    ENG_COMPONENT(UIAnimation)

public:
    using Group = std::vector<eng::Ref<eng::UITween>>;
    using Objects = std::vector<eng::Ref<eng::GameObject>>;

    // The scene's transitions (the newest one made).
    static eng::Ref<UIAnimation> instance;

    // ---- Animation groups: the home page in the menus, the driving controls when driving
    Group HomePage;
    Group Store;
    Group SettingsPage;  // also the pause menu when driving
    Group CityMap;
    Group ModePage;
    Group LevelPage;
    Group JobPage;
    Group JobCompletePage;
    Group CompletePage;  // offroad level completion
    Group ExitMenu;
    Group FallPage;
    Group HealthPage;
    Group TimeOutPage;
    Group WorkerPage;
    Group FuelNotify;
    Group FuelEmpty;

    // ---- Single animations
    eng::Ref<eng::UITween> FadePanel;         // full-screen fade between menu pages
    eng::Ref<eng::UITween> FadePanelReverce;  // the opposite fade of the camera's intro show
    eng::Ref<eng::UITween> FadeSettingPanel;  // dimmer behind settings, pause and exit dialog
    eng::Ref<eng::UITween> InfoPanel;

    // ---- Page panels shown or hidden with their groups
    eng::Ref<eng::GameObject> ModePanel;
    eng::Ref<eng::GameObject> LevelPanel;
    eng::Ref<eng::GameObject> CompletePanel;
    eng::Ref<eng::GameObject> FallPanel;
    eng::Ref<eng::GameObject> TimeOutPanel;
    eng::Ref<eng::GameObject> HealthPanel;
    eng::Ref<eng::GameObject> WorkerPanel;
    eng::Ref<eng::GameObject> FuelEmpty_Panel;
    eng::Ref<eng::GameObject> HideFingerOnMap;  // pointer hint, hidden while the city map is up

    // ---- Exit dialog backgrounds, one shown at random when UseServerAd is set
    eng::Ref<eng::GameObject> BgImg1;
    eng::Ref<eng::GameObject> BgImg2;
    eng::Ref<eng::GameObject> BgImg3;
    eng::Ref<eng::GameObject> BgImg4;
    eng::Ref<eng::GameObject> BgImg5;

    // ---- Failure page button groups
    Objects Step1;
    Objects Step2;
    Objects Step3;

    // ---- Offroad level page
    std::vector<eng::Ref<eng::Button>> Level;  // one button per level
    Objects LevelLock;                         // the lock picture of each level button
    eng::Ref<eng::Text> LoadLevelText;

    // ---- Garage truck step buttons
    eng::Ref<eng::GameObject> Next;
    eng::Ref<eng::GameObject> Prev;

    // ---- Garage statistic bars (fill fraction) and their percentage labels
    eng::Ref<eng::Image> PowerBar;
    eng::Ref<eng::Image> TorqueBar;
    eng::Ref<eng::Image> GripBar;
    eng::Ref<eng::Image> SuspensionBar;
    eng::Ref<eng::Text> PowerBarText;
    eng::Ref<eng::Text> TorqueBarText;
    eng::Ref<eng::Text> GripBarText;
    eng::Ref<eng::Text> SuspensionBarText;

    // ---- Loading screen read-out, written by PlayManager's loading routine
    eng::Ref<eng::Text> Progress_Text;  // optional
    eng::Ref<eng::Image> LoadingFill;   // fill = load progress 0..1

    // ---- Sound button
    eng::Ref<eng::Image> SoundImage;
    eng::Sprite SoundON;
    eng::Sprite SoundOFF;

    // ---- State and settings
    eng::Ref<adMobManager> GoogleAdCall;  // the scene's ad manager, found at start
    int screenNum = kScreenMain;
    bool AudioActive = true;   // sound on
    bool UseServerAd = false;  // the exit dialog picks a random background
    bool debugOn = false;
    int FallNum = 0;  // failure counters of the level
    int HealthNum = 0;
    int TimeNum = 0;
    int KillNum = 0;

    // ---- Lifecycle
    void Awake() override;
    void Start() override;
    void LateUpdate() override;  // sound sync and back key, after all per-frame work

    // ---- Sound
    void SetSound(bool Active);
    void SetSound();  // the sound button: toggles
    void SyncSound();

    // ---- Menu and driving transitions
    void DoReset();
    void HomeToPage();
    void PageToHome();
    void GarageToSettings();
    void SettingsToGarage();
    void GamePause();
    void GamePause(bool Active);
    void GameContinue();
    void ExitOnButton();
    void GarageToStore();
    void StoreToGarage();
    void GarageToCityMap();
    void MapToGarage();
    void CityMapToGarage();
    void GarageToMode();
    void ModeToGarage();
    void ModeToMap();
    void CityMapToMode();
    void GameToJobPage();
    void JobPageToGame();
    void CompleteJob();
    void CompleteToGame();

    // ---- Small operations
    void CompletePageOpen(bool Active);
    void InfoActive();
    void miniMapActive(bool Active);
    void HideOnMap(bool active);
    void OnCompletePause();
    void SteeringActive(bool Active);
    int getMoney();

    // ---- Garage statistic bars
    void VehicleBar(int num);
    void SetVehicleBar(float power, float torque, float grip, float suspension);

    // ---- Failure and fuel pages
    void ResetFailureCounters();
    void FallPageOpen(bool Active);
    void WorkerPageOpen(bool Active);
    void TimeOutPageOpen(bool Active);
    void HealthPageOpen(bool Active);
    void SwitchOverSteps(int StepNum);
    void DoAnimateUI(bool Active, const eng::Ref<eng::GameObject>& Panel, const Group& Objects);
    void FuelNotifyPageOpen(bool Active);

    // ---- Offroad level page
    void SetOffRaodLevel(int num);
    void UnlockLevel();
    void LevelPageOpen(bool Active);

    static void Reflect(eng::TypeBuilder<UIAnimation>& t);

private:
    void BackKeyStep();
    void ShowExitDialog();
    void PickExitBackground();
    bool FadeThrough();
    void StepForCounter(int& counter);
    void FailurePageOpen(bool Active, int& counter, const eng::Ref<eng::GameObject>& panel,
                         const Group& page, void (*onContinue)());
    void ShowLevelToLoad();
    void LeaveCityMap();
    void BackToDriving(const Group& page, const eng::Ref<eng::GameObject>& panel,
                       bool showControls);
};

}  // namespace game
