#pragma once
// PlayManager: the hub of every scene.
//
// One exists per loaded scene and publishes itself as `instance` in Awake; every other
// component reaches the player's truck, the UI panels, the money balance and the scene
// changes through it. Start runs the scene's start-up sequence (GameStart, under a
// catch-all), Update runs GameUpdate. Everything that must survive a scene change goes
// through the saved-progress store.
//
// The operations are spread over source files by area:
//   PlayManager.cpp          creation, start-up, binding of the truck, the per-frame step
//   PlayManager_scenes.cpp   scene changes and the loading-progress routine, exit prompt
//   PlayManager_money.cpp    the balance, save reset, quit, store page
//   PlayManager_panels.cpp   PanelSettings and its layouts, the steering-mode choice
//   PlayManager_garage.cpp   truck panel, prices, purchase
//   PlayManager_profile.cpp  player name, profile header, volume sliders, achievements
//   PlayManager_cab.cpp      cab buttons, tutorial hints
//   PlayManager_jobs.cpp     job flow
//   PlayManager_trailer.cpp  coupling, the parked trailers, the trailer type choice
//   PlayManager_rules.cpp    speeding fines, the speed and distance read-outs, the job fuel
//                            gauge, the cargo damage charge
//   PlayManager_view.cpp     camera-view and minimap hooks
// Operations whose behaviour belongs to later work are declared here with empty bodies so
// scenes, buttons and other components can bind to them now.
//
// What a scene file binds (field and action names as registered):
//   Settings      debugOn, UseLoadProgress (true), TutorialOn (1), ShowPreview (1)
//   Trucks        playerTruck (at most 7; required in "PlayOne" and "PlayTwo", where the
//                 offroad entries are templates that get cloned), CurrentTrailer, CarSelect
//                 (chase camera; required in both driving scenes), SpawnPoints ("PlayOne"
//                 start markers, one a city), SpawnPoint ("PlayTwo": the level's own marker),
//                 FreeModeObject
//   Profile       GoldText, PlayerNameText, VersionText ("garage"), PlayerImage (Image),
//                 PlayerGuestImage (picture)
//   Panels        PlayPanel TimerPanel MiniMap MinMapObj GoodsPanel TimeOutPanel PausePanel
//                 SettingPanel SettingBack InfoPanel StorePanel CompletePanel HomeGarage
//                 GarageMiddlePanel JobPanel ProfileTopPanel ProfileBottomPanel FinePanel
//                 GoodsInfoPanel CityMapPanel LoadingScreen TruckPanel TrailerPanel
//                 QualityPanel ExitPanel
//   Cab           EngineStart_UI HandBrake_UI HeadLight_On_UI (objects with an Image) LeftIn
//                 RightIn GearBack GearForward GBI GFI PassLightOB Meter1..Meter5
//   Intro show    T1 T2 T3 T4 (the viewpoints of cities 0..3; the show starts at T1's first)
//   Control choice SteerOn TouchOn AccelerometerOn (markers), SteerText TouchText
//                 AccelerometerText (labels), ControlColor
//   Sliders       EffectSlider MusicSlider, FuelSlider (layout 22), GoodsDamageSlider (19)
//   Road rules    FinePanel SpeedFineText SpeedText DistaceText InCityLimit OutCityLimit
//                 OnceInFiveSec (false, or the check never starts) OnceInSec MinDamage
//   Garage        TruckName TruckPriceString TruckPrice (by truck), NameText PriceText,
//                 BuyInGarage PriceTextButton NoCoinPromptPanel, DriveButton (with a Button),
//                 DriveHint (optional: shown over an owned truck only); the step buttons are
//                 UIAnimation.Next / Prev
//   Jobs, map     Mission PickPoints PlayerTrailer CurCityName GoodsInfoText MaxHealth xp
//                 MapMin MapMax
//   Job board     CourierCompany CourierName CourierType TypeName CourierDest CourierTime
//                 CostText (texts, one a row) TrailerImage (images, one a row),
//                 TrailerSprite (pictures by trailer variant) CityNameText
//   Tutorial      TutorialPanel StartTut AcceleratorTut TrailerTut MapTut NewTut
// Screen objects (panels, cab objects, markers, labels, hints) may be left unset where a scene
// has no such object: showing, hiding or reading one that is not there does nothing.
//
// Button actions: PanelSettings(int), SceneOne, SceneTwo, Retry, SceneThree, SceneFour,
//   HomeCall, ActiveFreeMode(int), LoadButton3(int), ExitToGame, GameContinue, SpawnOnStart,
//   RetryTransform, GetMoreGold(int), ResetSaveData, QuitGame, MoreGames(string),
//   TruckPanelC, TruckPanelDone, TruckNext, TruckPrev, BuyTruck, AchivementCheck,
//   showMyAchievement, downloadImg,
//   CitySelected(int), TutorialSetting(int), MapClick, MiniMapCall; the cab's GearChange,
//   HandBreackButton, HeadLightON, HornPlay, TurnLeft, TurnRight, TurnBothOn; the job page's
//   DeclineMission, the completion page's MissionContinue, the goods info button's
//   GetGoodsInfo, PickPointsActive; the trailer buttons TrailerSet(int), TrailerNext,
//   TrailerPre, TrailerPanelC. The other registered actions are steps other
//   components call, registered for the console.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"

