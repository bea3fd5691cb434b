#pragma once
// AbMobObject: the placement trigger menu buttons call: AdMobCall(1) the play interstitial,
// 2 the level-completion one, 3 the exit one; any other number nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class adMobManager;

class AbMobObject : public eng::Behaviour {
    ENG_COMPONENT(AbMobObject)

public:
    eng::Ref<adMobManager> AdmobInstance;  // found at start

    void Start() override;
    void AdMobCall(int num);

    static void Reflect(eng::TypeBuilder<AbMobObject>& t);
};

}  // namespace game
