#pragma once
// CamRotation: circles its object round the player's truck, about the world's up axis, at a
// slow steady rate (an intro viewpoint that turns).

#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class CamRotation : public eng::Behaviour {
    ENG_COMPONENT(CamRotation)

public:
    float degreesPerSecond = -10.0f;  // of frame time; negative turns clockwise seen from above

    void Update() override;

    static void Reflect(eng::TypeBuilder<CamRotation>& t);
};

}  // namespace game
