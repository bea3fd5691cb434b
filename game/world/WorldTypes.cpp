/*
 * Registers the road records through their own free templates and adds the two components to the
 * registry passed in; a field added to RoadRoute or RoadBlock needs its own Field entry here to be
 * registered.
 */
#include "game/world/WorldTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/world/FallRecovery.h"
#include "game/world/RoadNetwork.h"

namespace game {

void RegisterWorldTypes(eng::TypeRegistry& registry) {
    eng::RegisterRecord<RoadRoute>("RoadRoute", [](eng::RecordBuilder<RoadRoute>& r) {
        r.Field("name", &RoadRoute::name).Field("nodes", &RoadRoute::nodes).Field("length", &RoadRoute::length);
    });
    eng::RegisterRecord<RoadBlock>("RoadBlock", [](eng::RecordBuilder<RoadBlock>& r) {
        r.Field("min", &RoadBlock::min).Field("max", &RoadBlock::max);
    });
    registry.Add<RoadNetwork>();
    registry.Add<FallRecovery>();
}

}  // namespace game
