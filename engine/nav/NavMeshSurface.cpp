/*
 * Gathers the top faces of chosen objects into triangles, gets a Detour mesh for them from a cache
 * file or a fresh build, and runs the crowd that stands on it. Build drives this: it collects and
 * hashes the geometry, tries the cache, otherwise builds and saves, and Use turns the bytes into
 * mesh, query and crowd. These live in detour_, which is null without a mesh. members_ mirrors the
 * crowd's slots and is emptied when a new crowd takes over.
 */
#include "engine/nav/NavMeshSurface.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/ContainedPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavCacheFile.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

namespace {

Ref<NavMeshSurface>& CurrentRef() {
    static Ref<NavMeshSurface> current;
    return current;
}

std::string& CacheRoot() {
    static std::string root;
    return root;
}

// Query nodes: enough for a path across the whole city.
constexpr int kQueryNodes = 4096;
constexpr int kCrowdAgents = 512;
constexpr float kCrowdAgentRadius = 4.0f;  // m, the largest member; also how far off the mesh one may stand
constexpr float kNeighbourRange = 12.0f;   // m within which members are one another's neighbours

// The top face of a unit box, cylinder or plane, in its mesh space, going round anticlockwise
// seen from above.
std::vector<glm::vec3> TopOutline(const MeshRenderer& renderer) {
    switch (renderer.mesh) {
        case MeshKind::Box:
            return {
                {-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}};
        case MeshKind::Plane:
            return {
                {-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f}};
        case MeshKind::Cylinder: {
            std::vector<glm::vec3> ring;
            const int n = std::max(renderer.segments, 3);
            for (int i = 0; i < n; ++i) {
                // The angle runs negative so the ring turns the same way as the box's corners:
                // with 4 segments it goes from (0.5, 0) to (0, -0.5) to (-0.5, 0) in x and z.
                const float a = -6.2831853f * static_cast<float>(i) / static_cast<float>(n);
                ring.push_back({0.5f * std::cos(a), 0.5f, 0.5f * std::sin(a)});
            }
            return ring;
        }
        default:
            return {};
    }
}

// Splits the outline into a fan around its first corner, which works because these outlines are
// convex: n corners give n - 2 triangles. A box gives (0, 1, 2) and (0, 2, 3), or (0, 2, 1) and
// (0, 3, 2) when the transform mirrors the face and the winding must be turned back.
void AddOutline(NavGeometry& geometry, const std::vector<glm::vec3>& outline,
                const glm::mat4& toWorld) {
    if (outline.size() < 3) return;
    const int first = static_cast<int>(geometry.vertices.size());
    for (const glm::vec3& p : outline)
        geometry.vertices.push_back(glm::vec3(toWorld * glm::vec4(p, 1.0f)));
    const glm::vec3 a = geometry.vertices[first];
    const glm::vec3 b = geometry.vertices[first + 1];
    const glm::vec3 c = geometry.vertices[first + 2];
    // Recast takes a triangle as walkable when (b - a) x (c - a) points up.
    const bool upward = glm::cross(b - a, c - a).y > 0.0f;
    for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i) {
        geometry.triangles.push_back(first);
        geometry.triangles.push_back(first + (upward ? i : i + 1));
        geometry.triangles.push_back(first + (upward ? i + 1 : i));
    }
}

}  // namespace

struct NavMeshSurface::Detour {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    dtCrowd* crowd = nullptr;

