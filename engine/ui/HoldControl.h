#pragma once
// HoldControl: an on-screen press-and-hold control (pedals, arrows, handbrake, boost). Its
// input rises towards 1 by frame time x sensitivity while a touch holds it and falls towards
// 0 at the same rate when released, so a tap gives a short, soft input.

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

class HoldControl : public Behaviour {
    ENG_COMPONENT(HoldControl)

public:
    float sensitivity = 3.0f;  // input change per second of game time

    float input() const { return input_; }  // 0..1
    bool pressing() const { return pressing_; }
    void SetPressing(bool pressing) { pressing_ = pressing; }  // the UI system's pointer state

    bool IsInteractable() const;

    void Update() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<HoldControl>& t);

private:
    float input_ = 0.0f;
    bool pressing_ = false;
};

}  // namespace eng
