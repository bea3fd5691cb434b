/*
 * Answers queries on a road graph: the nearest road point, named routes with their length and lane
 * line, and the shortest way between two places. Roads lie in edges as consecutive pairs of node
 * indices, so road e uses entries 2e and 2e + 1. ShortestPath puts both its ends on roads with
 * Nearest, then searches the neighbour lists that Links builds and keeps. Nearness and path
 * lengths are measured in plan, without height, but a route's Length includes it.
 */
#include "game/world/RoadNetwork.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "engine/reflect/TypeRegistry.h"

namespace game {

eng::Ref<RoadNetwork> RoadNetwork::instance;

namespace {
glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
}

// Two points at the same place in plan give +z, which avoids a division by zero.
glm::vec3 LevelDirection(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 d{to.x - from.x, 0.0f, to.z - from.z};
    const float length = glm::length(d);
    return length > 0.0f ? d / length : glm::vec3(0, 0, 1);
}
}  // namespace

// A quarter turn in the level plane: forward +z has its right at +x, and forward +x at -z.
glm::vec3 RightOf(const glm::vec3& direction) {
    return {direction.z, 0.0f, -direction.x};
}

void RoadNetwork::Awake() {
    instance = this;
}

// Projects p onto every usable road in plan and keeps the closest; on a tie the earlier road wins.
// With no usable road p itself comes back at distance 0, so the distance cannot reveal that case,
// and ShortestPath tests the edge instead.
RoadPoint RoadNetwork::Nearest(const glm::vec3& p) const {
    RoadPoint best{p, {0, 0, 1}, std::numeric_limits<float>::max()};
    const int count = static_cast<int>(nodes.size());
    for (size_t e = 0; e + 1 < edges.size(); e += 2) {
        const int ia = edges[e], ib = edges[e + 1];
        if (ia < 0 || ib < 0 || ia >= count || ib >= count) continue;
        const glm::vec3 &a = nodes[static_cast<size_t>(ia)], &b = nodes[static_cast<size_t>(ib)];
        const glm::vec2 ab = Flat(b) - Flat(a);
        const float span = glm::dot(ab, ab);
        // t is the share of the road passed at the foot of the perpendicular, held to the road's
        // ends. For a road from x = 0 to 10 along z = 0 and p at x = 4, z = 3, it is 40 / 100 =
        // 0.4 and the distance is 3; at x = 12 it stops at 1. A road without length uses its first
        // node.
        const float t = span > 0.0f ? std::clamp(glm::dot(Flat(p) - Flat(a), ab) / span, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 onRoad = a + (b - a) * t;
        const float distance = glm::distance(Flat(p), Flat(onRoad));
        if (distance < best.distance)
            best = {onRoad, LevelDirection(a, b), distance, static_cast<int>(e / 2)};
    }
    if (best.distance == std::numeric_limits<float>::max()) best.distance = 0.0f;
    return best;
}

// The pointer leads into routes, so it holds only until that list changes. Of several routes with
// one name the first is found.
const RoadRoute* RoadNetwork::FindRoute(std::string_view name) const {
    for (const RoadRoute& route : routes)
        if (route.name == name) return &route;
    return nullptr;
}

// Roads have no direction here: a pair stored as (a, b) also matches (b, a).
bool RoadNetwork::HasEdge(int a, int b) const {
    for (size_t e = 0; e + 1 < edges.size(); e += 2)
        if ((edges[e] == a && edges[e + 1] == b) || (edges[e] == b && edges[e + 1] == a)) return true;
    return false;
}

// Length and LaneLine index nodes without any check, so a route should pass this test before it
// reaches them. It wants at least two nodes, all in range, with a road between each neighbouring
// pair.
bool RoadNetwork::Connected(const RoadRoute& route) const {
    for (size_t i = 0; i < route.nodes.size(); ++i) {
        if (route.nodes[i] < 0 || static_cast<size_t>(route.nodes[i]) >= nodes.size()) return false;
        if (i > 0 && !HasEdge(route.nodes[i - 1], route.nodes[i])) return false;
    }
    return route.nodes.size() >= 2;
}

float RoadNetwork::Length(const RoadRoute& route) const {
    float length = 0.0f;
    for (size_t i = 1; i < route.nodes.size(); ++i)
        length += glm::distance(nodes[static_cast<size_t>(route.nodes[i - 1])],
                                nodes[static_cast<size_t>(route.nodes[i])]);
    return length;
}

// Gives one point per node, moved to the right of travel. The first and last node have only one
// road, which serves as both the way in and the way out; a single-node route would read past its
// end.
std::vector<glm::vec3> RoadNetwork::LaneLine(const RoadRoute& route) const {
    std::vector<glm::vec3> line;
    const size_t n = route.nodes.size();
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3& here = nodes[static_cast<size_t>(route.nodes[i])];
        const glm::vec3 in = i > 0 ? LevelDirection(nodes[static_cast<size_t>(route.nodes[i - 1])], here)
                                   : LevelDirection(here, nodes[static_cast<size_t>(route.nodes[i + 1])]);
        const glm::vec3 out = i + 1 < n ? LevelDirection(here, nodes[static_cast<size_t>(route.nodes[i + 1])]) : in;
        // The two lanes' offset lines meet on the bisector, 1 / cos(half the turn) out.
        const glm::vec3 sum = RightOf(in) + RightOf(out);
        // Along is 1 plus the cosine of the turn. Straight on it is 2 and the point lies one
        // laneOffset out; at a right angle it is 1 and the point lies about 1.41 out. Beyond
        // roughly 143 degrees it falls to 0.2 or less, where the corner would run more than three
        // offsets away, so the outgoing road's right side is used.
        const float along = 1.0f + glm::dot(RightOf(in), RightOf(out));
        line.push_back(here + (along > 0.2f ? sum / along : RightOf(out)) * laneOffset);
    }
    return line;
}

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(Flat(a), Flat(b));
}

