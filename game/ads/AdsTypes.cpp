#include "game/ads/AdsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ads/adMobManager.h"

namespace game {

void RegisterAdsTypes(eng::TypeRegistry& registry) {
    registry.Add<adMobManager>();
}

}  // namespace game
