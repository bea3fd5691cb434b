#include "game/vehicle/DRVAICarController.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/FrameStages.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/TargetFrameRate.h"
#include "game/vehicle/DRVAIBrakeZone.h"
#include "game/vehicle/DRVAIWaypointsContainer.h"
#include "game/vehicle/DRVCarControllerV2.h"

namespace game {

namespace {

const eng::FrameStages::Id kSensingStage = eng::FrameStages::Register("AI sensing");
const eng::FrameStages::Id kNavigationStage = eng::FrameStages::Register("AI navigation");

// Following: the speed a car may keep behind a vehicle `metres` ahead (speed units), nothing
// closer than kStandoff.
constexpr float kStandoff = 6.0f;        // m
constexpr float kFollowPerMetre = 1.0f;  // speed units per metre beyond the standoff

// The brake-zone pedals for holding `target`: brake harder the further above it, ease the
// throttle off approaching it.
void PedalsFor(float speed, float target, bool changingGear, float& brake, float& motor) {
    if (target <= 0.0f) {
        brake = 1.0f;
        motor = 0.0f;
        return;
    }
    brake = std::clamp((speed - target) / target, 0.0f, 1.0f);
    motor = changingGear ? 0.0f : 1.0f - std::clamp(speed / target, 0.0f, 1.0f);
}

bool IsVehicle(const eng::RaycastHit& h) {
    return h.rigidbody && h.rigidbody->GetComponent<DRVCarControllerV2>();
}

}  // namespace

void DRVAICarController::Awake() {
    if (!AiCar) AiCar = GetComponent<DRVCarControllerV2>();
}

void DRVAICarController::Start() {
    carController = AiCar;
    if (DRVCarControllerV2* car = carController.get()) {
        car->canEngineStall = false;
        car->AIController = true;
        car->autoReverse = true;
    }
    currentWaypoint = StartWaypoint;
    rigid = GetComponent<eng::Rigidbody>();
    waypointsContainer = MywaypointsContainer;

    eng::GameObject* holder = eng::GameObject::Create("Navigator", transform());
    holder->transform()->SetLocalPosition(glm::vec3(0.0f));
    auto* agent = holder->AddComponent<eng::NavMeshAgent>();
    agent->radius = 1.0f;
    agent->speed = 1.0f;
    agent->height = 1.0f;
    agent->avoidancePriority = 99;
    navigatorObject = holder;
    navigator = agent;

    StartRoutines();
    CortineEnable = true;
}

void DRVAICarController::OnEnable() {
    if (CortineEnable) StartRoutines();
}

void DRVAICarController::StartRoutines() {
    StartRoutine(Sensing());
    StartRoutine(Driving());
}

eng::Routine DRVAICarController::Sensing() {
    for (;;) {
        {
            eng::StageTimer timer(kSensingStage);  // not across the wait
            PlaceNavigator();
            FixedRaycasts();
        }
        co_await TargetFrameRate::FastWait();
    }
}

eng::Routine DRVAICarController::Driving() {
    for (;;) {
        if (!carController->canControl) co_await eng::NextFrame{};
        {
            eng::StageTimer timer(kNavigationStage);  // not across the waits
            try {
                Navigation();
            } catch (const std::exception&) {
                // A failed pass keeps the previous outputs; the pedals still go out.
            }
            ApplyTorques();
        }
        co_await TargetFrameRate::FixedWait();
    }
}

void DRVAICarController::PlaceNavigator() {
    const eng::WheelCollider* wheel = carController->FrontLeftWheelCollider.get();
    if (!wheel || !navigatorObject) return;
    const glm::vec3 local = transform()->InverseTransformPoint(wheel->transform()->position());
    navigatorObject->transform()->SetLocalPosition({0.0f, local.y, local.z});
}

float DRVAICarController::ForwardVelocity() const {
    const eng::Rigidbody* body = rigid.get();
    return body ? glm::dot(body->velocity(), transform()->forward()) : 0.0f;
}

bool DRVAICarController::Ray(float angle, float length, float& d) {
    const glm::vec3 direction = glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 1.0f, 0.0f)) * fwd;
    eng::RaycastHit h;
    if (!eng::Physics::Raycast(pivotPos, direction, length, h, obstacleLayers)) return false;
    if (h.root == transform()->root()) return false;
    hit = h;
    d = std::clamp(h.distance / length, 0.0f, 1.0f);
    return true;
}