namespace eng {
template <class T>
class TypeBuilder;
class AsyncOperation;
class Rigidbody;
class Text;
class Image;
class Slider;
class Transform;
}  // namespace eng

namespace game {

class DRVCarControllerV2;
class ManagerOnTruck;
class TrailerManager;
class LightManager;
class ChaseCamera;
class AchievementsService;
struct SoundVolumes;
struct Missions;

// Scene names as the game tests them.
inline constexpr const char* kSceneHome = "Home";
inline constexpr const char* kSceneGarage = "garage";
inline constexpr const char* kScenePlayOne = "PlayOne";
inline constexpr const char* kScenePlayTwo = "PlayTwo";

class PlayManager : public eng::Behaviour {
    ENG_COMPONENT(PlayManager)

public:
    // The manager of the current scene (the newest one made).
    static eng::Ref<PlayManager> instance;

    // ---- Scene and session state
    int ActiveScene = 0;         // copy of "ThisScene": 0 first scene, 1 Home, 2 PlayOne, 3 PlayTwo
    bool IsFreeMode = false;     // free driving, no jobs; set from "IsFreeMode"
    bool OffroadActive = false;  // true in "PlayTwo", false in "PlayOne"
    bool MissionActive = false;  // a cargo job is running
    bool PauseGame = false;      // the pause screen has stopped game time
    int TutorialOn = 1;          // mirror of "Tutorial"
    int ShowPreview = 1;         // mirror of "Preview": 1 plays the camera's intro show
    bool UseLoadProgress = true;  // scene changes go through LoadSceneM3
    int scenenum = 0;             // scene requested from the loading routine
    std::shared_ptr<eng::AsyncOperation> asyncOperation;  // the background load in progress
    bool debugOn = false;                                 // enables debug-log lines
    bool InfoPanelON = false;                             // information panel toggle (layout 11)
    int CameraCount = 0;  // camera state: 0 outside, 1 intro show running, 6 inside, 7 show done

    // ---- Money
    int Gold = 200;  // balance; mirror of "MyMoney"
    eng::Ref<eng::Text> GoldText;

    // ---- The player's truck
    std::vector<eng::Ref<eng::GameObject>> playerTruck;  // selectable trucks, index = truck number
    int CurrentTruck = 0;                                // selected truck; mirror of "ThisTruck"
    int CurrentTrailer = 0;                              // selected trailer type
    eng::Ref<eng::GameObject> playerIns;                 // the truck the player drives
    eng::Ref<eng::Rigidbody> PlayerRB;
    eng::Ref<ManagerOnTruck> PlayerManager;
    eng::Ref<TrailerManager> TrailerM;
    eng::Ref<DRVCarControllerV2> Controls;
    eng::Ref<LightManager> LightMan;
    eng::Ref<ChaseCamera> CarSelect;                        // its playerCar follows playerIns
    std::vector<eng::Ref<eng::GameObject>> SpawnPoints;     // start markers in "PlayOne"
    eng::Ref<eng::GameObject> SpawnPoint;                   // current start marker
    std::vector<eng::Ref<eng::GameObject>> FreeModeObject;  // hidden in free mode

