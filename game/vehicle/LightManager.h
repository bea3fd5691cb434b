#pragma once
// LightManager: the truck's indicator lamps, one list a side. PlayManager binds it as LightMan
// when it takes the truck; the indicator and hazard buttons blink them through Switch. A lamp
// that has a MeshRenderer of its own shows it only while lit, so a blinking indicator is seen
// on the truck.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/vehicle/VehicleLamp.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class LightManager : public eng::Behaviour {
    ENG_COMPONENT(LightManager)

public:
    std::vector<eng::Ref<VehicleLamp>> LightLeft;
    std::vector<eng::Ref<VehicleLamp>> LightRight;

    // Lights or darkens every lamp of one side's list.
    static void Switch(const std::vector<eng::Ref<VehicleLamp>>& lamps, bool on);

    static void Reflect(eng::TypeBuilder<LightManager>& t);
};

}  // namespace game
