#include "game/jobs/JobsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/jobs/DistanceBonus.h"
#include "game/jobs/GoodDamageCharges.h"
#include "game/jobs/JobMoneyBonus.h"
#include "game/jobs/NewDropPoint.h"
#include "game/jobs/NewGameManager.h"
#include "game/jobs/TImerScript.h"
#include "game/jobs/TotalRevenueBonus.h"
#include "game/jobs/TotalTImeBonus.h"
#include "game/jobs/TrafficViolationCharges.h"

namespace game {

void RegisterJobsTypes(eng::TypeRegistry& registry) {
    eng::RegisterRecord<Missions>("Missions", [](eng::RecordBuilder<Missions>& r) {
        r.Field("_timers", &Missions::_timers)
            .Field("_trailerIndex", &Missions::_trailerIndex)
            .Field("_keyIndex", &Missions::_keyIndex)
            .Field("_expPoints", &Missions::_expPoints)
            .Field("_cashPoints", &Missions::_cashPoints)
            .Field("_cityNo", &Missions::_cityNo)
            .Field("_shipMentTitle", &Missions::_shipMentTitle);
    });
    eng::RegisterRecord<GameLevels>("GameLevels", [](eng::RecordBuilder<GameLevels>& r) {
        r.Field("_cityNo", &GameLevels::_cityNo).Field("_missions", &GameLevels::_missions);
    });
    registry.Add<NewGameManager>();
    registry.Add<TImerScript>();
    registry.Add<NewDropPoint>();
    registry.Add<TotalTImeBonus>();
    registry.Add<DistanceBonus>();
    registry.Add<JobMoneyBonus>();
    registry.Add<GoodDamageCharges>();
    registry.Add<TrafficViolationCharges>();
    registry.Add<TotalRevenueBonus>();
}

}  // namespace game
