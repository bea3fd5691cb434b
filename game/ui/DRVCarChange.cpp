/*
 * Eases the main camera towards the vehicle on show until a choice is made, then points the
 * driving cameras at the player's truck. Start fills the object list and finds the camera, Update
 * passes both to the glide each frame, and SelectClick stops that by clearing the flag. The
 * parking, glide and hand-over steps are static and work on their arguments and the camera
 * manager's instance, so another selector can use them without an instance of this class.
 */
#include "game/ui/DRVCarChange.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/core/PlayManager.h"
#include "game/ui/TweenGroup.h"
#include "game/vehicle/ChaseCamera.h"
#include "game/vehicle/DRVCamManager.h"
#include "game/vehicle/DRVCarControllerV2.h"
#include "game/vehicle/OrbitCamera.h"

namespace game {

eng::Ref<DRVCarChange> DRVCarChange::instance;

namespace {

// The select view stands this far behind the vehicle, along the camera's own forward (m).
constexpr float kViewDistance = 15.0f;
// Share of the remaining way the camera covers per second of game time.
constexpr float kApproachRate = 5.0f;
// The camera manager's count before its next view: the next ChangeCamera gives the chase view.
constexpr int kBeforeFirstView = 7;

}  // namespace

void DRVCarChange::Awake() {
    instance = this;
}

// The city's trucks wait, engines off, until one is taken into use.
void DRVCarChange::Start() {
    if (!InScene(kScenePlayOne)) return;
    objects.clear();
    for (const eng::Ref<DRVCarControllerV2>& vehicle : vehicles) {
        DRVCarControllerV2* controller = vehicle.get();
        // An empty reference is skipped, so an index into objects counts only the vehicles that
        // were found.
        if (!controller) continue;
        objects.push_back(controller->gameObject());
        Park(*controller);
    }
    mainCamera = eng::Camera::main();
}

void DRVCarChange::Park(DRVCarControllerV2& controller) {
    controller.canControl = false;
    controller.runEngineAtAwake = false;
    controller.engineRunning = false;
}

void DRVCarChange::Update() {
    if (selectScreen) GlideToSelectView(mainCamera.get(), objects, activeObjectIdx, cameraOffset);
}

void DRVCarChange::GlideToSelectView(eng::Camera* camera,
                                     const std::vector<eng::Ref<eng::GameObject>>& objects,
                                     int index, const glm::vec3& offset) {
    // An index outside the list or an object that is gone leaves the camera where it is.
    if (!camera || index < 0 || index >= static_cast<int>(objects.size())) return;
    const eng::GameObject* shown = objects[static_cast<size_t>(index)].get();
    if (!shown) return;
    eng::Transform& view = *camera->transform();
    // Only the position changes, so the camera's rotation decides from which side the vehicle is
    // seen. With the vehicle at (0, 0, 0), forward (0, 0, 1) and offset (0, 1, 0), the place is
    // (0, 1, -15).
    const glm::vec3 place = shown->transform()->position() - view.forward() * kViewDistance + offset;
    // A frame of 0.02 s covers a tenth of the remaining way. From 0.2 s on the share is held at 1,
    // so a long frame lands on the place and does not overshoot it.
    const float share = std::clamp(eng::Time::deltaTime() * kApproachRate, 0.0f, 1.0f);
    view.SetPosition(glm::mix(view.position(), place, share));
}

void DRVCarChange::SelectClick() {
    mainCamera = eng::Camera::main();
    selectScreen = false;
    PlayManager* hub = PlayManager::instance.get();
    eng::Transform* truck = hub && hub->playerIns ? hub->playerIns->transform() : nullptr;
    if (DRVCamManager* cameras = HandCamerasTo(truck, hub ? hub->CarSelect.get() : nullptr)) {
        // Done after the hand-over, so the orbit camera ends up off whatever view ChangeCamera
        // chose.
        if (OrbitCamera* orbit = cameras->orbitScript.get()) orbit->SetEnabled(false);
    }
}

DRVCamManager* DRVCarChange::HandCamerasTo(eng::Transform* vehicle, ChaseCamera* chase) {
    if (chase) chase->playerCar = vehicle;
    DRVCamManager* cameras = DRVCamManager::instance.get();
    if (!cameras) return nullptr;
    cameras->SetEnabled(true);
    // Target and count are set before ChangeCamera, which moves on from the count it finds.
    cameras->target = vehicle;
    cameras->cameraChangeCount = kBeforeFirstView;
    cameras->ChangeCamera();
    return cameras;
}

void DRVCarChange::Reflect(eng::TypeBuilder<DRVCarChange>& t) {
    t.Instance(&instance)
        .Field("vehicles", &DRVCarChange::vehicles)
        .Field("objects", &DRVCarChange::objects)
        .Field("activeObjectIdx", &DRVCarChange::activeObjectIdx)
        .Field("mainCamera", &DRVCarChange::mainCamera)
        .Field("selectScreen", &DRVCarChange::selectScreen)
        .Field("cameraOffset", &DRVCarChange::cameraOffset)
        .Action("SelectClick", &DRVCarChange::SelectClick);
}

}  // namespace game
