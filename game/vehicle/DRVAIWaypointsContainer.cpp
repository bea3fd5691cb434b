/*
 * Exposes the route's points to scene files through reflection and, on waking, fills the list from
 * the object's direct children unless it already holds an entry.
 */
#include "game/vehicle/DRVAIWaypointsContainer.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

void DRVAIWaypointsContainer::Awake() {
    if (!waypoints.empty()) return;
    for (eng::Transform* child : transform()->children())
        waypoints.emplace_back(child);
}

void DRVAIWaypointsContainer::Reflect(eng::TypeBuilder<DRVAIWaypointsContainer>& t) {
    t.Field("waypoints", &DRVAIWaypointsContainer::waypoints);
}

}  // namespace game
