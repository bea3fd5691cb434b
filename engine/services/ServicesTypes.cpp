#include "engine/services/ServicesTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/services/AchievementsScreen.h"
#include "engine/services/AdScreen.h"

namespace eng {

void RegisterServicesTypes(TypeRegistry& registry) {
    registry.Add<AdScreen>();
    registry.Add<AchievementsScreen>();
}

}  // namespace eng
