/*
 * Starts a scene around the player's truck and then steps it each frame. Awake publishes the
 * manager, Start repairs the saved truck index and runs GameStart, and Update calls GameUpdate.
 * The work branches on the scene name: "PlayOne" drives an entry of playerTruck itself, "PlayTwo"
 * drives a clone of one, and for other scenes PlayerReference binds nothing. playerIns and the
 * component references it sets are shared by the later steps, so binding has to come first. Truck
 * and spawn indices come from the preferences and are checked against their lists before use.
 */
#include "game/core/PlayManager.h"

#include <exception>

#include "engine/app/Settings.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "engine/services/MapView.h"
#include "game/offroad/OffroadManager.h"
#include "game/rules/ManagerOnTruck.h"
#include "game/ui/DRVCarChange.h"
#include "game/ui/TweenGroup.h"
#include "game/ui/UIAnimation.h"
#include "game/vehicle/ChaseCamera.h"
#include "game/vehicle/DRVCarControllerV2.h"
#include "game/vehicle/LightManager.h"
#include "game/vehicle/TrailerManager.h"
#include "game/world/RigidMove.h"

namespace game {

eng::Ref<PlayManager> PlayManager::instance;

namespace {

// An int key, written with `def` first when absent.
int ReadIntOrStore(const char* key, int def) {
    // Only a missing key takes the default; a stored 0 counts as present. With "Tutorial" saved as
    // 0 and a default of 1 the result is 0, while an empty store gets 1 written and returned.
    if (!eng::Prefs::HasKey(key)) eng::Prefs::SetInt(key, def);
    return eng::Prefs::GetInt(key);
}

}  // namespace

// ---- Creation and start-up

void PlayManager::Awake() {
    // The newest manager takes over without asking the older one, so two can exist for a while
    // during a scene change. OnDestroy allows for that.
    instance = this;
    SoundManager::volumeSource = &PlayManager::SliderVolumes;
}

// Drops the volume source only if this manager is still the published one or none is. When the
// next scene's manager has already run Awake, instance names that one, and clearing the source
// here would cut the new scene off from its sliders.
void PlayManager::OnDestroy() {
    // Without a manager the trucks' sound loops leave their volumes alone.
    if (!instance || instance.get() == this) SoundManager::volumeSource = nullptr;
}

void PlayManager::Start() {
    // Copied before anything below can alter TruckPrice, whose entries stand for the remaining
    // price and become 0 for an owned truck. After that the configured figure could not be
    // recovered from the array.
    configuredTruckPrice_ = TruckPrice;
    CurrentTruck = ReadIntOrStore("ThisTruck", 0);
    // Has to precede GameStart: PlayerReference and CurrentSelectTruck both go through
    // SelectedTruck, which throws for an index outside the list.
    KeepTruckIndexInRange();
    try {
        // The steps after a throw are skipped, not retried. With an empty playerTruck in
        // "PlayOne", SelectedTruck throws inside PlayerReference, so playerIns is not assigned and
        // the panels, the balance and the time scale are not set up either. GameUpdate still runs
        // each frame and therefore tests playerIns first.
        GameStart();
    } catch (const std::exception& e) {
        // A missing scene reference stops the rest of the start-up; the scene keeps running.
        eng::Log::Warning(eng::Str("PlayManager start-up stopped early in scene \"",
                                   eng::SceneManager::GetActiveScene().name, "\": ", e.what()));
    }
}

void PlayManager::Update() {
    GameUpdate();
}

// Replaces a saved index that no longer fits the list and stores the repair, so the next start
// does not warn again. With 3 trucks, a saved 2 is kept and a saved 3 or -1 becomes 0. An empty
// list returns early: a menu without truck models must not wipe the player's choice.
void PlayManager::KeepTruckIndexInRange() {
    if (playerTruck.empty() ||
        (CurrentTruck >= 0 && CurrentTruck < static_cast<int>(playerTruck.size())))
        return;
    eng::Log::Warning(eng::Str("PlayManager: saved \"ThisTruck\" = ", CurrentTruck,
                               " is outside the ", playerTruck.size(),
                               " trucks of playerTruck; using truck 0"));
    CurrentTruck = 0;
    eng::Prefs::SetInt("ThisTruck", 0);
}

// Throws instead of returning null, so callers may use the result directly and Start can log the
// reason. The range test is still needed after KeepTruckIndexInRange, which lets an empty list
// pass, and because CurrentTruck is a public field that can change later.
eng::GameObject& PlayManager::SelectedTruck() const {
    if (CurrentTruck < 0 || CurrentTruck >= static_cast<int>(playerTruck.size()))
        throw eng::MissingReference(eng::Str("PlayManager.playerTruck has no truck ", CurrentTruck,
                                             " (", playerTruck.size(), " entries)"));
    return *playerTruck[static_cast<size_t>(CurrentTruck)];
}

// Returns null when the scene has no markers, and also when the chosen entry is itself unset, so
// callers test the result. Although const, it may write the store: with 4 markers the valid
// indices are 0 to 3, and a saved 4 is replaced by 0 both here and in the preferences.
eng::GameObject* PlayManager::StoredSpawnPoint() const {
    if (SpawnPoints.empty()) return nullptr;
    int index = eng::Prefs::GetInt("SpawnPoint");
    if (index < 0 || index >= static_cast<int>(SpawnPoints.size())) {
        eng::Log::Warning(eng::Str("PlayManager: saved \"SpawnPoint\" = ", index,
                                   " is outside the ", SpawnPoints.size(),
                                   " entries of SpawnPoints; using the first"));
        index = 0;
        eng::Prefs::SetInt("SpawnPoint", 0);
    }
    return SpawnPoints[static_cast<size_t>(index)].get();
}

void PlayManager::GameStart() {
    // Only raises the flag. A stored 0 leaves whatever value the scene configured. It is read
    // before HideFreeModeObjects, which depends on it.
    if (eng::Prefs::GetInt("IsFreeMode") == 1) IsFreeMode = true;
    if (InScene(kScenePlayOne)) {
        OffroadActive = false;
        HideFreeModeObjects();
    } else if (InScene(kScenePlayTwo)) {
        OffroadActive = true;
        HideFreeModeObjects();
    }

    // Binding comes before selection because CurrentSelectTruck calls TrailerM in "PlayOne", and
    // that reference is filled in by PlayerReference.
    PlayerReference();
    CurrentSelectTruck();
    CheckControls();

    SetShown(ExitPanel, false);
    SetShown(LoadingScreen, false);
    // Applies only to an object that starts inactive: it is switched on with its image hidden. One
    // that is already active keeps the image state the scene gave it.
    if (HandBrake_UI && !HandBrake_UI->activeSelf()) {
        HandBrake_UI->SetActive(true);
        SetImageShown(HandBrake_UI, false);  // shows as released
    }

    ActiveScene = ReadIntOrStore("ThisScene", 0);
    if (!eng::Prefs::HasKey("SpawnPoint")) eng::Prefs::SetInt("SpawnPoint", 0);
    // Without a list of markers the SpawnPoint set in the scene stays, which is how "PlayTwo" can
    // keep its level's own marker.
    if (eng::GameObject* marker = StoredSpawnPoint()) SpawnPoint = marker;

    // The first layout follows the scene last requested; the second, by scene role, decides.
    PanelSettings(ActiveScene == 1 ? 1 : ActiveScene == 2 ? 16 : 0);
    // The scene's real name wins over the stored number. With "ThisScene" at 2 in the garage,
    // layout 16 is applied first and layout 0 last; in a driving scene the last one is layout 1.
    if (InScene(kSceneHome)) {
        GetPlayerProfile();
        PanelSettings(16);
    } else if (InScene(kSceneGarage)) {
        GetPlayerProfile();
        SetLabel(VersionText, "Version V" + eng::Settings::GetString("version"));
        PanelSettings(0);
    } else {
        // The driving scenes read the balance too: a store that never went through the menus
        // starts with the same money, and pay, rewards and fines count from it.
        GetGold();
        PanelSettings(1);
    }

    // The value configured in the scene serves as the default for a new store; from then on the
    // saved value replaces it.
    TutorialOn = ReadIntOrStore("Tutorial", TutorialOn);
    // The time scale belongs to the engine and not to this manager, so a scene left while paused
    // could otherwise begin with time stopped.
    eng::Time::SetTimeScale(1.0f);
    PauseGame = false;
    PlayerUpdate();
    SignInPlayer();
    // Re-arms the one-time tutorial step in GameUpdate for this scene.
    AccelActive = false;
    SpeedLimitFifty = false;
    SpeedLimitEighty = false;

    if (InScene(kScenePlayOne)) {
        PickPointActive(0, true);
        // Placed here, after PlayerUpdate has pointed playerIns at the selected truck. "PlayTwo"
        // needs no such step, since its clone is created at the marker.
        if (eng::GameObject* marker = StoredSpawnPoint()) PlaceAt(*playerIns, *marker);
        JobStatus();
        GetMapTartget();
    }
}

// The truck's body has the last word on where the truck stands (the next physics step writes
// its pose back): it is moved too, with anything coupled under it.
void PlayManager::PlaceAt(eng::GameObject& truck, const eng::GameObject& marker) {
    const eng::Transform& at = *marker.transform();
    // The body is moved first, and the transform is then set to the same pose in either case. That
    // covers a truck without a body and gives code running before the next physics step the new
    // position.
    if (eng::Rigidbody* body = truck.GetComponent<eng::Rigidbody>()) MoveRigidly(*body, at.position(), at.rotation());
    truck.transform()->SetPositionAndRotation(at.position(), at.rotation());
}

// ---- Binding the player's truck

void PlayManager::BindTruckComponents(eng::GameObject& truck) {
    // Replaces all five references together, so none keeps pointing into a previously bound truck.
    // PlayerReference calls this before it activates the truck, so the lookup has to work on an
    // object that may still be inactive.
    PlayerRB = truck.GetComponentInChildren<eng::Rigidbody>(true);
    PlayerManager = truck.GetComponentInChildren<ManagerOnTruck>(true);
    TrailerM = truck.GetComponentInChildren<TrailerManager>(true);
    Controls = truck.GetComponentInChildren<DRVCarControllerV2>(true);
    LightMan = truck.GetComponentInChildren<LightManager>(true);
}

// Makes the selected truck drivable and points the chase camera at it. In "PlayOne" that is the
// list entry itself; in "PlayTwo" it is a fresh clone, and the entry remains a template. In other
// scenes it does nothing, so Controls and the other references may be unset there.
void PlayManager::PlayerReference() {
    if (InScene(kScenePlayOne)) {
        playerIns = &SelectedTruck();
        BindTruckComponents(*playerIns);
        CarSelect->playerCar = playerIns->transform();
        playerIns->SetActive(true);
        Controls->canControl = true;
        Controls->engineRunning = true;
    } else if (InScene(kScenePlayTwo)) {
        eng::Prefs::SetInt("ThisTruck", CurrentTruck);
        // Uses the marker configured in the scene: GameStart looks up the stored spawn point only
        // after this method has returned, so "PlayTwo" must have SpawnPoint set beforehand.
        const eng::Transform& marker = *SpawnPoint->transform();
        playerIns = eng::Instantiate(&SelectedTruck(), marker.position(), marker.rotation());
        BindTruckComponents(*playerIns);
        Controls->engineRunning = true;
        Controls->canControl = true;
        CarSelect->playerCar = playerIns->transform();
        playerIns->SetActive(true);
        PlayGame();
        // Set once here because GameUpdate refreshes this flag from SteeringGet in "PlayOne" only.
        if (eng::Prefs::GetInt("ControlsSet") == 1) Controls->steeringWheelControl = true;
        // Comes last, when the clone is active, its components are bound and the camera has its
        // target.
        OffroadManager::instance->OnLevelStart();
    }
}

void PlayManager::CurrentSelectTruck() {
    eng::Prefs::SetInt("ThisTruck", CurrentTruck);
    // In "PlayTwo" the player drives the clone PlayerReference made; the list entries stay
    // hidden templates, so the clone remains playerIns.
    if (InScene(kScenePlayTwo)) return;
    // A menu without truck models has nothing to show.
    if (playerTruck.empty() && !InScene(kScenePlayOne)) return;
    // Hiding the whole list first means the previously shown truck need not be known; then the
    // selected one alone is switched on.
    for (const eng::Ref<eng::GameObject>& truck : playerTruck)
        truck->SetActive(false);
    playerIns = &SelectedTruck();
    playerIns->SetActive(true);
    // TrailerM is not looked up again here. After a change of truck it still belongs to the one
    // bound last, so the new truck has to be bound first.
    if (InScene(kScenePlayOne)) TrailerM->GetTrailer(CurrentTrailer);
    // The bar is updated only in the home scene, and only if a UIAnimation exists.
    if (UIAnimation* ui = UIAnimation::instance.get(); ui && InScene(kSceneHome))
        ui->VehicleBar(CurrentTruck);
}

// Brings playerIns, the map target and the camera target back in line with CurrentTruck in
// "PlayOne". The achievement check at the end runs in every scene.
void PlayManager::PlayerUpdate() {
    if (InScene(kScenePlayOne)) {
        playerIns = &SelectedTruck();
        GetMapTartget();
        CarSelect->playerCar = playerIns->transform();
    }
    CheckMoneyAchievements();
}

// Works in both directions: outside free mode the same call shows the objects.
void PlayManager::HideFreeModeObjects() {
    for (const eng::Ref<eng::GameObject>& object : FreeModeObject)
        SetShown(object, !IsFreeMode);
}

void PlayManager::GetMapTartget() {
    // Scenes without the overhead map have nothing to re-target.
    if (eng::MapView* map = eng::MapView::instance.get()) map->m_Target = &SelectedTruck();
}

void PlayManager::PlayGame() {
    // Without a select view there is no camera to hand over.
    if (DRVCarChange* change = DRVCarChange::instance.get()) change->SelectClick();
}

// Only lets time run again and clears the flag; hiding the pause panel is left to the caller.
void PlayManager::GameContinue() {
    eng::Time::SetTimeScale(1.0f);
    PauseGame = false;
}

// ---- Per frame

void PlayManager::GameUpdate() {
    // Prices are refreshed every frame while the truck panel is visible, so a purchase or a step
    // to another truck shows without a separate notification.
    if (!InScene(kScenePlayTwo) && TruckPanel && TruckPanel->activeInHierarchy()) CheckTruckPrice();
    // The truck's controller is read only while a truck is bound: a start-up that stopped
    // early leaves none, and the frame must not fail on it every time.
    DRVCarControllerV2* controls = playerIns ? Controls.get() : nullptr;
    if (InScene(kScenePlayTwo)) {
        if (controls) speed = controls->speed;
        CheckMissionStatus();
    }
    // Menus and "PlayTwo" end here; the engine indicator, the tutorial step and the steering mode
    // below are for "PlayOne".
    if (!InScene(kScenePlayOne)) return;

    // With no truck bound, EngineStartOn keeps its last value.
    if (controls) EngineStartOn = controls->engineRunning;
    // What counts as paused is the panel being shown, not the PauseGame flag.
    const bool paused = IsShown(PausePanel);
    if (EngineStartOn) {
        if (!paused) {
            SetShown(EngineStart_UI, true);
            SetImageShown(EngineStart_UI, true);
        } else {
            SetImageShown(EngineStart_UI, false);
        }
        // Fires once per start-up, on the first frame with the engine running. AccelActive is then
        // true, so later frames skip it until GameStart clears the flag.
        if (TutorialOn == 1 && !AccelActive) {
            AccelActive = true;
            TutorialSetting(0);
        }
    } else {
        SetImageShown(EngineStart_UI, false);
    }
    if (controls) {
        speed = controls->speed;
        // Recomputed each frame, so opening the pause panel suspends the steering wheel and
        // closing it restores the choice without saving any state.
        controls->steeringWheelControl = SteeringGet && !paused;
    }
    // Follows the copy of speed, so whatever it calls sees this frame's value.
    CheckMissionStatus();
    CheckCamView();
}

void PlayManager::CheckMissionStatus() {
    // The flag is tested once. If one of the calls ends the job, the remaining ones still run in
    // this frame. Distance is updated with or without a job, fines and fuel only during one.
    if (MissionActive) {
        GetSpeedFine();
        GetDistance();
        GetFuel();
    } else {
        GetDistance();
    }
}

// ---- Back to the start marker

void PlayManager::SpawnOnStart() {
    if (playerIns) playerIns = &SelectedTruck();
    if (SpawnPoint) {
        // The stored index is read again because it may have changed since GameStart. If the
        // lookup gives nothing, the current marker is kept.
        if (eng::GameObject* marker = StoredSpawnPoint()) SpawnPoint = marker;
    }
    // A menu may have neither a truck to move nor a marker to move it to.
    if (playerIns && SpawnPoint) PlaceAt(*playerIns, *SpawnPoint);
    if (InScene(kScenePlayOne)) {
        // The truck is held right after the move and released by the delayed call one second
        // later. Time is set running in between, since a retry may come while the game is stopped.
        PlayerHolt();
        eng::Time::SetTimeScale(1.0f);
        PanelSettings(1);
        Invoke(&PlayManager::PlayerHoltGo, 1.0f);
    }
}

void PlayManager::RetryTransform() {
    SpawnOnStart();
}

// ---- Registry

void PlayManager::Reflect(eng::TypeBuilder<PlayManager>& t) {
    // The strings are the contract with scene files and buttons, so renaming a C++ member must
    // leave its string alone, odd spelling included. A new field that a scene should set, or an
    // operation a button should call, has to be added here. The registered actions take at most
    // one argument; PickPointActive, with two, and the routines are reached from code only.
    t.Instance(&instance)
        .Field("ActiveScene", &PlayManager::ActiveScene)
        .Field("IsFreeMode", &PlayManager::IsFreeMode)
        .Field("OffroadActive", &PlayManager::OffroadActive)
        .Field("MissionActive", &PlayManager::MissionActive)
        .Field("PauseGame", &PlayManager::PauseGame)
        .Field("TutorialOn", &PlayManager::TutorialOn)
        .Field("ShowPreview", &PlayManager::ShowPreview)
        .Field("UseLoadProgress", &PlayManager::UseLoadProgress)
        .Field("scenenum", &PlayManager::scenenum)
        .Field("debugOn", &PlayManager::debugOn)
        .Field("InfoPanelON", &PlayManager::InfoPanelON)
        .Field("CameraCount", &PlayManager::CameraCount)
        .Field("Gold", &PlayManager::Gold)
        .Field("GoldText", &PlayManager::GoldText)
        .Field("playerTruck", &PlayManager::playerTruck)
        .Field("CurrentTruck", &PlayManager::CurrentTruck)
        .Field("CurrentTrailer", &PlayManager::CurrentTrailer)
        .Field("playerIns", &PlayManager::playerIns)
        .Field("PlayerRB", &PlayManager::PlayerRB)
        .Field("PlayerManager", &PlayManager::PlayerManager)
        .Field("TrailerM", &PlayManager::TrailerM)
        .Field("Controls", &PlayManager::Controls)
        .Field("LightMan", &PlayManager::LightMan)
        .Field("CarSelect", &PlayManager::CarSelect)
        .Field("SpawnPoints", &PlayManager::SpawnPoints)
        .Field("SpawnPoint", &PlayManager::SpawnPoint)
        .Field("FreeModeObject", &PlayManager::FreeModeObject)
        .Field("speed", &PlayManager::speed)
        .Field("EngineStartOn", &PlayManager::EngineStartOn)
        .Field("SteeringGet", &PlayManager::SteeringGet)
        .Field("AccelActive", &PlayManager::AccelActive)
        .Field("SpeedLimitFifty", &PlayManager::SpeedLimitFifty)
        .Field("SpeedLimitEighty", &PlayManager::SpeedLimitEighty)
        .Field("turnLeftOn", &PlayManager::turnLeftOn)
        .Field("turnRightOn", &PlayManager::turnRightOn)
        .Field("turnBothOn", &PlayManager::turnBothOn)
        .Field("CurruntFine", &PlayManager::CurruntFine)
        .Field("OnceInFiveSec", &PlayManager::OnceInFiveSec)
        .Field("OnceInSec", &PlayManager::OnceInSec)
        .Field("GoodsDamage", &PlayManager::GoodsDamage)
        .Field("InCityLimit", &PlayManager::InCityLimit)
        .Field("OutCityLimit", &PlayManager::OutCityLimit)
        .Field("MinDamage", &PlayManager::MinDamage)
        .Field("NewDistace", &PlayManager::NewDistace)
        .Field("SpeedFineText", &PlayManager::SpeedFineText)
        .Field("SpeedText", &PlayManager::SpeedText)
        .Field("DistaceText", &PlayManager::DistaceText)
        .Field("PlayerName", &PlayManager::PlayerName)
        .Field("PlayerNameText", &PlayManager::PlayerNameText)
        .Field("PlayerImage", &PlayManager::PlayerImage)
        .Field("PlayerGuestImage", &PlayManager::PlayerGuestImage)
        .Field("VersionText", &PlayManager::VersionText)
        .Field("PlayPanel", &PlayManager::PlayPanel)
        .Field("TimerPanel", &PlayManager::TimerPanel)
        .Field("MiniMap", &PlayManager::MiniMap)
        .Field("MinMapObj", &PlayManager::MinMapObj)
        .Field("GoodsPanel", &PlayManager::GoodsPanel)
        .Field("TimeOutPanel", &PlayManager::TimeOutPanel)
        .Field("PausePanel", &PlayManager::PausePanel)
        .Field("SettingPanel", &PlayManager::SettingPanel)
        .Field("SettingBack", &PlayManager::SettingBack)
        .Field("InfoPanel", &PlayManager::InfoPanel)
        .Field("StorePanel", &PlayManager::StorePanel)
        .Field("CompletePanel", &PlayManager::CompletePanel)
        .Field("HomeGarage", &PlayManager::HomeGarage)
        .Field("GarageMiddlePanel", &PlayManager::GarageMiddlePanel)
        .Field("JobPanel", &PlayManager::JobPanel)
        .Field("ProfileTopPanel", &PlayManager::ProfileTopPanel)
        .Field("ProfileBottomPanel", &PlayManager::ProfileBottomPanel)
        .Field("FinePanel", &PlayManager::FinePanel)
        .Field("GoodsInfoPanel", &PlayManager::GoodsInfoPanel)
        .Field("CityMapPanel", &PlayManager::CityMapPanel)
        .Field("LoadingScreen", &PlayManager::LoadingScreen)
        .Field("TruckPanel", &PlayManager::TruckPanel)
        .Field("TrailerPanel", &PlayManager::TrailerPanel)
        .Field("QualityPanel", &PlayManager::QualityPanel)
        .Field("ExitPanel", &PlayManager::ExitPanel)
        .Field("EngineStart_UI", &PlayManager::EngineStart_UI)
        .Field("HandBrake_UI", &PlayManager::HandBrake_UI)
        .Field("HeadLight_On_UI", &PlayManager::HeadLight_On_UI)
        .Field("LeftIn", &PlayManager::LeftIn)
        .Field("RightIn", &PlayManager::RightIn)
        .Field("GearBack", &PlayManager::GearBack)
        .Field("GearForward", &PlayManager::GearForward)
        .Field("GBI", &PlayManager::GBI)
        .Field("GFI", &PlayManager::GFI)
        .Field("PassLightOB", &PlayManager::PassLightOB)
        .Field("SteerOn", &PlayManager::SteerOn)
        .Field("TouchOn", &PlayManager::TouchOn)
        .Field("AccelerometerOn", &PlayManager::AccelerometerOn)
        .Field("SteerText", &PlayManager::SteerText)
        .Field("TouchText", &PlayManager::TouchText)
        .Field("AccelerometerText", &PlayManager::AccelerometerText)
        .Field("ControlColor", &PlayManager::ControlColor)
        .Field("Meter1", &PlayManager::Meter1)
        .Field("Meter2", &PlayManager::Meter2)
        .Field("Meter3", &PlayManager::Meter3)
        .Field("Meter4", &PlayManager::Meter4)
        .Field("Meter5", &PlayManager::Meter5)
        .Field("T1", &PlayManager::T1)
        .Field("T2", &PlayManager::T2)
        .Field("T3", &PlayManager::T3)
        .Field("T4", &PlayManager::T4)
        .Field("EffectSlider", &PlayManager::EffectSlider)
        .Field("MusicSlider", &PlayManager::MusicSlider)
        .Field("FuelSlider", &PlayManager::FuelSlider)
        .Field("GoodsDamageSlider", &PlayManager::GoodsDamageSlider)
        .Field("TruckName", &PlayManager::TruckName)
        .Field("TruckPriceString", &PlayManager::TruckPriceString)
        .Field("TruckPrice", &PlayManager::TruckPrice)
        .Field("NameText", &PlayManager::NameText)
        .Field("PriceText", &PlayManager::PriceText)
        .Field("BuyInGarage", &PlayManager::BuyInGarage)
        .Field("PriceTextButton", &PlayManager::PriceTextButton)
        .Field("DriveButton", &PlayManager::DriveButton)
        .Field("DriveHint", &PlayManager::DriveHint)
        .Field("NoCoinPromptPanel", &PlayManager::NoCoinPromptPanel)
        .Field("Mission", &PlayManager::Mission)
        .Field("MissionNum", &PlayManager::MissionNum)
        .Field("PickPoints", &PlayManager::PickPoints)
        .Field("PlayerTrailer", &PlayManager::PlayerTrailer)
        .Field("currentMissionTrigger", &PlayManager::currentMissionTrigger)
        .Field("CurCityName", &PlayManager::CurCityName)
        .Field("GoodsInfoText", &PlayManager::GoodsInfoText)
        .Field("MaxHealth", &PlayManager::MaxHealth)
        .Field("xp", &PlayManager::xp)
        .Field("CourierCompany", &PlayManager::CourierCompany)
        .Field("CourierName", &PlayManager::CourierName)
        .Field("CourierType", &PlayManager::CourierType)
        .Field("TypeName", &PlayManager::TypeName)
        .Field("CourierDest", &PlayManager::CourierDest)
        .Field("CourierTime", &PlayManager::CourierTime)
        .Field("CostText", &PlayManager::CostText)
        .Field("TrailerImage", &PlayManager::TrailerImage)
        .Field("TrailerSprite", &PlayManager::TrailerSprite)
        .Field("CityNameText", &PlayManager::CityNameText)
        .Field("CityName", &PlayManager::CityName)
        .Field("MapMin", &PlayManager::MapMin)
        .Field("MapMax", &PlayManager::MapMax)
        .Field("TutorialPanel", &PlayManager::TutorialPanel)
        .Field("StartTut", &PlayManager::StartTut)
        .Field("AcceleratorTut", &PlayManager::AcceleratorTut)
        .Field("TrailerTut", &PlayManager::TrailerTut)
        .Field("MapTut", &PlayManager::MapTut)
        .Field("NewTut", &PlayManager::NewTut)
        .Action("GameStart", &PlayManager::GameStart)
        .Action("GameUpdate", &PlayManager::GameUpdate)
        .Action("PlayerReference", &PlayManager::PlayerReference)
        .Action("CurrentSelectTruck", &PlayManager::CurrentSelectTruck)
        .Action("PlayerUpdate", &PlayManager::PlayerUpdate)
        .Action("HideFreeModeObjects", &PlayManager::HideFreeModeObjects)
        .Action("CheckMissionStatus", &PlayManager::CheckMissionStatus)
        .Action("SpawnOnStart", &PlayManager::SpawnOnStart)
        .Action("RetryTransform", &PlayManager::RetryTransform)
        .Action("PlayGame", &PlayManager::PlayGame)
        .Action("GameContinue", &PlayManager::GameContinue)
        .Action("PanelSettings", &PlayManager::PanelSettings)
        .Action("ExitToGame", &PlayManager::ExitToGame)
        .Action("HomeCall", &PlayManager::HomeCall)
        .Action("SceneOne", &PlayManager::SceneOne)
        .Action("SceneTwo", &PlayManager::SceneTwo)
        .Action("Retry", &PlayManager::Retry)
        .Action("SceneThree", &PlayManager::SceneThree)
        .Action("SceneFour", &PlayManager::SceneFour)
        .Action("LoadButton3", &PlayManager::LoadButton3)
        .Action("ActiveFreeMode", &PlayManager::ActiveFreeMode)
        .Action("GetGold", &PlayManager::GetGold)
        .Action("SetGold", &PlayManager::SetGold)
        .Action("GetMoreGold", &PlayManager::GetMoreGold)
        .Action("ResetSaveData", &PlayManager::ResetSaveData)
        .Action("QuitGame", &PlayManager::QuitGame)
        .Action("MoreGames", &PlayManager::MoreGames)
        .Action("TruckPanelC", &PlayManager::TruckPanelC)
        .Action("TruckPanelDone", &PlayManager::TruckPanelDone)
        .Action("TruckNext", &PlayManager::TruckNext)
        .Action("TruckPrev", &PlayManager::TruckPrev)
        .Action("CheckTruckPrice", &PlayManager::CheckTruckPrice)
        .Action("CheckTruckPrefs", &PlayManager::CheckTruckPrefs)
        .Action("BuyTruck", &PlayManager::BuyTruck)
        .Action("CheckControls", &PlayManager::CheckControls)
        .Action("GearChange", &PlayManager::GearChange)
        .Action("HandBreackButton", &PlayManager::HandBreackButton)
        .Action("HeadLightON", &PlayManager::HeadLightON)
        .Action("HornPlay", &PlayManager::HornPlay)
        .Action("TurnLeft", &PlayManager::TurnLeft)
        .Action("TurnRight", &PlayManager::TurnRight)
        .Action("TurnBothOn", &PlayManager::TurnBothOn)
        .Action("GetPlayerProfile", &PlayManager::GetPlayerProfile)
        .Action("AchivementCheck", &PlayManager::AchivementCheck)
        .Action("showMyAchievement", &PlayManager::showMyAchievement)
        .Action("downloadImg", &PlayManager::downloadImg)
        .Action("TutorialSetting", &PlayManager::TutorialSetting)
        .Action("JobStatus", &PlayManager::JobStatus)
        .Action("CitySelected", &PlayManager::CitySelected)
        .Action("AcceptMission", &PlayManager::AcceptMission)
        .Action("DeclineMission", &PlayManager::DeclineMission)
        .Action("MissionContinue", &PlayManager::MissionContinue)
        .Action("MissionUiTrigger", &PlayManager::MissionUiTrigger)
        .Action("MissionPanelActivate", &PlayManager::MissionPanelActivate)
        .Action("GetGoodsInfo", &PlayManager::GetGoodsInfo)
        .Action("PickPointsActive", &PlayManager::PickPointsActive)
        .Action("HoltGo", &PlayManager::HoltGo)
        .Action("PlayerHolt", &PlayManager::PlayerHolt)
        .Action("PlayerHoltGo", &PlayManager::PlayerHoltGo)
        .Action("TrailerSet", &PlayManager::TrailerSet)
        .Action("TrailerLoad", &PlayManager::TrailerLoad)
        .Action("TrailerUnload", &PlayManager::TrailerUnload)
        .Action("TrailerNext", &PlayManager::TrailerNext)
        .Action("TrailerPre", &PlayManager::TrailerPre)
        .Action("ActiveOnMissionTrailer", &PlayManager::ActiveOnMissionTrailer)
        .Action("TrailerPanelC", &PlayManager::TrailerPanelC)
        .Action("GetSpeedFine", &PlayManager::GetSpeedFine)
        .Action("InvokeOnceInFiveSec", &PlayManager::InvokeOnceInFiveSec)
        .Action("GetDistance", &PlayManager::GetDistance)
        .Action("GetFuel", &PlayManager::GetFuel)
        .Action("GetDamageFine", &PlayManager::GetDamageFine)
        .Action("CheckCamView", &PlayManager::CheckCamView)
        .Action("StartCameraUI", &PlayManager::StartCameraUI)
        .Action("GetMapTartget", &PlayManager::GetMapTartget)
        .Action("MapClick", &PlayManager::MapClick)
        .Action("MiniMapCall", &PlayManager::MiniMapCall);
}

}  // namespace game