    // ---- Per-frame copies and driving flags
    float speed = 0.0f;  // Controls.speed (km/h)
    bool EngineStartOn = false;
    bool SteeringGet = false;  // steering-wheel control chosen and allowed
    bool AccelActive = false;  // the first-drive tutorial step has fired
    bool SpeedLimitFifty = false;
    bool SpeedLimitEighty = false;
    bool turnLeftOn = false;  // indicators; the hazard lights set all three
    bool turnRightOn = false;
    bool turnBothOn = false;
    float CurruntFine = 100.0f;         // last fine charged (money)
    bool OnceInFiveSec = true;          // speed check suppressed until re-armed
    float OnceInSec = 5.0f;             // re-arm delay of the speed check (s)
    float GoodsDamage = 0.0f;           // damage charge of the current job (money)
    float InCityLimit = 100.0f;         // limit printed in the fine notice (km/h)
    float OutCityLimit = 110.0f;        // limit printed in the heavy fine's notice (km/h)
    float MinDamage = 10.0f;            // cargo condition lost per counted hit
    float NewDistace = 0.0f;            // last distance figure shown, before rounding
    eng::Ref<eng::Text> SpeedFineText;  // the fine notice's text
    eng::Ref<eng::Text> SpeedText;      // speed read-out
    eng::Ref<eng::Text> DistaceText;    // distance read-out

    // ---- Profile
    std::string PlayerName;
    eng::Ref<eng::Text> PlayerNameText;
    eng::Ref<eng::Image> PlayerImage;  // the profile picture
    eng::Sprite PlayerGuestImage;      // shown there for a player who is not signed in
    eng::Ref<eng::Text> VersionText;

    // ---- Panels switched as a set by PanelSettings
    eng::Ref<eng::GameObject> PlayPanel;
    eng::Ref<eng::GameObject> TimerPanel;
    eng::Ref<eng::GameObject> MiniMap;
    eng::Ref<eng::GameObject> MinMapObj;
    eng::Ref<eng::GameObject> GoodsPanel;
    eng::Ref<eng::GameObject> TimeOutPanel;
    eng::Ref<eng::GameObject> PausePanel;
    eng::Ref<eng::GameObject> SettingPanel;
    eng::Ref<eng::GameObject> SettingBack;
    eng::Ref<eng::GameObject> InfoPanel;
    eng::Ref<eng::GameObject> StorePanel;
    eng::Ref<eng::GameObject> CompletePanel;
    eng::Ref<eng::GameObject> HomeGarage;
    eng::Ref<eng::GameObject> GarageMiddlePanel;
    eng::Ref<eng::GameObject> JobPanel;
    eng::Ref<eng::GameObject> ProfileTopPanel;
    eng::Ref<eng::GameObject> ProfileBottomPanel;
    eng::Ref<eng::GameObject> FinePanel;
    eng::Ref<eng::GameObject> GoodsInfoPanel;
    eng::Ref<eng::GameObject> CityMapPanel;
    eng::Ref<eng::GameObject> LoadingScreen;
    eng::Ref<eng::GameObject> TruckPanel;
    eng::Ref<eng::GameObject> TrailerPanel;
    eng::Ref<eng::GameObject> QualityPanel;  // result notice of a job
    eng::Ref<eng::GameObject> ExitPanel;     // exit prompt

    // ---- Cab controls and gauges
    eng::Ref<eng::GameObject> EngineStart_UI;   // its image shown = engine running
    eng::Ref<eng::GameObject> HandBrake_UI;     // its image shown = handbrake engaged
    eng::Ref<eng::GameObject> HeadLight_On_UI;  // its image shown = headlights on
    eng::Ref<eng::GameObject> LeftIn;
    eng::Ref<eng::GameObject> RightIn;
    eng::Ref<eng::GameObject> GearBack;
    eng::Ref<eng::GameObject> GearForward;
    eng::Ref<eng::GameObject> GBI;  // reverse-gear indicator: active = reverse selected
    eng::Ref<eng::GameObject> GFI;  // forward-gear indicator: active = forward selected
    eng::Ref<eng::GameObject> PassLightOB;
    eng::Ref<eng::GameObject> SteerOn;  // markers of the chosen control
    eng::Ref<eng::GameObject> TouchOn;
    eng::Ref<eng::GameObject> AccelerometerOn;
    eng::Ref<eng::Text> SteerText;  // labels of the three control choices
    eng::Ref<eng::Text> TouchText;
    eng::Ref<eng::Text> AccelerometerText;
    eng::Color ControlColor = eng::Color::White();  // colour of the chosen label
    eng::Ref<eng::GameObject> Meter1;
    eng::Ref<eng::GameObject> Meter2;
    eng::Ref<eng::GameObject> Meter3;
    eng::Ref<eng::GameObject> Meter4;
    eng::Ref<eng::GameObject> Meter5;

