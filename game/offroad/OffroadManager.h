#pragma once
// OffroadManager: the series of twenty offroad levels in "PlayTwo" (indices 0..19), reached
// through `instance`. At the level's start it places the drop point (and the pick-up marker),
// shows the level's course, puts the truck on the level's start and starts the count-down from
// the level's time limit; stopping in the drop point completes the level: the level's cash, a
// time bonus and the health bonus are paid, the next level is unlocked and the completion page
// shows. In free driving ("IsFreeMode" 1) there is no drop point and no clock.
//
// Each level has its own ground (LevelGround: the shaped terrain, its bridges, water and fall
// zones), shown for the level played in either mode and, unlike the course, left standing at
// completion so the truck keeps the ground under it. Free driving drives the level's ground
// from the level's start.
//
// CurrentPlayer is the clone of the chosen truck that PlayManager::PlayerReference made: it is
// the truck being driven.
//
// What a scene file binds: LDetail (the level table), ActivateLevel, LevelGround and LevelSpawn
// (one entry a level), DropObject and PickObject (prefabs), LastPoint, CameraObject, CompletePanel,
// LoadPanel, the completion page's texts and Horn. Button actions: NextLevel, RetryLevel,
// RetryLevelLoad, CompleteToContinue, ActivateLevelObject, LoadLevel, LoadLevelwait,
// PlayHorn, OnLevelComplete.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/content/Prefab.h"
#include "engine/core/Ref.h"
#include "game/jobs/NewGameManager.h"

namespace eng {
template <class T>
class TypeBuilder;
class Text;
class AudioSource;
}  // namespace eng

namespace game {

inline constexpr int kLastLevel = 19;  // the series has levels 0..19

// The time bonus for finishing in `taken` seconds of a `limit`: 500 at once, falling to 0 at
// the limit and rising again past it (by the distance from the limit), never above 500.
float LevelTimeBonus(float limit, float taken);

class OffroadManager : public eng::Behaviour {
    ENG_COMPONENT(OffroadManager)

public:
    static eng::Ref<OffroadManager> instance;

    bool IsFreeMode = false;
    std::vector<LevelDetail> LDetail;
    std::vector<eng::Ref<eng::GameObject>> ActivateLevel;  // each level's course
    std::vector<eng::Ref<eng::GameObject>> LevelGround;    // each level's ground
    std::vector<eng::Ref<eng::GameObject>> LevelSpawn;     // each level's start pose
    eng::Prefab DropObject;
    eng::Prefab PickObject;
    bool PickObjectActive = false;
    int CurrentLevel = 0;  // index of the level being played
    eng::Ref<eng::GameObject> CurrentPlayer;
    eng::Ref<eng::GameObject> CurrentSpawn;
    eng::Ref<eng::GameObject> CurrentActiveLevel;
    eng::Ref<eng::GameObject> CurrentGround;
    eng::Ref<eng::GameObject> CurrentDropObj;
    eng::Ref<eng::GameObject> LastPoint;     // where a retry from the last checkpoint puts the truck
    eng::Ref<eng::GameObject> CameraObject;  // raised above the truck on every respawn
    float TotalCash = 0.0f;
    float TimeBonus = 0.0f;
    float HealthBonus = 0.0f;  // paid on every completion (dollars)
    float JobTimer = 0.0f;     // s
    eng::Ref<eng::GameObject> CompletePanel;
    eng::Ref<eng::GameObject> LoadPanel;
    eng::Ref<eng::Text> CashText, TimerText, TimerText2, TimerText3, DistanceText, TimeBonusText,
        HealthBonusText, TotalCashText;
    eng::Ref<eng::AudioSource> Horn;
    bool UseFrameCap = true;   // the offroad scene runs at 60 frames a second
    bool UseFrameUtil = true;  // with debugOn, frames of no game time are logged
    bool debugOn = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Caps the program at 60 frames a second when UseFrameCap is set; the cap stays after the
    // scene is left, until something sets another.
    void FrameRateCap();

    // Sets up the current level once the player's truck is bound.
    void OnLevelStart();
    // The saved level to play ("Levelnum", 0 when absent), then the level's set-up.
    void LevelStartInit();
    void InitInstanceLevel();
    // Puts the truck back on the last checkpoint passed, or on the level's start.
    void RetryLevel(bool UseCheckPoint);
    void RetryLevel() { RetryLevel(false); }
    // The truck stopped in the drop point: pay, unlock the next level, show the completion page.
    void OnLevelComplete();
    void NextLevel();
    void RetryLevelLoad();
    void CompleteToContinue();
    void ActivateLevelObject();
    void LoadLevel();
    void LoadLevelwait();
    void PlayHorn();
    void MissionTimer();

    // The current level's record; an empty one (with a warning) when the table lacks it.
    const LevelDetail& Level() const;

    static void Reflect(eng::TypeBuilder<OffroadManager>& t);

private:
    void FrameRateUtil();
    void ResetCameraPos();
    void TimeBonusGet();
    void HealthBonusGet();
    void InvokeTimeTextM();
    void CoupleLevelTrailer();
    void ShowLevelOnMap() const;
    void Trace(const std::string& line) const;
};

}  // namespace game
