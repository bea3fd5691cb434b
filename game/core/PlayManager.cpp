#include "game/core/PlayManager.h"

#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/rules/ManagerOnTruck.h"
#include "game/vehicle/ChaseCamera.h"
#include "game/vehicle/DRVCarControllerV2.h"
#include "game/vehicle/LightManager.h"
#include "game/vehicle/TrailerManager.h"

namespace game {

eng::Ref<PlayManager> PlayManager::instance;

void PlayManager::Awake() {
    instance = this;
}

void PlayManager::Start() {}

void PlayManager::Update() {}

void PlayManager::GameStart() {}

void PlayManager::GameUpdate() {}

void PlayManager::PlayerReference() {}

void PlayManager::CurrentSelectTruck() {}

void PlayManager::PlayerUpdate() {}

void PlayManager::HideFreeModeObjects() {}

void PlayManager::CheckMissionStatus() {}

void PlayManager::SpawnOnStart() {}

void PlayManager::RetryTransform() {}

void PlayManager::PlayGame() {}

void PlayManager::GameContinue() {}

void PlayManager::PanelSettings(int) {}

void PlayManager::ExitToGame() {}

void PlayManager::HomeCall() {}

void PlayManager::SceneOne() {}

void PlayManager::SceneTwo() {}

void PlayManager::Retry() {}

void PlayManager::SceneThree() {}

void PlayManager::SceneFour() {}

void PlayManager::LoadButton3(int) {}

eng::Routine PlayManager::LoadSceneM3() {
    co_return;
}

void PlayManager::ActiveFreeMode(int) {}

void PlayManager::GetGold() {}

void PlayManager::SetGold() {}

void PlayManager::GetMoreGold(int) {}

void PlayManager::ResetSaveData() {}

void PlayManager::QuitGame() {}

void PlayManager::MoreGames(const std::string&) {}

void PlayManager::TruckPanelC() {}

void PlayManager::TruckPanelDone() {}

void PlayManager::TruckNext() {}

void PlayManager::TruckPrev() {}

void PlayManager::CheckTruckPrice() {}

void PlayManager::CheckTruckPrefs(bool) {}

void PlayManager::BuyTruck() {}

void PlayManager::CheckControls() {}

void PlayManager::GearChange() {}

void PlayManager::HandBreackButton() {}

void PlayManager::HeadLightON() {}

void PlayManager::HornPlay() {}

void PlayManager::TurnLeft() {}

void PlayManager::TurnRight() {}

void PlayManager::TurnBothOn() {}

void PlayManager::GetPlayerProfile() {}

void PlayManager::AchivementCheck() {}

void PlayManager::TutorialSetting(int) {}

void PlayManager::PickPointActive(int, bool) {}

void PlayManager::JobStatus() {}

void PlayManager::CitySelected(int) {}

void PlayManager::AcceptMission() {}

void PlayManager::DeclineMission() {}

void PlayManager::MissionContinue() {}

void PlayManager::MissionUiTrigger() {}

void PlayManager::MissionPanelActivate() {}

void PlayManager::PlayerHolt() {}

void PlayManager::PlayerHoltGo() {}

void PlayManager::TrailerSet(int) {}

void PlayManager::TrailerLoad() {}

void PlayManager::TrailerUnload() {}

void PlayManager::TrailerNext() {}

void PlayManager::TrailerPre() {}

void PlayManager::ActiveOnMissionTrailer() {}

void PlayManager::TrailerPanelC() {}

void PlayManager::GetSpeedFine() {}

void PlayManager::GetDistance() {}

void PlayManager::GetFuel() {}

void PlayManager::GetDamageFine() {}

void PlayManager::CheckCamView() {}

void PlayManager::StartCameraUI() {}

void PlayManager::GetMapTartget() {}

void PlayManager::MapClick() {}

void PlayManager::MiniMapCall() {}

void PlayManager::Reflect(eng::TypeBuilder<PlayManager>& t) {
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
        .Field("CurruntFine", &PlayManager::CurruntFine)
        .Field("OnceInFiveSec", &PlayManager::OnceInFiveSec)
        .Field("OnceInSec", &PlayManager::OnceInSec)
        .Field("GoodsDamage", &PlayManager::GoodsDamage)
        .Field("PlayerName", &PlayManager::PlayerName)
        .Field("PlayerNameText", &PlayManager::PlayerNameText)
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
        .Field("NoCoinPromptPanel", &PlayManager::NoCoinPromptPanel)
        .Field("Mission", &PlayManager::Mission)
        .Field("MissionNum", &PlayManager::MissionNum)
        .Field("PickPoints", &PlayManager::PickPoints)
        .Field("PlayerTrailer", &PlayManager::PlayerTrailer)
        .Field("MapMin", &PlayManager::MapMin)
        .Field("MapMax", &PlayManager::MapMax)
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
        .Action("TutorialSetting", &PlayManager::TutorialSetting)
        .Action("JobStatus", &PlayManager::JobStatus)
        .Action("CitySelected", &PlayManager::CitySelected)
        .Action("AcceptMission", &PlayManager::AcceptMission)
        .Action("DeclineMission", &PlayManager::DeclineMission)
        .Action("MissionContinue", &PlayManager::MissionContinue)
        .Action("MissionUiTrigger", &PlayManager::MissionUiTrigger)
        .Action("MissionPanelActivate", &PlayManager::MissionPanelActivate)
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
