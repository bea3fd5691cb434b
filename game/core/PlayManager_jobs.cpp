// PlayManager: the cargo job flow (the board, the job page, acceptance, decline, delivery and
// the way back to free driving).

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/MapItem.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementsService.h"
#include "game/core/PlayManager.h"
#include "game/jobs/MissionButtonScript.h"
#include "game/jobs/NewAcceptButtonScript.h"
#include "game/jobs/NewGameManager.h"
#include "game/jobs/TImerScript.h"
#include "game/rules/FuelSystem.h"
#include "game/ui/TweenGroup.h"
#include "game/ui/UIAnimation.h"
#include "game/vehicle/TrailerManager.h"

namespace game {

namespace {
constexpr int kCityCount = 4;
}  // namespace

void PlayManager::CitySelected(int num) {
    // The menus have no start markers: the choice is kept for the city's next load.
    if (SpawnPoints.empty() && num >= 0 && num < kCityCount) {
        eng::Prefs::SetInt("SpawnPoint", num);
        return;
    }
    if (num < 0 || num >= static_cast<int>(SpawnPoints.size())) {
        eng::Log::Warning(eng::Str("PlayManager.CitySelected: no start marker ", num, " among the ",
                                   SpawnPoints.size(), " SpawnPoints"));
        return;
    }
    SpawnPoint = SpawnPoints[static_cast<size_t>(num)];
    eng::Prefs::SetInt("SpawnPoint", num);
}

// All markers, or only the one of city `num`, with their minimap icons.
void PlayManager::PickPointActive(int num, bool done) {
    for (size_t i = 0; i < PickPoints.size(); ++i) {
        const bool shown = done || static_cast<int>(i) == num;
        SetShown(PickPoints[i], shown);
        eng::GameObject* marker = PickPoints[i].get();
        eng::MapItem* icon = marker ? marker->GetComponentInChildren<eng::MapItem>(true) : nullptr;
        if (icon && shown) icon->ShowIcon();
        if (icon && !shown) icon->HideIcon();
    }
}

void PlayManager::PickPointsActive() {
    PickPointActive(0, true);
}

// ---- The job board

void PlayManager::JobStatus() {
    NewGameManager& jobs = *NewGameManager::instance;
    // A scene without a catalogue has no board to fill.
    if (jobs._gmMissionsLevels.empty()) return;
    const GameLevels* city = jobs.CurrentCity();
    if (!city) return;
    const size_t rows = CourierCompany.size();
    if (city->_missions.size() < rows) {
        eng::Log::Warning(eng::Str("PlayManager.JobStatus: city ", jobs._currentCityNo, " has ",
                                   city->_missions.size(), " jobs for the board's ", rows, " rows"));
    }
    const size_t filled = std::min(rows, city->_missions.size());
    for (size_t i = 0; i < filled && i < TrailerImage.size(); ++i) {
        const int variant = city->_missions[i]._trailerIndex;
        if (variant >= 0 && static_cast<size_t>(variant) < TrailerSprite.size() && TrailerImage[i])
            TrailerImage[i]->sprite = TrailerSprite[static_cast<size_t>(variant)];
    }
    for (size_t i = 0; i < filled; ++i)
        FillBoardRow(i, city->_missions[i]);
    const auto cityIndex = static_cast<size_t>(jobs._currentCityNo);
    CityName = cityIndex < CurCityName.size() ? CurCityName[cityIndex] : std::string();
    SetLabel(CityNameText, "Selected City " + CityName);
    // The job buttons stand for this city's jobs: their titles, prices and locks follow it.
    for (MissionButtonScript* button : eng::FindObjectsOfType<MissionButtonScript>()) {
        if (const Missions* job = jobs.MissionAt(jobs._currentCityNo, button->_missionIndex))
            button->ShowJobOf(jobs._currentCityNo, job->_keyIndex);
    }
}

void PlayManager::FillBoardRow(size_t row, const Missions& job) {
    const auto cell = [row](const std::vector<eng::Ref<eng::Text>>& column,
                            const std::string& text) {
        if (row < column.size()) SetLabel(column[row], text);
    };
    cell(CourierCompany, job.CouriorCompany);
    cell(CourierName, job.CityName);
    cell(CourierType, job.CouriorType);
    cell(TypeName, job.CouriorCity);
    cell(CourierDest, job.ShowDistance);
    cell(CourierTime, job.ShowTime);
    cell(CostText, "$" + eng::NumberText(job._cashPoints));
}

// ---- The job page

void PlayManager::MissionPanelActivate() {
    SteeringGet = false;
    if (IsShown(JobPanel)) return;
    SetShown(MiniMap, false);
    UIAnimation::instance->GameToJobPage();
    if (!AchievementRecorded("FirstJobDone") && AchievementsService::Current().IsSignedIn())
        ReportAchievement("achievement_delivery_agent", "FirstJobDone");
}

void PlayManager::AcceptMission() {
    if (eng::Prefs::GetInt("ControlsSet") == 1) SteeringGet = true;
    TutorialSetting(0);
    if (eng::Slider* cargo = GoodsDamageSlider.get()) {
        cargo->maxValue = MaxHealth;
        cargo->SetValue(MaxHealth);
    }
    if (TImerScript* clock = TImerScript::instance.get()) clock->levelComplete = false;
    SetShown(QualityPanel, true);
    if (IsShown(JobPanel)) {
        SetShown(JobPanel, false);
        SetShown(MiniMap, true);
        SetShown(PlayPanel, true);
        SetShown(MinMapObj, true);
    }
    ActiveOnMissionTrailer();
    UIAnimation& ui = *UIAnimation::instance;
    ui.JobPageToGame();
    ui.ResetFailureCounters();
    if (FuelSystem* fuel = FuelSystem::instance.get()) fuel->NotiFiFuelFillCity(true);
}

void PlayManager::DeclineMission() {
    eng::Time::SetTimeScale(1.0f);
    PlayerHoltGo();
    if (IsShown(JobPanel)) {
        SetShown(MiniMap, true);
        StartRoutine(MissionTriggerActive());
    }
    if (eng::Prefs::GetInt("ControlsSet") == 1) SteeringGet = true;
    UIAnimation::instance->JobPageToGame();
}

// The declined job point stays off for a while, so the truck standing in it can drive away.
eng::Routine PlayManager::MissionTriggerActive() {
    co_await eng::Seconds{10.0f};
    SetShown(currentMissionTrigger, true);
}

// ---- Delivery and the way back to free driving

void PlayManager::MissionUiTrigger() {
    UIAnimation::instance->CompleteJob();
    SetShown(MiniMap, false);
    // A truck with no trailer set of its own has nothing to take away.
    if (TrailerM && TrailerM->Trailer) TrailerM->TrailerOff();
    if (NewAcceptButtonScript* accept = NewAcceptButtonScript::instance.get()) accept->Disable();
    CountDelivery();

    // Each condition is read before any report: a flag is set by the service's answer, which
    // belongs to a later delivery's test.
    const int drops = eng::Prefs::GetInt("DropCount");
    const int cities = eng::Prefs::GetInt("DropCountCity");
    const bool firstJob = !AchievementRecorded("FirstJobDone");
    const bool secondJob = eng::Prefs::GetInt("FirstJobDone") == 1 && !AchievementRecorded("drop2");
    const bool allCities = cities == 4 && !AchievementRecorded("dropcity4");
    const bool fiveDrops = drops == 5 && !AchievementRecorded("drop5");
    const bool threeDrops = drops == 3 && !AchievementRecorded("twin");
    if (!AchievementsService::Current().IsSignedIn()) return;
    if (firstJob) ReportAchievement("achievement_delivery_agent", "FirstJobDone");
    if (secondJob) ReportAchievement("achievement_dropship", "drop2");
    if (allCities) ReportAchievement("achievement_cargo_carrier", "dropcity4");
    if (fiveDrops) ReportAchievement("achievement_terrific_transporter", "drop5");
    if (threeDrops) ReportAchievement("achievement_twin_cargo", "twin");
}

// "DropCount" counts deliveries; "DropCountCity" the different cities delivered in, each
// remembered as "DropCity<city number>" = 1.
void PlayManager::CountDelivery() {
    for (const char* key : {"DropCount", "DropCountCity"}) {
        if (!eng::Prefs::HasKey(key)) eng::Prefs::SetInt(key, 0);
    }
    eng::Prefs::SetInt("DropCount", eng::Prefs::GetInt("DropCount") + 1);
    eng::Prefs::SetInt("DropCity" + std::to_string(NewGameManager::instance->_currentCityNo), 1);
    int cities = 0;
    for (int city = 0; city < kCityCount; ++city)
        cities += eng::Prefs::HasKey("DropCity" + std::to_string(city)) ? 1 : 0;
    eng::Prefs::SetInt("DropCountCity", cities);
}

void PlayManager::MissionContinue() {
    UIAnimation::instance->CompleteToGame();
    SetShown(QualityPanel, false);
    SetShown(MiniMap, true);
    SetShown(currentMissionTrigger, true);
    PlayerHoltGo();
    TrailerUnload();
    if (TutorialOn == 1) TutorialSetting(0);
    PickPointActive(0, true);
    GetGoodsInfo();
}

// Toggles the goods info panel; outside a job it always ends hidden.
void PlayManager::GetGoodsInfo() {
    SetShown(GoodsInfoPanel, !IsShown(GoodsInfoPanel));
    if (MissionActive) {
        if (const Missions* job = NewGameManager::instance->CurrentMission()) {
            SetLabel(GoodsInfoText, "Logistics = " + job->CouriorCompany + "\nProduct = " +
                                        job->CouriorType + "\nDestination = " + job->CouriorCity +
                                        "\nEarnings = " + eng::NumberText(job->_cashPoints) +
                                        " $\nTravel Distance = " + job->ShowDistance + "\n" +
                                        job->ShowTime);
        }
    } else if (IsShown(GoodsInfoPanel)) {
        SetShown(GoodsInfoPanel, false);
    }
}

// The truck's body is frozen in place (kinematic) and let go again.
void PlayManager::PlayerHolt() {
    if (eng::Rigidbody* body = PlayerRB.get()) body->SetIsKinematic(true);
}

void PlayManager::PlayerHoltGo() {
    if (eng::Rigidbody* body = PlayerRB.get()) body->SetIsKinematic(false);
}

void PlayManager::HoltGo() {
    PlayerHoltGo();
}

}  // namespace game
