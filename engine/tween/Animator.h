#pragma once
// Animator: a rig moved through states by integer parameters (a garage camera that glides to
// the pose of the selected truck). Each state names a value of the parameter `parameter` and
// a pose (a Transform); every frame, after LateUpdate, the object eases towards the pose of
// the state whose value the parameter holds, covering the share frame time / blendSeconds
// of the remaining way (frame time: it moves in menus whose game time is stopped too).
// No state with that value: the object stays where it is.
//
//   { "type": "Animator", "parameter": "AnimeNum", "blendSeconds": 0.4,
//     "states": [ { "value": 0, "pose": "Rig/Poses/Truck0" }, ... ] }

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {

template <class T>
class TypeBuilder;
class Transform;

struct AnimatorState {
    int value = 0;
    Ref<Transform> pose;
};

class Animator : public Behaviour {
    ENG_COMPONENT(Animator)

public:
    std::string parameter = "AnimeNum";  // the parameter that picks the state
    std::vector<AnimatorState> states;
    float blendSeconds = 0.4f;           // how soon the pose is mostly reached (s)

    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;  // 0 while never set

    void LateUpdate() override;

    static void Reflect(TypeBuilder<Animator>& t);

private:
    std::map<std::string, int, std::less<>> parameters_;
};

void RegisterAnimatorStateRecord();

}  // namespace eng
