#pragma once
// DRVAICarController: drives an ordinary vehicle-controller car (DRVCarControllerV2) round a
// looped route of waypoints. Steering comes from the navigation-mesh agent on its "Navigator"
// child, aimed at the current waypoint, corrected by six obstacle rays (a seventh, straight
// ahead, only looks for vehicles to keep back from); the pedals slow the car
// in brake zones and bends; the car brakes for the player's truck and for vehicles ahead, and
// backs up for about 2 s when it has been stuck for 4.
//
// Pacing: the sensing routine (navigator placement, obstacle rays) waits
// TargetFrameRate.Upfrequency after each pass, the driving routine (navigation, pedals)
// Fixedfrequency; only the stuck check (LateUpdate) runs every frame.
//
// Speeds are the controller's speed units (body speed in m/s x 3); distances are metres.

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
class GameObject;
class NavMeshAgent;
template <class T>
class TypeBuilder;
}  // namespace eng

namespace game {

class DRVCarControllerV2;
class DRVAIWaypointsContainer;

class DRVAICarController : public eng::Behaviour {
    ENG_COMPONENT(DRVAICarController)

public:
    eng::Ref<DRVCarControllerV2> carController;  // the car driven (AiCar at start)
    eng::Ref<eng::Rigidbody> rigid;
    eng::Ref<DRVAIWaypointsContainer> waypointsContainer;    // the route in use
    eng::Ref<DRVAIWaypointsContainer> MywaypointsContainer;  // the route the scene gives
    int currentWaypoint = 0;
    int StartWaypoint = 0;
    int obstacleLayers = eng::Physics::kAllLayers;
    int wideRayLength = 20;      // m, the +-25 degree rays
    int tightRayLength = 20;     // m, the +-7 degree rays
    int sideRayLength = 3;       // m, the +-90 degree rays
    float newInputSteer = 0.0f;  // steering correction from the rays
    bool raycasting = false;
    float resetTime = 0.0f;  // s stuck
    float steerInput = 0.0f;
    float motorInput = 0.0f;
    float brakeInput = 0.0f;
    bool limitSpeed = false;
    float maximumSpeed = 100.0f;
    bool smoothedSteer = true;
    float maximumSpeedInBrakeZone = 0.0f;
    bool inBrakeZone = false;
    int lap = 0;
    int totalWaypointPassed = 0;
    int nextWaypointPassRadius = 40;  // m
    bool ignoreWaypointNow = false;
    eng::Ref<eng::NavMeshAgent> navigator;
    eng::Ref<eng::GameObject> navigatorObject;
    bool CortineEnable = false;
    eng::Ref<DRVCarControllerV2> AiCar;

    glm::vec3 fwd{0.0f, 0.0f, 1.0f};
    glm::vec3 pivotPos{0.0f};
    eng::RaycastHit hit;
    bool tightTurn = false, wideTurn = false, sideTurn = false;
    bool tightTurn1 = false, wideTurn1 = false, sideTurn1 = false;
    // The player's truck (or a "Finish" object, which holds it for good) is in a tight ray.
    bool BrakeTurn = false;
    float newinputSteer1 = 0.0f, newinputSteer2 = 0.0f, newinputSteer3 = 0.0f;
    float newinputSteer4 = 0.0f, newinputSteer5 = 0.0f, newinputSteer6 = 0.0f;
    // Another vehicle in a tight ray: 0 none, rising to 1 as it gets nearer.
    float vehicleAhead = 0.0f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;

    // One pass of each routine's work (the routines call them; tests may too).
    void FixedRaycasts();
    void Navigation();
    void ApplyTorques();
    void Resetting();

    static void Reflect(eng::TypeBuilder<DRVAICarController>& t);

private:
    eng::Routine Sensing();
    eng::Routine Driving();
    void StartRoutines();
    void PlaceNavigator();
    void ApplyBrake();
    // Advances past the waypoints within nextWaypointPassRadius; `local` is the current one in
    // the car's space.
    void PassWaypoints(const DRVAIWaypointsContainer& route, glm::vec3 local);
    float ForwardVelocity() const;  // m/s along the car's own forward axis
    // Casts one ray `angle` degrees right of fwd; the hit fraction (0 near .. 1 far) when it
    // counts as a hit.
    bool Ray(float angle, float length, float& d);
    void SeenByTightRay();
    void KeepBack();
    // The pedals for keeping back from the vehicle ahead.
    void FollowPedals(float speed, bool changingGear, float& brake, float& motor) const;

    bool finishSeen_ = false;      // a "Finish" object was seen: the car brakes for good
    bool playerSeen_ = false;      // the player's truck is in a tight ray on this pass
    float nearestVehicle_ = 1.0f;  // hit fraction of the nearest vehicle in a tight ray
    int zoneContacts_ = 0;
    float lastTorquePass_ = -1.0f;  // game time of the last ApplyTorques         // colliders of
                                    // the car inside brake zones
};

}  // namespace game
