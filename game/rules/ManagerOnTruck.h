#pragma once
// ManagerOnTruck: the player truck's own manager of cargo damage and its camera hooks.
// PlayManager binds it as PlayerManager when it takes the truck; the damage rules fill it in.

#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class ManagerOnTruck : public eng::Behaviour {
    ENG_COMPONENT(ManagerOnTruck)

public:
    // Lowers the goods condition after a hit; at 0 in "PlayOne" it selects the goods-damage layout.
    void Damage();

    static void Reflect(eng::TypeBuilder<ManagerOnTruck>& t);
};

}  // namespace game
