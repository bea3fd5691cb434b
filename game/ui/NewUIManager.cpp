#include "game/ui/NewUIManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/jobs/DistanceBonus.h"
#include "game/jobs/GoodDamageCharges.h"
#include "game/jobs/JobMoneyBonus.h"
#include "game/jobs/MissionButtonScript.h"
#include "game/jobs/NewDropPoint.h"
#include "game/jobs/NewGameManager.h"
#include "game/jobs/TImerScript.h"
#include "game/jobs/TotalRevenueBonus.h"
#include "game/jobs/TotalTImeBonus.h"
#include "game/jobs/TrafficViolationCharges.h"
#include "game/core/AchievementsService.h"
#include "game/core/PlayManager.h"
#include "game/ui/TweenGroup.h"
#include "game/vehicle/ChaseCamera.h"
#include "game/vehicle/DRVCarControllerV2.h"

namespace game {

eng::Ref<NewUIManager> NewUIManager::instance;

namespace {

// The object tagged `tag`, or null with a warning naming the tag and the action that needed it.
eng::GameObject* FindTagged(const char* tag, const char* action) {
    eng::GameObject* found = eng::GameObject::FindWithTag(tag);
    if (!found)
        eng::Log::Warning(eng::Str("NewUIManager::", action, ": no object tagged \"", tag, "\""));
    return found;
}

// The root of the player's truck: two levels above its body tagged "mainTruck".
eng::Transform* PlayerTruckRoot(const char* action) {
    eng::GameObject* body = FindTagged("mainTruck", action);
    if (!body) return nullptr;
    eng::Transform* parent = body->transform()->parent();
    eng::Transform* root = parent ? parent->parent() : nullptr;
    if (!root) {
        eng::Log::Warning(eng::Str("NewUIManager::", action, ": ", body->transform()->Path(),
                                   " has no parent two levels up"));
    }
    return root;
}

// The truck-following camera follows `root` from now on.
void FollowTruck(eng::Transform& root) {
    if (ChaseCamera* camera = eng::FindObjectOfType<ChaseCamera>()) camera->playerCar = &root;
}

void DestroyAtOnce(eng::Object* object) {
    eng::World::Current().DestroyNow(object);
}

constexpr const char* kSteeringChoiceKey = "con";
constexpr int kJobsPerCity = 5;
constexpr int kFirstJobRow = 4;  // the job list panel's first job row
constexpr int kMaxTimeBonus = 500;      // dollars
constexpr float kTicketCharge = 250.0f;  // dollars a traffic ticket
constexpr float kDistanceBonus = 200.0f;  // dollars, every delivery
constexpr int kSecuredDropsToReport = 3;
constexpr int kChoiceArrowButtons = 0;
constexpr int kChoiceSteeringWheel = 1;

// The player's truck controller; before one is bound, the first the scene has (which, with AI
// cars about, may be any of them).
DRVCarControllerV2* PlayerController() {
    if (PlayManager* hub = PlayManager::instance.get()) {
        if (DRVCarControllerV2* bound = hub->Controls.get()) return bound;
    }
    return eng::FindObjectOfType<DRVCarControllerV2>();
}

// Shows picture `index` of `pictures` on the image of `option`, when both are there.
void ShowPicture(const eng::Ref<eng::GameObject>& option, const std::vector<eng::Sprite>& pictures,
                 size_t index) {
    eng::GameObject* object = option.get();
    eng::Image* image = object ? object->GetComponent<eng::Image>() : nullptr;
    if (image && index < pictures.size()) image->sprite = pictures[index];
}

template <class Figure>
void ClearFigure(Figure& figure) {
    figure._earnedRewards = 0.0f;
    figure._rewards = 0.0f;
}

}  // namespace

void NewUIManager::ApplyGuiControls() {
    eng::GUI::enabled = guiControlsEnabled;
}

void NewUIManager::Awake() {
    instance = this;
}

void NewUIManager::Start() {
    _gmInstance = eng::FindObjectOfType<NewGameManager>();
    _trafficInstance = eng::FindObjectOfType<TrafficViolationCharges>();
    _goodsDamage = eng::FindObjectOfType<GoodDamageCharges>();
    _tymBonusInstance = eng::FindObjectOfType<TotalTImeBonus>();
    _jbInstance = eng::FindObjectOfType<game::JobMoneyBonus>();
    _distInstance = eng::FindObjectOfType<DistanceBonus>();
    _totRvInstance = eng::FindObjectOfType<TotalRevenueBonus>();
    _conCompltPannel = eng::GameObject::FindWithTag("contractsPage");
    _tymResetInstance = eng::FindObjectOfType<TImerScript>();
    Invoke(&NewUIManager::HomeScreen, 0.5f);
}

// The home screen needs nothing more once the scene has started; kept as the scheduled step
// that scenes and the console can call.
void NewUIManager::HomeScreen() {}

// ---- Screen actions

void NewUIManager::EnableStartButtons() {
    guiControlsEnabled = true;
    ApplyGuiControls();
}

void NewUIManager::DisableStartButtons() {
    guiControlsEnabled = false;
    ApplyGuiControls();
}

void NewUIManager::EnableLoadingPannel() {
    _loadingPannel->SetActive(true);
}

void NewUIManager::DisableLoadingPannel() {
    _loadingPannel->SetActive(false);
}

void NewUIManager::PausePannel() {
    DisableSteeringCOntrols();
    DisableStartButtons();
}

void NewUIManager::ContinuePauseButton() {
    EnableStartButtons();
    SteeringOrButtons();
}

void NewUIManager::LevelCompletePannelEnable() {}

// The completion page's other continue: the completion figures cleared (the total keeps its
// value), the delivered trailer set removed, the camera back on the truck, and the finishing
// panel blinked off while the drop point goes away.
void NewUIManager::ContinueLevelCOmplete() {
    eng::GameObject* loaded = FindTagged("loadedTruck", "ContinueLevelCOmplete");
    if (!loaded) return;
    ClearCompletionFigures();
    DestroyAtOnce(loaded);
    eng::Transform* root = PlayerTruckRoot("ContinueLevelCOmplete");
    if (!root) return;
    _currentMissionTriggerPoint->SetActive(true);
    FollowTruck(*root);
    StartRoutine(ContinueLevelCompleteRoutine());
}

void NewUIManager::ClearCompletionFigures() {
    ClearFigure(*_trafficInstance);
    ClearFigure(*_goodsDamage);
    ClearFigure(*_tymBonusInstance);
    ClearFigure(*_jbInstance);
    ClearFigure(*_distInstance);
}

eng::Routine NewUIManager::ContinueLevelCompleteRoutine() {
    ClearFigure(*_tymBonusInstance);
    // Ends any settlement still running on the drop point.
    if (NewDropPoint* dropPoint = eng::FindObjectOfType<NewDropPoint>()) {
        DestroyAtOnce(dropPoint->gameObject());
    }
    co_await eng::Seconds{1.4f};
    _loadingPannel->SetActive(false);
    EnableStartButtons();
    _levelCompletePannelFinishScreen->SetActive(false);
    co_await eng::Seconds{1.8f};
    _levelCompletePannelFinishScreen->SetActive(true);
    _tymResetInstance->ResetTImer();
}

// Replaces the home screen's truck by the playable one behind the loading panel.
void NewUIManager::Drive() {
    StartRoutine(DriveRoutine());
}

eng::Routine NewUIManager::DriveRoutine() {
    _loadingPannel->SetActive(true);
    _homscrTruck = FindTagged("homeScr", "Drive");
    co_await eng::Seconds{0.12f};
    const bool found = static_cast<bool>(_homscrTruck);
    if (found) DestroyAtOnce(_homscrTruck.get());
    eng::Transform* root = found ? PlayerTruckRoot("Drive") : nullptr;
    _loadingPannel->SetActive(false);  // also when the action stops here: no stuck loading panel
    if (!root) co_return;
    FollowTruck(*root);
    co_await eng::Seconds{0.18f};
    EnableStartButtons();
}

// ---- Job list and settlement formulas

// Rows are the job list panel's children 4 to 8: row -> first child (its job button) -> first
// child is the title, and the title's first child the fee.
void NewUIManager::LevelSelectScreenPrompt() {
    if (eng::GameObject* start = eng::GameObject::FindWithTag("MissionStartPoint")) {
        start->SetActive(false);
        if (start->transform()->childCount() > 0)
            start->transform()->GetChild(0)->gameObject()->SetActive(false);
    }
    NewGameManager& jobs = *NewGameManager::instance;
    eng::Transform& list = *_lvlSelectPropmt->transform();
    for (int i = 0; i < kJobsPerCity; ++i) {
        const Missions* job = jobs.MissionAt(jobs._currentCityNo, i);
        if (!job || list.childCount() <= i + kFirstJobRow) return;
        eng::Transform& row = *list.GetChild(i + kFirstJobRow);
        eng::Transform& button = *row.GetChild(0);
        eng::Transform& title = *button.GetChild(0);
        SetLabel(title.gameObject()->GetComponent<eng::Text>(), job->_shipMentTitle);
        SetLabel(title.GetChild(0)->gameObject()->GetComponent<eng::Text>(),
                 eng::NumberText(job->_cashPoints));
        if (auto* script = button.gameObject()->GetComponent<MissionButtonScript>())
            script->ShowJobOf(jobs._currentCityNo, job->_keyIndex);
    }
}

// r x 500 / L of the time left over d = L - R (R the clock's time taken in whole seconds),
// at most 500: a delivery in no time earns 500, one at the last second 0, and one after an
// extension the overrun's share.
float NewUIManager::CalculateTimeBonus() {
    const Missions* job = NewGameManager::instance->CurrentMission();
    const TImerScript& clock = *TImerScript::instance;
    if (!job) return 0.0f;
    const float limit = job->_timers;
    const float left = limit - (clock.minutes * 60.0f + clock.seconds);
    const int r = eng::RoundHalfEven(left);
    return std::min(std::fabs(static_cast<float>(r * kMaxTimeBonus) / limit),
                    static_cast<float>(kMaxTimeBonus));
}

float NewUIManager::trafficViolationPenalty() {
    return NewGameManager::instance->_trafficTickets * kTicketCharge;
}

// Not part of the pay-out; an undamaged delivery counts towards achievement_secured.
float NewUIManager::GoodsDamageCharges() {
    const Missions* job = NewGameManager::instance->CurrentMission();
    const float charge = PlayManager::instance->GoodsDamage * (job ? job->_cashPoints : 0.0f);
    if (charge == 0.0f) CountSecuredDelivery();
    return charge;
}

// The first undamaged delivery creates "SecuredDrop" with 0; each later one adds 1, and
// the fourth reports the achievement to a signed-in player.
void NewUIManager::CountSecuredDelivery() {
    if (!eng::Prefs::HasKey("SecuredDrop")) {
        eng::Prefs::SetInt("SecuredDrop", 0);
        return;
    }
    const int secured = eng::Prefs::GetInt("SecuredDrop") + 1;
    eng::Prefs::SetInt("SecuredDrop", secured);
    if (secured == kSecuredDropsToReport && eng::Prefs::GetInt("Secured") == 0 &&
        AchievementsService::Current().IsSignedIn()) {
        AchievementsService::Current().ReportProgress(
            "achievement_secured", 100.0, [](bool) { eng::Prefs::SetInt("Secured", 1); });
    }
}

float NewUIManager::JobMoneyBonus() {
    const Missions* job = NewGameManager::instance->CurrentMission();
    return job ? job->_cashPoints : 0.0f;
}

float NewUIManager::TDistanceBonus() {
    return kDistanceBonus;
}

// ---- Steering mode of the mission screens

void NewUIManager::StartEngine() {
    DRVCarControllerV2* truck = PlayerController();
    if (!truck) return;
    _currTruck = truck->gameObject();
    truck->engineRunning = true;
}

void NewUIManager::SteeringSelect() {
    eng::Prefs::SetInt(kSteeringChoiceKey, kChoiceSteeringWheel);
    ShowSteeringChoice(1, 2);
}

void NewUIManager::ButtonControl() {
    eng::Prefs::SetInt(kSteeringChoiceKey, kChoiceArrowButtons);
    ShowSteeringChoice(0, 3);
}

void NewUIManager::ShowSteeringChoice(size_t steeringPicture, size_t buttonsPicture) {
    ShowPicture(_steeringButtons, _swipeInages, steeringPicture);
    ShowPicture(_buttonsCOntrols, _swipeInages, buttonsPicture);
}

void NewUIManager::SteeringOrButtons() {
    switch (eng::Prefs::GetInt(kSteeringChoiceKey)) {
        case kChoiceArrowButtons:
            DisableSteeringCOntrols();
            break;
        case kChoiceSteeringWheel:
            EnableSteeringControls();
            break;
        default:
            break;
    }
}

void NewUIManager::EnableSteeringControls() {
    SetSteeringWheel(true);
}

void NewUIManager::DisableSteeringCOntrols() {
    SetSteeringWheel(false);
}

void NewUIManager::SetSteeringWheel(bool on) {
    if (DRVCarControllerV2* truck = PlayerController()) truck->steeringWheelControl = on;
}

void NewUIManager::Reflect(eng::TypeBuilder<NewUIManager>& t) {
    t.Instance(&instance)
        .Field("_gmInstance", &NewUIManager::_gmInstance)
        .Field("_trafficInstance", &NewUIManager::_trafficInstance)
        .Field("_goodsDamage", &NewUIManager::_goodsDamage)
        .Field("_tymBonusInstance", &NewUIManager::_tymBonusInstance)
        .Field("_jbInstance", &NewUIManager::_jbInstance)
        .Field("_distInstance", &NewUIManager::_distInstance)
        .Field("_totRvInstance", &NewUIManager::_totRvInstance)
        .Field("_conCompltPannel", &NewUIManager::_conCompltPannel)
        .Field("_tymResetInstance", &NewUIManager::_tymResetInstance)
        .Field("_lvlSelectPropmt", &NewUIManager::_lvlSelectPropmt)
        .Field("_loadingPannel", &NewUIManager::_loadingPannel)
        .Field("_currentMissionTriggerPoint", &NewUIManager::_currentMissionTriggerPoint)
        .Field("_levelCompletePannelFinishScreen", &NewUIManager::_levelCompletePannelFinishScreen)
        .Field("_swipeInages", &NewUIManager::_swipeInages)
        .Field("_steeringButtons", &NewUIManager::_steeringButtons)
        .Field("_buttonsCOntrols", &NewUIManager::_buttonsCOntrols)
        .Field("_currTruck", &NewUIManager::_currTruck)
        .Field("_homscrTruck", &NewUIManager::_homscrTruck)
        .Field("_garageAttributesPannel", &NewUIManager::_garageAttributesPannel)
        .Field("_totalTimeBonus", &NewUIManager::_totalTimeBonus)
        .Field("_totalDistancePoints", &NewUIManager::_totalDistancePoints)
        .Field("_jobMoney", &NewUIManager::_jobMoney)
        .Field("_goodDamagedCharges", &NewUIManager::_goodDamagedCharges)
        .Field("_trafficViolations", &NewUIManager::_trafficViolations)
        .Field("_totalRevenue", &NewUIManager::_totalRevenue)
        .Field("_truckText", &NewUIManager::_truckText)
        .Field("_buySprite", &NewUIManager::_buySprite)
        .Field("_selectSprite", &NewUIManager::_selectSprite)
        .Field("_priceTag", &NewUIManager::_priceTag)
        .Field("_cashText", &NewUIManager::_cashText)
        .Field("_homeScreenPannel", &NewUIManager::_homeScreenPannel)
        .Field("currentSelectdTruck", &NewUIManager::currentSelectdTruck)
        .Field("_truckNameText", &NewUIManager::_truckNameText)
        .Field("_truckInstantiatePosition", &NewUIManager::_truckInstantiatePosition)
        .Field("_garagePannelUIObject", &NewUIManager::_garagePannelUIObject)
        .Action("HomeScreen", &NewUIManager::HomeScreen)
        .Action("LevelSelectScreenPrompt", &NewUIManager::LevelSelectScreenPrompt)
        .Action("EnableStartButtons", &NewUIManager::EnableStartButtons)
        .Action("DisableStartButtons", &NewUIManager::DisableStartButtons)
        .Action("EnableLoadingPannel", &NewUIManager::EnableLoadingPannel)
        .Action("DisableLoadingPannel", &NewUIManager::DisableLoadingPannel)
        .Action("PausePannel", &NewUIManager::PausePannel)
        .Action("ContinuePauseButton", &NewUIManager::ContinuePauseButton)
        .Action("LevelCompletePannelEnable", &NewUIManager::LevelCompletePannelEnable)
        .Action("ContinueLevelCOmplete", &NewUIManager::ContinueLevelCOmplete)
        .Action("Drive", &NewUIManager::Drive)
        .Action("StartEngine", &NewUIManager::StartEngine)
        .Action("SteeringOrButtons", &NewUIManager::SteeringOrButtons)
        .Action("SteeringSelect", &NewUIManager::SteeringSelect)
        .Action("ButtonControl", &NewUIManager::ButtonControl)
        .Action("EnableSteeringControls", &NewUIManager::EnableSteeringControls)
        .Action("DisableSteeringCOntrols", &NewUIManager::DisableSteeringCOntrols);
}

}  // namespace game
