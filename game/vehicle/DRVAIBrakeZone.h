#pragma once
// DRVAIBrakeZone: a trigger volume where AI cars slow to `targetSpeed` (before junctions and
// sharp bends). The cars do the braking (DRVAICarController).

#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class DRVAIBrakeZone : public eng::Behaviour {
    ENG_COMPONENT(DRVAIBrakeZone)

public:
    float targetSpeed = 50.0f;  // speed units (the controller's speed)

    static void Reflect(eng::TypeBuilder<DRVAIBrakeZone>& t);
};

}  // namespace game
