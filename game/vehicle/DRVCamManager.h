#pragma once
// DRVCamManager: the player's camera views while driving and the intro show at scene start.
// The scene's one instance is reached through `instance`; the views and the show are filled
// in by the camera module.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class DRVCamManager : public eng::Behaviour {
    ENG_COMPONENT(DRVCamManager)

public:
    static eng::Ref<DRVCamManager> instance;

    bool PreviewOn = true;            // the intro show may play
    int cameraChangeCount = 0;        // the current view
    eng::Ref<eng::Transform> target;  // the truck whose views are used

    void Awake() override;

    // Moves to the next view.
    void ChangeCamera();

    static void Reflect(eng::TypeBuilder<DRVCamManager>& t);
};

}  // namespace game
