#pragma once
// adMobManager: the ad placements behind the ads switch. It keeps itself across scene
// changes; the newest one is reached through `instance`. The placements are filled in by
// the ads module.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class adMobManager : public eng::Behaviour {
    ENG_COMPONENT(adMobManager)

public:
    static eng::Ref<adMobManager> instance;

    void Awake() override;

    // Interstitials at level completion and at the exit dialog.
    void ShowInterAdLevelCompletion();
    void ShowInterAdExit();

    static void Reflect(eng::TypeBuilder<adMobManager>& t);
};

}  // namespace game
