// PlayManager: the road rules of a job — the speeding fine and its notice, the speed and
// distance read-outs, the job fuel gauge and the cargo damage charge.
//
// The speed check runs at most once every OnceInSec seconds of game time: a check sets
// OnceInFiveSec and schedules InvokeOnceInFiveSec to clear it. A spell of speeding is fined
// once (SpeedLimitFifty, and SpeedLimitEighty for the heavy tier) until a check finds the
// truck back at or below the limit.

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementsService.h"
#include "game/core/PlayManager.h"
#include "game/jobs/NewGameManager.h"
#include "game/ui/TweenGroup.h"

namespace game {

namespace {

constexpr float kSpeedLimit = 100.0f;       // fined strictly above (km/h)
constexpr float kFine = 100.0f;             // money
constexpr float kHeavySpeedLimit = 110.0f;  // the heavy fine, strictly above (km/h)
constexpr float kHeavyFine = 500.0f;        // money
constexpr float kExpertSpeed = 100.0f;      // the expert achievement, at or above (km/h)
constexpr float kKilometreSwitch = 250.0f;  // world units from which the read-out shows " km"
constexpr float kDamageChargePerPoint = 10.0f;
constexpr float kDamageChargeCap = 1000.0f;

}  // namespace

void PlayManager::GetSpeedFine() {
    if (OnceInFiveSec) return;
    if (MissionActive) {
        OnceInFiveSec = true;
        // The heavier tier is tested first, or the 100 km/h test would always catch it.
        if (speed > kHeavySpeedLimit) {
            // A spell already fined at the lower tier still pays the heavy fine once.
            if (!SpeedLimitEighty) ChargeFine(kHeavyFine);
            SpeedLimitEighty = true;
            SpeedLimitFifty = true;
            ShowFine(OutCityLimit);
        } else if (speed > kSpeedLimit) {
            if (!IsShown(FinePanel)) {
                if (!SpeedLimitFifty) ChargeFine(kFine);
                SpeedLimitFifty = true;
                ShowFine(InCityLimit);
            }
        } else {
            SpeedLimitFifty = false;
            SpeedLimitEighty = false;
            SetShown(FinePanel, false);
            SetLabel(SpeedFineText, "No Mission Active Now");
        }
    }
    if (speed >= kExpertSpeed && !AchievementRecorded("expert") &&
        AchievementsService::Current().IsSignedIn())
        ReportAchievement("achievement_expert_trucker", "expert");
    Invoke(&PlayManager::InvokeOnceInFiveSec, OnceInSec);
}

void PlayManager::InvokeOnceInFiveSec() {
    OnceInFiveSec = false;
}

// The fine leaves the money at once; with less in hand the money goes to 0. The balance is
// read from the store first: a driving scene does not keep it in memory.
void PlayManager::ChargeFine(float fine) {
    CurruntFine = fine;
    GetGold();
    const int charge = eng::RoundHalfAway(CurruntFine);
    Gold = Gold < charge ? 0 : Gold - charge;
    SetGold();
    if (!AchievementRecorded("whizz") && AchievementsService::Current().IsSignedIn())
        ReportAchievement("achievement_whizz", "whizz");
}

void PlayManager::ShowFine(float limit) {
    SetShown(FinePanel, true);
    SetLabel(SpeedFineText, "Regular speed limit = " + eng::NumberText(limit) +
                                " KMPH\nTotal Fine = " + eng::NumberText(CurruntFine) + " $");
}

// Under 250 units the figure is a quarter of the units in " m", from 250 the units over 250
// in " km": the two scales do not meet (249 shows 62 m, 250 shows 1 km).
void PlayManager::GetDistance() {
    const NewGameManager* jobs = NewGameManager::instance.get();
    if (MissionActive && playerIns && jobs) {
        if (const Missions* job = jobs->CurrentMission()) {
            const float d =
                glm::distance(playerIns->transform()->position(), job->_dropPoint.position);
            const float whole = std::trunc(d);
            const bool far = d >= kKilometreSwitch;
            NewDistace = far ? whole / kKilometreSwitch : whole * 0.25f;
            SetLabel(DistaceText,
                     std::to_string(eng::RoundHalfEven(NewDistace)) + (far ? " km" : " m"));
        }
    }
    SetLabel(SpeedText, std::to_string(eng::RoundHalfEven(speed)) + " Km/h");
}

// The job gauge shows the elapsed part of the job's time; nothing reads it back.
void PlayManager::GetFuel() {
    eng::Slider* gauge = FuelSlider.get();
    if (!gauge) return;
    const float v = gauge->value();
    gauge->SetValue(v <= gauge->maxValue ? v + eng::Time::deltaTime() : gauge->maxValue);
}

void PlayManager::GetDamageFine() {
    const eng::Slider* cargo = GoodsDamageSlider.get();
    if (!cargo) return;
    GoodsDamage =
        std::min((cargo->maxValue - cargo->value()) * kDamageChargePerPoint, kDamageChargeCap);
}

}  // namespace game
