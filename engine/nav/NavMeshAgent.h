#pragma once
// NavMeshAgent: finds its way on the scene's navigation mesh (NavMeshSurface::Current()).
//
// The agent does not move itself: it stands where its object stands (a child of a car, say)
// and reports the velocity it would like, `speed` long, towards the next corner of its path
// to `destination`, turned aside from its neighbours in the surface's crowd. The path is
// planned with Detour when the destination moves, and again when the object strays from it;
// between plans it follows Detour's path corridor. The crowd finds the neighbours, and Detour's
// obstacle avoidance picks the velocity that keeps clear of those as important as the agent
// or more (avoidancePriority no higher than its own) over the next few seconds, each moving
// as it would like; the agent hands the crowd its own wish for the others to see. Off the
// mesh, or with no mesh, the desired velocity is zero.

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

class dtObstacleAvoidanceQuery;
class dtPathCorridor;

namespace eng {

class NavMeshSurface;
template <class T>
class TypeBuilder;

class NavMeshAgent : public Behaviour {
    ENG_COMPONENT(NavMeshAgent)

public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float radius = 0.5f;         // m
    float speed = 3.5f;          // m/s, the length of the desired velocity
    float height = 2.0f;         // m
    int avoidancePriority = 50;  // 0 most important .. 99 least: it gives way to 0 .. its own

    // Sets the goal; false when there is no mesh or no way onto it from here.
    bool SetDestination(const glm::vec3& target);
    glm::vec3 destination() const { return destination_; }
    // The velocity towards the path's next corner (recomputed from where the object is).
    glm::vec3 desiredVelocity();
    bool hasPath() const { return hasPath_; }
    // The path's next corner, where desiredVelocity points (the object's position without one).
    glm::vec3 steeringTarget() const { return steeringTarget_; }

    static void Reflect(TypeBuilder<NavMeshAgent>& t);

    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavMeshSurface;

    bool Plan(const glm::vec3& from);
    glm::vec3 PathVelocity();
    // The path's velocity turned aside from the crowd's neighbours.
    glm::vec3 AvoidNeighbours(const glm::vec3& wish);
    // Called by the surface before a crowd step: the member stands where its object stands,
    // wishing its last velocity.
    void StandInCrowd();
    void LeaveCrowd();

    std::unique_ptr<dtPathCorridor> corridor_;
    glm::vec3 destination_{0.0f};
    glm::vec3 steeringTarget_{0.0f};
    bool hasPath_ = false;
    const void* plannedOn_ = nullptr;  // the surface the corridor belongs to
    NavMeshSurface* crowdOf_ = nullptr;
    int crowdSlot_ = -1;
    glm::vec3 wish_{0.0f};  // the velocity last handed to the crowd
    std::unique_ptr<dtObstacleAvoidanceQuery> avoidance_;
};

}  // namespace eng