void DRVAICarController::SeenByTightRay() {
    const eng::GameObject* seen = hit.gameObject;
    if (seen && seen->CompareTag("Finish")) finishSeen_ = true;
    if (seen && seen->CompareTag("mainTruck")) playerSeen_ = true;
    if (IsVehicle(hit))
        nearestVehicle_ =
            std::min(nearestVehicle_, hit.distance / static_cast<float>(tightRayLength));
}

void DRVAICarController::FixedRaycasts() {
    // Level: a car pitching as it brakes or rolls on its springs would otherwise see the road a
    // few metres ahead as a wall.
    const glm::vec3 ahead = transform()->forward();
    fwd = glm::length(glm::vec2(ahead.x, ahead.z)) > 1e-3f
              ? glm::normalize(glm::vec3(ahead.x, 0.0f, ahead.z))
              : ahead;
    const eng::WheelCollider* wheel = carController->FrontLeftWheelCollider.get();
    const glm::vec3 own = transform()->position();
    pivotPos = {own.x, wheel ? wheel->transform()->position().y : own.y, own.z};
    playerSeen_ = false;
    nearestVehicle_ = 1.0f;

    const auto wide = static_cast<float>(wideRayLength);
    const auto tight = static_cast<float>(tightRayLength);
    const auto side = static_cast<float>(sideRayLength);
    float d = 1.0f;
    wideTurn = Ray(25.0f, wide, d);
    newinputSteer1 = wideTurn ? -0.5f + 0.5f * d : 0.0f;
    wideTurn1 = Ray(-25.0f, wide, d);
    newinputSteer4 = wideTurn1 ? 0.5f - 0.5f * d : 0.0f;
    tightTurn = Ray(7.0f, tight, d);
    newinputSteer3 = tightTurn ? d - 1.0f : 0.0f;
    if (tightTurn) SeenByTightRay();
    tightTurn1 = Ray(-7.0f, tight, d);
    newinputSteer2 = tightTurn1 ? 1.0f - d : 0.0f;
    if (tightTurn1) SeenByTightRay();
    // Straight ahead, for keeping back only: a car in the lane ahead is outside the +-7
    // degree rays until it is under 10 m away.
    if (Ray(0.0f, tight, d) && IsVehicle(hit)) nearestVehicle_ = std::min(nearestVehicle_, d);
    sideTurn = Ray(90.0f, side, d);
    newinputSteer5 = sideTurn ? d - 1.0f : 0.0f;
    sideTurn1 = Ray(-90.0f, side, d);
    newinputSteer6 = sideTurn1 ? 1.0f - d : 0.0f;

    // The player's truck holds the car only while it is in sight; a "Finish" object for good.
    BrakeTurn = finishSeen_ || playerSeen_;
    vehicleAhead = 1.0f - nearestVehicle_;

    if (wideTurn || wideTurn1 || tightTurn || tightTurn1 || sideTurn || sideTurn1) {
        raycasting = true;
        newInputSteer = newinputSteer1 + newinputSteer2 + newinputSteer3 + newinputSteer4 +
                        newinputSteer5 + newinputSteer6;
        ignoreWaypointNow = std::abs(newInputSteer) > 0.5f;
    } else {
        raycasting = false;
        newInputSteer = 0.0f;
        ignoreWaypointNow = false;
    }
    if (BrakeTurn) ApplyBrake();
    KeepBack();
}

// Braking for a vehicle ahead does not wait for the next driving pass.
void DRVAICarController::KeepBack() {
    DRVCarControllerV2& car = *carController;
    if (vehicleAhead <= 0.0f || car.reversing) return;
    float brake = 0.0f, motor = 0.0f;
    FollowPedals(car.speed, car.changingGear, brake, motor);
    car.brakeInput = std::max(car.brakeInput, brake);
    car.gasInput = std::min(car.gasInput, motor);
}

void DRVAICarController::FollowPedals(float speed, bool changingGear, float& brake,
                                      float& motor) const {
    const float metres = (1.0f - vehicleAhead) * static_cast<float>(tightRayLength);
    PedalsFor(speed, std::max(metres - kStandoff, 0.0f) * kFollowPerMetre, changingGear, brake,
              motor);
}

void DRVAICarController::ApplyBrake() {
    DRVCarControllerV2& car = *carController;
    brakeInput = std::min(std::abs(steerInput), 1.0f) * 0.75f;
    if (ForwardVelocity() > 1.0f) car.brakeInput = car.reversing ? brakeInput : motorInput;
}

