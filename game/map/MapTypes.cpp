#include "game/map/MapTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/services/MapView.h"
#include "game/core/TargetFrameRate.h"
#include "game/map/MapRoute.h"
#include "game/map/MiniMapManager.h"

namespace game {

void RegisterMapTypes(eng::TypeRegistry& registry) {
    registry.Add<MiniMapManager>();
    registry.Add<MapRoute>();
    // The map follows its target every Upfrequency and moves its icons every frequency.
    eng::MapView::pacing = {[] { return TargetFrameRate::FastWait().seconds; },
                            [] { return TargetFrameRate::SlowWait().seconds; }};
}

}  // namespace game
