#pragma once
// SelectTrailerTriggerScript: the coupling volume of a parked trailer (a trigger volume on a
// child of the trailer, over the place where the truck stands once hitched). When the truck's
// body (tagged "mainTruck") enters it, the parked trailer disappears and the truck's own
// trailer is shown with the same type, while the hub holds the truck still for a moment.

#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
class Collider;
}  // namespace eng

namespace game {

class SelectTrailerTriggerScript : public eng::Behaviour {
    ENG_COMPONENT(SelectTrailerTriggerScript)

public:
    int Number = 0;  // trailer type of the parked trailer, refreshed by every body entering

    void OnTriggerEnter(eng::Collider* other) override;

    static void Reflect(eng::TypeBuilder<SelectTrailerTriggerScript>& t);
};

}  // namespace game
