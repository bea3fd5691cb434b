// The per-physics pass: engine speed, reversing, drive torque, brakes, the differential and
// the anti-roll bars. It runs every TargetFrameRate.Upfrequency seconds; the torques it sets
// stay on the wheels for the physics steps in between.

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/vehicle/DRVCarControllerV2.h"

namespace game {

namespace {
float MoveTowards(float current, float target, float fraction) {
    return current + (target - current) * fraction;
}
float Rpm(const eng::Ref<eng::WheelCollider>& wheel) { return wheel ? wheel->rpm() : 0.0f; }
// The forward slip a traction or anti-lock control acts on.
constexpr float kSlipLimit = 0.35f;
bool Slipping(const eng::WheelCollider& wheel) {
    eng::WheelHit hit;
    return wheel.GetGroundHit(hit) && std::abs(hit.forwardSlip) > kSlipLimit;
}
}  // namespace

float DRVCarControllerV2::WheelSpeed() const {
    const float left = FrontLeftWheelCollider ? FrontLeftWheelCollider->rpm() * FrontLeftWheelCollider->radius : 0.0f;
    const float right =
        FrontRightWheelCollider ? FrontRightWheelCollider->rpm() * FrontRightWheelCollider->radius : 0.0f;
    return std::abs(left + right) * 0.5f / 3.25f;
}

void DRVCarControllerV2::Engine() {
    eng::Rigidbody& rb = *rigid_;
    const glm::vec3 velocity = rb.velocity();
    speed = glm::length(velocity) * 3.0f;
    const float forwardVelocity = transform()->InverseTransformDirection(velocity).z;
    // The change over a whole pass divided by one physics step: at the default intervals five
    // times the true rate. The body's drag below is set from this figure, so it stays as it is.
    acceleration = (forwardVelocity - lastVelocity) / eng::Time::fixedDeltaTime();
    lastVelocity = forwardVelocity;

    rb.drag = std::clamp(acceleration / 50.0f, 0.0f, 0.1f);
    rb.angularDrag = maxspeed > 0.0f ? std::clamp(speed / maxspeed, 0.0f, 1.0f) : 1.0f;

    // Steering narrows with speed, down to the high-speed angle.
    const float steerFade =
        highspeedsteerAngleAtspeed > 0.0f ? std::clamp(speed / highspeedsteerAngleAtspeed, 0.0f, 1.0f) : 1.0f;
    steerAngle = defSteerAngle + (highspeedsteerAngle - defSteerAngle) * steerFade;

    // RPM the wheels would give through the current gear: from the low end of the gear's band
    // at rest up to its top at 1.25 x the gear's top speed.
    const float gearTop = currentGear >= 0 && currentGear < static_cast<int>(gearSpeed.size())
                              ? gearSpeed[currentGear] * 1.25f
                              : 0.0f;
    const float r = gearTop > 0.0f ? std::clamp(WheelSpeed() / gearTop, 0.0f, 1.0f) : 0.0f;
    const float gearFactor = static_cast<float>(currentGear + 1);
    const float wheelRPM =
        minEngineRPM + (-minEngineRPM * gearFactor) + (maxEngineRPM + minEngineRPM * gearFactor) * r;

    // With the clutch open the pedal revs the engine freely.
    const float pedal = reversing ? brakeInput : gasInput;
    const float target = std::clamp((1.0f - clutchInput) * wheelRPM + clutchInput * pedal * maxEngineRPM,
                                    minEngineRPM * clutchInput, maxEngineRPM);
    // Eased by the time since the last pass: the pass runs every Upfrequency seconds, and a
    // frame's time would leave the engine too slow to reach idle before it counts as stalled.
    const float now = eng::Time::time();
    const float sinceLastPass = now - lastEnginePass_;
    lastEnginePass_ = now;
    // An engine switched on since the last pass (by its starter, or by the game taking the car
    // into use) catches at idle; from standstill it would count as stalled at once.
    if (engineRunning && !engineRanLastPass_) {
        fuelInput = 1.0f;
        engineRPM = std::max(engineRPM, minEngineRPM);
    }
    engineRPM = MoveTowards(engineRPM, (target + eng::Random::Range(-50.0f, 50.0f)) * fuelInput,
                            std::clamp(2.0f * sinceLastPass, 0.0f, 1.0f));

    if (engineRPM < minEngineRPM * 0.5f && !engineStarting && canEngineStall) engineRunning = false;
    fuelInput = engineRunning ? 1.0f : 0.0f;
    engineRanLastPass_ = engineRunning;

    if (!AIController) DecideReverse(forwardVelocity);

    const float damping = 5.0f * (1.0f - std::clamp(gasInput, 0.0f, 1.0f));
    for (const auto& wheel : allWheels_)
        if (eng::WheelCollider* w = wheel.get()) w->wheelDampingRate = damping;

    ApplyDriveTorque();
}

void DRVCarControllerV2::DecideReverse(float forwardVelocity) {
    if (autoReverse) {
        canGoReverseNow = true;
    } else if (brakeInput < 0.1f && speed < 5.0f) {
        canGoReverseNow = true;
    } else if (brakeInput > 0.0f && forwardVelocity > 1.0f) {
        canGoReverseNow = false;
    }
    reversing = brakeInput > 0.1f && forwardVelocity < 1.0f && canGoReverseNow;
}

void DRVCarControllerV2::ApplyDriveTorque() {
    auto drive = [this](const eng::Ref<eng::WheelCollider>& wheel, float torque, bool leftSide) {
        if (eng::WheelCollider* w = wheel.get()) ApplyMotorTorque(*w, torque, leftSide);
    };
    switch (_wheelTypeChoise) {
        case WheelType::FWD:
            drive(FrontLeftWheelCollider, engineTorque, true);
            drive(FrontRightWheelCollider, engineTorque, false);
            break;
        case WheelType::RWD:
            drive(RearLeftWheelCollider, engineTorque, true);
            drive(RearRightWheelCollider, engineTorque, false);
            break;
        case WheelType::AWD:
            drive(FrontLeftWheelCollider, engineTorque * 0.5f, true);
            drive(FrontRightWheelCollider, engineTorque * 0.5f, false);
            drive(RearLeftWheelCollider, engineTorque * 0.5f, true);
            drive(RearRightWheelCollider, engineTorque * 0.5f, false);
            break;
    }
    if (applyEngineTorqueToExtraRearWheelColliders)
        for (const auto& wheel : ExtraRearWheelsCollider) drive(wheel, engineTorque, true);
}

void DRVCarControllerV2::ApplyMotorTorque(eng::WheelCollider& wheel, float torque, bool leftSide) {
    const bool overRevving = std::abs(Rpm(FrontLeftWheelCollider)) > 3000.0f || std::abs(Rpm(RearLeftWheelCollider)) > 3000.0f;
    if (speed > maxspeed || overRevving || !engineRunning) torque = 0.0f;
    if (reversing && speed >= 35.0f) torque = 0.0f;
    if (ASR && Slipping(wheel)) torque = 0.0f;

    if (reversing) {
        // Reversing: brake input is the reverse throttle, straight to the wheels.
        wheel.motorTorque = -torque * brakeInput;
        return;
    }
    const float ratio = leftSide ? differentialRatioLeft : differentialRatioRight;
    const float g = std::clamp(gasInput * fuelInput * ratio, 0.0f, 1.0f);
    const float curve = currentGear >= 0 && currentGear < static_cast<int>(engineTorqueCurve.size())
                            ? engineTorqueCurve[currentGear].Evaluate(speed)
                            : 0.0f;
    wheel.motorTorque = torque * (1.0f - clutchInput) * boostInput * g * curve;
}

void DRVCarControllerV2::Braking() {
    eng::WheelCollider* fourWheels[] = {FrontLeftWheelCollider.get(), FrontRightWheelCollider.get(),
                                        RearLeftWheelCollider.get(), RearRightWheelCollider.get()};
    if (handbrakeInput > 0.1f) {
        for (eng::WheelCollider* rear : {fourWheels[2], fourWheels[3]})
            if (rear) rear->brakeTorque = brake * 1.25f * handbrakeInput;
    } else {
        // Below 0.1 no brake; while reversing the brake pedal is the throttle.
        const float torque = brakeInput > 0.1f && !reversing ? brake * brakeInput : 0.0f;
        for (eng::WheelCollider* wheel : fourWheels)
            if (wheel) wheel->brakeTorque = torque;
    }
    if (ABS && handbrakeInput < 0.1f)
        for (eng::WheelCollider* wheel : fourWheels)
            if (wheel && Slipping(*wheel)) wheel->brakeTorque = 0.0f;
}

// Shares the drive between the driven pair: the faster wheel gets a little less, by a
// difference of at most 50 rpm.
void DRVCarControllerV2::Differential() {
    if (!useDifferential) {
        differentialRatioLeft = differentialRatioRight = 1.0f;
        return;
    }
    const eng::WheelCollider* left = DrivenLeft();
    const eng::WheelCollider* right = DrivenRight();
    if (!left || !right) return;
    const float leftRpm = std::abs(left->rpm());
    const float rightRpm = std::abs(right->rpm());
    differentialDifference = std::clamp(rightRpm - leftRpm, -50.0f, 50.0f);
    const float sum = rightRpm + leftRpm;
    if (sum <= 0.0f) {
        // Both wheels still: nothing to share out yet.
        differentialRatioLeft = differentialRatioRight = 1.0f;
        return;
    }
    differentialRatioRight = std::clamp((sum + 5.0f + differentialDifference) / sum, 0.0f, 1.0f);
    differentialRatioLeft = std::clamp((sum + 5.0f - differentialDifference) / sum, 0.0f, 1.0f);
}

void DRVCarControllerV2::AntiRollBars() {
    if (FrontLeftWheelCollider && FrontRightWheelCollider)
        AntiRollBar(*FrontLeftWheelCollider, *FrontRightWheelCollider);
    if (RearLeftWheelCollider && RearRightWheelCollider)
        AntiRollBar(*RearLeftWheelCollider, *RearRightWheelCollider);
    if (RearLeftWheelCollider && RearLeftWheelCollider->isGrounded())
        rigid_->AddTorque(transform()->up() * (steerInput * gasInput * 2000.0f));
}

// Each wheel's travel (0 compressed ... 1 hanging); the bar pushes the more compressed side
// up and the other down by the difference.
void DRVCarControllerV2::AntiRollBar(eng::WheelCollider& left, eng::WheelCollider& right) {
    auto travel = [](const eng::WheelCollider& wheel) {
        eng::WheelHit hit;
        if (!wheel.GetGroundHit(hit) || wheel.suspensionDistance <= 0.0f) return 1.0f;
        const float contactHeight = wheel.transform()->InverseTransformPoint(hit.point).y - wheel.center.y;
        return (-contactHeight - wheel.radius) / wheel.suspensionDistance;
    };
    const bool leftGrounded = left.isGrounded();
    const bool rightGrounded = right.isGrounded();
    const float force = (travel(left) - travel(right)) * antiRoll;
    const glm::vec3 up = transform()->up();
    if (leftGrounded) rigid_->AddForceAtPosition(up * -force, left.transform()->position());
    if (rightGrounded) rigid_->AddForceAtPosition(up * force, right.transform()->position());
}

eng::WheelCollider* DRVCarControllerV2::DrivenLeft() const {
    return _wheelTypeChoise == WheelType::FWD ? FrontLeftWheelCollider.get() : RearLeftWheelCollider.get();
}

eng::WheelCollider* DRVCarControllerV2::DrivenRight() const {
    return _wheelTypeChoise == WheelType::FWD ? FrontRightWheelCollider.get() : RearRightWheelCollider.get();
}

}  // namespace game
