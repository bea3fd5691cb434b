#pragma once
// ChaseCamera: the camera that follows the player's truck from behind at `distance` and
// `height`. The game sets its target and its enable state; the following itself is filled in
// with the camera views.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class ChaseCamera : public eng::Behaviour {
    ENG_COMPONENT(ChaseCamera)

public:
    eng::Ref<eng::Transform> playerCar;  // the followed truck
    float distance = 10.0f;              // behind the truck (m)
    float height = 4.0f;                 // above the truck (m)

    static void Reflect(eng::TypeBuilder<ChaseCamera>& t);
};

}  // namespace game
