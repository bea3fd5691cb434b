/*
 * Lets the user step through the scene's vehicles, drive one and come back, with one flag choosing
 * between the two states. Awake collects and parks the vehicles, OnGUI turns button presses into
 * the same methods that are offered as actions, and Update glides the camera while choosing.
 * Select and BackToSelect are counterparts: one gives controls, engine and cameras to the vehicle
 * at the current index, the other takes them back. Parking, glide and camera hand-over are
 * borrowed from DRVCarChange.
 */
#include "game/ui/HomeCamera.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"
#include "game/ui/DRVCarChange.h"
#include "game/vehicle/ChaseCamera.h"
#include "game/vehicle/DRVCamManager.h"
#include "game/vehicle/DRVCarControllerV2.h"
#include "game/vehicle/OrbitCamera.h"

namespace game {

namespace {

// The yaw the camera turns to when going back to choosing (degrees).
constexpr float kSelectYaw = 140.0f;

}  // namespace

void HomeCamera::Awake() {
    objects.clear();
    for (DRVCarControllerV2* controller : eng::FindObjectsOfType<DRVCarControllerV2>()) {
        objects.push_back(controller->gameObject());
        DRVCarChange::Park(*controller);
    }
    mainCamera = eng::Camera::main();
}

void HomeCamera::Update() {
    if (selectScreen)
        DRVCarChange::GlideToSelectView(mainCamera.get(), objects, activeObjectIdx, cameraOffset);
}

void HomeCamera::OnGUI() {
    const float w = static_cast<float>(eng::Screen::width() / 2);
    const float h = static_cast<float>(eng::Screen::height());
    if (selectScreen) {
        // The three buttons are centred with 5 pixels between them: on a screen 1280 wide, w is
        // 640, Previous spans 455 to 575, Select 580 to 700 and Next 705 to 825.
        if (eng::GUI::Button({w + 65, h - 100, 120, 50}, "Next")) NextVehicle();
        if (eng::GUI::Button({w - 185, h - 100, 120, 50}, "Previous")) PreviousVehicle();
        if (eng::GUI::Button({w - 60, h - 100, 120, 50}, "Select")) Select();
    } else if (eng::GUI::Button({static_cast<float>(eng::Screen::width()) - 270, 350, 240, 50},
                                "Select Screen")) {
        BackToSelect();
    }
}

void HomeCamera::NextVehicle() {
    if (objects.empty()) return;
    // Wraps past the end: with three vehicles, index 2 goes to 0.
    activeObjectIdx = activeObjectIdx + 1 >= static_cast<int>(objects.size()) ? 0 : activeObjectIdx + 1;
}

void HomeCamera::PreviousVehicle() {
    if (objects.empty()) return;
    // Wraps the other way: with three vehicles, index 0 goes to 2.
    activeObjectIdx = activeObjectIdx <= 0 ? static_cast<int>(objects.size()) - 1 : activeObjectIdx - 1;
}

void HomeCamera::Select() {
    if (activeObjectIdx < 0 || activeObjectIdx >= static_cast<int>(objects.size())) return;
    eng::GameObject* chosen = objects[static_cast<size_t>(activeObjectIdx)].get();
    if (!chosen) return;
    // Cleared only once a vehicle is known to be there, so a failed choice stays on the select
    // view.
    selectScreen = false;
    if (auto* controller = chosen->GetComponent<DRVCarControllerV2>()) {
        controller->canControl = true;
        if (!controller->engineRunning) controller->KillOrStartEngine();
    }
    // The chase camera comes from the camera manager here, so this selector works without a
    // PlayManager.
    DRVCamManager* cameras = DRVCamManager::instance.get();
    DRVCarChange::HandCamerasTo(chosen->transform(), cameras ? cameras->carCamera.get() : nullptr);
}

void HomeCamera::BackToSelect() {
    selectScreen = true;
    if (activeObjectIdx >= 0 && activeObjectIdx < static_cast<int>(objects.size())) {
        if (eng::GameObject* chosen = objects[static_cast<size_t>(activeObjectIdx)].get()) {
            if (auto* controller = chosen->GetComponent<DRVCarControllerV2>()) {
                // The engine is switched off directly; the start-by-itself flag needs no change,
                // as parking in Awake cleared it.
                controller->canControl = false;
                controller->engineRunning = false;
            }
        }
    }
    if (DRVCamManager* cameras = DRVCamManager::instance.get()) {
        // The driving cameras go off so that they do not compete with the glide, which sets the
        // camera's position again from the next Update.
        cameras->SetEnabled(false);
        if (ChaseCamera* chase = cameras->carCamera.get()) chase->SetEnabled(false);
        if (OrbitCamera* orbit = cameras->orbitScript.get()) orbit->SetEnabled(false);
    }
    // Level again, facing the vehicles: the pitch and roll are the rotation's x and z read as
    // degrees, which leaves them next to nothing.
    if (eng::Camera* camera = mainCamera.get()) {
        // The components of a unit quaternion lie between -1 and 1, so the tilt left over is at
        // most one degree. The turn happens at once, and the glide then works out its place from
        // the new forward direction.
        const glm::quat now = camera->transform()->rotation();
        camera->transform()->SetRotation(
            glm::quat(glm::radians(glm::vec3(now.x, kSelectYaw, now.z))));
    }
}

void HomeCamera::Reflect(eng::TypeBuilder<HomeCamera>& t) {
    t.Field("objects", &HomeCamera::objects)
        .Field("activeObjectIdx", &HomeCamera::activeObjectIdx)
        .Field("mainCamera", &HomeCamera::mainCamera)
        .Field("selectScreen", &HomeCamera::selectScreen)
        .Field("cameraOffset", &HomeCamera::cameraOffset)
        .Action("NextVehicle", &HomeCamera::NextVehicle)
        .Action("PreviousVehicle", &HomeCamera::PreviousVehicle)
        .Action("Select", &HomeCamera::Select)
        .Action("BackToSelect", &HomeCamera::BackToSelect);
}

}  // namespace game
