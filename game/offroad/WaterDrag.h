#pragma once
// WaterDrag: the water over a stream on an offroad course. A trigger volume beside it; every
// body driving through (the truck, its trailer) is held back by the water's drag while it is
// inside and gets its own drag back when it leaves.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
class Rigidbody;
}  // namespace eng

namespace game {

class WaterDrag : public eng::Behaviour {
    ENG_COMPONENT(WaterDrag)

public:
    float drag = 0.6f;  // 1/s, the linear drag of a body in the water

    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;
    void OnDisable() override;

    static void Reflect(eng::TypeBuilder<WaterDrag>& t);

private:
    struct Wading {
        eng::Ref<eng::Rigidbody> body;
        float ownDrag = 0.0f;
        int colliders = 0;  // of the body inside the volume
    };
    std::vector<Wading> wading_;
};

}  // namespace game
