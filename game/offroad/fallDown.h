#pragma once
// fallDown: a trigger volume on an offroad course, a fall zone, a checkpoint or both. The
// truck (a collider tagged "mainTruck") entering a fall zone pauses play and opens the fall
// page; entering a checkpoint moves LastPosition (the respawn marker OffroadManager.LastPoint
// names) to where the truck is, so the next continue starts there. Other bodies (the trailer,
// other cars) do nothing.
//
// What a scene file binds: FallDown, CheckPosition, LastPosition, DebugOn.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class fallDown : public eng::Behaviour {
    ENG_COMPONENT(fallDown)

public:
    bool FallDown = false;       // a fall zone
    bool CheckPosition = false;  // a checkpoint
    eng::Ref<eng::GameObject> LastPosition;
    bool DebugOn = false;

    void OnTriggerEnter(eng::Collider* other) override;

    static void Reflect(eng::TypeBuilder<fallDown>& t);
};

}  // namespace game
