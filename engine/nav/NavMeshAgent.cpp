/*
 * Turns a destination into a velocity in two stages. Plan lays a polygon path into the corridor,
 * PathVelocity steers along it and plans again when needed, and AvoidNeighbours bends the result
 * using the surface's crowd. desiredVelocity runs both stages and so changes state despite its
 * name: it can replan, join the crowd and step it. The path is tied to plannedOn_ and the crowd
 * slot to crowdOf_, and each is used only while its surface is the current one.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

namespace {

constexpr int kMaxPath = 512;  // polygons along one path
// How far from the mesh a point may be and still be put on it (m): across, up and down.
constexpr float kSearchExtent[3] = {8.0f, 4.0f, 8.0f};
// The object may be this far (m) from its corridor before the path is planned again.
constexpr float kStrayDistance = 4.0f;
constexpr int kMaxNeighbours = DT_CROWDAGENT_MAX_NEIGHBOURS;

// Detour's adaptive sampling at its middle quality, looking 2.5 s ahead.
dtObstacleAvoidanceParams AvoidanceParams() {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.5f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 7;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 5;
    return p;
}

// Ignores height, so an object whose origin sits above the mesh does not count as strayed.
float DistanceXZ(const float* a, const float* b) {
    const float dx = a[0] - b[0];
    const float dz = a[2] - b[2];
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

// The corridor's polygon buffer is allocated by init, which must run before any reset or
// setCorridor.
NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<dtPathCorridor>()) {
    corridor_->init(kMaxPath);
}
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnDisable() {
    LeaveCrowd();
}

void NavMeshAgent::OnDestroy() {
    LeaveCrowd();
}

// May be called repeatedly: after the first call the slot is -1 and the surface is not told again.
void NavMeshAgent::LeaveCrowd() {
    if (crowdSlot_ >= 0 && crowdOf_) crowdOf_->LeaveCrowd(*this);
    crowdSlot_ = -1;
    crowdOf_ = nullptr;
    wish_ = glm::vec3(0.0f);
}

// The goal is stored before planning because Plan reads it from there. A failed plan leaves
// hasPath_ false, so the next call tries again even with the same target.
bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    const bool moved = glm::length(target - destination_) > 0.1f;
    destination_ = target;
    if (hasPath_ && !moved && plannedOn_ == NavMeshSurface::Current()) return true;
    return Plan(transform()->position());
}

// hasPath_ is cleared first, so each early return leaves the agent without a path and its velocity
// at zero.
bool NavMeshAgent::Plan(const glm::vec3& from) {
    hasPath_ = false;
    NavMeshSurface* surface = NavMeshSurface::Current();
    if (!surface || !surface->EnsureBuilt()) return false;
    dtNavMeshQuery& query = *surface->query();
    const dtQueryFilter& filter = surface->filter();
    dtPolyRef start = 0, goal = 0;
    float startPoint[3], goalPoint[3];
    // Detour reports success with a zero reference when no polygon lies within the search box, so
    // the status and the reference are both tested.
    if (dtStatusFailed(
            query.findNearestPoly(&from.x, kSearchExtent, &filter, &start, startPoint)) ||
        !start)
        return false;
    if (dtStatusFailed(
            query.findNearestPoly(&destination_.x, kSearchExtent, &filter, &goal, goalPoint)) ||
        !goal)
        return false;
    dtPolyRef path[kMaxPath];
    int count = 0;
    if (dtStatusFailed(
            query.findPath(start, goal, startPoint, goalPoint, &filter, path, &count, kMaxPath)) ||
        count == 0)
        return false;
    // A partial path ends as near the goal as the mesh allows.
    float end[3] = {goalPoint[0], goalPoint[1], goalPoint[2]};
    if (path[count - 1] != goal) query.closestPointOnPoly(path[count - 1], goalPoint, end, nullptr);
    // reset puts the corridor on the start polygon alone and would discard a path, so it has to
    // come before setCorridor.
    corridor_->reset(start, startPoint);
    corridor_->setCorridor(end, path, count);
    plannedOn_ = surface;
    hasPath_ = true;
    return true;
}

glm::vec3 NavMeshAgent::desiredVelocity() {
    const glm::vec3 wish = PathVelocity();
    if (glm::length(wish) < 1e-6f) return wish;
    const glm::vec3 turned = AvoidNeighbours(wish);
    const float length = glm::length(turned);
    // Avoidance may pick a slower velocity; only its direction is kept, so (1, 0, 0) at speed 3.5
    // becomes (3.5, 0, 0). When it picks almost no motion there is no direction to keep, and the
    // path's velocity stands.
    return length < 1e-3f ? wish : turned / length * speed;
}

glm::vec3 NavMeshAgent::PathVelocity() {
    const glm::vec3 here = transform()->position();
    // Set before the early returns, so that without a corner the target is the object's own
    // position.
    steeringTarget_ = here;
    NavMeshSurface* surface = NavMeshSurface::Current();
    if (!hasPath_ || !surface || plannedOn_ != surface || !surface->query()) return glm::vec3(0.0f);
    dtNavMeshQuery& query = *surface->query();
    const dtQueryFilter& filter = surface->filter();
    // Slides the corridor's start along the mesh towards the object. It cannot leave the mesh, so
    // the gap that remains shows how far the object has strayed: 5 m is over the limit and plans
    // again, 3 m is not.
    corridor_->movePosition(&here.x, &query, &filter);
    if (DistanceXZ(corridor_->getPos(), &here.x) > kStrayDistance ||
        !corridor_->isValid(8, &query, &filter)) {
        // After a failure here the velocity stays zero until SetDestination finds a path again.
        if (!Plan(here)) return glm::vec3(0.0f);
    }
    float corners[2 * 3];
    unsigned char flags[2];
    dtPolyRef polys[2];
    // Corners practically under the position are dropped by Detour, so the first one is the next
    // to steer for, and none means the end is reached.
    const int n = corridor_->findCorners(corners, flags, polys, 2, &query, &filter);
    if (n == 0) return glm::vec3(0.0f);
    steeringTarget_ = glm::vec3(corners[0], corners[1], corners[2]);
    glm::vec3 toward = steeringTarget_ - here;
    toward.y = 0.0f;
    const float length = glm::length(toward);
    if (length < 1e-3f) return glm::vec3(0.0f);
    return toward / length * speed;
}

glm::vec3 NavMeshAgent::AvoidNeighbours(const glm::vec3& wish) {
    NavMeshSurface* surface = NavMeshSurface::Current();
    dtCrowd* crowd = surface ? surface->crowd() : nullptr;
    if (!crowd) return wish;
    // Joining is left until there is a wish to steer by. A slot belongs to one surface's crowd, so
    // when the current surface changes the old slot is given up first.
    if (crowdSlot_ < 0 || crowdOf_ != surface) {
        LeaveCrowd();
        crowdSlot_ = surface->JoinCrowd(*this);
        if (crowdSlot_ < 0) return wish;
        crowdOf_ = surface;
    }
    // Must be stored before the step, since StandInCrowd hands wish_ to the crowd.
    wish_ = wish;
    surface->StepCrowd();
    if (crowdSlot_ < 0) return wish;  // the step found no mesh under the agent
    const dtCrowdAgent* self = crowd->getAgent(crowdSlot_);
    if (!self || !self->active || self->nneis == 0) return wish;

    if (!avoidance_) {
        avoidance_ = std::make_unique<dtObstacleAvoidanceQuery>();
        // Room for circles only: with no segments, the mesh's edges play no part in the sampling.
        avoidance_->init(kMaxNeighbours, 0);
    }
    avoidance_->reset();
    int considered = 0;
    for (int i = 0; i < self->nneis; ++i) {
        const int other = self->neis[i].idx;
        const NavMeshAgent* them = surface->CrowdMember(other);
        // An agent of priority 50 gives way to neighbours at 30 and at 50 but ignores one at 60.
        // Between equals, both turn aside.
        if (!them || them->avoidancePriority > avoidancePriority) continue;
        const dtCrowdAgent* a = crowd->getAgent(other);
        avoidance_->addCircle(a->npos, a->params.radius, a->vel, a->dvel);
        ++considered;
    }
    if (considered == 0) return wish;
    const dtObstacleAvoidanceParams params = AvoidanceParams();
    glm::vec3 chosen(0.0f);
    // The wish serves as both the current and the desired velocity, so the weights for both pull
    // towards the path.
    avoidance_->sampleVelocityAdaptive(self->npos, self->params.radius, speed, &wish.x, &wish.x,
                                       &chosen.x, &params);
    chosen.y = 0.0f;
    return chosen;
}

// Overwrites the crowd's copy of this agent from the scene, because the object is moved by others
// and not by the crowd.
void NavMeshAgent::StandInCrowd() {
    NavMeshSurface* surface = crowdOf_;
    dtCrowd* crowd = surface ? surface->crowd() : nullptr;
    dtNavMeshQuery* query = surface ? surface->query() : nullptr;
    if (!crowd || !query || crowdSlot_ < 0) return;
    dtCrowdAgent* self = crowd->getEditableAgent(crowdSlot_);
    if (!self || !self->active) return;
    const glm::vec3 here = transform()->position();
    dtPolyRef ref = 0;
    float nearest[3];
    query->findNearestPoly(&here.x, crowd->getQueryHalfExtents(), crowd->getFilter(0), &ref, nearest);
    if (!ref) {
        // Off the mesh: out of the crowd's neighbour search until it is back.
        self->state = DT_CROWDAGENT_STATE_INVALID;
        return;
    }
    // Also brings back an agent that an earlier step had marked invalid.
    self->state = DT_CROWDAGENT_STATE_WALKING;
    self->corridor.reset(ref, nearest);
    std::copy(nearest, nearest + 3, self->npos);
    std::copy(&wish_.x, &wish_.x + 3, self->vel);
    crowd->requestMoveVelocity(crowdSlot_, &wish_.x);
}

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& t) {
    // The properties at the end pass no setter; the casts only give the null pointer a setter's
    // type.
    t.Field("radius", &NavMeshAgent::radius)
        .Field("speed", &NavMeshAgent::speed)
        .Field("height", &NavMeshAgent::height)
        .Field("avoidancePriority", &NavMeshAgent::avoidancePriority)
        .Property<glm::vec3>("destination", &NavMeshAgent::destination,
                             static_cast<void (NavMeshAgent::*)(glm::vec3)>(nullptr))
        .Property<bool>("hasPath", &NavMeshAgent::hasPath,
                        static_cast<void (NavMeshAgent::*)(bool)>(nullptr))
        .Property<glm::vec3>("steeringTarget", &NavMeshAgent::steeringTarget,
                             static_cast<void (NavMeshAgent::*)(glm::vec3)>(nullptr));
}

}  // namespace eng
