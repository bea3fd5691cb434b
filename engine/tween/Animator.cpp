/*
 * Stores named integers and, once a frame, lets one of them choose the pose the object eases
 * towards. SetInteger only records a number; LateUpdate reads it back through GetInteger, so a
 * change takes effect at the next late update.
 */
#include "engine/tween/Animator.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

void Animator::SetInteger(std::string_view name, int value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end())
        parameters_.emplace(std::string(name), value);
    else
        it->second = value;
}

int Animator::GetInteger(std::string_view name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? 0 : it->second;
}

void Animator::LateUpdate() {
    const int value = GetInteger(parameter);
    // The first match in list order wins, so a later state with the same value is used only if the
    // earlier one has no pose.
    auto state = std::find_if(states.begin(), states.end(),
                              [&](const AnimatorState& s) { return s.value == value && s.pose; });
    if (state == states.end()) return;
    const Transform& pose = *state->pose;
    // With blendSeconds 0.4, a 0.1 s frame covers a quarter of what remains. The floor prevents
    // division by zero, and the upper clamp prevents overshoot on long frames.
    const float share = std::clamp(Time::unscaledDeltaTime() / std::max(blendSeconds, 1e-3f), 0.0f, 1.0f);
    Transform& rig = *transform();
    rig.SetPositionAndRotation(rig.position() + (pose.position() - rig.position()) * share,
                               glm::slerp(rig.rotation(), pose.rotation(), share));
}

void RegisterAnimatorStateRecord() {
    RegisterRecord<AnimatorState>("AnimatorState", [](RecordBuilder<AnimatorState>& r) {
        r.Field("value", &AnimatorState::value).Field("pose", &AnimatorState::pose);
    });
}

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("parameter", &Animator::parameter)
        .Field("states", &Animator::states)
        .Field("blendSeconds", &Animator::blendSeconds);
}

}  // namespace eng
