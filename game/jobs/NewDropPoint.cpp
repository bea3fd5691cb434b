/*
 * Settles a finished delivery: it stops the clock, opens the next job, works out pay and
 * experience, and adds the total to the saved money. JobDoneTrigger does the immediate part and
 * starts levelFinishRoutine, which runs UnlockNextMission, ComputeTerms and Pay in that order with
 * waits between. Terms pass through member fields to the counting figures, and Pay reads most of
 * its sum back from those figures. The job is found through NewGameManager's current indices, so
 * these must not change before ComputeTerms is done.
 */
#include "game/jobs/NewDropPoint.h"

#include <string>

#include "engine/core/NumberText.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/core/PlayManager.h"
#include "game/jobs/DistanceBonus.h"
#include "game/jobs/ExperiencePts.h"
#include "game/jobs/GoodDamageCharges.h"
#include "game/jobs/JobMoneyBonus.h"
#include "game/jobs/NewGameManager.h"
#include "game/jobs/TImerScript.h"
#include "game/jobs/TotalRevenueBonus.h"
#include "game/jobs/TotalTImeBonus.h"
#include "game/jobs/TrafficViolationCharges.h"
#include "game/ui/NewUIManager.h"
#include "game/ui/TweenGroup.h"

namespace game {

eng::Ref<NewDropPoint> NewDropPoint::instance;

namespace {

constexpr int kLastJobIndex = 4;

// The first experience of each level 1..15; level 15 ends below 15000.
constexpr int kLevelStarts[] = {100,  300,  700,  1200,  1800,  2500,  3300, 4200,
                                5200, 6300, 7500, 8800, 10200, 11700, 13300};
constexpr int kLevelTableEnd = 15000;

}  // namespace

// Counts the starts that are not above the experience. For 750 the starts 100, 300 and 700 are
// passed and 1200 ends the loop, giving level 3; exactly 300 already gives 2, and 14999 gives 15.
int LevelForExperience(int xpPoints) {
    if (xpPoints < kLevelStarts[0] || xpPoints >= kLevelTableEnd) return -1;
    int level = 0;
    for (int start : kLevelStarts) {
        if (xpPoints < start) break;
        ++level;
    }
    return level;
}

void NewDropPoint::Awake() {
    instance = this;
}

void NewDropPoint::JobDoneTrigger() {
    PlayManager& hub = *PlayManager::instance;
    TImerScript& clock = *_tmInst;
    // Read once, so the time line, timeTakenSeconds and the clock's conversion all use the same
    // value.
    const float taken = clock._thetimetaken;
    hub.MissionUiTrigger();
    // MissionNum is the index stored at acceptance, 5 * city + job, so city 2 with job 3 gives 13.
    // The range check covers a scene whose Mission list is empty or shorter.
    if (hub.MissionNum >= 0 && static_cast<size_t>(hub.MissionNum) < hub.Mission.size())
        SetShown(hub.Mission[static_cast<size_t>(hub.MissionNum)], false);
    clock.levelComplete = true;
    clock.startCounter = false;
    // Whole minutes are cut, not rounded: 150 s gives 2.5 and shows "2 mins", while 45 s shows "45
    // secs".
    SetLabel(_timetakentextminutes,
             taken >= 60.0f
                 ? eng::WholeNumberText(static_cast<float>(static_cast<int>(taken / 60.0f))) + " mins"
                 : eng::WholeNumberText(taken) + " secs");
    SetLabel(_distancetakentext, "90 km");
    StartRoutine(levelFinishRoutine());
    // Set after the routine is started, yet still in time for ComputeTerms, which runs only after
    // the routine's first wait.
    timeTakenSeconds = taken;
    clock.ConvertSecondsToMinutes(taken);
}

eng::Routine NewDropPoint::levelFinishRoutine() {
    // Uses the city and job indices of the delivered job, so it runs before anything can choose
    // another.
    UnlockNextMission();
    if (NewUIManager* ui = _uimng.get()) ui->DisableStartButtons();
    co_await eng::Seconds{0.25f};
    ComputeTerms();
    co_await eng::Seconds{0.05f};
    _toytymBonus->CountTo(timeBonus);
    co_await eng::Seconds{0.32f};
    _dstb->CountTo(dstBonus);
    co_await eng::Seconds{0.32f};
    co_await eng::Seconds{1.15f};
    _jbInst->CountTo(jbMnbonus);
    co_await eng::Seconds{0.32f};
    // Worked out again so that the figure and Pay both use the current charge.
    PlayManager::instance->GetDamageFine();
    _gdch->CountTo(PlayManager::instance->GoodsDamage);
    co_await eng::Seconds{0.32f};
    _traffcVic->CountTo(trafficPenalty);
    co_await eng::Seconds{0.15f};
    // Has to follow the CountTo calls, because it adds up the figures' _earnedRewards and not the
    // term fields.
    Pay();
    SetLabel(_timetakentextminutes, _tmInst->timerText ? _tmInst->timerText->text : "");
    co_await eng::Seconds{0.15f};
}

void NewDropPoint::ComputeTerms() {
    NewUIManager& ui = *_uimng;
    timeBonus = ui.CalculateTimeBonus();
    trafficPenalty = ui.trafficViolationPenalty();
    // The damage charge is brought up to date here, not only at its figure's step: the
    // secured-delivery check inside GoodsDamageCharges would otherwise judge this delivery
    // by the previous one's charge.
    PlayManager::instance->GetDamageFine();
    goodsDamagePenalty = ui.GoodsDamageCharges();
    jbMnbonus = ui.JobMoneyBonus();
    dstBonus = ui.TDistanceBonus();
    // Experience is stored first, since the level is derived from the saved total and the two
    // labels below read both saved values back.
    EarnedXpPoints();
    XpPointsAndLevelUp();
    SetLabel(_exPointsTextRty, std::to_string(eng::Prefs::GetInt("xpPoints")));
    SetLabel(_levelText, "Level " + std::to_string(eng::Prefs::GetInt("curLvl")));
}

// The total is rounded (halves away from zero) before it is added, so the money stays whole;
// a negative total lowers it, below zero if need be.
void NewDropPoint::Pay() {
    PlayManager& hub = *PlayManager::instance;
    // With time 120.5, distance 80, fee 1000, damage 200 and traffic 250 the total is 750.5, which
    // is paid as 751; saved money of 300 becomes 1051.
    const float total = _toytymBonus->_earnedRewards + _dstb->_earnedRewards +
                        _jbInst->_earnedRewards - hub.GoodsDamage - _traffcVic->_earnedRewards;
    _totalrvnInst->CountTo(total);
    hub.Gold = eng::Prefs::GetInt("MyMoney") + eng::RoundHalfAway(total);
    eng::Prefs::SetInt("MyMoney", hub.Gold);
}

void NewDropPoint::EarnedXpPoints() {
    const Missions* job = NewGameManager::instance->CurrentMission();
    if (!job) return;
    const float earned = job->_expPoints;
    // The cast drops the fraction: 75 points with a PlayManager xp of 0.25 lose 18.75, leaving
    // 56.25, and 56 are granted.
    _xpthisMission = static_cast<int>(earned - ReducedXpPoints(earned));
    eng::Prefs::SetInt("xpPoints", eng::Prefs::GetInt("xpPoints") + _xpthisMission);
}

float NewDropPoint::ReducedXpPoints(float _earnedXP) {
    return PlayManager::instance->xp * _earnedXP;
}

void NewDropPoint::XpPointsAndLevelUp() {
    const int level = LevelForExperience(eng::Prefs::GetInt("xpPoints"));
    // Outside the level table the saved level is left as it was.
    if (level >= 0) eng::Prefs::SetInt("curLvl", level);
}

void NewDropPoint::UnlockNextMission() {
    const NewGameManager& jobs = *NewGameManager::instance;
    // The city's last job has no successor; leaving here also avoids the warning MissionAt would
    // log for index 5.
    if (jobs._currMissionIndex >= kLastJobIndex) return;
    const Missions* next = jobs.MissionAt(jobs._currentCityNo, jobs._currMissionIndex + 1);
    // The job buttons test only that the key exists, so writing it again on a repeated delivery
    // changes nothing for them.
    if (next) eng::Prefs::SetInt(std::to_string(next->_keyIndex), 1);
}

void NewDropPoint::Reflect(eng::TypeBuilder<NewDropPoint>& t) {
    t.Instance(&instance)
        .Field("_uimng", &NewDropPoint::_uimng)
        .Field("_gmngInst", &NewDropPoint::_gmngInst)
        .Field("_tmInst", &NewDropPoint::_tmInst)
        .Field("_toytymBonus", &NewDropPoint::_toytymBonus)
        .Field("_dstb", &NewDropPoint::_dstb)
        .Field("_jbInst", &NewDropPoint::_jbInst)
        .Field("_toRb", &NewDropPoint::_toRb)
        .Field("_gdch", &NewDropPoint::_gdch)
        .Field("_traffcVic", &NewDropPoint::_traffcVic)
        .Field("_totalrvnInst", &NewDropPoint::_totalrvnInst)
        .Field("_experInts", &NewDropPoint::_experInts)
        .Field("_levelText", &NewDropPoint::_levelText)
        .Field("_exPointsTextRty", &NewDropPoint::_exPointsTextRty)
        .Field("_timetakentextminutes", &NewDropPoint::_timetakentextminutes)
        .Field("_distancetakentext", &NewDropPoint::_distancetakentext)
        .Field("_xpthisMission", &NewDropPoint::_xpthisMission)
        .Field("timeBonus", &NewDropPoint::timeBonus)
        .Field("trafficPenalty", &NewDropPoint::trafficPenalty)
        .Field("goodsDamagePenalty", &NewDropPoint::goodsDamagePenalty)
        .Field("jbMnbonus", &NewDropPoint::jbMnbonus)
        .Field("dstBonus", &NewDropPoint::dstBonus)
        .Field("timeTakenString", &NewDropPoint::timeTakenString)
        .Field("timeTakenSeconds", &NewDropPoint::timeTakenSeconds)
        .Action("JobDoneTrigger", &NewDropPoint::JobDoneTrigger)
        .Action("EarnedXpPoints", &NewDropPoint::EarnedXpPoints)
        .Action("UnlockNextMission", &NewDropPoint::UnlockNextMission)
        .Action("XpPointsAndLevelUp", &NewDropPoint::XpPointsAndLevelUp);
}

}  // namespace game
