#include "game/vehicle/CameraClearance.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace game {

namespace {

constexpr int kMostSkips = 8;           // truck parts looked through along one ray
constexpr float kSkipStep = 0.01f;      // m past a skipped hit
constexpr float kGroundProbe = 200.0f;  // m: how far down the ground is looked for

bool OnTruck(const eng::RaycastHit& hit, const eng::Transform* truck) {
    return truck && hit.transform && (hit.transform == truck || hit.transform->IsChildOf(truck));
}

// The nearest hit along the segment that is not part of the truck.
bool FirstHitOffTruck(glm::vec3 from, const glm::vec3& to, const eng::Transform* truck,
                      eng::RaycastHit& hit) {
    const glm::vec3 way = to - from;
    const float length = glm::length(way);
    if (length < 1e-4f) return false;
    const glm::vec3 direction = way / length;
    float left = length;
    for (int i = 0; i < kMostSkips && left > 0.0f; ++i) {
        if (!eng::Physics::Raycast(from, direction, left, hit)) return false;
        if (!OnTruck(hit, truck)) return true;
        const float advance = hit.distance + kSkipStep;
        from += direction * advance;
        left -= advance;
    }
    return false;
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
