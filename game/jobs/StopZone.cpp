/*
 * Turns trigger enters and exits into a wheel count and the StopBus flag, which OnTriggerStay
 * reads together with the hub's speed to decide whether the zone fires.
 */
#include "game/jobs/StopZone.h"

#include "engine/core/NumberText.h"
#include "engine/physics/Collider.h"
#include "game/core/PlayManager.h"

namespace game {

namespace {
constexpr int kWheelsToStop = 4;  // more than three wheels inside
}

bool TruckStopped(float speed) {
    return eng::RoundHalfEven(speed) == 0;
}

void StopZone::Start() {
    WheelCount = 0;
    StopBus = false;
}

void StopZone::OnEnable() {
    WheelCount = 0;
}

void StopZone::OnDisable() {
    WheelCount = 0;
}

void StopZone::OnTriggerEnter(eng::Collider* other) {
    Count(*other, +1);
}

void StopZone::OnTriggerExit(eng::Collider* other) {
    Count(*other, -1);
}

void StopZone::Count(const eng::Collider& other, int change) {
    if (other.CompareTag("WheelObj")) WheelCount += change;
    StopBus = WheelCount >= kWheelsToStop;
}

// No firing is remembered here: Fire runs again in each step in which the conditions hold, so an
// override must bear repeated calls.
void StopZone::OnTriggerStay(eng::Collider* other) {
    const PlayManager* hub = PlayManager::instance.get();
    if (StopBus && other->CompareTag("mainTruck") && hub && TruckStopped(hub->speed)) Fire();
}

}  // namespace game
