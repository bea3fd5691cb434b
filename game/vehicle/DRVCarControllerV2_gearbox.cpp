// The gearbox: the clutch, automatic and manual shifting, the 0.5 s shift routine, and the
// engine-start routine.

#include <algorithm>

#include "engine/core/Time.h"
#include "game/vehicle/DRVCarControllerV2.h"
#include "game/vehicle/IVehicleInput.h"

namespace game {

namespace {
float MoveTowards(float current, float target, float fraction) {
    return current + (target - current) * fraction;
}
}  // namespace

void DRVCarControllerV2::Gearbox() {
    Clutch();
    if (automaticGear) {
        AutomaticShift();
    } else if (!AIController && canControl) {
        ManualShift(CurrentVehicleInput().KeyboardAndPad());
    }
}

void DRVCarControllerV2::Clutch() {
    const float dt = eng::Time::deltaTime();
    const float firstGearSpeed = gearSpeed.empty() ? 0.0f : gearSpeed.front();
    if (speed > firstGearSpeed) {
        // Moving: the clutch opens during a shift and closes after it.
        clutchInput = MoveTowards(clutchInput, changingGear ? 1.0f : 0.0f, std::clamp(10.0f * dt, 0.0f, 1.0f));
    } else if (handbrakeInput >= 0.1f) {
        clutchInput = MoveTowards(clutchInput, 1.0f, std::clamp(10.0f * dt, 0.0f, 1.0f));
    } else {
        // Pulling away: the pedal closes the clutch towards a bite that tightens as the
        // wheels come up to first gear's speed.
        const float k = firstGearSpeed > 0.0f ? std::clamp(WheelSpeed() / firstGearSpeed, 0.0f, 1.0f) : 1.0f;
        const float bite = 0.25f - 0.25f * k;
        const float pedal = std::clamp(reversing ? brakeInput : gasInput, 0.0f, 1.0f);
        const float desired = 1.0f + (bite - 1.0f) * pedal;
        clutchInput = MoveTowards(clutchInput, desired, std::clamp(50.0f * dt, 0.0f, 1.0f));
    }
    clutchInput = std::clamp(clutchInput, 0.0f, 1.0f);
}

void DRVCarControllerV2::AutomaticShift() {
    if (changingGear || currentGear < 0 || currentGear >= static_cast<int>(gearSpeed.size())) return;
    const bool rollingForwards = FrontLeftWheelCollider && FrontLeftWheelCollider->rpm() > 0.0f;
    if (currentGear < totalGears - 1 && speed >= gearSpeed[currentGear] * 1.1f && rollingForwards) {
        RequestShift(currentGear + 1);
    } else if (currentGear >= 1 && speed < gearSpeed[currentGear - 1] * 0.9f) {
        RequestShift(currentGear - 1);
    }
}

void DRVCarControllerV2::ManualShift(const KeyboardPadInput& keys) {
    if (changingGear) return;
    if (keys.shiftUp && currentGear < totalGears - 1) {
        RequestShift(currentGear + 1);
    } else if (keys.shiftDown && currentGear >= 1) {
        RequestShift(currentGear - 1);
    }
}

void DRVCarControllerV2::RequestShift(int gear) {
    changingGear = true;  // at once, so no second shift is asked for before the routine runs
    StartRoutine(ChangeGear(gear));
}

eng::Routine DRVCarControllerV2::ChangeGear(int gear) {
    changingGear = true;
    PlayGearShiftSound();
    co_await eng::Seconds{0.5f};
    changingGear = false;
    currentGear = gear;
}

void DRVCarControllerV2::KillOrStartEngine() {
    if (engineStarting) return;
    if (engineRunning) {
        engineRunning = false;
    } else {
        StartRoutine(StartEngine());
    }
}

eng::Routine DRVCarControllerV2::StartEngine() {
    engineRunning = false;
    engineStarting = true;
    PlayEngineStartSound();
    co_await eng::Seconds{1.0f};
    engineRunning = true;
    co_await eng::Seconds{1.0f};
    engineStarting = false;
}

}  // namespace game
