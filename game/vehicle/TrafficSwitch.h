#pragma once
// TrafficSwitch: on the city's traffic root; turns all its AI cars off and on again (a script
// that times the player's drive clears the roads with `call TrafficSwitch.SetTraffic false`).

#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class TrafficSwitch : public eng::Behaviour {
    ENG_COMPONENT(TrafficSwitch)

public:
    bool trafficOn = true;

    // Shows or hides the cars (the child "Cars"); routes and brake zones stay.
    void SetTraffic(bool on);

    static void Reflect(eng::TypeBuilder<TrafficSwitch>& t);
};

}  // namespace game
