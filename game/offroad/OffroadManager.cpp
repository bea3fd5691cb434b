/*
 * Takes an offroad level from its start to its pay. OnLevelStart reads the saved level,
 * InitInstanceLevel looks up that level's objects and places truck, camera and course, and
 * OnLevelComplete stops time, works out the bonuses and pays them into the saved money.
 * `CurrentLevel` indexes the level table and the lists beside it, so it is settled before anything
 * reads Level(). `LastPoint` is the respawn marker through which RetryLevel places the truck.
 * Other systems are reached through their `instance` and passed over when absent.
 */
#include "game/offroad/OffroadManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/core/PlayManager.h"
#include "game/core/SaturatingSum.h"
#include "game/jobs/TImerScript.h"
#include "game/map/MiniMapManager.h"
#include "game/rules/FuelSystem.h"
#include "game/ui/TweenGroup.h"
#include "game/ui/UIAnimation.h"
#include "game/vehicle/TrailerManager.h"
#include "game/world/RigidMove.h"

namespace game {

namespace {

constexpr float kMostTimeBonus = 500.0f;  // dollars
constexpr float kCameraRise = 10.0f;      // m above the truck on a respawn

void MoveTo(eng::GameObject& object, const eng::GameObject& marker) {
    object.transform()->SetPositionAndRotation(marker.transform()->position(),
                                               marker.transform()->rotation());
}

// The truck's own body is the first under its object; without one only the object moves.
void MoveTruck(eng::GameObject& truck, const eng::GameObject& marker) {
    const eng::Transform& to = *marker.transform();
    if (auto* body = truck.GetComponentInChildren<eng::Rigidbody>(true)) {
        MoveRigidly(*body, to.position(), to.rotation());
    } else {
        truck.transform()->SetPositionAndRotation(to.position(), to.rotation());
    }
}

// The lists may be shorter than the level table: a level without an entry gets an empty reference,
// which the callers test before use.
template <class T>
eng::Ref<eng::GameObject> EntryOrNull(const std::vector<eng::Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    return list[static_cast<size_t>(index)];
}

}  // namespace

float LevelTimeBonus(float limit, float taken) {
    // A level without a limit earns nothing, which also keeps the division below from dividing by
    // 0.
    if (limit <= 0.0f) return 0.0f;
    // Whole seconds left earn their share of the most: a limit of 300 s with 200 s taken leaves
    // 100, and 100 * 500 / 300 is about 166.67. The cap matters when rounding lifts the time left
    // above the limit: 0.6 s unused rounds to 1 and would give about 833.
    const float left = static_cast<float>(eng::RoundHalfEven(limit - taken));
    return std::min(std::fabs(left * kMostTimeBonus / limit), kMostTimeBonus);
}

eng::Ref<OffroadManager> OffroadManager::instance;

void OffroadManager::Awake() {
    instance = this;
}

void OffroadManager::Start() {
    FrameRateCap();
}

void OffroadManager::Update() {
    FrameRateUtil();
}

void OffroadManager::FrameRateCap() {
    if (UseFrameCap) eng::Application::SetTargetFrameRate(60);
}

// A frame whose game time is a whole multiple of 30 s is in practice a frame of none, while
// time is stopped: worth a line when looking into a paused level.
void OffroadManager::FrameRateUtil() {
    const float frame = eng::Time::deltaTime();
    if (UseFrameUtil && debugOn && std::fmod(frame, 30.0f) == 0.0f)
        eng::Log::Info(eng::Str("OffroadManager: frame duration ", frame));
}

void OffroadManager::Trace(const std::string& line) const {
    if (debugOn) eng::Log::Info(line);
}

const LevelDetail& OffroadManager::Level() const {
    // Static, because the function returns a reference: callers always get a valid level, with
    // default values when the index is outside the table.
    static const LevelDetail kNoLevel;
    if (CurrentLevel >= 0 && CurrentLevel < static_cast<int>(LDetail.size()))
        return LDetail[static_cast<size_t>(CurrentLevel)];
    // A scene without a level table (a bare test scene) has nothing to set up.
    if (!LDetail.empty()) eng::Log::Warning(eng::Str("OffroadManager: the level table has no level ", CurrentLevel));
    return kNoLevel;
}

// ---- Level start

void OffroadManager::OnLevelStart() {
    // The saved setting can only switch free driving on; any other value leaves the flag as it
    // was.
    if (eng::Prefs::GetInt("IsFreeMode") == 1) IsFreeMode = true;
    if (UIAnimation* ui = UIAnimation::instance.get()) ui->ResetFailureCounters();
    // A scene without a level table (a bare test scene) has no level to start.
    if (LDetail.empty()) return;
    // This settles `CurrentLevel`, so it must come before the clock reads the level's limit. Free
    // driving gets no time limit.
    LevelStartInit();
    if (!IsFreeMode) {
        if (TImerScript* timer = TImerScript::instance.get()) {
            timer->ConvertSecondsToMinutes(Level().Timer);
            timer->startCounter = true;
        }
    }
}

void OffroadManager::LevelStartInit() {
    if (eng::Prefs::HasKey("Levelnum")) {
        CurrentLevel = eng::Prefs::GetInt("Levelnum");
    } else {
        // The first run stores level 0, so the key exists from then on.
        eng::Prefs::SetInt("Levelnum", 0);
        CurrentLevel = 0;
    }
    InitInstanceLevel();
}

void OffroadManager::InitInstanceLevel() {
    // NextLevel may step past the end; the last level is then played again, and its number is
    // saved.
    if (CurrentLevel >= kLastLevel) {
        CurrentLevel = kLastLevel;
        eng::Prefs::SetInt("Levelnum", kLastLevel);
    }
    // A damaged save can hold a negative level: play the first.
    if (CurrentLevel < 0) CurrentLevel = 0;
    // Fetched first, since placing the truck, marker, trailer and camera below all need it.
    // Without a hub the truck already set is kept.
    if (PlayManager* hub = PlayManager::instance.get()) CurrentPlayer = hub->playerIns;
    CurrentSpawn = EntryOrNull(LevelSpawn, CurrentLevel);
    CurrentActiveLevel = EntryOrNull(ActivateLevel, CurrentLevel);
    CurrentGround = EntryOrNull(LevelGround, CurrentLevel);
    // The ground is switched on before the truck is put down.
    if (CurrentGround && !CurrentGround->activeSelf()) CurrentGround->SetActive(true);
    const LevelDetail& level = Level();
    // Free driving has no course but the level's ground, which is shaped round its start.
    if (IsFreeMode && CurrentSpawn && CurrentPlayer) MoveTruck(*CurrentPlayer, *CurrentSpawn);
    if (!IsFreeMode && !LDetail.empty()) {
        CurrentDropObj = eng::Instantiate(DropObject, level.DropPoint.position, level.DropPoint.rotation);
        if (PickObjectActive)
            eng::Instantiate(PickObject, level.PickPoint.position, level.PickPoint.rotation);
        if (CurrentActiveLevel && !CurrentActiveLevel->activeSelf()) CurrentActiveLevel->SetActive(true);
        // Puts the truck on the level's start and, from level 1 on, couples its trailer.
        RetryLevel(false);
    }
    // The marker ends up where the truck now stands, so a respawn in free driving has a place to
    // return to even though RetryLevel(false) was not called.
    if (LastPoint && CurrentPlayer) MoveTo(*LastPoint, *CurrentPlayer);
    // Free driving skipped the RetryLevel above, which is where a played level couples its
    // trailer.
    if (IsFreeMode) CoupleLevelTrailer();
    ResetCameraPos();
    if (FuelSystem* fuel = FuelSystem::instance.get(); fuel && fuel->FuelInUse) fuel->NotiFiFuelFill(true);
    if (UIAnimation* ui = UIAnimation::instance.get()) ui->SwitchOverSteps(0);
    if (FuelSystem* fuel = FuelSystem::instance.get(); fuel && !IsFreeMode && !LDetail.empty())
        fuel->StartLevelFull(level.Timer);
    ShowLevelOnMap();
}

// The minimap draws the route of the level played, not every level's.
void OffroadManager::ShowLevelOnMap() const {
    MiniMapManager* map = eng::FindObjectOfType<MiniMapManager>();
    // The road network's routes must bear these names, counted from 0: the first level looks for
    // "level 0". Without such a route MiniMapManager draws the whole network.
    if (map && !LDetail.empty()) map->ShowRoute("level " + std::to_string(CurrentLevel));
}

void OffroadManager::CoupleLevelTrailer() {
    PlayManager* hub = PlayManager::instance.get();
    if (!hub || !hub->TrailerM) return;
    hub->TrailerSet(Level().TrailerNumber);
    // The trailer is turned to stand straight behind the truck where it now stands.
    if (CurrentPlayer) hub->TrailerM->TrailerReset = CurrentPlayer->transform();
    // Comes after `TrailerReset` is set, so that the reset has the current truck to go by; without
    // a trailer there is nothing to turn.
    if (hub->TrailerM->Trailer) hub->TrailerM->ResetTrailerTransform();
}

void OffroadManager::ResetCameraPos() {
    if (!CameraObject || !CurrentPlayer) return;
    // Only the position changes; the camera keeps its rotation.
    CameraObject->transform()->SetPosition(CurrentPlayer->transform()->position() +
                                           glm::vec3(0.0f, kCameraRise, 0.0f));
}

// With `UseCheckPoint` the truck goes to wherever the marker was last left; without it the marker
// is first taken back to the level's start. If the level has no start, the marker stays put in
// both cases.
void OffroadManager::RetryLevel(bool UseCheckPoint) {
    if (!LastPoint || !CurrentPlayer) {
        if (!LDetail.empty()) eng::Log::Warning("OffroadManager: no truck or respawn marker to put back");
        return;
    }
    if (!UseCheckPoint && CurrentSpawn) MoveTo(*LastPoint, *CurrentSpawn);
    // Must follow the marker's move, as the truck is placed on the marker.
    MoveTruck(*CurrentPlayer, *LastPoint);
    ResetCameraPos();
    Trace("Load Trailer");
    // The first level is driven without coupling a trailer here.
    if (CurrentLevel == 0) return;
    Trace("Load Trailer Done");
    CoupleLevelTrailer();
}

// ---- Completion

void OffroadManager::OnLevelComplete() {
    const LevelDetail& level = Level();
    TImerScript* timer = TImerScript::instance.get();
    eng::Time::SetTimeScale(0.0f);
    // Stopped before the figures are read, so the time taken is final.
    if (timer) timer->startCounter = false;
    SetShown(CompletePanel, true);
    SetLabel(CashText, eng::NumberText(level.Cash));
    SetLabel(TimerText2, eng::NumberText(level.Timer));
    SetLabel(DistanceText, level.Distance);
    if (CurrentActiveLevel) CurrentActiveLevel->SetActive(false);
    // Both bonuses come before the sum in `TotalCash`, and the time bonus also before
    // InvokeTimeTextM, which clears the time taken that it is worked out from.
    TimeBonusGet();
    HealthBonusGet();
    if (UIAnimation* ui = UIAnimation::instance.get()) ui->CompletePageOpen(true);
    eng::Prefs::SetInt("UnlockNum", CurrentLevel + 1);
    TotalCash = level.Cash + TimeBonus + HealthBonus;
    if (PlayManager* hub = PlayManager::instance.get()) {
        // The balance is read from the save again, so the pay is added to what is stored and not
        // to what the hub happened to hold. Without a hub no money is paid.
        hub->Gold = eng::Prefs::GetInt("MyMoney");
        // The cast drops the cents: 1000 + 166.67 + 50 is 1216.67, and 1216 is paid.
        hub->Gold = SaturatingSum(hub->Gold, static_cast<int>(TotalCash));
        eng::Prefs::SetInt("MyMoney", hub->Gold);
    }
    SetLabel(TotalCashText, eng::WholeNumberText(TotalCash));
    // Taken while the clock still shows the time left; the call below turns it over to the time
    // taken.
    if (timer && timer->timerText) SetLabel(TimerText, timer->timerText->text);
    InvokeTimeTextM();
}

void OffroadManager::TimeBonusGet() {
    const TImerScript* timer = TImerScript::instance.get();
    // Without a clock the level counts as done in 0 s, which earns the full bonus.
    TimeBonus = LevelTimeBonus(Level().Timer, timer ? timer->_thetimetaken : 0.0f);
    SetLabel(TimeBonusText, eng::WholeNumberText(TimeBonus));
}

void OffroadManager::HealthBonusGet() {
    // The health bonus is only shown here; its value is whatever the field holds.
    SetLabel(HealthBonusText, eng::NumberText(HealthBonus));
}

// The clock now shows the time taken, which it copies onto the completion page.
void OffroadManager::InvokeTimeTextM() {
    TImerScript* timer = TImerScript::instance.get();
    if (!timer) return;
    // From now on the clock's own Update copies its text to `TimerText3`.
    timer->levelComplete = true;
    // The time is passed by value, so the call can clear `_thetimetaken` and still split the right
    // number. A second call would find 0 and set the clock to zero.
    timer->ConvertSecondsToMinutes(timer->_thetimetaken);
    if (debugOn && timer->timerText)
        eng::Log::Info("Time Taken Updated Invoke " + timer->timerText->text);
}

// ---- Page buttons

void OffroadManager::NextLevel() {
    CurrentLevel += 1;
    Trace(eng::Str("next level", CurrentLevel));
    if (UIAnimation* ui = UIAnimation::instance.get()) ui->SetOffRaodLevel(CurrentLevel);
    InitInstanceLevel();
    // Last, so that time runs again only when the next level is in place.
    CompleteToContinue();
}

void OffroadManager::RetryLevelLoad() {
    if (UIAnimation* ui = UIAnimation::instance.get()) ui->SetOffRaodLevel(CurrentLevel);
}

void OffroadManager::CompleteToContinue() {
    // Undoes the stop made by OnLevelComplete; without it the game would stand still behind the
    // closed panel.
    eng::Time::SetTimeScale(1.0f);
    SetShown(CompletePanel, false);
}

void OffroadManager::ActivateLevelObject() {
    RetryLevel(false);
    // OnLevelComplete switches the course off, so playing the same level again needs it switched
    // back on.
    if (CurrentActiveLevel && !CurrentActiveLevel->activeSelf()) CurrentActiveLevel->SetActive(true);
}

void OffroadManager::LoadLevel() {
    // Time stays at 0 until another call, such as LoadLevelwait or CompleteToContinue, sets it to
    // 1 again.
    eng::Time::SetTimeScale(0.0f);
}

void OffroadManager::LoadLevelwait() {
    // The truck is put back while time still stands, then the game runs and the loading panel
    // goes.
    RetryLevel(false);
    eng::Time::SetTimeScale(1.0f);
    SetShown(LoadPanel, false);
}

void OffroadManager::PlayHorn() {
    const UIAnimation* ui = UIAnimation::instance.get();
    // Without a UI the sound setting is unknown, and the horn stays silent.
    if (Horn && ui && ui->AudioActive) Horn->Play();
}

void OffroadManager::MissionTimer() {
    // Adds one frame of game time per call, so it has to be called once a frame; while the time
    // scale is 0 it adds nothing.
    JobTimer += eng::Time::deltaTime();
}

void OffroadManager::Reflect(eng::TypeBuilder<OffroadManager>& t) {
    // RetryLevel has two overloads, so its entry below needs the cast to pick the one without
    // arguments.
    t.Instance(&instance)
        .Field("IsFreeMode", &OffroadManager::IsFreeMode)
        .Field("LDetail", &OffroadManager::LDetail)
        .Field("ActivateLevel", &OffroadManager::ActivateLevel)
        .Field("LevelGround", &OffroadManager::LevelGround)
        .Field("LevelSpawn", &OffroadManager::LevelSpawn)
        .Field("DropObject", &OffroadManager::DropObject)
        .Field("PickObject", &OffroadManager::PickObject)
        .Field("PickObjectActive", &OffroadManager::PickObjectActive)
        .Field("CurrentLevel", &OffroadManager::CurrentLevel)
        .Field("CurrentPlayer", &OffroadManager::CurrentPlayer)
        .Field("CurrentSpawn", &OffroadManager::CurrentSpawn)
        .Field("CurrentActiveLevel", &OffroadManager::CurrentActiveLevel)
        .Field("CurrentGround", &OffroadManager::CurrentGround)
        .Field("CurrentDropObj", &OffroadManager::CurrentDropObj)
        .Field("LastPoint", &OffroadManager::LastPoint)
        .Field("CameraObject", &OffroadManager::CameraObject)
        .Field("TotalCash", &OffroadManager::TotalCash)
        .Field("TimeBonus", &OffroadManager::TimeBonus)
        .Field("HealthBonus", &OffroadManager::HealthBonus)
        .Field("JobTimer", &OffroadManager::JobTimer)
        .Field("CompletePanel", &OffroadManager::CompletePanel)
        .Field("LoadPanel", &OffroadManager::LoadPanel)
        .Field("CashText", &OffroadManager::CashText)
        .Field("TimerText", &OffroadManager::TimerText)
        .Field("TimerText2", &OffroadManager::TimerText2)
        .Field("TimerText3", &OffroadManager::TimerText3)
        .Field("DistanceText", &OffroadManager::DistanceText)
        .Field("TimeBonusText", &OffroadManager::TimeBonusText)
        .Field("HealthBonusText", &OffroadManager::HealthBonusText)
        .Field("TotalCashText", &OffroadManager::TotalCashText)
        .Field("Horn", &OffroadManager::Horn)
        .Field("UseFrameCap", &OffroadManager::UseFrameCap)
        .Field("UseFrameUtil", &OffroadManager::UseFrameUtil)
        .Field("debugOn", &OffroadManager::debugOn)
        .Action("FrameRateCap", &OffroadManager::FrameRateCap)
        .Action("OnLevelStart", &OffroadManager::OnLevelStart)
        .Action("OnLevelComplete", &OffroadManager::OnLevelComplete)
        .Action("NextLevel", &OffroadManager::NextLevel)
        .Action("RetryLevel", static_cast<void (OffroadManager::*)()>(&OffroadManager::RetryLevel))
        .Action("RetryLevelLoad", &OffroadManager::RetryLevelLoad)
        .Action("CompleteToContinue", &OffroadManager::CompleteToContinue)
        .Action("ActivateLevelObject", &OffroadManager::ActivateLevelObject)
        .Action("LoadLevel", &OffroadManager::LoadLevel)
        .Action("LoadLevelwait", &OffroadManager::LoadLevelwait)
        .Action("PlayHorn", &OffroadManager::PlayHorn)
        .Action("MissionTimer", &OffroadManager::MissionTimer);
}

}  // namespace game
