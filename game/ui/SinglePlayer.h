#pragma once
// SinglePlayer: the garage camera rig's animation parameter, and the worker who must not be
// run over. After all per-frame work it sets the animator's integer parameter named
// ControllerName to ClipNum, then (with UseOffroadCameraTransition) takes the hub's selected
// truck as the next ClipNum, so the rig moves to the selected truck's pose. A body tagged
// "mainTruck" entering its trigger opens the worker failure page (the same component stands
// on the offroad levels' worker figures).
//
// What a scene file binds: animator, ControllerName, UseOffroadCameraTransition, ClipNum.
// Action: GarageCamera(num).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
class Animator;
class Collider;
}  // namespace eng

namespace game {

class SinglePlayer : public eng::Behaviour {
    ENG_COMPONENT(SinglePlayer)

public:
    eng::Ref<eng::Animator> animator;
    std::string ControllerName = "AnimeNum";
    bool UseOffroadCameraTransition = true;
    int ClipNum = 0;

    void LateUpdate() override { GarageCamera(); }
    void OnTriggerEnter(eng::Collider* other) override;

    void GarageCamera();
    void GarageCamera(int num) { ClipNum = num; }

    static void Reflect(eng::TypeBuilder<SinglePlayer>& t);
};

}  // namespace game
