/*
 * Sets the pivot's turn afresh in every late update from DRVDashboard's dial angle, for the
 * controller's speed or engine revs measured from zero to that controller's own maximum.
 */
#include "game/vehicle/DRVCabNeedle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/vehicle/DRVCarControllerV2.h"
#include "game/vehicle/DRVDashboard.h"

namespace game {

void DRVCabNeedle::Start() {
    if (!car) car = gameObject()->GetComponentInParent<DRVCarControllerV2>();
}

float DRVCabNeedle::NeedleDegrees(CabGauge gauge, const DRVCarControllerV2& car) {
    const bool speed = gauge == CabGauge::Speed;
    const float value = speed ? car.speed : car.engineRPM;
    const float top = speed ? car.maxspeed : car.maxEngineRPM;
    return DRVDashboard::DialAngle(value, 0.0f, top);
}

void DRVCabNeedle::LateUpdate() {
    // Without a controller the needle keeps the rotation it last had.
    const DRVCarControllerV2* truck = car.get();
    if (!truck) return;
    // Clockwise seen from behind the dial (the driver's side, looking along forward) is a
    // negative turn about forward.
    const float degrees = NeedleDegrees(gauge, *truck);
    // The rotation is replaced and not added to, so nothing builds up between frames, and a rest
    // turn given to the pivot itself would be lost.
    transform()->SetLocalRotation(glm::angleAxis(glm::radians(-degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void DRVCabNeedle::Reflect(eng::TypeBuilder<DRVCabNeedle>& t) {
    t.Field("gauge", &DRVCabNeedle::gauge).Field("car", &DRVCabNeedle::car);
}

}  // namespace game
