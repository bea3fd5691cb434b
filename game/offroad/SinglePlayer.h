#pragma once
// SinglePlayer: a worker standing on an offroad course (and the driver figure in the garage).
// It sways gently in place; with a trigger volume on its object, the truck (a collider tagged
// "mainTruck") driving into it opens the worker page.
//
// What a scene file binds: swayDegrees, swayPeriod.

#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class SinglePlayer : public eng::Behaviour {
    ENG_COMPONENT(SinglePlayer)

public:
    float swayDegrees = 6.0f;  // the turn either way while idle
    float swayPeriod = 3.0f;   // s for a full sway

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;

    static void Reflect(eng::TypeBuilder<SinglePlayer>& t);

private:
    float yaw_ = 0.0f;    // degrees, the pose it was placed in
    float clock_ = 0.0f;  // s
};

}  // namespace game