void DRVAICarController::Navigation() {
    DRVAIWaypointsContainer* route = waypointsContainer.get();
    if (!route) {
        eng::Log::Error("Waypoints Container Couldn't Found!");
        return;
    }
    const int count = static_cast<int>(route->waypoints.size());
    if (count == 0) {
        eng::Log::Error("Waypoints Container Doesn't Have Any Waypoints!");
        return;
    }
    DRVCarControllerV2& car = *carController;
    const glm::vec3 waypoint = route->waypoints[static_cast<size_t>(currentWaypoint)]->position();
    const glm::vec3 target{waypoint.x, transform()->position().y, waypoint.z};
    const glm::vec3 local = transform()->InverseTransformPoint(target);

    // The destination goes to the agent before its desired velocity is read: read first, the
    // velocity would still lead to the waypoint passed on the last pass, by now beside or behind
    // a fast car, and kick its steering.
    if (gameObject()->activeInHierarchy()) {
        try {
            navigator->SetDestination(waypoint);
        } catch (const std::exception&) {
            // No way there this pass: steer on the last path.
        }
    }
    glm::vec3 desired = transform()->InverseTransformDirection(navigator->desiredVelocity());
    // Without a way on the mesh (off the road, or no mesh) the car heads for the waypoint itself
    // rather than straight on.
    if (glm::length(desired) < 1e-4f && glm::length(local) > 1e-3f)
        desired = glm::normalize(local) * navigator->speed;
    // A way that leads back behind the car (one spun round, or past its waypoint) turns it at
    // full lock: its sideways part alone is near nothing and would send the car on, away.
    const float navigatorInput = desired.z < 0.0f ? (desired.x < 0.0f ? -1.0f : 1.0f)
                                                  : std::clamp(desired.x * 1.5f, -1.0f, 1.0f);

    if (car.reversing) {
        steerInput = -navigatorInput - newInputSteer;
    } else {
        steerInput = ignoreWaypointNow ? newInputSteer : navigatorInput + newInputSteer;
    }
    steerInput = std::clamp(steerInput, -1.0f, 1.0f);

    const float speed = car.speed;
    if (inBrakeZone) {
        PedalsFor(speed, maximumSpeedInBrakeZone, car.changingGear, brakeInput, motorInput);
    } else {
        brakeInput = speed >= 20.0f ? std::min(std::abs(steerInput), 1.0f) * 0.5f : 0.0f;
        if (car.changingGear)
            motorInput = 0.0f;
        else if (speed < 10.0f)
            motorInput = 1.0f;
        else
            motorInput = std::clamp(1.0f - std::abs(navigatorInput), 0.5f, 1.0f) -
                         std::abs(newInputSteer) * 0.5f;
    }
    // Keep back from a vehicle ahead: no faster than its distance allows.
    if (vehicleAhead > 0.0f && !car.reversing) {
        float followBrake = 0.0f, followMotor = 0.0f;
        FollowPedals(speed, car.changingGear, followBrake, followMotor);
        brakeInput = std::max(brakeInput, followBrake);
        motorInput = std::min(motorInput, followMotor);
    }

    PassWaypoints(*route, local);
}

// Every waypoint within the pass radius counts as reached, not only the first: a fast car covers
// several closely spaced waypoints of a bend between two passes, and aiming at one it has
// already reached, now beside it, would throw it off the road. At most one lap a pass.
void DRVAICarController::PassWaypoints(const DRVAIWaypointsContainer& route, glm::vec3 local) {
    const int count = static_cast<int>(route.waypoints.size());
    const auto radius = static_cast<float>(nextWaypointPassRadius);
    for (int passed = 0; passed < count && glm::length(local) < radius; ++passed) {
        ++currentWaypoint;
        ++totalWaypointPassed;
        if (currentWaypoint >= count) {
            currentWaypoint = 0;
            ++lap;
        }
        const glm::vec3 next = route.waypoints[static_cast<size_t>(currentWaypoint)]->position();
        local = transform()->InverseTransformPoint({next.x, transform()->position().y, next.z});
    }
}

void DRVAICarController::ApplyTorques() {
    DRVCarControllerV2& car = *carController;
    const float speed = car.speed;
    if (car.reversing) {
        car.gasInput = 0.0f;
    } else {
        float gas = motorInput;
        if (limitSpeed)
            gas *= std::clamp(10.0f * (1.0f - std::clamp(speed / maximumSpeed, 0.0f, 1.0f)), 0.0f,
                              1.0f);
        car.gasInput = gas;
    }
    if (smoothedSteer) {
        // Eased by the time since the last pass: one frame's worth every 0.4 s would make the
        // car answer its steering seconds late, and weave.
        const auto now = static_cast<float>(eng::Time::time());
        const float elapsed =
            lastTorquePass_ < 0.0f ? eng::Time::deltaTime() : now - lastTorquePass_;
        lastTorquePass_ = now;
        const float step = std::clamp(elapsed * 15.0f, 0.0f, 1.0f);
        car.steerInput += (steerInput - car.steerInput) * step;
    } else {
        car.steerInput = steerInput;
    }
    car.brakeInput = car.reversing ? motorInput : brakeInput;
}

