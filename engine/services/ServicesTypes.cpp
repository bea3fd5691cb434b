/*
 * Adds the ad, achievements and minimap components to the type registry it is given, one Add call
 * for each type, keeping no state itself.
 */
#include "engine/services/ServicesTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/services/AchievementsScreen.h"
#include "engine/services/AdScreen.h"
#include "engine/services/MapItem.h"
#include "engine/services/MapPanel.h"
#include "engine/services/MapView.h"

namespace eng {

void RegisterServicesTypes(TypeRegistry& registry) {
    registry.Add<AdScreen>();
    registry.Add<AchievementsScreen>();
    registry.Add<MapView>();
    registry.Add<MapItem>();
    registry.Add<MapPanel>();
}

}  // namespace eng
