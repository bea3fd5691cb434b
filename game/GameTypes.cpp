/*
 * Gathers the type registration of the whole game by handing one registry to ten per-folder
 * functions in turn.
 */
#include "game/GameTypes.h"

#include "game/ads/AdsTypes.h"
#include "game/autopilot/AutopilotTypes.h"
#include "game/core/CoreTypes.h"
#include "game/jobs/JobsTypes.h"
#include "game/map/MapTypes.h"
#include "game/offroad/OffroadTypes.h"
#include "game/rules/RulesTypes.h"
#include "game/ui/UITypes.h"
#include "game/vehicle/VehicleTypes.h"
#include "game/world/WorldTypes.h"

namespace game {

void RegisterGameTypes(eng::TypeRegistry& registry) {
    RegisterCoreTypes(registry);
    RegisterJobsTypes(registry);
    RegisterRulesTypes(registry);
    RegisterOffroadTypes(registry);
    RegisterAdsTypes(registry);
    RegisterMapTypes(registry);
    // This is the game's own function. The engine declares one with the same name and parameter,
    // and including its header here would make the call ambiguous, because the argument's
    // namespace is searched too.
    RegisterUITypes(registry);
    RegisterVehicleTypes(registry);
    RegisterWorldTypes(registry);
    RegisterAutopilotTypes(registry);
}

}  // namespace game
