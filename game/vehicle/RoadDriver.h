#pragma once
// RoadDriver: drives the player's truck along a route of the city's road network by its
// inputs (gas, brake, steering, handbrake), as a player would: it keeps to the right-hand lane,
// slows for bends and stops at the route's end with the handbrake on. The console switches it
// on (`call RoadDriver.DriveRoute "job 0"`); the playthrough tests use it, and an autopilot
// can grow from it (traffic, speed limits, parking).
//
// Steering follows a point up to `lookAhead` metres ahead along the lane line (pure pursuit); the
// speed aims at `cruiseSpeed`, at `cornerSpeed` through a sharp bend, and falls off before the
// end so that the truck can stop there. Speeds are the speed read-out's (body speed x 3).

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

class RoadDriver : public eng::Behaviour {
    ENG_COMPONENT(RoadDriver)

public:
    eng::Ref<DRVCarControllerV2> car;  // null: the player's truck (PlayManager.Controls)
    float cruiseSpeed = 45.0f;         // read-out units
    float cornerSpeed = 16.0f;         // through a right-angle bend
    float lookAhead = 12.0f;           // m, the farthest it steers towards (at speed)
    float braking = 2.0f;              // m/s^2 it plans to brake at before a bend or the end
    bool driving = false;              // a route is being followed
    bool arrived = false;              // it has stopped at the route's end
    float remaining = 0.0f;            // m left along the route

    // Follows the named route of the road network from where the truck stands; false (with a
    // log line) when there is no such route.
    bool DriveRoute(const std::string& name);
    // Lets go of the truck: no gas, no brake, no steering.
    void Stop();

    void FixedUpdate() override;

    static void Reflect(eng::TypeBuilder<RoadDriver>& t);

private:
    DRVCarControllerV2* Car() const;
    // Distance along the line from its start to the point nearest `p`, and that segment.
    float Progress(const glm::vec3& p, size_t& segment) const;
    glm::vec3 PointAt(float along) const;
    float SpeedFor(float along) const;  // the speed wanted at this distance along the line

    std::vector<glm::vec3> line_;   // the lane line, m
    std::vector<float> distance_;   // along the line to each point, m
    size_t segment_ = 0;            // the segment the truck was last nearest to
};

}  // namespace game
