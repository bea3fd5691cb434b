#pragma once
// ExperiencePts: the experience figure holder of the completion page. At creation it writes
// the player level "curLvl" = 0 when absent; it has no per-frame behaviour.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
class Text;
}  // namespace eng

namespace game {

class ExperiencePts : public eng::Behaviour {
    ENG_COMPONENT(ExperiencePts)

public:
    bool _startCounter = false;
    float _rewards = 0.0f;
    float _earnedRewards = 0.0f;
    eng::Ref<eng::Text> _thistext;  // its own text, taken at creation

    void Awake() override;

    static void Reflect(eng::TypeBuilder<ExperiencePts>& t);
};

}  // namespace game