    // ---- The camera's intro show: each city's viewpoints, the first one first
    std::vector<eng::Ref<eng::Transform>> T1;
    std::vector<eng::Ref<eng::Transform>> T2;
    std::vector<eng::Ref<eng::Transform>> T3;
    std::vector<eng::Ref<eng::Transform>> T4;

    // ---- Sliders
    eng::Ref<eng::Slider> EffectSlider;
    eng::Ref<eng::Slider> MusicSlider;
    eng::Ref<eng::Slider> FuelSlider;
    eng::Ref<eng::Slider> GoodsDamageSlider;

    // ---- Garage (arrays indexed by truck number)
    std::vector<std::string> TruckName;
    std::vector<std::string> TruckPriceString;
    std::vector<int> TruckPrice;  // remaining price; 0 = owned
    eng::Ref<eng::Text> NameText;
    eng::Ref<eng::Text> PriceText;
    eng::Ref<eng::GameObject> BuyInGarage;
    eng::Ref<eng::GameObject> PriceTextButton;
    eng::Ref<eng::GameObject> DriveButton;
    eng::Ref<eng::GameObject> DriveHint;  // the drive hint, over an owned truck only
    eng::Ref<eng::GameObject> NoCoinPromptPanel;

    // ---- Jobs and minimap
    std::vector<eng::Ref<eng::GameObject>> Mission;       // job objects, 5 per city
    int MissionNum = 0;                                   // index into Mission of the running job
    std::vector<eng::Ref<eng::GameObject>> PickPoints;    // pick point markers, one per city
    std::vector<eng::Ref<TrailerManager>> PlayerTrailer;  // each city's parked trailer
    eng::Ref<eng::GameObject> currentMissionTrigger;      // the job point of the job page
    std::vector<std::string> CurCityName;                 // city display names, by city
    eng::Ref<eng::Text> GoodsInfoText;                    // the goods info panel's text
    float MaxHealth = 100.0f;  // full cargo condition, set at acceptance
    float xp = 0.0f;           // share of a job's experience withheld (0..1)

    // ---- Job board: one entry a row (the row count is CourierCompany's length)
    std::vector<eng::Ref<eng::Text>> CourierCompany;
    std::vector<eng::Ref<eng::Text>> CourierName;  // the city the job starts from
    std::vector<eng::Ref<eng::Text>> CourierType;
    std::vector<eng::Ref<eng::Text>> TypeName;     // destination city
    std::vector<eng::Ref<eng::Text>> CourierDest;  // distance
    std::vector<eng::Ref<eng::Text>> CourierTime;
    std::vector<eng::Ref<eng::Text>> CostText;     // "$" and the fee
    std::vector<eng::Ref<eng::Image>> TrailerImage;
    std::vector<eng::Sprite> TrailerSprite;  // board pictures, by trailer variant
    eng::Ref<eng::Text> CityNameText;        // "Selected City " and the name
    std::string CityName;
    glm::vec2 MapMin{0.0f};  // minimap panel anchors in its corner layout (screen fractions)
    glm::vec2 MapMax{0.0f};

    // ---- Tutorial hints, laid out visible in the scene until TutorialSetting hides them
    eng::Ref<eng::GameObject> TutorialPanel;
    eng::Ref<eng::GameObject> StartTut;
    eng::Ref<eng::GameObject> AcceleratorTut;
    eng::Ref<eng::GameObject> TrailerTut;
    eng::Ref<eng::GameObject> MapTut;
    eng::Ref<eng::GameObject> NewTut;

    // ---- Lifecycle
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- Start-up and per frame
    void GameStart();
    void GameUpdate();
    void PlayerReference();
    void CurrentSelectTruck();
    void PlayerUpdate();
    void HideFreeModeObjects();
    void CheckMissionStatus();
    void SpawnOnStart();
    void RetryTransform();
    void PlayGame();
    void GameContinue();

    // ---- Panel states
    void PanelSettings(int Num);

    // ---- Scene changes
    void ExitToGame();
    void HomeCall();
    void SceneOne();
    void SceneTwo();
    void Retry();
    void SceneThree();
    void SceneFour();
    void LoadButton3(int num);
    eng::Routine LoadSceneM3();
    void ActiveFreeMode(int num);

