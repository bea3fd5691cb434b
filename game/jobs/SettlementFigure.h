#pragma once
// SettlementFigure: what the completion page's figures have in common. `_rewards` is the value
// shown, `_earnedRewards` its target; the counting and the text are filled in with the
// settlement. Each figure is its own component type deriving from this.

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

class SettlementFigure : public eng::Behaviour {
public:
    float _rewards = 0.0f;        // shown (money)
    float _earnedRewards = 0.0f;  // target (money)

protected:
    template <class T>
    static void ReflectFigure(eng::TypeBuilder<T>& t) {
        t.Field("_rewards", &T::_rewards).Field("_earnedRewards", &T::_earnedRewards);
    }
};

}  // namespace game
