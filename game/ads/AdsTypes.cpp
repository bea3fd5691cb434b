/*
 * Adds the thirteen component types of the ads folder to the registry. Only concrete classes are
 * listed; the Singleton and AdLoader templates they build on are not.
 */
#include "game/ads/AdsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ads/APIManager.h"
#include "game/ads/AbMobObject.h"
#include "game/ads/AdmobManagerInt.h"
#include "game/ads/AdmobvideoReward.h"
#include "game/ads/ChartBoostOnE.h"
#include "game/ads/Datamanager.h"
#include "game/ads/NimboAdsExample.h"
#include "game/ads/NimboIntAds.h"
#include "game/ads/NimboVideoAds.h"
#include "game/ads/QurekaManager.h"
#include "game/ads/RandomSelect.h"
#include "game/ads/ServerDataManager.h"
#include "game/ads/adMobManager.h"

namespace game {

// A new component in this folder needs its header included above and its own line here, as nothing
// in this function finds types by itself.
void RegisterAdsTypes(eng::TypeRegistry& registry) {
    registry.Add<Datamanager>();
    registry.Add<ServerDataManager>();
    registry.Add<APIManager>();
    registry.Add<adMobManager>();
    registry.Add<AbMobObject>();
    registry.Add<AdmobManagerInt>();
    registry.Add<AdmobvideoReward>();
    registry.Add<NimboIntAds>();
    registry.Add<NimboVideoAds>();
    registry.Add<NimboAdsExample>();
    registry.Add<QurekaManager>();
    registry.Add<ChartBoostOnE>();
    registry.Add<RandomSelect>();
}

}  // namespace game
