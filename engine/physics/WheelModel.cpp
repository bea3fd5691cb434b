#include "engine/physics/WheelModel.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng::wheel {

namespace {

constexpr float kSlipSpeedFloor = 1.0f;   // m/s: slips are relative to at least this speed
constexpr float kStaticGripSpeed = 1.0f;  // m/s: below it sideways grip blends to static
constexpr float kTolerance = 1e-6f;

// Motor torque and wheel damping, explicit; the damping cannot reverse the spin.
float DrivenSpin(float spin, const WheelParams& wheel, float dt) {
    float w = spin + wheel.motorTorque * dt / wheel.inertia;
    const float damping =
        std::min(std::fabs(w), wheel.dampingRate * std::fabs(w) * dt / wheel.inertia);
    return w - std::copysign(damping, w);
}

float Sign(float x) {
    return x < 0.0f ? -1.0f : 1.0f;
}

float PeakValue(const WheelFrictionCurve& curve) {
    return curve.Evaluate(curve.extremumSlip);
}

// Two friction rows with box limits, solved exactly (a 2x2 box LCP): row velocities after the
// impulses are w = b - A x, and each x_i lies in [-hi_i, hi_i] with w_i = 0 when x_i is inside,
// w_i >= 0 at +hi_i and w_i <= 0 at -hi_i.
struct Rows {
    float a00, a01, a11;  // A, symmetric positive definite
    float b0, b1;
    float hi0, hi1;
};

std::array<float, 2> SolveRows(const Rows& r) {
    const float his[2] = {r.hi0, r.hi1};
    auto velocity = [&](const std::array<float, 2>& x, int row) {
        return row == 0 ? r.b0 - r.a00 * x[0] - r.a01 * x[1] : r.b1 - r.a01 * x[0] - r.a11 * x[1];
    };
    // States: 0 = free (velocity 0), +1 / -1 = at the upper / lower limit. Free-free first:
    // it is the usual case (tyre grips, brake holds or is off).
    constexpr int kStates[9][2] = {{0, 0}, {1, 0},  {-1, 0}, {0, 1},  {0, -1},
                                   {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    std::array<float, 2> best{0.0f, 0.0f};
    for (const auto& state : kStates) {
        std::array<float, 2> x{};
        for (int i = 0; i < 2; ++i)
            x[i] = static_cast<float>(state[i]) * his[i];
        if (state[0] == 0 && state[1] == 0) {
            const float det = r.a00 * r.a11 - r.a01 * r.a01;
            x[0] = (r.b0 * r.a11 - r.b1 * r.a01) / det;
            x[1] = (r.a00 * r.b1 - r.a01 * r.b0) / det;
        } else if (state[0] == 0) {
            x[0] = (r.b0 - r.a01 * x[1]) / r.a00;
        } else if (state[1] == 0) {
            x[1] = (r.b1 - r.a01 * x[0]) / r.a11;
        }
        bool valid = true;
        for (int i = 0; i < 2 && valid; ++i) {
            const float slack = kTolerance * (1.0f + his[i]);
            if (state[i] == 0) {
                valid = std::fabs(x[i]) <= his[i] + slack;
            } else {
                const float w = velocity(x, i);
                valid = state[i] > 0 ? w >= -kTolerance : w <= kTolerance;
            }
        }
        if (valid) return x;
        if (state[0] == 0 && state[1] == 0) best = x;
    }
    // Unreachable for a positive definite A; keep the clamped free solution.
    best[0] = std::clamp(best[0], -r.hi0, r.hi0);
    best[1] = std::clamp(best[1], -r.hi1, r.hi1);
    return best;
}

float KinematicForwardSlip(float spin, float radius, float forwardSpeed) {
    const float rim = spin * radius;
    const float scale = std::max({std::fabs(forwardSpeed), std::fabs(rim), kSlipSpeedFloor});
    return (rim - forwardSpeed) / scale;
}

}  // namespace

float FreeSpin(float spin, const WheelParams& wheel, float dt) {
    const float w = DrivenSpin(spin, wheel, dt);
    const float brake = wheel.brakeTorque * dt / wheel.inertia;
    return std::fabs(w) <= brake ? 0.0f : w - std::copysign(brake, w);
}

TyreResult SolveContact(float spin, const WheelParams& wheel, const ContactInput& c) {
    TyreResult out;
    const float r = wheel.radius;
    const float inertia = wheel.inertia;
    const float dt = c.dt;
    const float load = std::max(c.load, 0.0f);

    // Sideways: the curve's force, never more than what stops the contact's sideways motion.
    const float sideSlip = c.sidewaysSpeed / std::max(std::fabs(c.forwardSpeed), kSlipSpeedFloor);
    const float staticBlend =
        std::clamp(1.0f - std::fabs(c.forwardSpeed) / kStaticGripSpeed, 0.0f, 1.0f);
    const float sideCapacity = load * std::max(wheel.sideways.Evaluate(std::fabs(sideSlip)),
                                               staticBlend * PeakValue(wheel.sideways));
    const float sideStop = -c.sidewaysMass * (c.sidewaysSpeed / dt + c.sidewaysGravity);
    float sideForce = std::clamp(sideStop, -sideCapacity, sideCapacity);

    // Forward: tyre row (slip speed to 0) and brake row (spin to 0) together.
    const float driven = DrivenSpin(spin, wheel, dt);
    const bool sliding = std::fabs(c.previousForwardSlip) > wheel.forward.extremumSlip;
    const float forwardCapacity =
        load * (sliding ? wheel.forward.Evaluate(std::fabs(c.previousForwardSlip))
                        : PeakValue(wheel.forward));
    const float predictedSpeed = c.forwardSpeed + c.forwardGravity * dt;
    Rows rows{};
    rows.a00 = r * r / inertia + 1.0f / c.forwardMass;
    rows.a01 = r / inertia;
    rows.a11 = 1.0f / inertia;
    rows.b0 = driven * r - predictedSpeed;
    rows.b1 = driven;
    rows.hi0 = forwardCapacity * dt;
    rows.hi1 = std::max(wheel.brakeTorque, 0.0f) * dt;
    auto [tyreImpulse, brakeImpulse] = SolveRows(rows);
    float forwardForce = tyreImpulse / dt;

    // Combined grip: both forces onto the ellipse of the two capacities. A smaller tyre force
    // leaves the brake holding more of the spin, so its impulse is worked out again.
    bool scaled = false;
    if (forwardCapacity > 0.0f && sideCapacity > 0.0f) {
        const float fx = forwardForce / forwardCapacity;
        const float fy = sideForce / sideCapacity;
        const float e = fx * fx + fy * fy;
        if (e > 1.0f) {
            const float k = 1.0f / std::sqrt(e);
            forwardForce *= k;
            sideForce *= k;
            tyreImpulse = forwardForce * dt;
            brakeImpulse =
                std::clamp(inertia * (driven - rows.a01 * tyreImpulse), -rows.hi1, rows.hi1);
            scaled = true;
        }
    }

    out.forwardForce = forwardForce;
    out.sidewaysForce = sideForce;
    out.spin = driven - rows.a01 * tyreImpulse - brakeImpulse / inertia;
    out.sidewaysSlip = sideSlip;
    const bool gripping = !scaled && std::fabs(tyreImpulse) < rows.hi0 * (1.0f - 1e-4f);
    if (gripping) {
        // The slip on the curve's rising branch that gives the transmitted force.
        const float peak = load * PeakValue(wheel.forward);
        out.forwardSlip = peak > 0.0f ? forwardForce / peak * wheel.forward.extremumSlip : 0.0f;
    } else {
        const float speedAfter = predictedSpeed + tyreImpulse / c.forwardMass;
        out.forwardSlip = KinematicForwardSlip(out.spin, r, speedAfter);
        // A wheel just at its grip limit has not started to slide yet.
        if (std::fabs(out.forwardSlip) < wheel.forward.extremumSlip)
            out.forwardSlip = Sign(forwardForce) * wheel.forward.extremumSlip *
                              (forwardCapacity > 0.0f ? 1.0f : 0.0f);
    }
    return out;
}

}  // namespace eng::wheel
