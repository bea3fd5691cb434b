#pragma once
// WheelCollider: one wheel of a vehicle, simulated by the physics world on the car's body.
//
// Requirements
//  - Carry a heavy truck (8 t) at the fixed 0.02 s step without jitter, on flat ground,
//    slopes, meshes and heightfields; a braked truck parked on a slope does not creep; a
//    free-rolling truck slows by its rolling resistance only.
//  - Report what the vehicle controller reads: rpm, isGrounded, the ground hit (point, normal,
//    collider, forward and sideways slip, load) and the wheel's pose for the visible wheel.
//  - Be seen by trigger volumes as a collider of its own object (a sphere of the tyre's radius
//    at the wheel's centre) that collides with nothing.
//
// Assumptions
//  - The wheel's object is the car's Rigidbody object or a child of it; the mount point is the
//    object's origin plus `center`, the suspension runs along the object's down axis and the
//    wheel rolls about its right axis (turned by steerAngle about up).
//  - The ground under a wheel is what its ray hits; a wheel on another body pushes it back.
//
// Algorithm, per physics step, for all the wheels of one body before Bullet steps
// (PhysicsWorld's order; WheelStep.cpp, WheelModel.cpp):
//  1. Suspension ray from each mount along down, length suspensionDistance + radius, ignoring
//     the own body and triggers (exact for boxes and spheres, see PhysicsRaycast.cpp).
//     Compression x = suspensionDistance - (hit distance - radius).
//  2. Load Fz = spring * (x - targetPosition * suspensionDistance) + damper * dx/dt, never
//     negative, pushing the body along the ground's normal at the contact. It is explicit:
//     the damper force is limited to what stops the compression speed in one step (with the
//     body's mass shared by its grounded wheels), and past full compression a bump stop adds
//     that force. An 8 t truck's suspension (k ~ 3e5 N/m per wheel) has w dt ~ 0.25: stable.
//  3. Contact frame: forward = the steered wheel forward projected on the ground plane,
//     sideways = normal x forward (to the right).
//  4. Spin: motor torque and the damping rate (N m s/rad, a rolling resistance that cannot
//     reverse the spin) give w' = w + (motor - damping * w) * dt / I, I = mass * radius^2 / 2.
//  5. Tyres, all wheels of the body together: the body's velocity at the end of the step is
//     predicted (gravity, every force already applied, suspension included, and the pull its
//     joints gave last step, a trailer's on its truck) and the tyre
//     rows are solved on it by projected Gauss-Seidel, 8 sweeps, each row updating the
//     prediction before the next (impulses, not forces, so nothing can overshoot):
//     - sideways row: the curve's force at the current sideways slip, never more than what
//       stops the contact's sideways motion. Below 1 m/s of rolling speed its capacity blends
//       up to the curve's peak (static grip), so a parked truck holds sideways too;
//     - forward rows, a tyre row (rim speed - ground speed to 0, within +-grip * dt) and a
//       brake row (spin to 0, within +-brakeTorque * dt), solved together exactly (a 2x2 box
//       problem): the brake holds the wheel when it can and never reverses the spin; grip is
//       the forward curve's peak * Fz while the tyre grips and the curve's value at the slip
//       once it slides past the extremum (down to the asymptote);
//     - both forces are then scaled onto the friction ellipse of the two grips.
//     Solving the wheels together is what makes a braked truck on a slope stand still: each
//     wheel sees the others' pushes, so together they stop the whole body, gravity included.
//  6. The tyre impulses become forces at the contact points; the spin takes the reaction of
//     the forward force and the brake: w'' = w' - (Fx * r * dt + brake impulse) / I.
//
// Slips (dimensionless): forward = (w*r - vForward) / max(|vForward|, |w*r|, 1 m/s)
// (-1 for a locked wheel sliding forward, +1 for a wheel spinning in place), or, while the tyre
// grips, the slip on the curve's rising branch that gives the transmitted force;
// sideways = vSideways / max(|vForward|, 1 m/s) after every wheel has pushed. A friction curve
// rises linearly from (0, 0) to (extremumSlip, extremumValue), then runs linearly to
// (asymptoteSlip, asymptoteValue) and stays there; values are multiples of the load, scaled by
// stiffness.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"

namespace eng {

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;    // slip of the curve's peak
    float extremumValue = 1.0f;   // force at the peak, in multiples of the load
    float asymptoteSlip = 0.8f;   // slip from which the force stays at the asymptote
    float asymptoteValue = 0.5f;  // force while sliding, in multiples of the load
    float stiffness = 1.0f;       // multiplies every value (grip of the ground kind)

    // Force per unit load at |slip| (stiffness applied).
    float Evaluate(float slip) const;
};

struct JointSpring {
    float spring = 35000.0f;      // N/m
    float damper = 4500.0f;       // N s/m
    float targetPosition = 0.5f;  // compression at which the spring is relaxed, as a fraction
                                  // of suspensionDistance (0 = fully extended)
};

struct WheelHit {
    glm::vec3 point{0.0f};        // contact point (m, world)
    glm::vec3 normal{0.0f};       // ground normal
    glm::vec3 forwardDir{0.0f};   // rolling direction on the ground
    glm::vec3 sidewaysDir{0.0f};  // sideways direction on the ground
    float force = 0.0f;           // suspension load (N)
    float forwardSlip = 0.0f;     // see the header block
    float sidewaysSlip = 0.0f;
    Collider* collider = nullptr;  // the ground's collider
};

class WheelCollider final : public Collider {
    ENG_COMPONENT(WheelCollider)

public:
    glm::vec3 center{0.0f};           // mount point in the object's frame (m)
    float radius = 0.5f;              // m
    float suspensionDistance = 0.3f;  // suspension travel (m)
    JointSpring suspensionSpring;
    float mass = 20.0f;  // wheel mass (kg), for its spin inertia
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0.0f;        // N m, positive drives forward
    float brakeTorque = 0.0f;        // N m, >= 0
    float steerAngle = 0.0f;         // degrees about the wheel's up axis, positive turns right
    float wheelDampingRate = 0.25f;  // N m per rad/s opposing the spin

    float rpm() const;  // spin (revolutions per minute), positive rolling forward
    bool isGrounded() const { return grounded_; }
    // The contact of the latest step; false (and hit untouched) when the wheel is in the air.
    bool GetGroundHit(WheelHit& hit) const;
    // The wheel's centre and rotation (steer and spin) for the visible wheel.
    void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;

    ColliderShape CreateShape(const glm::vec3& scale) const override;

    // Engine use: the state the physics world keeps for this wheel.
    struct State {
        float spin = 0.0f;         // rad/s
        float spinAngle = 0.0f;    // rad, for the visible wheel
        float compression = 0.0f;  // m
        float extension = 0.0f;    // m below the mount of the wheel's centre
        bool wasGrounded = false;
        WheelHit hit;
    };
    State& state() { return wheel_; }
    const State& state() const { return wheel_; }
    void SetGrounded(bool grounded) { grounded_ = grounded; }
    // Mount pose in world space from the body's current pose.
    glm::vec3 worldMountPosition() const { return mountPosition_; }
    glm::quat worldMountRotation() const { return mountRotation_; }
    void SetMountPose(const glm::vec3& p, const glm::quat& q) {
        mountPosition_ = p;
        mountRotation_ = q;
    }

private:
    State wheel_;
    bool grounded_ = false;
    glm::vec3 mountPosition_{0.0f};
    glm::quat mountRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace eng
