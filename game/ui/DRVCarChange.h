#pragma once
// DRVCarChange: the select view's camera in "PlayOne" and the hand-over to the driving
// camera. The scene's one instance is reached through `instance`; the camera approach and
// SelectClick are filled in with the garage.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class DRVCarControllerV2;

class DRVCarChange : public eng::Behaviour {
    ENG_COMPONENT(DRVCarChange)

public:
    static eng::Ref<DRVCarChange> instance;

    std::vector<eng::Ref<DRVCarControllerV2>> vehicles;
    std::vector<eng::Ref<eng::GameObject>> objects;  // the objects of `vehicles`
    int activeObjectIdx = 0;
    bool selectScreen = true;
    glm::vec3 cameraOffset{0.0f, 1.0f, 0.0f};  // added to the select view's camera place (m)

    void Awake() override;

    // Leaves the select view for the driving camera.
    void SelectClick();

    static void Reflect(eng::TypeBuilder<DRVCarChange>& t);
};

}  // namespace game
