#pragma once
// NavMeshSurface: the scene's navigation mesh, made from its drivable surfaces.
//
// The surfaces are the direct children of the `sources` objects that carry a MeshRenderer
// box, cylinder or plane (a city's road slabs and junction discs): the top face of each is
// walkable. Their own children (kerbs, lines) are not. The mesh is built once, at the
// surface's start or on the first agent's request, or read from `cacheFile` (a path under the
// content folder) when that file was built from the same geometry and settings; a mesh built
// because the cache was missing or stale is written there for the next load.
//
// The scene's newest surface is Current(); agents find their way on it, and its crowd (Detour's,
// made with the mesh) finds each agent's neighbours, stepped at most every kCrowdStep of game
// time with every member first put where its object stands.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshBuild.h"

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace eng {

class GameObject;
class NavMeshAgent;
template <class T>
class TypeBuilder;

class NavMeshSurface : public Behaviour {
    ENG_COMPONENT(NavMeshSurface)

public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    std::vector<Ref<GameObject>> sources;
    std::string cacheFile;     // under the content folder; "" builds every load
    float cellSize = 1.0f;     // m
    float agentRadius = 1.0f;  // m kept from the surface's edges
    float agentHeight = 2.0f;  // m
    float agentClimb = 0.5f;   // m

    // ---- State, for the console and tests
    bool built = false;            // a mesh is ready
    bool loadedFromCache = false;  // it came from cacheFile
    int polygonCount = 0;

    static NavMeshSurface* Current();
    // The folder cacheFile is relative to (the engine sets the content folder).
    static void SetCacheRoot(std::string folder);

    // Builds (or reads) the mesh if that has not been done; false when there is none.
    bool EnsureBuilt();
    // Builds the mesh again from the current geometry, ignoring the cache.
    void Rebuild();

    // The walkable triangles of the sources, in world space.
    NavGeometry CollectGeometry() const;
    NavBuildSettings Settings() const;

    // Engine use, by agents: Detour's query on this mesh and the filter of walkable polygons.
    dtNavMeshQuery* query() const;
    const dtQueryFilter& filter() const;

    static constexpr float kCrowdStep = 0.1f;  // s of game time between crowd steps
    // Engine use, by agents: the crowd (null without a mesh); joining gives the agent's slot in
    // it, -1 when there is none or it is full. A new mesh makes a new crowd, and its members
    // lose their slots.
    dtCrowd* crowd() const;
    int JoinCrowd(NavMeshAgent& agent);
    void LeaveCrowd(NavMeshAgent& agent);
    void StepCrowd();
    // The agent in a crowd slot, or null.
    const NavMeshAgent* CrowdMember(int slot) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<NavMeshSurface>& t);

private:
    bool Use(std::vector<uint8_t> data);
    void Build(bool readCache);

    struct Detour;
    std::unique_ptr<Detour> detour_;
    bool tried_ = false;
    std::vector<NavMeshAgent*> members_;  // the agents in the crowd, by slot (null: free)
    double lastCrowdStep_ = -1.0;  // game time of the last step
};

}  // namespace eng
