#pragma once
// SettlementFigure: what the completion page's figures have in common. `_rewards` is the value
// shown, `_earnedRewards` its target; the settlement sets the target and then `_startCounter`.
// A jumping figure takes its target in the first frame and stops counting in the second; the
// total counts up by a rate per second of game time and settles on its target once it has
// reached it (from below, it may overshoot for one frame; from above, it drops at once).
// Each figure is its own component type deriving from this, with its prefix and number text.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace game {

class SettlementFigure : public eng::Behaviour {
public:
    bool _startCounter = false;     // counting towards the target
    float _rewards = 0.0f;          // shown (dollars)
    float _earnedRewards = 0.0f;    // target (dollars)
    eng::Ref<eng::Text> _thistext;  // its own text, found at start
    bool _dbgTest = false;          // test switch: show the target once, without prefix

    void Start() override;
    void Update() override;

    // Sets the target and starts counting towards it.
    void CountTo(float target);
    // The text shown for a value, with the figure's prefix.
    std::string Shown(float value) const;

protected:
    enum class Digits { General, Whole };
    // countRate: growth per second of the counting figure (dollars); 0 jumps to the target.
    SettlementFigure(const char* prefix, Digits digits, float countRate = 0.0f)
        : prefix_(prefix), digits_(digits), countRate_(countRate) {}

    template <class T>
    static void ReflectFigure(eng::TypeBuilder<T>& t) {
        t.Field("_startCounter", &T::_startCounter)
            .Field("_rewards", &T::_rewards)
            .Field("_earnedRewards", &T::_earnedRewards)
            .Field("_thistext", &T::_thistext)
            .Field("_dbgTest", &T::_dbgTest);
    }

private:
    std::string Digitised(float value) const;
    void Count();

    const char* prefix_;
    Digits digits_;
    float countRate_;
};

}  // namespace game
