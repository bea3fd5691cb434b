#include "game/ads/AdsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ads/APIManager.h"
#include "game/ads/Datamanager.h"
#include "game/ads/ServerDataManager.h"
#include "game/ads/adMobManager.h"

namespace game {

void RegisterAdsTypes(eng::TypeRegistry& registry) {
    registry.Add<Datamanager>();
    registry.Add<ServerDataManager>();
    registry.Add<APIManager>();
    registry.Add<adMobManager>();
}

}  // namespace game
