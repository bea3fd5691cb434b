#include "game/vehicle/AIManager.h"

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/PlayManager.h"
#include "game/vehicle/DRVAICarController.h"
#include "game/vehicle/DRVCarControllerV2.h"

namespace game {

void AIManager::Start() {
    if (!carController) carController = GetComponent<DRVCarControllerV2>();
    if (checkInterval > 0.0f) InvokeRepeating(&AIManager::GetDistance, 0.0f, checkInterval);
}

void AIManager::GetDistance() {
    const PlayManager* hub = PlayManager::instance.get();
    const eng::Rigidbody* player = hub ? hub->PlayerRB.get() : nullptr;
    if (!player) return;
    ThisDistance = glm::distance(player->transform()->position(), transform()->position());
    const bool near = ThisDistance <= LimitDistance;
    DRVCarControllerV2* car = carController.get();
    auto* driver = GetComponent<DRVAICarController>();
    if (car && car->enabled() != near) {
        car->SetEnabled(near);
        if (!near)
            Park();
        else
            Unpark();
    }
    if (driver && driver->enabled() != near) driver->SetEnabled(near);
    DistanceString =
        eng::Str(eng::RoundHalfEven(speed), " Km/h Distance = ", eng::NumberText(ThisDistance));
}

// A disabled controller sets no more torques: the ones it left would drive the car on blind.
void AIManager::Park() {
    DRVCarControllerV2& car = *carController;
    car.gasInput = 0.0f;
    std::vector<eng::WheelCollider*> wheels;
    gameObject()->GetComponentsInChildren(wheels, true);
    for (eng::WheelCollider* wheel : wheels) {
        wheel->motorTorque = 0.0f;
        wheel->brakeTorque = car.brake;
    }
}

// A car parked before its engine had started (the start is a routine, stopped with the
// controller) starts it now; its body has fallen asleep, and the wheels' torques alone would not
// wake it.
void AIManager::Unpark() {
    DRVCarControllerV2& car = *carController;
    if (!car.engineRunning) {
        car.engineStarting = false;  // a start cut short by the parking never finishes
        car.KillOrStartEngine();
    }
    if (eng::Rigidbody* body = GetComponent<eng::Rigidbody>()) body->WakeUp();
}

void AIManager::Reflect(eng::TypeBuilder<AIManager>& t) {
    t.Field("ThisDistance", &AIManager::ThisDistance)
        .Field("DistanceString", &AIManager::DistanceString)
        .Field("LimitDistance", &AIManager::LimitDistance)
        .Field("speed", &AIManager::speed)
        .Field("checkInterval", &AIManager::checkInterval)
        .Field("carController", &AIManager::carController)
        .Action("GetDistance", &AIManager::GetDistance);
}

}  // namespace game