void DRVAICarController::LateUpdate() {
    Resetting();
}

void DRVAICarController::Resetting() {
    DRVCarControllerV2* car = carController.get();
    if (!car) return;
    if (car->speed <= 15.0f && ForwardVelocity() < 1.0f) resetTime += eng::Time::deltaTime();
    if (resetTime >= 4.0f) car->reversing = true;
    if (resetTime >= 6.0f || car->speed >= 25.0f) {
        car->reversing = false;
        resetTime = 0.0f;
    }
}

void DRVAICarController::OnTriggerEnter(eng::Collider* other) {
    const DRVAIBrakeZone* zone = other ? other->GetComponent<DRVAIBrakeZone>() : nullptr;
    if (!zone) return;
    ++zoneContacts_;
    inBrakeZone = true;
    maximumSpeedInBrakeZone = zone->targetSpeed;
}

void DRVAICarController::OnTriggerExit(eng::Collider* other) {
    if (!other || !other->GetComponent<DRVAIBrakeZone>()) return;
    // The body and each wheel enter and leave on their own: the car is out when all are.
    zoneContacts_ = std::max(zoneContacts_ - 1, 0);
    if (zoneContacts_ > 0) return;
    inBrakeZone = false;
    maximumSpeedInBrakeZone = 0.0f;
}

void DRVAICarController::Reflect(eng::TypeBuilder<DRVAICarController>& t) {
    using C = DRVAICarController;
    t.Field("carController", &C::carController)
        .Field("rigid", &C::rigid)
        .Field("waypointsContainer", &C::waypointsContainer)
        .Field("MywaypointsContainer", &C::MywaypointsContainer)
        .Field("currentWaypoint", &C::currentWaypoint)
        .Field("StartWaypoint", &C::StartWaypoint)
        .Field("obstacleLayers", &C::obstacleLayers)
        .Field("wideRayLength", &C::wideRayLength)
        .Field("tightRayLength", &C::tightRayLength)
        .Field("sideRayLength", &C::sideRayLength)
        .Field("newInputSteer", &C::newInputSteer)
        .Field("raycasting", &C::raycasting)
        .Field("resetTime", &C::resetTime)
        .Field("steerInput", &C::steerInput)
        .Field("motorInput", &C::motorInput)
        .Field("brakeInput", &C::brakeInput)
        .Field("limitSpeed", &C::limitSpeed)
        .Field("maximumSpeed", &C::maximumSpeed)
        .Field("smoothedSteer", &C::smoothedSteer)
        .Field("maximumSpeedInBrakeZone", &C::maximumSpeedInBrakeZone)
        .Field("inBrakeZone", &C::inBrakeZone)
        .Field("lap", &C::lap)
        .Field("totalWaypointPassed", &C::totalWaypointPassed)
        .Field("nextWaypointPassRadius", &C::nextWaypointPassRadius)
        .Field("ignoreWaypointNow", &C::ignoreWaypointNow)
        .Field("navigator", &C::navigator)
        .Field("navigatorObject", &C::navigatorObject)
        .Field("CortineEnable", &C::CortineEnable)
        .Field("AiCar", &C::AiCar)
        .Field("fwd", &C::fwd)
        .Field("pivotPos", &C::pivotPos)
        .Field("tightTurn", &C::tightTurn)
        .Field("wideTurn", &C::wideTurn)
        .Field("sideTurn", &C::sideTurn)
        .Field("tightTurn1", &C::tightTurn1)
        .Field("wideTurn1", &C::wideTurn1)
        .Field("sideTurn1", &C::sideTurn1)
        .Field("BrakeTurn", &C::BrakeTurn)
        .Field("newinputSteer1", &C::newinputSteer1)
        .Field("newinputSteer2", &C::newinputSteer2)
        .Field("newinputSteer3", &C::newinputSteer3)
        .Field("newinputSteer4", &C::newinputSteer4)
        .Field("newinputSteer5", &C::newinputSteer5)
        .Field("newinputSteer6", &C::newinputSteer6)
        .Field("vehicleAhead", &C::vehicleAhead);
}

}  // namespace game
