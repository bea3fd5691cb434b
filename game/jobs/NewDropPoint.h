#pragma once
// NewDropPoint: the completion manager of a city delivery; the scene's one instance (the one
// made last) is reached through `instance`. JobDoneTrigger stops the clock, fills the time and
// distance lines of the completion page and starts the settlement routine, a fixed timeline:
//
//   step  action                                                      then wait (s)
//   0     unlock the city's next job; the GUI controls off              0.25
//   1     compute the terms; add experience; store the level            0.05
//   2     time bonus figure counts                                      0.32
//   3     distance bonus figure counts                                  0.32
//   4     (pause)                                                       1.15
//   5     job fee figure counts                                         0.32
//   6     goods damage charge (PlayManager::GetDamageFine) counts       0.32
//   7     traffic charge figure counts                                  0.15
//   8     total counts; the total is paid into "MyMoney"; time line     0.15
//
// so the total starts and the money is paid 2.88 s after the delivery.
//
// What a scene file binds: _uimng, _gmngInst, _tmInst, the six figures (_toytymBonus, _dstb,
// _jbInst, _gdch, _traffcVic, _totalrvnInst; _toRb is not read), _experInts, and the texts
// _levelText, _exPointsTextRty, _timetakentextminutes, _distancetakentext. Keep it on an
// object that stays active through the settlement (its routine stops with it).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
template <class T>
class TypeBuilder;
class Text;
}  // namespace eng

namespace game {

class NewUIManager;
class NewGameManager;
class TImerScript;
class TotalTImeBonus;
class DistanceBonus;
class JobMoneyBonus;
class TotalRevenueBonus;
class GoodDamageCharges;
class TrafficViolationCharges;
class ExperiencePts;

// The player level for a total experience, or -1 outside the table (below 100, from 15000).
int LevelForExperience(int xpPoints);

class NewDropPoint : public eng::Behaviour {
    ENG_COMPONENT(NewDropPoint)

public:
    static eng::Ref<NewDropPoint> instance;

    eng::Ref<NewUIManager> _uimng;
    eng::Ref<NewGameManager> _gmngInst;
    eng::Ref<TImerScript> _tmInst;
    eng::Ref<TotalTImeBonus> _toytymBonus;
    eng::Ref<DistanceBonus> _dstb;
    eng::Ref<JobMoneyBonus> _jbInst;
    eng::Ref<TotalRevenueBonus> _toRb;
    eng::Ref<GoodDamageCharges> _gdch;
    eng::Ref<TrafficViolationCharges> _traffcVic;
    eng::Ref<TotalRevenueBonus> _totalrvnInst;
    eng::Ref<ExperiencePts> _experInts;
    eng::Ref<eng::Text> _levelText;
    eng::Ref<eng::Text> _exPointsTextRty;
    eng::Ref<eng::Text> _timetakentextminutes;
    eng::Ref<eng::Text> _distancetakentext;
    int _xpthisMission = 0;  // experience granted by this delivery
    // The settlement terms of the current delivery (dollars).
    float timeBonus = 0.0f;
    float trafficPenalty = 0.0f;
    float goodsDamagePenalty = 0.0f;
    float jbMnbonus = 0.0f;
    float dstBonus = 0.0f;
    std::string timeTakenString;
    float timeTakenSeconds = 0.0f;  // time taken by the job (s)

    void Awake() override;

    // The delivery.
    void JobDoneTrigger();
    eng::Routine levelFinishRoutine();
    void EarnedXpPoints();
    float ReducedXpPoints(float _earnedXP);
    void UnlockNextMission();
    void XpPointsAndLevelUp();

    static void Reflect(eng::TypeBuilder<NewDropPoint>& t);

private:
    void ComputeTerms();
    void Pay();
};

}  // namespace game
