/*
 * Rebuilds a wheel model's local pose from its collider's suspension, steer and spin. Awake
 * records the authored pose and, when no collider is bound, looks for one on the parent;
 * LateUpdate starts from that record each time, so offsets never add up from frame to frame.
 */
#include "game/vehicle/WheelVisual.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

void WheelVisual::Awake() {
    placedPosition_ = transform()->localPosition();
    placedRotation_ = transform()->localRotation();
    if (wheel) return;
    if (eng::Transform* parent = transform()->parent()) wheel = parent->GetComponent<eng::WheelCollider>();
}

void WheelVisual::LateUpdate() {
    const eng::WheelCollider* collider = wheel.get();
    if (!collider) return;
    const eng::WheelCollider::State& state = collider->state();
    // The steer angle is in degrees and needs converting; the spin angle below is already in
    // radians.
    const glm::quat steer = glm::angleAxis(glm::radians(collider->steerAngle), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat roll = glm::angleAxis(state.spinAngle, glm::vec3(1.0f, 0.0f, 0.0f));
    transform()->SetLocalPosition(placedPosition_ + glm::vec3(0.0f, -state.extension, 0.0f));
    // Read from the right: the placed rotation, the roll about the axle, then the steer. With roll
    // and steer swapped, a steered wheel would still roll about its unsteered axle.
    transform()->SetLocalRotation(steer * roll * placedRotation_);
}

void WheelVisual::Reflect(eng::TypeBuilder<WheelVisual>& t) {
    t.Field("wheel", &WheelVisual::wheel);
}

}  // namespace game
