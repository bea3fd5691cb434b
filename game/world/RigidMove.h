#pragma once
// MoveRigidly: one rigid move of a truck and every body under its object (a coupled trailer),
// left at rest, so that a put-back truck keeps its trailer hitched.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {
class Rigidbody;
}

namespace game {

// Moves `truck` (and the bodies under its object, turned with it) so that it stands at
// `target` facing `facing`.
void MoveRigidly(eng::Rigidbody& truck, const glm::vec3& target, const glm::quat& facing);

}  // namespace game
