/*
 * Turns walkable triangles into a single Detour tile, and separately hashes the same input so that
 * a change in it can be noticed. The build voxelises the triangles, filters and erodes the grid,
 * splits it into regions, traces their outlines, makes polygons with height detail and packs them
 * for Detour. Each stage reads the one before, so their order is fixed. A failure at any stage
 * returns false with a message and leaves data empty.
 */
#include "engine/nav/NavMeshBuild.h"

#include <cmath>
#include <cstring>
#include <memory>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace eng {

namespace {

// Recast objects come from its own allocator, so plain delete would be wrong. The overload is
// chosen by pointer type, and another Recast type held in RecastPtr needs its own here.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Polygon flags of the mesh: every walkable polygon is road.
constexpr unsigned short kWalkableFlag = 1;

constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// Continues from the hash passed in, so hashing two blocks in turn equals hashing them joined.
void HashBytes(uint64_t& hash, const void* bytes, size_t size) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ p[i]) * kFnvPrime;
}

}  // namespace

// A new build setting must be added to the fields below, or changing it will leave the hash the
// same. The fixed numbers inside BuildNavMeshData are not covered either.
uint64_t NavGeometryHash(const NavGeometry& geometry, const NavBuildSettings& settings) {
    uint64_t hash = kFnvOffset;
    const float fields[] = {settings.cellSize,    settings.cellHeight, settings.agentHeight,
                            settings.agentRadius, settings.agentClimb, settings.maxSlope};
    HashBytes(hash, fields, sizeof fields);
    // Hashes exactly three floats per vertex, so padding in the vector type could not affect the
    // result.
    for (const glm::vec3& v : geometry.vertices)
        HashBytes(hash, &v[0], sizeof(float) * 3);
    HashBytes(hash, geometry.triangles.data(), geometry.triangles.size() * sizeof(int));
    return hash;
}

bool BuildNavMeshData(const NavGeometry& geometry, const NavBuildSettings& s,
                      std::vector<uint8_t>& data, std::string& error) {
    data.clear();
    const int vertexCount = static_cast<int>(geometry.vertices.size());
    const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
    if (vertexCount == 0 || triangleCount == 0) {
        error = "no walkable surface to build a navigation mesh from";
        return false;
    }
    // Recast reads the vertices as one run of floats, which needs glm::vec3 to be three floats
    // without padding.
    const float* verts = &geometry.vertices[0].x;
    const int* tris = geometry.triangles.data();

    rcContext context(false);
    float bmin[3], bmax[3];
    rcCalcBounds(verts, vertexCount, bmin, bmax);
    // A flat surface would give a box without height. The extra space also leaves room for the
    // agent above the highest point.
    bmin[1] -= 1.0f;
    bmax[1] += s.agentHeight;
    int width = 0, height = 0;
    rcCalcGridSize(bmin, bmax, s.cellSize, &width, &height);

    // Rounded so that the grid never allows more than the settings do: headroom and radius go up,
    // climb goes down. With cells 0.3 high, a height of 2.0 becomes 7 cells and a climb of 0.5
    // becomes 1.
    const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    const int walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, width, height, bmin, bmax, s.cellSize,
                                       s.cellHeight)) {
        error = "cannot make the navigation grid";
        return false;
    }
    // Areas start at 0, which is not walkable; Recast marks only triangles within the slope limit,
    // so steeper ones keep the 0.
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&context, s.maxSlope, verts, vertexCount, tris, triangleCount,
                            areas.data());
    if (!rcRasterizeTriangles(&context, verts, vertexCount, tris, areas.data(), triangleCount,
                              *solid, walkableClimb)) {
        error = "cannot rasterise the walkable surface";
        return false;
    }
    // Low obstacles such as kerbs are made walkable first, so that the headroom filter then tests
    // them too.
    rcFilterLowHangingWalkableObstacles(&context, walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    // The tests run left to right and stop at the first failure. Erosion comes before the distance
    // field and regions, so that the mesh keeps the agent's centre a radius away from edges.
    // Regions under 8 cells are dropped and those under 20 are merged into neighbours where
    // possible.
    if (!compact ||
        !rcBuildCompactHeightfield(&context, walkableHeight, walkableClimb, *solid, *compact) ||
        !rcErodeWalkableArea(&context, walkableRadius, *compact) ||
        !rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, 8, 20)) {
        error = "cannot divide the walkable surface into regions";
        return false;
    }
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    // Limits outline edges to 12 m, expressed in cells: 24 at a cell size of 0.5.
    const int maxEdge = static_cast<int>(12.0f / s.cellSize);
    if (!contours || !rcBuildContours(&context, *compact, 1.3f, maxEdge, *contours)) {
        error = "cannot trace the walkable surface's outlines";
        return false;
    }
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    // Detour stores no more than DT_VERTS_PER_POLYGON corners per polygon. Recast counts an empty
    // mesh as success, so the polygon count is tested separately.
    if (!polys || !rcBuildPolyMesh(&context, *contours, DT_VERTS_PER_POLYGON, *polys) ||
        polys->npolys == 0) {
        error = "the walkable surface gives no polygons (narrower than the agent?)";
        return false;
    }
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *polys, *compact, s.cellSize * 6.0f,
                                          s.cellHeight, *detail)) {
        error = "cannot build the navigation mesh's detail";
        return false;
    }
    // Recast leaves the flags at 0, and a Detour filter rejects polygons that share no flag with
    // it, so unflagged ones could not be found or crossed.
    for (int i = 0; i < polys->npolys; ++i)
        if (polys->areas[i] == RC_WALKABLE_AREA) polys->flags[i] = kWalkableFlag;

    dtNavMeshCreateParams params;
    // What is not set below stays zero: no off-mesh links, and tile position 0, 0.
    std::memset(&params, 0, sizeof params);
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts given to Recast above.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = s.cellSize;
    params.ch = s.cellHeight;
    params.buildBvTree = true;
    unsigned char* built = nullptr;
    int builtSize = 0;
    if (!dtCreateNavMeshData(&params, &built, &builtSize)) {
        error = "cannot pack the navigation mesh (too many vertices for one tile?)";
        return false;
    }
    // The block belongs to Detour's allocator, so it is copied out and then released with dtFree.
    data.assign(built, built + builtSize);
    dtFree(built);
    return true;
}

}  // namespace eng
