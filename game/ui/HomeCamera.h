#pragma once
// HomeCamera: a stand-alone vehicle selector drawn with the immediate-mode GUI, for a scene
// of parked vehicles without the garage's panels. While `selectScreen` is set the main camera
// glides in front of the vehicle at `activeObjectIdx`, and Previous / Select / Next buttons
// sit at the foot of the screen: Select hands that vehicle to the driver and the driving
// cameras. While driving, a "Select Screen" button goes back to choosing.
//
// What a scene file binds: activeObjectIdx, selectScreen, cameraOffset (the vehicles are
// every vehicle controller of the scene). Actions: NextVehicle, PreviousVehicle, Select,
// BackToSelect.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
class Camera;
}  // namespace eng

namespace game {

class HomeCamera : public eng::Behaviour {
    ENG_COMPONENT(HomeCamera)

public:
    std::vector<eng::Ref<eng::GameObject>> objects;  // every vehicle controller's object
    int activeObjectIdx = 0;
    eng::Ref<eng::Camera> mainCamera;
    bool selectScreen = true;
    glm::vec3 cameraOffset{0.0f, 1.0f, 0.0f};  // added to the select view's camera place (m)

    void Awake() override;
    void Update() override;
    void OnGUI() override;

    void NextVehicle();
    void PreviousVehicle();
    void Select();
    void BackToSelect();

    static void Reflect(eng::TypeBuilder<HomeCamera>& t);
};

}  // namespace game
