#pragma once
// NavMeshBuild: turns walkable triangles into Detour navigation-mesh data with Recast.
//
// The result is one Detour tile covering the triangles' bounds. It is built on a grid of
// `cellSize` metres, so the agent keeps `agentRadius` from every edge of the walkable area.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

struct NavBuildSettings {
    float cellSize = 1.0f;     // m, the grid's cell across
    float cellHeight = 0.2f;   // m, the grid's cell up
    float agentHeight = 2.0f;  // m of clear space above a walkable cell
    float agentRadius = 1.0f;  // m kept from the walkable area's edges
    float agentClimb = 0.5f;   // m, the highest step walked up
    float maxSlope = 35.0f;    // degrees, the steepest walkable ground
};

struct NavGeometry {
    std::vector<glm::vec3> vertices;  // world, m
    std::vector<int> triangles;       // three indices a triangle, counter-clockwise from above
};

// Builds the tile; false with `error` set when there is nothing walkable or Recast fails.
bool BuildNavMeshData(const NavGeometry& geometry, const NavBuildSettings& settings,
                      std::vector<uint8_t>& data, std::string& error);

// A hash of everything the mesh is made from: the triangles and the settings. A cached mesh
// is used only when its stored hash equals this one.
uint64_t NavGeometryHash(const NavGeometry& geometry, const NavBuildSettings& settings);

}  // namespace eng
