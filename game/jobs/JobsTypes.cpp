/*
 * Describes the job data types to the reflection system and adds the job components to the given
 * registry. Enums and records go through free functions that take no registry argument, while
 * components go through the registry itself. The data types used by the loading zones are
 * described before those zones are added, and the job records before the managers and page
 * figures.
 */
#include "game/jobs/JobsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/jobs/DistanceBonus.h"
#include "game/jobs/DropPoinTrigger.h"
#include "game/jobs/ExperiencePts.h"
#include "game/jobs/MapSelection.h"
#include "game/jobs/MissionButtonScript.h"
#include "game/jobs/MissionSelectTrigger.h"
#include "game/jobs/NewAcceptButtonScript.h"
#include "game/jobs/GoodDamageCharges.h"
#include "game/jobs/JobMoneyBonus.h"
#include "game/jobs/LoadUnLoad.h"
#include "game/jobs/LoadUnloadClass.h"
#include "game/jobs/NewDropPoint.h"
#include "game/jobs/NewGameManager.h"
#include "game/jobs/TImerScript.h"
#include "game/jobs/TotalRevenueBonus.h"
#include "game/jobs/TotalTImeBonus.h"
#include "game/jobs/TrafficViolationCharges.h"

namespace game {

void RegisterJobsTypes(eng::TypeRegistry& registry) {
    // The numbers repeat the values the enum declares and must change together with them.
    eng::RegisterEnum<TriggerType>("TriggerType", {{"Enter", 0}, {"Stay", 1}, {"Exit", 2}});
    // LoadUnloadClass holds this record by value as TName, so it is described before that
    // component is added.
    eng::RegisterRecord<TriggerName>("TriggerName",
                                     [](eng::RecordBuilder<TriggerName>& r) { r.Field("name", &TriggerName::name); });
    registry.Add<LoadUnLoad>();
    registry.Add<LoadUnloadClass>();
    // Records have their fields listed here in a lambda, whereas the zone components list theirs
    // in a static Reflect of their own.
    eng::RegisterRecord<Place>("Place", [](eng::RecordBuilder<Place>& r) {
        r.Field("position", &Place::position).Field("rotation", &Place::rotation);
    });
    // The string and the member pointer are independent: a member can be renamed in C++ while its
    // registered name stays as it was. A new member has to be added to this chain to be
    // registered.
    eng::RegisterRecord<Missions>("Missions", [](eng::RecordBuilder<Missions>& r) {
        r.Field("_pickUpPoint", &Missions::_pickUpPoint)
            .Field("_dropPoint", &Missions::_dropPoint)
            .Field("_timers", &Missions::_timers)
            .Field("_trailerIndex", &Missions::_trailerIndex)
            .Field("_keyIndex", &Missions::_keyIndex)
            .Field("_expPoints", &Missions::_expPoints)
            .Field("_cashPoints", &Missions::_cashPoints)
            .Field("_cityNo", &Missions::_cityNo)
            .Field("_shipMentTitle", &Missions::_shipMentTitle)
            .Field("_destination", &Missions::_destination)
            .Field("_product", &Missions::_product)
            .Field("_time", &Missions::_time)
            .Field("_distance", &Missions::_distance)
            .Field("CouriorCompany", &Missions::CouriorCompany)
            .Field("CityName", &Missions::CityName)
            .Field("CouriorType", &Missions::CouriorType)
            .Field("CouriorCity", &Missions::CouriorCity)
            .Field("ShowDistance", &Missions::ShowDistance)
            .Field("ShowTime", &Missions::ShowTime);
    });
    // GameLevels and Missions each have a _cityNo; every builder is bound to its own record type,
    // so the equal names do not clash.
    eng::RegisterRecord<GameLevels>("GameLevels", [](eng::RecordBuilder<GameLevels>& r) {
        r.Field("_cityNo", &GameLevels::_cityNo).Field("_missions", &GameLevels::_missions);
    });
    eng::RegisterRecord<LevelDetail>("LevelDetail", [](eng::RecordBuilder<LevelDetail>& r) {
        r.Field("PickPoint", &LevelDetail::PickPoint)
            .Field("DropPoint", &LevelDetail::DropPoint)
            .Field("Cash", &LevelDetail::Cash)
            .Field("Timer", &LevelDetail::Timer)
            .Field("TimeBonus", &LevelDetail::TimeBonus)
            .Field("HealthBonus", &LevelDetail::HealthBonus)
            .Field("TrailerNumber", &LevelDetail::TrailerNumber)
            .Field("JobNumber", &LevelDetail::JobNumber)
            .Field("Distance", &LevelDetail::Distance);
    });
    registry.Add<NewGameManager>();
    registry.Add<TImerScript>();
    registry.Add<NewDropPoint>();
    registry.Add<TotalTImeBonus>();
    // DistanceBonus, JobMoneyBonus and GoodDamageCharges share the SettlementFigure base and
    // describe themselves through ReflectFigure, yet each is a component type of its own and needs
    // its own entry.
    registry.Add<DistanceBonus>();
    registry.Add<JobMoneyBonus>();
    registry.Add<GoodDamageCharges>();
    registry.Add<TrafficViolationCharges>();
    registry.Add<TotalRevenueBonus>();
    registry.Add<ExperiencePts>();
    registry.Add<MissionSelectTrigger>();
    registry.Add<MissionButtonScript>();
    registry.Add<NewAcceptButtonScript>();
    registry.Add<MapSelection>();
    // A further job component needs both a line in this list and its header above, since the class
    // is named as a template argument.
    registry.Add<DropPoinTrigger>();
}

}  // namespace game
