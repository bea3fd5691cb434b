/*
 * Passes nine UI component types to a registry the caller owns, with one Add call for each.
 * Nothing is stored here, so a further UI component joins by its own include and its own Add line.
 */
#include "game/ui/UITypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ui/ControlsHelp.h"
#include "game/ui/DRVCarChange.h"
#include "game/ui/HomeCamera.h"
#include "game/ui/NewUIManager.h"
#include "game/ui/SinglePlayer.h"
#include "game/ui/SpleshPrompt.h"
#include "game/ui/TruckConfig.h"
#include "game/ui/TruckStore.h"
#include "game/ui/UIAnimation.h"

namespace game {

void RegisterUITypes(eng::TypeRegistry& registry) {
    registry.Add<UIAnimation>();
    registry.Add<NewUIManager>();
    registry.Add<SpleshPrompt>();
    registry.Add<DRVCarChange>();
    registry.Add<ControlsHelp>();
    registry.Add<TruckStore>();
    registry.Add<TruckConfig>();
    registry.Add<SinglePlayer>();
    registry.Add<HomeCamera>();
}

}  // namespace game
