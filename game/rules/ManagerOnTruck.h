#pragma once
// ManagerOnTruck: the player truck's own manager of cargo damage and its camera hooks.
// PlayManager binds it as PlayerManager when it takes the truck; the damage rules fill it in.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class ManagerOnTruck : public eng::Behaviour {
    ENG_COMPONENT(ManagerOnTruck)

public:
    // Cab parts the camera views use.
    eng::Ref<eng::GameObject> InView;        // anchor of the inside view
    eng::Ref<eng::GameObject> MirrorObject;  // mirror overlay of the inside view
    eng::Ref<eng::GameObject> Driver;        // driver model, hidden in the inside view

    // Lowers the goods condition after a hit; at 0 in "PlayOne" it selects the goods-damage layout.
    void Damage();

    static void Reflect(eng::TypeBuilder<ManagerOnTruck>& t);
};

}  // namespace game
