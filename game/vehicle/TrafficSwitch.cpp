/*
 * Keeps the requested state in trafficOn and passes it on to the object of the child "Cars";
 * without such a child only the flag changes.
 */
#include "game/vehicle/TrafficSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

void TrafficSwitch::SetTraffic(bool on) {
    trafficOn = on;
    if (eng::Transform* cars = transform()->Find("Cars")) cars->gameObject()->SetActive(on);
}

void TrafficSwitch::Reflect(eng::TypeBuilder<TrafficSwitch>& t) {
    t.Field("trafficOn", &TrafficSwitch::trafficOn)
        .Action("SetTraffic", &TrafficSwitch::SetTraffic);
}

}  // namespace game
