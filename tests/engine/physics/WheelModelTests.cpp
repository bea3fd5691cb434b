// The tyre and spin solver on its own: one step of one wheel against a known body mass.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/WheelModel.h"

namespace eng::wheel {
namespace {

TEST(FrictionCurve, RisesToTheExtremumThenFallsToTheAsymptote) {
    const WheelFrictionCurve curve{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
    struct Row {
        float slip, value;
    } rows[] = {
        {0.0f, 0.0f},   // no slip, no force
        {0.2f, 1.0f},   // half way up the rising branch (x stiffness 2)
        {-0.2f, 1.0f},  // the sign of the slip does not matter
        {0.4f, 2.0f},   // the peak
        {0.6f, 1.5f},   // half way down to the asymptote
        {0.8f, 1.0f},   // the asymptote
        {5.0f, 1.0f},   // and beyond
    };
    for (const Row& row : rows)
        EXPECT_FLOAT_EQ(curve.Evaluate(row.slip), row.value) << "slip " << row.slip;
}

// A wheel of a 2 t share of a body on its contact, 20 kN load.
struct OneWheel {
    WheelParams wheel;
    ContactInput contact;
    OneWheel() {
        wheel.radius = 0.5f;
        wheel.inertia = 12.5f;
        wheel.sideways = {0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
        contact.load = 20000.0f;
        contact.forwardMass = 2000.0f;
        contact.sidewaysMass = 2000.0f;
    }
};

TEST(WheelSolver, HeldBrakeOnASlopeCancelsGravityExactly) {
    OneWheel w;
    w.wheel.brakeTorque = 20000.0f;
    w.contact.forwardGravity = -9.81f * std::sin(0.2f);  // 11.5 degrees, nose up
    const TyreResult r = SolveContact(0.0f, w.wheel, w.contact);
    // The force that keeps the body's share still: m * g along the slope, uphill.
    EXPECT_NEAR(r.forwardForce, 2000.0f * 9.81f * std::sin(0.2f), 1.0f);
    EXPECT_FLOAT_EQ(r.spin, 0.0f);
}

TEST(WheelSolver, BrakeBelowGripSlowsTheBodyWithoutLocking) {
    OneWheel w;
    const float speed = 10.0f;
    w.wheel.brakeTorque = 3000.0f;  // 6 kN at the rim, well under the 20 kN grip
    w.contact.forwardSpeed = speed;
    const TyreResult r = SolveContact(speed / w.wheel.radius, w.wheel, w.contact);
    // The torque reaches the ground less what slows the wheel's own inertia with the body.
    EXPECT_NEAR(r.forwardForce, -3000.0f / 0.5f / (1.0f + 12.5f / (2000.0f * 0.25f)), 1.0f);
    EXPECT_GT(r.spin, 0.9f * speed / w.wheel.radius);
    EXPECT_LT(std::fabs(r.forwardSlip), w.wheel.forward.extremumSlip);
}

TEST(WheelSolver, BrakeAboveGripLocksTheWheelAndSlides) {
    OneWheel w;
    w.wheel.brakeTorque = 50000.0f;
    w.contact.forwardSpeed = 10.0f;
    const TyreResult r = SolveContact(20.0f, w.wheel, w.contact);
    EXPECT_FLOAT_EQ(r.spin, 0.0f);
    EXPECT_NEAR(r.forwardForce, -20000.0f, 1.0f);  // the peak: it was gripping until now
    EXPECT_NEAR(r.forwardSlip, -1.0f, 0.05f);
    // Next step it slides on the asymptote.
    w.contact.forwardSpeed = 9.9f;
    w.contact.previousForwardSlip = r.forwardSlip;
    const TyreResult sliding = SolveContact(r.spin, w.wheel, w.contact);
    EXPECT_NEAR(sliding.forwardForce, -0.5f * 20000.0f, 1.0f);
}

TEST(WheelSolver, BrakeNeverReversesTheSpin) {
    OneWheel w;
    w.wheel.brakeTorque = 1e6f;
    for (float spin : {-30.0f, -0.1f, 0.1f, 30.0f}) {
        EXPECT_FLOAT_EQ(FreeSpin(spin, w.wheel, 0.02f), 0.0f) << "in the air, spin " << spin;
        w.contact.forwardSpeed = spin * w.wheel.radius;
        const TyreResult r = SolveContact(spin, w.wheel, w.contact);
        EXPECT_GE(r.spin * spin, 0.0f) << "on the ground, spin " << spin;
    }
}

TEST(WheelSolver, MotorTorqueWithinGripReachesTheGround) {
    OneWheel w;
    w.wheel.motorTorque = 2500.0f;
    w.contact.forwardSpeed = 5.0f;
    const TyreResult r = SolveContact(10.0f, w.wheel, w.contact);
    // Torque / radius, less what spins the wheel up with the body.
    const float expected = 2500.0f / 0.5f / (1.0f + 12.5f / (2000.0f * 0.25f));
    EXPECT_NEAR(r.forwardForce, expected, 10.0f);
    EXPECT_GT(r.forwardSlip, 0.0f);
}

TEST(WheelSolver, MotorTorqueOverGripSpinsTheWheel) {
    OneWheel w;
    w.wheel.motorTorque = 40000.0f;  // 80 kN at the rim against 20 kN of grip
    const TyreResult r = SolveContact(0.0f, w.wheel, w.contact);
    EXPECT_NEAR(r.forwardForce, 20000.0f, 1.0f);
    EXPECT_GT(r.spin * w.wheel.radius, 1.0f);
    EXPECT_GT(r.forwardSlip, w.wheel.forward.extremumSlip);
}

TEST(WheelSolver, SidewaysForceStopsSlowSlidingWithoutOvershoot) {
    OneWheel w;
    w.contact.forwardSpeed = 0.5f;  // walking pace: grip is half static
    w.contact.sidewaysSpeed = 0.01f;
    const TyreResult r = SolveContact(1.0f, w.wheel, w.contact);
    // Exactly the force that stops 1 cm/s of a 2 t share in one step, not the curve's more.
    EXPECT_NEAR(r.sidewaysForce, -2000.0f * 0.01f / 0.02f, 1e-2f);
}

TEST(WheelSolver, SidewaysForceFollowsTheCurveWhenSliding) {
    OneWheel w;
    w.contact.forwardSpeed = 10.0f;
    w.contact.sidewaysSpeed = 1.0f;  // slip 0.1: half way up the sideways curve
    const TyreResult r = SolveContact(20.0f, w.wheel, w.contact);
    EXPECT_NEAR(r.sidewaysForce, -0.5f * 20000.0f, 1.0f);
    EXPECT_NEAR(r.sidewaysSlip, 0.1f, 1e-5f);
}

TEST(WheelSolver, CombinedForcesStayInsideTheFrictionEllipse) {
    OneWheel w;
    w.wheel.brakeTorque = 1e5f;
    w.contact.forwardSpeed = 10.0f;
    w.contact.sidewaysSpeed = 5.0f;
    const TyreResult r = SolveContact(20.0f, w.wheel, w.contact);
    const float fx = r.forwardForce / 20000.0f;
    const float fy = r.sidewaysForce / (20000.0f * w.wheel.sideways.Evaluate(0.5f));  // sliding
    EXPECT_LE(fx * fx + fy * fy, 1.0f + 1e-4f);
    EXPECT_GE(r.spin, 0.0f);
}

TEST(WheelSolver, NoLoadNoForce) {
    OneWheel w;
    w.contact.load = 0.0f;
    w.contact.forwardSpeed = 10.0f;
    w.contact.sidewaysSpeed = 3.0f;
    const TyreResult r = SolveContact(0.0f, w.wheel, w.contact);
    EXPECT_FLOAT_EQ(r.forwardForce, 0.0f);
    EXPECT_FLOAT_EQ(r.sidewaysForce, 0.0f);
}

}  // namespace
}  // namespace eng::wheel
