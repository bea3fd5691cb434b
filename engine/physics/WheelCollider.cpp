/*
 * Evaluates tyre friction curves and turns the stored wheel state into readings and a pose for the
 * visible wheel. Nothing is simulated here, so results are as recent as the state and mount pose
 * last set.
 */
#include "engine/physics/WheelCollider.h"

#include <cmath>


#include "engine/physics/ColliderShape.h"

namespace eng {

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    float value;
    // The second test keeps a peak at zero slip from dividing 0 by 0.
    if (s <= extremumSlip && extremumSlip > 0.0f) {
        value = extremumValue * s / extremumSlip;
    } else if (s < asymptoteSlip && asymptoteSlip > extremumSlip) {
        // With the default curve, slip 0.6 gives t = 0.5 and a value of 0.75.
        const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * t;
    } else {
        value = asymptoteValue;
    }
    return value * stiffness;
}

float WheelCollider::rpm() const {
    constexpr float kRadPerSecondToRpm = 60.0f / (2.0f * 3.14159265358979f);
    return wheel_.spin * kRadPerSecondToRpm;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = wheel_.hit;
    return true;
}

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
    position = mountPosition_ + mountRotation_ * glm::vec3(0.0f, -wheel_.extension, 0.0f);
    const glm::quat steer = glm::angleAxis(glm::radians(steerAngle), glm::vec3(0, 1, 0));
    const glm::quat roll = glm::angleAxis(wheel_.spinAngle, glm::vec3(1, 0, 0));
    // Applied right to left: roll about the axle, then steer, then mount, so spinning never tilts
    // the steering axis.
    rotation = mountRotation_ * steer * roll;
}

ColliderShape WheelCollider::CreateShape(const glm::vec3& scale) const {
    // The sphere trigger volumes see; it collides with nothing.
    return MakeSphereShape(radius, center, scale);
}

}  // namespace eng
