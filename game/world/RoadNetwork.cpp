#include "game/world/RoadNetwork.h"

#include <algorithm>
#include <limits>

#include "engine/reflect/TypeRegistry.h"

namespace game {

eng::Ref<RoadNetwork> RoadNetwork::instance;

namespace {
glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
}

glm::vec3 LevelDirection(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 d{to.x - from.x, 0.0f, to.z - from.z};
    const float length = glm::length(d);
    return length > 0.0f ? d / length : glm::vec3(0, 0, 1);
}
}  // namespace

glm::vec3 RightOf(const glm::vec3& direction) {
    return {direction.z, 0.0f, -direction.x};
}

void RoadNetwork::Awake() {
    instance = this;
}

RoadPoint RoadNetwork::Nearest(const glm::vec3& p) const {
    RoadPoint best{p, {0, 0, 1}, std::numeric_limits<float>::max()};
    const int count = static_cast<int>(nodes.size());
    for (size_t e = 0; e + 1 < edges.size(); e += 2) {
        const int ia = edges[e], ib = edges[e + 1];
        if (ia < 0 || ib < 0 || ia >= count || ib >= count) continue;
        const glm::vec3 &a = nodes[static_cast<size_t>(ia)], &b = nodes[static_cast<size_t>(ib)];
        const glm::vec2 ab = Flat(b) - Flat(a);
        const float span = glm::dot(ab, ab);
        const float t = span > 0.0f ? std::clamp(glm::dot(Flat(p) - Flat(a), ab) / span, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 onRoad = a + (b - a) * t;
        const float distance = glm::distance(Flat(p), Flat(onRoad));
        if (distance < best.distance) best = {onRoad, LevelDirection(a, b), distance};
    }
    if (best.distance == std::numeric_limits<float>::max()) best.distance = 0.0f;
    return best;
}

const RoadRoute* RoadNetwork::FindRoute(std::string_view name) const {
    for (const RoadRoute& route : routes)
        if (route.name == name) return &route;
    return nullptr;
}

bool RoadNetwork::HasEdge(int a, int b) const {
    for (size_t e = 0; e + 1 < edges.size(); e += 2)
        if ((edges[e] == a && edges[e + 1] == b) || (edges[e] == b && edges[e + 1] == a)) return true;
    return false;
}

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
        const float along = 1.0f + glm::dot(RightOf(in), RightOf(out));
        line.push_back(here + (along > 0.2f ? sum / along : RightOf(out)) * laneOffset);
    }
    return line;
}

void RoadNetwork::Reflect(eng::TypeBuilder<RoadNetwork>& t) {
    t.Instance(&instance)
        .Field("nodes", &RoadNetwork::nodes)
        .Field("edges", &RoadNetwork::edges)
        .Field("width", &RoadNetwork::width)
        .Field("laneOffset", &RoadNetwork::laneOffset)
        .Field("routes", &RoadNetwork::routes);
}

}  // namespace game
