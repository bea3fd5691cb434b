/*
 * Registers the core component types, PlayManager, TargetFrameRate and SoundManager, with the
 * engine's registry in one call.
 */
#include "game/core/CoreTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/core/PlayManager.h"
#include "game/core/SoundManager.h"
#include "game/core/TargetFrameRate.h"

namespace game {

void RegisterCoreTypes(eng::TypeRegistry& registry) {
    registry.Add<PlayManager>();
    registry.Add<TargetFrameRate>();
    registry.Add<SoundManager>();
}

}  // namespace game
