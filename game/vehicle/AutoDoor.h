#pragma once
// AutoDoor: a pair of sliding door leaves that open for the player's truck. While a body
// tagged "mainTruck" is inside the trigger volume on this object the leaves slide towards
// their open markers at DoorSpeed, otherwise back towards their closed markers. Every step is
// a move-towards step in world space, so a leaf lands exactly on its marker and follows a
// marker moved at run time.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class AutoDoor : public eng::Behaviour {
    ENG_COMPONENT(AutoDoor)

public:
    bool DoorOn = false;     // the truck is inside: the leaves move towards open
    float DoorSpeed = 2.0f;  // leaf speed (units/s)
    eng::Ref<eng::GameObject> LeftDoor, RightDoor;
    eng::Ref<eng::GameObject> LeftDoorOpen, RightDoorOpen;  // open position of each leaf
    eng::Ref<eng::GameObject> LeftDoorPos, RightDoorPos;    // closed position of each leaf

    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;
    void LateUpdate() override;

    static void Reflect(eng::TypeBuilder<AutoDoor>& t);

private:
    void StepLeaves();
};

// The player's truck body: the only thing gates open for.
bool IsMainTruck(const eng::Collider* other);

}  // namespace game
