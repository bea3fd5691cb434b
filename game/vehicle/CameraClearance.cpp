#include "game/vehicle/CameraClearance.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/vehicle/VehicleRaycast.h"

namespace game {

namespace {

constexpr float kSkipStep = 0.01f;      // m: the ground ray starts just above the pivot
constexpr float kGroundProbe = 200.0f;  // m: how far down the ground is looked for

// The nearest hit along the segment that is not part of the truck.
bool FirstHitOffTruck(const glm::vec3& from, const glm::vec3& to, const eng::Transform* truck,
                      eng::RaycastHit& hit) {
    const glm::vec3 way = to - from;
    const float length = glm::length(way);
    if (length < 1e-4f) return false;
    return RaycastPastVehicle(from, way / length, length, truck, hit);
}

}  // namespace

glm::vec3 ClearCameraPlace(const glm::vec3& pivot, const glm::vec3& wanted,
                           const eng::Transform* truck, const CameraClearance& clearance) {
    glm::vec3 place = wanted;
    eng::RaycastHit hit;
    if (FirstHitOffTruck(pivot, wanted, truck, hit)) {
        const glm::vec3 back = glm::normalize(pivot - wanted);
        place = hit.point + back * std::min(clearance.wallMargin, hit.distance);
    }
    // The surface under the camera, looked for from the pivot's height down: a roof above the
    // pivot is a wall, handled above.
    const glm::vec3 top{place.x, std::max(pivot.y, place.y) + kSkipStep, place.z};
    if (FirstHitOffTruck(top, top - glm::vec3(0.0f, kGroundProbe, 0.0f), truck, hit))
        place.y = std::max(place.y, hit.point.y + clearance.groundClearance);
    return place;
}

}  // namespace game