    // The crowd and the query both point at the mesh, so it goes last. Detour's free functions
    // accept null, which lets Use drop a half-made set at any step.
    ~Detour() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

NavMeshSurface* NavMeshSurface::Current() {
    return CurrentRef().get();
}

void NavMeshSurface::SetCacheRoot(std::string folder) {
    CacheRoot() = std::move(folder);
}

void NavMeshSurface::Awake() {
    CurrentRef() = this;
}

void NavMeshSurface::Start() {
    EnsureBuilt();
}

void NavMeshSurface::OnDestroy() {
    // A newer surface may already have taken the place in Awake; it must stay current.
    if (CurrentRef().get() == this) CurrentRef() = nullptr;
    for (NavMeshAgent* agent : members_)
        if (agent) agent->crowdSlot_ = -1;
    members_.clear();
}

// cellHeight and maxSlope keep the defaults of NavBuildSettings, 0.2 m and 35 degrees. The values
// set here also go into the hash, so changing one makes an older cache file stale.
NavBuildSettings NavMeshSurface::Settings() const {
    NavBuildSettings s;
    s.cellSize = cellSize;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentClimb = agentClimb;
    return s;
}

NavGeometry NavMeshSurface::CollectGeometry() const {
    NavGeometry geometry;
    for (const Ref<GameObject>& source : sources) {
        const GameObject* root = source.get();
        if (!root) continue;
        for (const Transform* child : root->transform()->children()) {
            const auto* renderer = child->gameObject()->GetComponent<MeshRenderer>();
            if (renderer)
                AddOutline(geometry, TopOutline(*renderer), renderer->meshToWorldMatrix());
        }
    }
    return geometry;
}

bool NavMeshSurface::EnsureBuilt() {
    if (!tried_) Build(true);
    return built;
}

void NavMeshSurface::Rebuild() {
    Build(false);
}

void NavMeshSurface::Build(bool readCache) {
    // Set even if the build then fails, so EnsureBuilt does not repeat the work on each call;
    // Rebuild still does.
    tried_ = true;
    built = false;
    loadedFromCache = false;
    polygonCount = 0;
    // The old mesh goes first, so a failure further down leaves query() and crowd() null rather
    // than serving out-of-date ground.
    detour_.reset();
    const std::string where = gameObject() ? gameObject()->name() : std::string("navigation");

    const NavGeometry geometry = CollectGeometry();
    const NavBuildSettings settings = Settings();
    const uint64_t hash = NavGeometryHash(geometry, settings);

    std::filesystem::path cache;
    if (!cacheFile.empty()) {
        // A path that leaves the content folder is neither read nor written: the cache path stays
        // empty, which skips both steps, and the mesh is still built.
        if (IsContainedPath(cacheFile)) {
            cache = std::filesystem::path(CacheRoot()) / cacheFile;
        } else {
            Log::Error(Str(where, ": NavMeshSurface.cacheFile '", cacheFile,
                           "' must stay inside the content folder; the cache is not used"));
        }
    }
    if (readCache && !cache.empty()) {
        std::string why;
        if (std::optional<std::vector<uint8_t>> data = ReadNavCache(cache, hash, why)) {
            if (Use(std::move(*data))) {
                loadedFromCache = true;
                return;
            }
            why = "Detour refused its data";
        }
        Log::Info(
            Str(where, ": navigation cache ", cache.string(), " not used (", why, "); building"));
    }

    std::vector<uint8_t> data;
    std::string error;
    if (!BuildNavMeshData(geometry, settings, data, error)) {
        Log::Error(Str(where, ": no navigation mesh: ", error));
        return;
    }
    // Saved before Use, which takes the bytes away by move. Rebuild comes this way too, so it
    // refreshes the file it did not read, and a failed save costs only a warning.
    if (!cache.empty()) {
        std::string why;
        if (!WriteNavCache(cache, data, hash, why))
            Log::Warning(Str(where, ": navigation cache not saved: ", why));
    }
    if (!Use(std::move(data)))
        Log::Error(Str(where, ": Detour refused the navigation mesh it was given"));
}

// Assembles everything in a local set and moves it into detour_ only when each step has succeeded;
// an early return frees the parts through the destructor.
bool NavMeshSurface::Use(std::vector<uint8_t> data) {
    auto detour = std::make_unique<Detour>();
    detour->mesh = dtAllocNavMesh();
    detour->query = dtAllocNavMeshQuery();
    if (!detour->mesh || !detour->query) return false;
    // Detour keeps the tile and frees it with dtFree, so it gets a copy of its own.
    auto* tile = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    if (!tile) return false;
    std::copy(data.begin(), data.end(), tile);
    if (dtStatusFailed(
            detour->mesh->init(tile, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        // A failed init has not taken the tile over, so it is freed here; after success
        // DT_TILE_FREE_DATA makes the mesh free it.
        dtFree(tile);
        return false;
    }
    if (dtStatusFailed(detour->query->init(detour->mesh, kQueryNodes))) return false;
    detour->crowd = dtAllocCrowd();
    if (!detour->crowd || !detour->crowd->init(kCrowdAgents, kCrowdAgentRadius, detour->mesh))
        return false;
    const dtNavMesh& mesh = *detour->mesh;
    const dtMeshTile* t = mesh.getTile(0);
    polygonCount = t && t->header ? t->header->polyCount : 0;
    detour_ = std::move(detour);
    built = true;
    // Old slot numbers mean nothing in the new crowd, so agents must join again to be members.
    for (NavMeshAgent* agent : members_)
        if (agent) agent->crowdSlot_ = -1;
    members_.clear();
    return true;
}

// Owned by detour_ and freed by the next Build, so fetch it for each use rather than keep it.
dtNavMeshQuery* NavMeshSurface::query() const {
    return detour_ ? detour_->query : nullptr;
}

const dtQueryFilter& NavMeshSurface::filter() const {
    static const dtQueryFilter everything;
    return detour_ ? detour_->filter : everything;
}

dtCrowd* NavMeshSurface::crowd() const {
    return detour_ ? detour_->crowd : nullptr;
}

int NavMeshSurface::JoinCrowd(NavMeshAgent& agent) {
    dtCrowd* c = crowd();
    if (!c) return -1;
    dtCrowdAgentParams params{};
    // The crowd was set up for radii up to kCrowdAgentRadius, so an agent of 6 m joins as 4 m.
    params.radius = std::min(agent.radius, kCrowdAgentRadius);
    params.height = agent.height;
    params.maxSpeed = agent.speed;
    params.maxAcceleration = 1000.0f;  // the crowd's own motion is not used: members stand still
    params.collisionQueryRange = kNeighbourRange;
    params.pathOptimizationRange = kNeighbourRange;
    const glm::vec3 at = agent.transform()->position();
    const int slot = c->addAgent(&at.x, &params);
    if (slot < 0) return -1;
    // members_ grows to reach the slot: slot 3 with one entry makes four, those between null.
    if (static_cast<size_t>(slot) >= members_.size()) members_.resize(static_cast<size_t>(slot) + 1);
    members_[static_cast<size_t>(slot)] = &agent;
    return slot;
}

// Clears the agent's own slot first, then checks that members_ still names this agent there, so a
// slot that has passed to another agent is not released.
void NavMeshSurface::LeaveCrowd(NavMeshAgent& agent) {
    const int slot = agent.crowdSlot_;
    agent.crowdSlot_ = -1;
    if (slot < 0 || static_cast<size_t>(slot) >= members_.size() ||
        members_[static_cast<size_t>(slot)] != &agent)
        return;
    members_[static_cast<size_t>(slot)] = nullptr;
    if (dtCrowd* c = crowd()) c->removeAgent(slot);
}

const NavMeshAgent* NavMeshSurface::CrowdMember(int slot) const {
    return slot >= 0 && static_cast<size_t>(slot) < members_.size()
               ? members_[static_cast<size_t>(slot)]
               : nullptr;
}

void NavMeshSurface::StepCrowd() {
    dtCrowd* c = crowd();
    const double now = Time::timeAsDouble();
    // lastCrowdStep_ is negative before the first step, which runs at once and counts as 0.1 s.
    // After a step at 5.00 s a call at 5.06 s returns, and one at 5.12 s steps by 0.12 s.
    if (!c || (lastCrowdStep_ >= 0.0 && now - lastCrowdStep_ < kCrowdStep)) return;
    const auto elapsed = static_cast<float>(lastCrowdStep_ < 0.0 ? kCrowdStep : now - lastCrowdStep_);
    lastCrowdStep_ = now;
    for (NavMeshAgent* agent : members_)
        if (agent) agent->StandInCrowd();
    // After a long gap the crowd still advances by at most 1 s.
    c->update(std::min(elapsed, 1.0f), nullptr);
}

void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& t) {
    t.Field("sources", &NavMeshSurface::sources)
        .Field("cacheFile", &NavMeshSurface::cacheFile)
        .Field("cellSize", &NavMeshSurface::cellSize)
        .Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("agentClimb", &NavMeshSurface::agentClimb)
        .Field("built", &NavMeshSurface::built)
        .Field("loadedFromCache", &NavMeshSurface::loadedFromCache)
        .Field("polygonCount", &NavMeshSurface::polygonCount)
        .Action("Rebuild", &NavMeshSurface::Rebuild);
}

}  // namespace eng
