#include "game/vehicle/ChaseCamera.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

void ChaseCamera::Reflect(eng::TypeBuilder<ChaseCamera>& t) {
    t.Field("playerCar", &ChaseCamera::playerCar)
        .Field("distance", &ChaseCamera::distance)
        .Field("height", &ChaseCamera::height);
}

}  // namespace game
