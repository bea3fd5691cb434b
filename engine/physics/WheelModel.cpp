#include "engine/physics/WheelModel.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng::wheel {

namespace {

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

SideResult SolveSideways(const WheelParams& wheel, const ContactInput& c) {
    SideResult out;
    const float load = std::max(c.load, 0.0f);
    out.slip = c.sidewaysSpeed / std::max(std::fabs(c.forwardSpeed), kSlipSpeedFloor);
    const float staticBlend =
        std::clamp(1.0f - std::fabs(c.forwardSpeed) / kStaticGripSpeed, 0.0f, 1.0f);
    const float curve = wheel.sideways.Evaluate(std::fabs(out.slip));
    out.capacity = load * std::max(curve, staticBlend * PeakValue(wheel.sideways));
    // The grip left for the ellipse: the peak until the tyre slides past it.
    const bool sliding = std::fabs(out.slip) > wheel.sideways.extremumSlip;
    out.limit = std::max(out.capacity, sliding ? load * curve : load * PeakValue(wheel.sideways));
    // The curve's force, never more than what stops the contact's sideways motion.
    const float stop = -c.sidewaysMass * (c.sidewaysSpeed / c.dt + c.sidewaysGravity);
    out.force = std::clamp(stop, -out.capacity, out.capacity);
    return out;
}

ForwardResult SolveForward(float spin, const WheelParams& wheel, const ContactInput& c) {
    ForwardResult out;
    const float r = wheel.radius;
    const float dt = c.dt;
    const float load = std::max(c.load, 0.0f);
    out.driven = DrivenSpin(spin, wheel, dt);
    const bool sliding = std::fabs(c.previousForwardSlip) > wheel.forward.extremumSlip;
    out.capacity = load * (sliding ? wheel.forward.Evaluate(std::fabs(c.previousForwardSlip))
                                   : PeakValue(wheel.forward));
    out.predictedSpeed = c.forwardSpeed + c.forwardGravity * dt;
    // Tyre row (slip speed to 0) and brake row (spin to 0) together.
    Rows rows{};
    rows.a00 = r * r / wheel.inertia + 1.0f / c.forwardMass;
    rows.a01 = r / wheel.inertia;
    rows.a11 = 1.0f / wheel.inertia;
    rows.b0 = out.driven * r - out.predictedSpeed;
    rows.b1 = out.driven;
    rows.hi0 = out.capacity * dt;
    rows.hi1 = std::max(wheel.brakeTorque, 0.0f) * dt;
    const auto [tyreImpulse, brakeImpulse] = SolveRows(rows);
    out.force = tyreImpulse / dt;
    out.gripping = std::fabs(tyreImpulse) < rows.hi0 * (1.0f - 1e-4f);
    SetSpin(out, wheel, dt, brakeImpulse);
    return out;
}

void SetSpin(ForwardResult& f, const WheelParams& wheel, float dt, float brakeImpulse) {
    const float limit = std::max(wheel.brakeTorque, 0.0f) * dt;
    // A brake that is not at its limit holds the wheel still.
    const bool held = limit > 0.0f && std::fabs(brakeImpulse) < limit * (1.0f - 1e-4f);
    f.spin = held ? 0.0f : f.driven - (wheel.radius * f.force * dt + brakeImpulse) / wheel.inertia;
}

bool LimitToEllipse(const WheelParams& wheel, float dt, SideResult& side, ForwardResult& forward) {
    if (!(forward.capacity > 0.0f) || !(side.limit > 0.0f)) return false;
    const float fx = forward.force / forward.capacity;
    const float fy = side.force / side.limit;
    const float e = fx * fx + fy * fy;
    if (e <= 1.0f) return false;
    const float k = 1.0f / std::sqrt(e);
    forward.force *= k;
    side.force *= k;
    forward.gripping = false;
    // A smaller tyre force leaves the brake holding more of the spin.
    const float limit = std::max(wheel.brakeTorque, 0.0f) * dt;
    const float brakeImpulse = std::clamp(
        wheel.inertia * forward.driven - wheel.radius * forward.force * dt, -limit, limit);
    SetSpin(forward, wheel, dt, brakeImpulse);
    return true;
}

float ForwardSlip(const WheelParams& wheel, const ContactInput& c, const ForwardResult& f) {
    const float load = std::max(c.load, 0.0f);
    if (f.gripping) {
        // The slip on the curve's rising branch that gives the transmitted force.
        const float peak = load * PeakValue(wheel.forward);
        return peak > 0.0f ? f.force / peak * wheel.forward.extremumSlip : 0.0f;
    }
    const float speedAfter = f.predictedSpeed + f.force * c.dt / c.forwardMass;
    const float slip = KinematicForwardSlip(f.spin, wheel.radius, speedAfter);
    // A wheel just at its grip limit has not started to slide yet.
    if (std::fabs(slip) < wheel.forward.extremumSlip)
        return f.capacity > 0.0f ? Sign(f.force) * wheel.forward.extremumSlip : 0.0f;
    return slip;
}

TyreResult SolveContact(float spin, const WheelParams& wheel, const ContactInput& c) {
    SideResult side = SolveSideways(wheel, c);
    ForwardResult forward = SolveForward(spin, wheel, c);
    LimitToEllipse(wheel, c.dt, side, forward);
    TyreResult out;
    out.forwardForce = forward.force;
    out.sidewaysForce = side.force;
    out.spin = forward.spin;
    out.forwardSlip = ForwardSlip(wheel, c, forward);
    out.sidewaysSlip = side.slip;
    return out;
}

}  // namespace eng::wheel
