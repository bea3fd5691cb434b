#pragma once
// DRVCamManager: the player's camera views while driving and the intro show at scene start.
// It sits on the driving scene's camera object, beside the chase camera and the orbit camera;
// the scene's one instance is reached through `instance`.
//
// Start: with `PreviewOn` and "Preview" 1 or absent (absent stores 0) the intro show runs;
// otherwise the player gets the truck 2 s later (InvokePlayerControls) and the routine
// ONStartCheckPlayerEninge refreshes the truck and the controls.
//
// ChangeCamera steps through the views 0 chase, 1 inside, 3 cockpit (a DRVCockpitCamera on the
// truck), 4 wheel (a DRVWheelCamera), 6 orbit (`useOrbitCamera`), then back to 0; 2 and 5 are
// never kept, and a view whose marker or setting is missing is passed over at once.
//
// The intro show (StartShow, routine GetDiffView) tours the current city's viewpoints
// (PlayManager T1...T4 for cities 0...3): 0.5 s, then every shot is held 2 s and faded out
// over 1.5 s, so it lasts 0.5 + 3.5 x max(viewpoints, 1) s; then the truck is handed over.
//
// What a scene file binds: useOrbitCamera, useFixedCamera, ThisObject, dist, height,
// PreviewOn, debugOn. Actions: ChangeCamera (the camera button), StartShow.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class ChaseCamera;
class OrbitCamera;
class DRVCockpitCamera;
class DRVWheelCamera;
class PlayManager;

class DRVCamManager : public eng::Behaviour {
    ENG_COMPONENT(DRVCamManager)

public:
    static eng::Ref<DRVCamManager> instance;

    // The views by number, as cameraChangeCount counts them.
    static constexpr int kChaseView = 0;
    static constexpr int kInsideView = 1;
    static constexpr int kCockpitView = 3;
    static constexpr int kWheelView = 4;
    static constexpr int kOrbitView = 6;
    static constexpr int kViewCount = 7;  // counts wrap to 0 here

    eng::Ref<ChaseCamera> carCamera;          // on this object, taken at start
    eng::Ref<OrbitCamera> orbitScript;        // on this object, added at start if missing
    eng::Ref<DRVCockpitCamera> cockpitCamera;  // the truck's markers, looked up at each change
    eng::Ref<DRVWheelCamera> wheelCamera;
    bool useOrbitCamera = false;           // the orbit view is in the cycle
    bool useFixedCamera = false;           // kept for scene files; no view uses it
    eng::Ref<eng::GameObject> ThisObject;  // activated whenever an outside view is chosen
    float dist = 25.0f;                    // chase and orbit distance (m)
    float height = 5.0f;                   // chase height (m)
    int cameraChangeCount = 0;             // the current view
    eng::Ref<eng::Transform> target;       // the truck whose views are used
    bool selectScreen = false;             // kept for scene files; no view uses it
    bool PreviewOn = true;                 // the intro show may play in this scene
    bool debugOn = false;                  // log each view change

    void Awake() override;
    void Start() override;

    // Moves to the next available view.
    void ChangeCamera();
    void StartShow();
    void InvokePlayerControls();
    void InvokeRefrence();

    static void Reflect(eng::TypeBuilder<DRVCamManager>& t);

private:
    eng::Routine GetDiffView();
    eng::Routine ONStartCheckPlayerEninge();
    void TakeCameras();
    bool ShowView(int view);  // false: the view is not available
    void FindMarkers();
    void CopyTruckCameraSettings();
    void ShowOutside();
    void RideOnTruckAt(const eng::Transform& at);
    void Detach();
    void PlaceAt(const eng::Transform& point);
    void SetFieldOfView(float degrees);
    eng::Transform* PlayerTruck() const;
};

}  // namespace game
