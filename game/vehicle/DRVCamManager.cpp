/*
 * Moves one camera object between following the truck from outside, riding on it as a child, and
 * standing at fixed viewpoints during the intro show. Start either begins the show or schedules a
 * timed hand-over; the show's routine ends with a hand-over of its own, made through PlayManager.
 * The chase and orbit components are switched off whenever this class sets the pose itself, since
 * they drive the same transform. The view number, the target and the distances are shared by both
 * paths, and TakeCameras has to run before any view is shown.
 */
#include "game/vehicle/DRVCamManager.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "engine/tween/UITween.h"
#include "game/core/PlayManager.h"
#include "game/jobs/NewGameManager.h"
#include "game/rules/FuelSystem.h"
#include "game/rules/ManagerOnTruck.h"
#include "game/ui/DRVCarChange.h"
#include "game/ui/TweenGroup.h"
#include "game/ui/UIAnimation.h"
#include "game/vehicle/ChaseCamera.h"
#include "game/vehicle/DRVCameraSettings.h"
#include "game/vehicle/DRVCockpitCamera.h"
#include "game/vehicle/DRVWheelCamera.h"
#include "game/vehicle/OrbitCamera.h"

namespace game {

eng::Ref<DRVCamManager> DRVCamManager::instance;

namespace {

constexpr float kCabFieldOfView = 60.0f;  // degrees, in the views that ride on the truck
constexpr float kHandOverDelay = 2.0f;    // s from start (or the show's end) to the hand-over

// The show's rhythm (s).
constexpr float kShowLeadIn = 0.5f;
constexpr float kShotHold = 2.0f;
constexpr float kFadeOut = 1.5f;

// PlayManager.CameraCount while the show runs and once it is over.
constexpr int kShowRunning = 1;
constexpr int kShowOver = 7;
// CameraCount is not the view number: the inside view is 1 in cameraChangeCount but 6 here, and
// ChangeCamera leaves 0 for the other views.
constexpr int kInsideCount = 6;

// The layouts of the show and of driving.
constexpr int kShowLayout = 25;
constexpr int kDrivingLayout = 1;

// Null while no PlayManager exists, so callers test the result; the routines ask again after a
// wait and do not keep the pointer across it.
PlayManager* Hub() {
    return PlayManager::instance.get();
}

ManagerOnTruck* Cab() {
    PlayManager* hub = Hub();
    return hub ? hub->PlayerManager.get() : nullptr;
}

void Show(eng::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Shows a full-screen fade and plays it from its start.
void PlayFade(const eng::Ref<eng::UITween>& fade) {
    eng::UITween* tween = fade.get();
    if (!tween) return;
    tween->gameObject()->SetActive(true);
    tween->Restart();
    tween->PlayForward();
}

void FadeOut() {
    if (UIAnimation* ui = UIAnimation::instance.get()) PlayFade(ui->FadePanelReverce);
}

void FadeIn() {
    if (UIAnimation* ui = UIAnimation::instance.get()) PlayFade(ui->FadePanel);
}

// The viewpoints of a city: T1...T4 for cities 0...3, none for any other.
const std::vector<eng::Ref<eng::Transform>>* CityViewpoints(const PlayManager& hub, int city) {
    switch (city) {
        case 0: return &hub.T1;
        case 1: return &hub.T2;
        case 2: return &hub.T3;
        case 3: return &hub.T4;
        // A null list ends the tour before its first move, so a city numbered 4 gets only the
        // opening shot: 0.5 + 2 + 1.5 = 4 s.
        default: return nullptr;
    }
}

template <class Marker>
Marker* FindOnTruck(const eng::Transform& truck) {
    return truck.gameObject()->GetComponentInChildren<Marker>(true);
}

// In free driving the fuel prompt of the city comes up once the truck is the player's.
void OfferFuelInFreeMode() {
    const PlayManager* hub = Hub();
    if (!hub || !hub->IsFreeMode) return;
    if (FuelSystem* fuel = FuelSystem::instance.get()) fuel->NotiFiFuelFillCity(true);
}

}  // namespace

void DRVCamManager::Awake() {
    // Set on waking, so that the instance is there before this component's own Start runs.
    instance = this;
}

void DRVCamManager::Start() {
    cameraChangeCount = 0;
    TakeCameras();
    if (ChaseCamera* chase = carCamera.get()) target = chase->playerCar;
    // The chase camera frames the truck as its own settings say from the first frame, not
    // only from the hand-over 2 s later (which would jump).
    CopyTruckCameraSettings();

    if (PreviewOn) {
        PlayManager* hub = Hub();
        if (!eng::Prefs::HasKey("Preview")) {
            // The first drive in the city: the show runs now and not again from inside it.
            if (hub) hub->ShowPreview = 0;
            // Stored before the show begins, so a show cut short still counts as played: the next
            // start reads 0 and goes to the timed hand-over, unless something has set the value
            // back to 1.
            eng::Prefs::SetInt("Preview", 0);
            StartShow();
            return;
        }
        const int preview = eng::Prefs::GetInt("Preview");
        if (hub) hub->ShowPreview = preview;
        if (preview == 1) {
            StartShow();
            return;
        }
    }
    // Reached when PreviewOn is false or the stored value is not 1; both show branches return
    // earlier, so the two hand-overs are not both scheduled from here.
    Invoke(&DRVCamManager::InvokePlayerControls, kHandOverDelay);
    StartRoutine(ONStartCheckPlayerEninge());
}

eng::Routine DRVCamManager::ONStartCheckPlayerEninge() {
    co_await eng::Seconds{1.0f};
    if (PlayManager* hub = Hub()) hub->PlayerUpdate();
    // The waits add up to 1.0 + 1.1 = 2.1 s, which puts the control check just after the hand-over
    // that Start schedules at 2 s.
    co_await eng::Seconds{1.1f};
    if (PlayManager* hub = Hub()) hub->CheckControls();
}

void DRVCamManager::InvokePlayerControls() {
    // Only this scene gets the game start and the fuel prompt here; the interface step below is
    // taken in any scene.
    if (InScene(kScenePlayOne)) {
        if (PlayManager* hub = Hub()) {
            hub->PlayGame();
            hub->PlayerUpdate();
        }
        OfferFuelInFreeMode();
    }
    if (UIAnimation* ui = UIAnimation::instance.get()) ui->SwitchOverSteps(0);
}

void DRVCamManager::InvokeRefrence() {
    if (PlayManager* hub = Hub()) hub->PlayerReference();
    OfferFuelInFreeMode();
}

// ---- Views

// The chase and orbit cameras beside this one. The offroad scene hands its truck over before
// this component's start, so a view change may be the first to need them.
void DRVCamManager::TakeCameras() {
    if (!carCamera) carCamera = GetComponent<ChaseCamera>();
    if (!orbitScript) orbitScript = GetComponent<OrbitCamera>();
    // Only the orbit camera is created when absent. A missing chase camera stays null, which is
    // why uses of carCamera test it first.
    if (!orbitScript) orbitScript = gameObject()->AddComponent<OrbitCamera>();
}

void DRVCamManager::ChangeCamera() {
    TakeCameras();
    // Steps until a view accepts. The loop ends because the chase view always does, at the latest
    // after one full round. From 4 with the orbit view off, 5 and 6 are refused, 7 wraps to 0 and
    // the chase view is kept. Without a target nothing changes, not even the count.
    while (target) {
        // Hidden on every step, so that only the inside view, which shows it again, leaves the
        // mirror on.
        if (ManagerOnTruck* cab = Cab()) Show(cab->MirrorObject.get(), false);
        ++cameraChangeCount;
        if (cameraChangeCount >= kViewCount) cameraChangeCount = 0;
        if (debugOn) eng::Log::Info(eng::Str("Camera Number = ", cameraChangeCount));
        if (PlayManager* hub = Hub()) {
            hub->CameraCount = 0;
            hub->CheckCamView();
        }
        // Has to come before the orbit block, which passes on the dist that this call may have
        // changed.
        CopyTruckCameraSettings();
        if (useOrbitCamera) {
            if (OrbitCamera* orbit = orbitScript.get()) {
                orbit->target = PlayerTruck();
                orbit->distance = dist;
            }
        }
        // Looked up before ShowView, which refuses the cockpit and wheel views when their marker
        // is null.
        FindMarkers();
        if (ShowView(cameraChangeCount)) return;
    }
}

// A refused view may already have switched cameras or detached this object; that does not last,
// because ChangeCamera goes on to a later view that sets them again.
bool DRVCamManager::ShowView(int view) {
    ChaseCamera* chase = carCamera.get();
    OrbitCamera* orbit = orbitScript.get();
    auto cameras = [&](bool chaseOn, bool orbitOn) {
        if (chase) chase->SetEnabled(chaseOn);
        if (orbit) orbit->SetEnabled(orbitOn);
    };
    switch (view) {
        case kChaseView:
            ShowOutside();
            cameras(true, false);
            // Detached before the snap, so that the chase camera places a free object and not a
            // child the truck also carries along.
            Detach();
            if (chase) chase->SnapToTarget();
            return true;
        case kInsideView: {
            // Both follow cameras go off first, or they would overwrite the pose fixed to the
            // truck.
            cameras(false, false);
            ManagerOnTruck* cab = Cab();
            const eng::GameObject* anchor = cab ? cab->InView.get() : nullptr;
            if (cab) Show(cab->MirrorObject.get(), true);
            // Without an anchor the camera rides where it stands.
            const eng::Transform& at = anchor ? *anchor->transform() : *transform();
            RideOnTruckAt(at);
            SetFieldOfView(kCabFieldOfView);
            if (PlayManager* hub = Hub()) {
                hub->CameraCount = kInsideCount;
                hub->CheckCamView();
            }
            return true;
        }
        case kCockpitView:
        case kWheelView: {
            ShowOutside();
            cameras(false, false);
            // The casts bring two unrelated marker types to their common base; a null pointer
            // stays null through them, so one test below covers both.
            const eng::Component* marker = view == kCockpitView
                                               ? static_cast<eng::Component*>(cockpitCamera.get())
                                               : static_cast<eng::Component*>(wheelCamera.get());
            if (!marker) return false;
            RideOnTruckAt(*marker->transform());
            SetFieldOfView(kCabFieldOfView);
            return true;
        }
        case kOrbitView:
            ShowOutside();
            cameras(false, true);
            Detach();
            // With the setting off the view is refused after being set up, and the chase view that
            // follows switches the orbit camera off again.
            return useOrbitCamera;
        default:
            return false;
    }
}

void DRVCamManager::FindMarkers() {
    const eng::Transform* truck = target.get();
    if (!truck) return;
    if (auto* cockpit = FindOnTruck<DRVCockpitCamera>(*truck)) cockpitCamera = cockpit;
    if (auto* wheel = FindOnTruck<DRVWheelCamera>(*truck)) wheelCamera = wheel;
}

// Prefers the player's current truck and falls back to target. A truck without settings leaves
// dist and height as they were, so the scene's values or those of an earlier truck stay in force.
void DRVCamManager::CopyTruckCameraSettings() {
    const eng::Transform* truck = PlayerTruck();
    if (!truck) truck = target.get();
    const auto* settings = truck ? truck->GetComponent<DRVCameraSettings>() : nullptr;
    if (!settings) return;
    dist = settings->distance;
    height = settings->height;
    if (ChaseCamera* chase = carCamera.get()) {
        chase->distance = dist;
        chase->height = height;
    }
}

void DRVCamManager::ShowOutside() {
    Show(ThisObject.get(), true);
    if (ManagerOnTruck* cab = Cab()) Show(cab->InView.get(), true);
}

// The camera becomes part of the truck, at `at`'s pose relative to it.
void DRVCamManager::RideOnTruckAt(const eng::Transform& at) {
    // Needs a target; ChangeCamera's loop tests it before showing a view.
    const eng::Transform& truck = *target;
    // Both local values are worked out before the parent changes, because `at` can be this
    // camera's own transform. For turns about one axis, a truck at 90 degrees and an anchor at 100
    // give a local turn of 10.
    const glm::vec3 localPosition = truck.InverseTransformPoint(at.position());
    const glm::quat localRotation = glm::inverse(truck.rotation()) * at.rotation();
    transform()->SetParent(target.get(), false);
    transform()->SetLocalPosition(localPosition);
    transform()->SetLocalRotation(localRotation);
}

void DRVCamManager::Detach() {
    // Does nothing without a parent, so callers need not know which view came before.
    if (transform()->parent()) transform()->SetParent(nullptr, true);
}

void DRVCamManager::PlaceAt(const eng::Transform& point) {
    // Still parented, the camera would be carried away from the viewpoint as the truck moved.
    Detach();
    transform()->SetPositionAndRotation(point.position(), point.rotation());
}

void DRVCamManager::SetFieldOfView(float degrees) {
    if (auto* camera = GetComponent<eng::Camera>()) camera->fieldOfView = degrees;
}

eng::Transform* DRVCamManager::PlayerTruck() const {
    const PlayManager* hub = Hub();
    eng::GameObject* truck = hub ? hub->playerIns.get() : nullptr;
    return truck ? truck->transform() : nullptr;
}

// ---- The intro show

void DRVCamManager::StartShow() {
    TakeCameras();
    FadeIn();
    if (eng::Transform* truck = PlayerTruck()) target = truck;
    if (ChaseCamera* chase = carCamera.get()) chase->playerCar = target;
    // Off for the length of the show; the end of GetDiffView switches it on again.
    if (DRVCarChange* change = DRVCarChange::instance.get()) change->SetEnabled(false);
    CopyTruckCameraSettings();
    if (OrbitCamera* orbit = orbitScript.get()) orbit->SetEnabled(false);
    if (ChaseCamera* chase = carCamera.get()) chase->SetEnabled(false);
    // The show can also be started as an action, when the camera may be riding on the truck.
    Detach();
    PlayManager* hub = Hub();
    if (hub && !hub->T1.empty() && hub->T1.front()) PlaceAt(*hub->T1.front());
    if (hub) {
        hub->CameraCount = kShowRunning;
        hub->StartCameraUI();
    }
    StartRoutine(GetDiffView());
}

eng::Routine DRVCamManager::GetDiffView() {
    const NewGameManager* jobs = NewGameManager::instance.get();
    // Read once, so a change of city during the show does not switch the tour to another list.
    const int city = jobs ? jobs->_currentCityNo : 0;
    co_await eng::Seconds{kShowLeadIn};
    if (PlayManager* hub = Hub()) hub->PanelSettings(kShowLayout);
    // Starts at 1 because StartShow has already placed the camera for the opening shot, which the
    // first pass holds. With three points, two passes and the closing hold give 0.5 + 3 x 3.5 = 11
    // s.
    for (size_t i = 1;; ++i) {
        const PlayManager* hub = Hub();
        const auto* points = hub ? CityViewpoints(*hub, city) : nullptr;
        if (!points || i >= points->size()) break;
        for (const eng::Ref<eng::Transform>& point : hub->T1)
            if (point) point->gameObject()->SetActive(false);
        co_await eng::Seconds{kShotHold};
        FadeOut();
        co_await eng::Seconds{kFadeOut};
        // No wait lies between this and PlaceAt, so the fade-in starts and the camera jumps in the
        // same resumption, after the fade-out has had its time.
        FadeIn();
        // The lists may have changed while the shot was held.
        hub = Hub();
        points = hub ? CityViewpoints(*hub, city) : nullptr;
        if (!points || i >= points->size()) break;
        // An empty entry leaves the camera on the previous shot, though its hold and fade still
        // take their 3.5 s.
        if (eng::Transform* point = (*points)[i].get()) {
            point->gameObject()->SetActive(true);
            PlaceAt(*point);
        }
    }
    co_await eng::Seconds{kShotHold};
    FadeOut();
    co_await eng::Seconds{kFadeOut};
    FadeIn();

    PlayManager* hub = Hub();
    if (hub) {
        hub->CameraCount = kShowOver;
        hub->PanelSettings(kDrivingLayout);
    }
    carCamera = GetComponent<ChaseCamera>();
    // Taken again because the player's truck may have been replaced during the show's waits.
    if (eng::Transform* truck = PlayerTruck()) target = truck;
    CopyTruckCameraSettings();
    if (hub && !hub->T1.empty() && hub->T1.front()) PlaceAt(*hub->T1.front());
    SetEnabled(true);
    if (ChaseCamera* chase = carCamera.get()) chase->SetEnabled(true);
    if (DRVCarChange* change = DRVCarChange::instance.get()) change->SetEnabled(true);
    // Steps on from the current count: from the 0 set in Start it reaches 1, so the drive opens in
    // the inside view. Without a target the chase camera enabled above stays on.
    ChangeCamera();
    // The show's branch of Start returned before scheduling the ordinary hand-over, so its calls
    // are made here, at once and in order.
    if (hub) {
        hub->PlayGame();
        hub->PlayerUpdate();
        hub->CheckControls();
        hub->PlayerReference();
    }
    // Repeats PlayerReference 2 s later and adds the fuel prompt, which this path has not yet
    // offered.
    Invoke(&DRVCamManager::InvokeRefrence, kHandOverDelay);
}

// The quoted names are what scene files and actions refer to, so a renamed member should keep its
// string, odd spelling included.
void DRVCamManager::Reflect(eng::TypeBuilder<DRVCamManager>& t) {
    t.Instance(&instance)
        .Field("carCamera", &DRVCamManager::carCamera)
        .Field("orbitScript", &DRVCamManager::orbitScript)
        .Field("cockpitCamera", &DRVCamManager::cockpitCamera)
        .Field("wheelCamera", &DRVCamManager::wheelCamera)
        .Field("useOrbitCamera", &DRVCamManager::useOrbitCamera)
        .Field("useFixedCamera", &DRVCamManager::useFixedCamera)
        .Field("ThisObject", &DRVCamManager::ThisObject)
        .Field("dist", &DRVCamManager::dist)
        .Field("height", &DRVCamManager::height)
        .Field("cameraChangeCount", &DRVCamManager::cameraChangeCount)
        .Field("target", &DRVCamManager::target)
        .Field("selectScreen", &DRVCamManager::selectScreen)
        .Field("PreviewOn", &DRVCamManager::PreviewOn)
        .Field("debugOn", &DRVCamManager::debugOn)
        .Action("ChangeCamera", &DRVCamManager::ChangeCamera)
        .Action("StartShow", &DRVCamManager::StartShow)
        .Action("InvokePlayerControls", &DRVCamManager::InvokePlayerControls)
        .Action("InvokeRefrence", &DRVCamManager::InvokeRefrence);
}

}  // namespace game