// Builds each node's neighbours with road lengths on first use and again when the number of nodes
// or edges changes. Moving a node or rewiring a road with the counts unchanged does not trigger a
// rebuild. The reference leads to the kept lists, which a later rebuild refills.
const std::vector<std::vector<std::pair<int, float>>>& RoadNetwork::Links() const {
    if (links_.size() == nodes.size() && linkedEdges_ == edges.size()) return links_;
    links_.assign(nodes.size(), {});
    linkedEdges_ = edges.size();
    const int count = static_cast<int>(nodes.size());
    for (size_t e = 0; e + 1 < edges.size(); e += 2) {
        const int a = edges[e], b = edges[e + 1];
        if (a < 0 || b < 0 || a >= count || b >= count) continue;
        const float length = FlatDistance(Node(a), Node(b));
        links_[static_cast<size_t>(a)].push_back({b, length});
        links_[static_cast<size_t>(b)].push_back({a, length});
    }
    return links_;
}

// Dijkstra over the nodes, seeded from both ends of the start's road with the way to each; the
// end is reached through either end of its road. Starting and ending on one road goes along it.
RoadPath RoadNetwork::ShortestPath(const glm::vec3& from, const glm::vec3& to) const {
    RoadPath path;
    const RoadPoint start = Nearest(from), end = Nearest(to);
    // A result without points means that no way was found, here or where the two roads are not
    // joined.
    if (start.edge < 0 || end.edge < 0) return path;
    // Nearest passes over roads with a node out of range, so these four indices can be used
    // unchecked.
    const int sa = edges[static_cast<size_t>(start.edge) * 2], sb = edges[static_cast<size_t>(start.edge) * 2 + 1];
    const int ea = edges[static_cast<size_t>(end.edge) * 2], eb = edges[static_cast<size_t>(end.edge) * 2 + 1];
    std::vector<int> via;
    if (start.edge != end.edge) {
        const auto& links = Links();
        std::vector<float> cost(nodes.size(), std::numeric_limits<float>::infinity());
        std::vector<int> previous(nodes.size(), -1);
        using Entry = std::pair<float, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        // Both seeds keep -1 in previous unless a cheaper way through another node turns up, and
        // that -1 ends the walk back below.
        for (const int seed : {sa, sb}) {
            const float c = FlatDistance(start.position, Node(seed));
            if (c < cost[static_cast<size_t>(seed)]) {
                cost[static_cast<size_t>(seed)] = c;
                open.push({c, seed});
            }
        }
        while (!open.empty()) {
            const auto [c, n] = open.top();
            open.pop();
            // A node is queued again whenever a cheaper way to it appears, and its older entries
            // stay in the queue; they are recognised by their higher cost and dropped.
            if (c > cost[static_cast<size_t>(n)]) continue;
            for (const auto& [next, length] : links[static_cast<size_t>(n)]) {
                if (c + length >= cost[static_cast<size_t>(next)]) continue;
                cost[static_cast<size_t>(next)] = c + length;
                previous[static_cast<size_t>(next)] = n;
                open.push({c + length, next});
            }
        }
        // The stretch from the node to the end point can decide the side: 100 + 30 by the first
        // node loses to 110 + 5 by the second.
        const float viaA = cost[static_cast<size_t>(ea)] + FlatDistance(Node(ea), end.position);
        const float viaB = cost[static_cast<size_t>(eb)] + FlatDistance(Node(eb), end.position);
        if (std::isinf(viaA) && std::isinf(viaB)) return path;  // the two roads are not joined
        // previous leads from the end towards the start, so the nodes are gathered backwards and
        // then reversed.
        for (int n = viaA <= viaB ? ea : eb; n >= 0; n = previous[static_cast<size_t>(n)])
            via.push_back(n);
        std::reverse(via.begin(), via.end());
    }
    // The straight legs between the given points and their roads belong to the path and count in
    // its length. When both ends share a road, via is empty and the path has just these four
    // points.
    path.points.push_back(from);
    path.points.push_back(start.position);
    for (const int n : via)
        path.points.push_back(Node(n));
    path.points.push_back(end.position);
    path.points.push_back(to);
    for (size_t i = 1; i < path.points.size(); ++i)
        path.length += FlatDistance(path.points[i - 1], path.points[i]);
    return path;
}

void RoadNetwork::Reflect(eng::TypeBuilder<RoadNetwork>& t) {
    t.Instance(&instance)
        .Field("nodes", &RoadNetwork::nodes)
        .Field("edges", &RoadNetwork::edges)
        .Field("width", &RoadNetwork::width)
        .Field("laneOffset", &RoadNetwork::laneOffset)
        .Field("routes", &RoadNetwork::routes)
        .Field("blocks", &RoadNetwork::blocks);
}

}  // namespace game
