#pragma once
// Ray casts that look through a vehicle's own colliders: a camera behind the truck or a
// wheel's ground probe wants what lies beyond the truck, not the truck itself.

#include <glm/glm.hpp>

namespace eng {
class Transform;
struct RaycastHit;
}  // namespace eng

namespace game {

// The nearest hit within maxDistance along direction (unit length) that is not on `vehicle`
// or below it in the hierarchy.
bool RaycastPastVehicle(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        const eng::Transform* vehicle, eng::RaycastHit& hit);

}  // namespace game
