#pragma once
// Keeping an outside camera in sight of its truck: a camera place that a building or the
// ground would hide the truck from is pulled in towards the truck, and never below the ground.

#include <glm/glm.hpp>

namespace eng {
class Transform;
}

namespace game {

struct CameraClearance {
    float wallMargin = 0.4f;     // kept in front of a wall the camera would be behind (m)
    float groundClearance = 0.6f;  // kept above the ground under the camera (m)
};

// Where the camera can stand on the way from `pivot` (a point on the truck, above its roof)
// to `wanted`: the truck's own colliders (everything under `truck`) are looked through.
glm::vec3 ClearCameraPlace(const glm::vec3& pivot, const glm::vec3& wanted,
                           const eng::Transform* truck, const CameraClearance& clearance = {});

}  // namespace game
