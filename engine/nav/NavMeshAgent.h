#pragma once
// NavMeshAgent: finds its way on the scene's navigation mesh (NavMeshSurface::Current()).
//
// The agent does not move itself: it stands where its object stands (a child of a car, say)
// and reports the velocity it would like, `speed` long, towards the next corner of its path
// to `destination`. The path is planned with Detour when the destination moves, and again
// when the object strays from it; between plans it follows Detour's path corridor. Off the
// mesh, or with no mesh, the desired velocity is zero.

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

class dtPathCorridor;

namespace eng {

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
    int avoidancePriority = 50;  // 0 most important .. 99 least, for avoidance between agents

    // Sets the goal; false when there is no mesh or no way onto it from here.
    bool SetDestination(const glm::vec3& target);
    glm::vec3 destination() const { return destination_; }
    // The velocity towards the path's next corner (recomputed from where the object is).
    glm::vec3 desiredVelocity();
    bool hasPath() const { return hasPath_; }
    // The path's next corner, where desiredVelocity points (the object's position without one).
    glm::vec3 steeringTarget() const { return steeringTarget_; }

    static void Reflect(TypeBuilder<NavMeshAgent>& t);

private:
    bool Plan(const glm::vec3& from);

    std::unique_ptr<dtPathCorridor> corridor_;
    glm::vec3 destination_{0.0f};
    glm::vec3 steeringTarget_{0.0f};
    bool hasPath_ = false;
    const void* plannedOn_ = nullptr;  // the surface the corridor belongs to
};

}  // namespace eng
