#pragma once
// MobileControls: the driving screen's press-and-hold controls as the vehicle input reads
// them (the pedal, the steering arrows, and a handbrake, boost and light-flash control where
// the screen has them), the group of arrows that only arrow steering shows, and the picture
// of the on-screen steering wheel. One lives on the driving canvas; DeviceVehicleInput reads
// it through `instance`.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/HoldControl.h"
#include "engine/ui/Sprite.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class MobileControls : public eng::Behaviour {
    ENG_COMPONENT(MobileControls)

public:
    static eng::Ref<MobileControls> instance;

    eng::Ref<eng::HoldControl> pedal;
    eng::Ref<eng::HoldControl> leftArrow, rightArrow;
    eng::Ref<eng::HoldControl> handbrake, boost, lightFlash;  // optional
    eng::Ref<eng::GameObject> arrows;  // shown in arrow steering only
    eng::Sprite steeringWheel;         // drawn in steering-wheel mode

    // A drive control (pedal, arrows, handbrake, boost) has been pressed since the scene
    // began: from then on the controls drive the truck, before that whoever writes its
    // inputs (a script, the autopilot) does.
    bool touched() const { return touched_; }

    void Awake() override;
    void Update() override;

    static void Reflect(eng::TypeBuilder<MobileControls>& t);

private:
    bool touched_ = false;
};

// The control's value 0..1; 0 without one.
float ValueOf(const eng::Ref<eng::HoldControl>& control);

}  // namespace game