    // ---- Money, save data, application
    void GetGold();
    void SetGold();
    void GetMoreGold(int money);
    void ResetSaveData();
    void QuitGame();
    void MoreGames(const std::string& AppLink);

    // ---- Garage
    void TruckPanelC();
    void TruckPanelDone();
    void TruckNext();
    void TruckPrev();
    void CheckTruckPrice();
    void CheckTruckPrefs(bool CheckOn);
    void BuyTruck();

    // ---- Cab controls
    void CheckControls();
    void GearChange();
    void HandBreackButton();
    void HeadLightON();
    void HornPlay();
    void TurnLeft();
    void TurnRight();
    void TurnBothOn();

    // ---- Profile and achievements
    void GetPlayerProfile();
    void AchivementCheck();
    void showMyAchievement();
    void downloadImg();

    // ---- Tutorial
    void TutorialSetting(int num);

    // ---- Jobs, trailer, rules
    void PickPointActive(int num, bool done);
    void PickPointsActive();
    void JobStatus();
    void CitySelected(int num);
    void AcceptMission();
    void DeclineMission();
    void MissionContinue();
    void MissionUiTrigger();
    void MissionPanelActivate();
    eng::Routine MissionTriggerActive();
    void GetGoodsInfo();
    void PlayerHolt();
    void PlayerHoltGo();
    void HoltGo();
    void TrailerSet(int Num);
    void TrailerLoad();
    void TrailerUnload();
    void TrailerNext();
    void TrailerPre();
    void ActiveOnMissionTrailer();
    void TrailerPanelC();
    void GetSpeedFine();
    void InvokeOnceInFiveSec();
    void GetDistance();
    void GetFuel();
    void GetDamageFine();

    // ---- Camera and minimap
    void CheckCamView();
    void StartCameraUI();
    void GetMapTartget();
    void MapClick();
    void MiniMapCall();

    // The settings sliders' volumes (full volume for a slider the scene does not have); the
    // trucks' sound loops read them.
    static SoundVolumes SliderVolumes();

    static void Reflect(eng::TypeBuilder<PlayManager>& t);

private:
    // Start-up and the truck
    void KeepTruckIndexInRange();
    eng::GameObject& SelectedTruck() const;     // the playerTruck entry at CurrentTruck
    eng::GameObject* StoredSpawnPoint() const;  // the SpawnPoints entry of "SpawnPoint"
    void BindTruckComponents(eng::GameObject& truck);
    static void PlaceAt(eng::GameObject& truck, const eng::GameObject& marker);
    int SavedTruckPrice(size_t truck, const char* key);
    void RebindChangedTruck();  // binds the truck chosen in the panel, in the city  // the store's, unless it cannot be right

    // Profile and achievements
    void SignInPlayer();
    void ShowName(const std::string& name);
    void ShowSignedInName(const AchievementsService& service);
    void ShowStoredNameOrGuest();
    // The achievement's record flag is set (present and not 0).
    static bool AchievementRecorded(const char* flag);
    // Reports `achievement` as unlocked; its completion sets `flag` to 1.
    static void ReportAchievement(const char* achievement, const char* flag);
    void CheckMoneyAchievements();
    void CheckFirstPurchase();

    // Road rules
    void ChargeFine(float fine);
    void ShowFine(float limit);

    // Jobs
    void FillBoardRow(size_t row, const Missions& job);
    void CountDelivery();

    // Cab
    eng::Routine IndecatorOn();
    void ShowIndicators(bool left, bool right, bool on);

    // Layouts
    void ResetPanels();
    void ShowDrivingPanels();
    void GiveExtraTime();
    void GoodsDamageCheck();
    void TimeOutCheck();
    void ChooseControl(int controlsSet, const eng::Ref<eng::GameObject>& marker,
                       const eng::Ref<eng::Text>& label);
    void ShowControlChoice(const eng::Ref<eng::GameObject>& marker,
                           const eng::Ref<eng::Text>& label);
    void SetSteeringFlags(bool tilt, bool steeringWheel);

    // Trailer: the current city's parked trailer, or null (with a warning)
    TrailerManager* CityTrailer() const;

    // Scene changes
    void SetRequestedScene(int index);
    void SetPreview(int preview);
    void LoadTarget(int buildIndex);
    void ShowLoadProgress(float progress);

    // The truck prices the scene configures, kept before the store's prices replace them.
    std::vector<int> configuredTruckPrice_;
};

}  // namespace game
