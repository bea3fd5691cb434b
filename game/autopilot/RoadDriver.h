#pragma once
// RoadDriver: the autopilot's driver. It drives a truck along a route of the road network by
// the inputs a player has (pedal, brake, steering, handbrake), as a player would: it keeps to
// the right-hand lane and under the speed limit, slows for bends and junctions, brakes for
// vehicles ahead in its lane, backs out when it is stuck and stops at the route's end. The
// console switches it on (`call RoadDriver.DriveRoute "job 0"`); the autoplay runs (Autoplay.h)
// and the playthrough tests use it.
//
// The player's truck is driven through the engine's input as a game pad would drive it (right
// trigger, left trigger, left stick), so that a drive is recorded and replayed like a player's;
// a truck given in `car` (the tests' own) takes the values on its inputs, the handbrake too.
//
// Steering follows a point up to `lookAhead` metres ahead along the lane line (pure pursuit); the
// speed aims at `cruiseSpeed`, at `cornerSpeed` through a sharp bend, and falls off before the
// end, a junction and a vehicle ahead so that the truck can stop there. Speeds are the speed
// read-out's (body speed x 3).

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class DRVCarControllerV2;

// What the driver asks of the truck in one physics step.
struct DriveInputs {
    float gas = 0.0f;        // 0..1
    float brake = 0.0f;      // 0..1; standing, the truck's brake backs it up
    float steer = 0.0f;      // -1..1, negative = left
    bool handbrake = false;  // a truck of its own only (the cab's button pins the truck)
};

class RoadDriver : public eng::Behaviour {
    ENG_COMPONENT(RoadDriver)

public:
    eng::Ref<DRVCarControllerV2> car;  // null: the player's truck (PlayManager.Controls)
    float cruiseSpeed = 45.0f;         // read-out units
    float speedLimit = 95.0f;          // read-out units: never aimed above (the city fines above 100)
    float cornerSpeed = 16.0f;         // through a right-angle bend
    float junctionSpeed = 30.0f;       // straight through a junction of three roads or more
    float lookAhead = 12.0f;           // m, the farthest it steers towards (at speed)
    float braking = 2.0f;              // m/s^2 it plans to brake at before a bend or the end
    float followGap = 7.0f;            // m it keeps between its nose and a vehicle ahead
    bool driving = false;              // a route is being followed
    bool arrived = false;              // it has stopped at the route's end
    float remaining = 0.0f;            // m left along the route
    int reversals = 0;                 // times it backed out of being stuck on this route

    // Follows the named route of the road network from where the truck stands; false (with a
    // log line) when there is no such route.
    bool DriveRoute(const std::string& name);
    // Lets go of the truck: no gas, no brake, no steering.
    void Stop();

    void FixedUpdate() override;
    void OnDisable() override;

    static void Reflect(eng::TypeBuilder<RoadDriver>& t);

private:
    DRVCarControllerV2* Car() const;
    void Apply(DRVCarControllerV2& c, const DriveInputs& in);
    // Distance along the line from its start to the point nearest `p`, and that segment.
    float Progress(const glm::vec3& p, size_t& segment) const;
    glm::vec3 PointAt(float along) const;
    float SpeedFor(float along) const;  // the speed wanted at this distance along the line
    // The nearest vehicle in the lane ahead: distance along the line to it (m), or a large
    // number when the lane is clear.
    float TrafficAhead(const DRVCarControllerV2& own, float along);
    float LaneDistance(const glm::vec3& p, float along) const;
    DriveInputs Follow(const DRVCarControllerV2& c, float along);
    bool Stuck(float speed, float wanted);
    void BackIntoDrive();

    std::vector<glm::vec3> line_;    // the lane line, m
    std::vector<float> distance_;    // along the line to each point, m
    std::vector<bool> junction_;     // the point is a node of three roads or more
    size_t segment_ = 0;             // the segment the truck was last nearest to
    std::vector<eng::Ref<DRVCarControllerV2>> traffic_;  // the other vehicles, found now and then
    bool trafficTaken_ = false;                          // since the drive began
    int trafficScan_ = 0;
    int scansSinceRefresh_ = 0;            // physics steps until the next look for vehicles ahead
    float trafficAhead_ = 1e9f;      // m along the line to the vehicle ahead (last look)
    float heldBack_ = 0.0f;          // s standing behind traffic
    float stuckFor_ = 0.0f;          // s asking to move without moving
    float reversingFor_ = 0.0f;      // s left of backing out
    bool padInUse_ = false;          // the player's truck is being driven through the pad
    bool gearKeyTapped_ = false;     // the gear key was tapped to leave reverse
};

}  // namespace game
