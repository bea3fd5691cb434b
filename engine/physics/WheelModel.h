#pragma once
// The wheel's tyre and spin solver, apart from Bullet so that it can be tested on its own
// (module-internal). See WheelCollider.h for the model.

#include "engine/physics/WheelCollider.h"

namespace eng::wheel {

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
// Tyre forces and spin of a grounded wheel for one step.
TyreResult SolveContact(float spin, const WheelParams& wheel, const ContactInput& contact);

}  // namespace eng::wheel
