#include "game/jobs/JobsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/jobs/NewGameManager.h"
#include "game/jobs/TImerScript.h"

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
}

}  // namespace game
