/*
 * Publishes the screen's controls through one shared reference and remembers whether the player
 * has used them. Awake sets the reference, Update raises the flag while a control is pressed, and
 * no method here lowers it again.
 */
#include "game/vehicle/MobileControls.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

eng::Ref<MobileControls> MobileControls::instance;

float ValueOf(const eng::Ref<eng::HoldControl>& control) {
    const eng::HoldControl* c = control.get();
    return c ? c->input() : 0.0f;
}

// The last component to wake replaces an earlier one as the instance.
void MobileControls::Awake() { instance = this; }

void MobileControls::Update() {
    // lightFlash is left out on purpose: flashing the lights does not count as driving.
    for (const eng::Ref<eng::HoldControl>* control : {&pedal, &leftArrow, &rightArrow, &handbrake, &boost})
        if (const eng::HoldControl* c = control->get(); c && c->pressing()) touched_ = true;
}

void MobileControls::Reflect(eng::TypeBuilder<MobileControls>& t) {
    t.Instance(&instance)
        .Field("pedal", &MobileControls::pedal)
        .Field("leftArrow", &MobileControls::leftArrow)
        .Field("rightArrow", &MobileControls::rightArrow)
        .Field("handbrake", &MobileControls::handbrake)
        .Field("boost", &MobileControls::boost)
        .Field("lightFlash", &MobileControls::lightFlash)
        .Field("arrows", &MobileControls::arrows)
        .Field("steeringWheel", &MobileControls::steeringWheel)
        .Property<bool>("touched", &MobileControls::touched, static_cast<void (MobileControls::*)(bool)>(nullptr));
}

}  // namespace game
