/*
 * Repeats a ray cast from just past each hit on the vehicle until it meets something else, finds
 * nothing, uses up its length or has made eight casts.
 */
#include "game/vehicle/VehicleRaycast.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace game {

namespace {

constexpr int kMostSkips = 8;       // vehicle parts looked through along one ray
constexpr float kSkipStep = 0.01f;  // m past a skipped hit

bool OnVehicle(const eng::RaycastHit& hit, const eng::Transform* vehicle) {
    return vehicle && hit.transform &&
           (hit.transform == vehicle || hit.transform->IsChildOf(vehicle));
}

}  // namespace

bool RaycastPastVehicle(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        const eng::Transform* vehicle, eng::RaycastHit& hit) {
    glm::vec3 from = origin;
    float left = maxDistance;
    float travelled = 0.0f;
    for (int i = 0; i < kMostSkips && left > 0.0f; ++i) {
        if (!eng::Physics::Raycast(from, direction, left, hit)) return false;
        if (!OnVehicle(hit, vehicle)) {
            // The last cast measured from its own start, so the length already covered is added.
            // After a vehicle hit at 2 m the next cast starts at 2.01 m; a hit 3 m further on is
            // reported as 5.01 m.
            hit.distance += travelled;
            return true;
        }
        // The extra step starts the next cast beyond the surface just hit, which it could
        // otherwise meet again.
        const float advance = hit.distance + kSkipStep;
        from += direction * advance;
        travelled += advance;
        if (std::isfinite(left)) left -= advance;
    }
    // Here hit may still hold a part of the vehicle, so callers should read it only after a true
    // result.
    return false;
}

}  // namespace game
