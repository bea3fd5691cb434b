#pragma once
// DRVCarChange: the select view's camera in "PlayOne" and the hand-over to the driving
// camera. The scene's one instance is reached through `instance`.
//
// While `selectScreen` is set the main camera glides towards a point in front of the vehicle
// at `activeObjectIdx`; SelectClick ends the select view and gives the camera manager and the
// chase camera the player's truck.
//
// What a scene file binds: vehicles (the vehicle controllers shown), activeObjectIdx,
// selectScreen, cameraOffset. Action: SelectClick.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
class Camera;
class Transform;
}  // namespace eng

namespace game {

class ChaseCamera;
class DRVCamManager;
class DRVCarControllerV2;

class DRVCarChange : public eng::Behaviour {
    ENG_COMPONENT(DRVCarChange)

public:
    static eng::Ref<DRVCarChange> instance;

    std::vector<eng::Ref<DRVCarControllerV2>> vehicles;
    std::vector<eng::Ref<eng::GameObject>> objects;  // the objects of `vehicles`
    int activeObjectIdx = 0;
    eng::Ref<eng::Camera> mainCamera;
    bool selectScreen = true;
    glm::vec3 cameraOffset{0.0f, 1.0f, 0.0f};  // added to the select view's camera place (m)

    void Awake() override;
    void Start() override;
    void Update() override;

    // Leaves the select view for the driving camera.
    void SelectClick();

    // The select view and the hand-over, shared with HomeCamera's stand-alone selector.

    // A vehicle on show: no controls, engine off and not started by itself.
    static void Park(DRVCarControllerV2& controller);

    // Moves `camera` a frame's share of the way to its select-view place in front of the
    // object at `index`.
    static void GlideToSelectView(eng::Camera* camera,
                                  const std::vector<eng::Ref<eng::GameObject>>& objects,
                                  int index, const glm::vec3& offset);

    // Hands the driving cameras to `vehicle`: the chase camera follows it and the camera
    // manager, enabled, moves on to its first view (the chase view). Gives the manager, if any.
    static DRVCamManager* HandCamerasTo(eng::Transform* vehicle, ChaseCamera* chase);

    static void Reflect(eng::TypeBuilder<DRVCarChange>& t);
};

}  // namespace game
