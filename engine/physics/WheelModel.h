#pragma once
// The wheel's tyre and spin solver, apart from Bullet so that it can be tested on its own
// (module-internal). See WheelCollider.h for the model.

#include "engine/physics/WheelCollider.h"

namespace eng::wheel {

constexpr float kSlipSpeedFloor = 1.0f;  // m/s: slips are relative to at least this speed

// What one wheel knows about its contact at the start of a step.
struct ContactInput {
    float dt = 0.02f;                  // s
    float load = 0.0f;                 // suspension force Fz (N), >= 0
    float forwardSpeed = 0.0f;         // contact velocity along forward (m/s)
    float sidewaysSpeed = 0.0f;        // contact velocity along sideways (m/s)
    float forwardGravity = 0.0f;       // gravity along forward (m/s^2)
    float sidewaysGravity = 0.0f;      // gravity along sideways (m/s^2)
    float forwardMass = 0.0f;          // body mass this wheel stops along forward (kg)
    float sidewaysMass = 0.0f;         // body mass this wheel stops along sideways (kg)
    float previousForwardSlip = 0.0f;  // the slip the wheel reported last step
};

struct WheelParams {
    float radius = 0.5f;       // m
    float inertia = 2.5f;      // kg m^2
    float motorTorque = 0.0f;  // N m
    float brakeTorque = 0.0f;  // N m, >= 0
    float dampingRate = 0.0f;  // N m s/rad
    WheelFrictionCurve forward;
    WheelFrictionCurve sideways;
};

struct TyreResult {
    float forwardForce = 0.0f;   // N along forward, on the body at the contact
    float sidewaysForce = 0.0f;  // N along sideways
    float spin = 0.0f;           // rad/s after the step
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
};

// Spin change of a wheel in the air: motor, damping and brake (which cannot reverse it).
float FreeSpin(float spin, const WheelParams& wheel, float dt);

// The two halves of a contact, for a solver that alternates them over several wheels.
struct SideResult {
    float force = 0.0f;     // N along sideways
    float capacity = 0.0f;  // N, the most the tyre gives sideways at this slip
    float limit = 0.0f;     // N, its grip: the peak, or the curve's value once sliding
    float slip = 0.0f;
};
struct ForwardResult {
    float force = 0.0f;           // N along forward
    float capacity = 0.0f;        // N
    float spin = 0.0f;            // rad/s after the step
    float driven = 0.0f;          // rad/s after motor and damping, before tyre and brake
    float predictedSpeed = 0.0f;  // m/s of the contact before this force
    bool gripping = true;
};
SideResult SolveSideways(const WheelParams& wheel, const ContactInput& contact);
ForwardResult SolveForward(float spin, const WheelParams& wheel, const ContactInput& contact);
// Spin after the tyre force and a brake impulse (N m s) opposing the spin.
void SetSpin(ForwardResult& forward, const WheelParams& wheel, float dt, float brakeImpulse);
// Scales both forces onto the friction ellipse of their capacities when outside it.
bool LimitToEllipse(const WheelParams& wheel, float dt, SideResult& side, ForwardResult& forward);
float ForwardSlip(const WheelParams& wheel, const ContactInput& contact,
                  const ForwardResult& forward);

// Both halves for one wheel alone: sideways, forward, then the ellipse.
TyreResult SolveContact(float spin, const WheelParams& wheel, const ContactInput& contact);

}  // namespace eng::wheel
