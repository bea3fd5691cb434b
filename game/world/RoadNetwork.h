#pragma once
// RoadNetwork: the city's roads as a graph, written by tools/citygen from content/city/:
// road centre points (nodes), the straight roads between them (edges), and named routes
// along them (each city's drive from its start place to its job point, and each job's drive
// from the job point past its pick-up place to its drop place). Trucks drive on the right,
// `laneOffset` metres from the centre line.
//
// The scene's newest network is `instance`. The fall recovery puts trucks back on it; the
// road driver follows its routes; the minimap draws its roads and blocks (the built-up
// rectangles between the streets) and the shortest way along it to a job's target.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

struct RoadRoute {
    std::string name;        // "start 0" (city 0's start place to its job point), "job 7" ...
    std::vector<int> nodes;  // node indices, each pair joined by an edge
    float length = 0.0f;     // m along the centre line
};

// A rectangle between the streets that roads never cross (a town's block), on the ground
// plane: (x, z) in m.
struct RoadBlock {
    glm::vec2 min{0.0f}, max{0.0f};
};

// A way along the roads: the start, where it joins the road, the nodes between, where it
// leaves the road, the end.
struct RoadPath {
    std::vector<glm::vec3> points;
    float length = 0.0f;  // m along the points, on the ground plane
};

// A point on a road's centre line and the road's direction there (unit, level).
struct RoadPoint {
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    float distance = 0.0f;  // m from the point asked about, on the ground plane
    int edge = -1;          // the road it lies on (index of its pair in `edges`, halved)
};

class RoadNetwork : public eng::Behaviour {
    ENG_COMPONENT(RoadNetwork)

public:
    static eng::Ref<RoadNetwork> instance;

    std::vector<glm::vec3> nodes;  // m, world
    std::vector<int> edges;        // two node indices a road
    float width = 10.0f;           // m, kerb to kerb
    float laneOffset = 2.5f;       // m right of the centre line
    std::vector<RoadRoute> routes;
    std::vector<RoadBlock> blocks;

    // The centre line's nearest point to `p` (ignoring height); with no roads, `p` itself.
    RoadPoint Nearest(const glm::vec3& p) const;
    const RoadRoute* FindRoute(std::string_view name) const;
    // True when every pair of the route's nodes is joined by an edge.
    bool Connected(const RoadRoute& route) const;
    float Length(const RoadRoute& route) const;
    // The route's line in the right-hand lane: each node moved `laneOffset` to the right of the
    // road (at a bend, to where the two lanes meet).
    std::vector<glm::vec3> LaneLine(const RoadRoute& route) const;
    // The shortest way along the roads from `from` to `to`, each joining the road at its
    // nearest point; with no roads, empty.
    RoadPath ShortestPath(const glm::vec3& from, const glm::vec3& to) const;

    void Awake() override;

    static void Reflect(eng::TypeBuilder<RoadNetwork>& t);

private:
    bool HasEdge(int a, int b) const;
    glm::vec3 Node(int i) const { return nodes[static_cast<size_t>(i)]; }
    // Each node's roads: (the node at the other end, length); made at the first search.
    const std::vector<std::vector<std::pair<int, float>>>& Links() const;

    mutable std::vector<std::vector<std::pair<int, float>>> links_;
    mutable size_t linkedEdges_ = 0;
};

// Length on the ground plane (m).
float FlatDistance(const glm::vec3& a, const glm::vec3& b);

// The right of a level direction (+Y up, +Z forward, +X right).
glm::vec3 RightOf(const glm::vec3& direction);

}  // namespace game
