#pragma once
// TriggerTag: a gate whose movement is a prepared animation, played forward when the player's
// truck (a body tagged "mainTruck") enters the trigger volume on this object and backward when
// it leaves. A gate with DoorActive cleared stays shut, except in free mode: enabling the gate
// while "IsFreeMode" is 1 makes it react.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/UITween.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class TriggerTag : public eng::Behaviour {
    ENG_COMPONENT(TriggerTag)

public:
    eng::Ref<eng::UITween> Target;  // the gate's opening animation
    bool DoorOn = false;            // the truck is inside the volume
    bool DoorActive = true;         // the gate reacts at all

    void OnEnable() override;
    void Start() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;

    static void Reflect(eng::TypeBuilder<TriggerTag>& t);
};

}  // namespace game
