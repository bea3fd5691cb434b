/*
 * Adds the road driver to the type registry handed in by the caller.
 */
#include "game/autopilot/AutopilotTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/autopilot/RoadDriver.h"

namespace game {

void RegisterAutopilotTypes(eng::TypeRegistry& registry) {
    registry.Add<RoadDriver>();
}

}  // namespace game
