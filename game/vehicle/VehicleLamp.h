#pragma once
// VehicleLamp: one lamp of a vehicle (head, brake or reverse lamp). Enabled means lit; the
// intensity is how bright. The renderer's light will draw from it once it exists.

#include "engine/core/Component.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class VehicleLamp : public eng::Component {
    ENG_COMPONENT(VehicleLamp)

public:
    float intensity = 1.0f;  // 0 = dark; brake lamps go to 4 with the handbrake on

    static void Reflect(eng::TypeBuilder<VehicleLamp>& t);
};

}  // namespace game
