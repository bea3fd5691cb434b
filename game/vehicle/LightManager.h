#pragma once
// LightManager: the truck's indicator and pass lights. PlayManager binds it as LightMan when
// it takes the truck; the cab controls fill in its operations.

#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class LightManager : public eng::Behaviour {
    ENG_COMPONENT(LightManager)

public:
    static void Reflect(eng::TypeBuilder<LightManager>& t);
};

}  // namespace game
