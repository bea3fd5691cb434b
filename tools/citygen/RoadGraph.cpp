/*
 * Keeps a road network of named nodes joined by two-way edges, puts places onto its roads and
 * finds the shortest drives between nodes. Corners and roads go in first, Mark then only records
 * places, and Resolve turns them into nodes by splitting the roads they lie on. Drives to or from
 * a place need Resolve to have run, since it finds the nodes behind and ahead that Drive takes.
 * Nodes are named by their index in nodes_, which stays good because nodes are only appended.
 */
#include "RoadGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <stdexcept>

namespace citygen {

// Zero degrees points along +z and 90 along +x, hence atan2 with dx first.
double YawDegrees(double dx, double dz) {
    return std::atan2(dx, dz) * 180.0 / 3.14159265358979323846;
}

int RoadGraph::AddNode(const std::string& name, double x, double z) {
    if (byName_.count(name)) throw std::runtime_error("road node " + name + " is made twice");
    byName_[name] = static_cast<int>(nodes_.size());
    nodes_.push_back({name, x, z});
    return static_cast<int>(nodes_.size()) - 1;
}

int RoadGraph::Find(const std::string& name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? -1 : it->second;
}

// Roads have no direction, so b to a repeats a to b. A repeat is dropped and the first highway
// flag stays.
void RoadGraph::AddEdge(int a, int b, bool highway) {
    if (a == b) throw std::runtime_error("a road from " + nodes_[static_cast<size_t>(a)].name + " to itself");
    if (EdgeBetween(a, b) >= 0) return;
    edges_.push_back({a, b, highway});
}

// The index is good only until an edge is erased, as Resolve does; look it up again after that.
int RoadGraph::EdgeBetween(int a, int b) const {
    for (size_t e = 0; e < edges_.size(); ++e)
        if ((edges_[e].a == a && edges_[e].b == b) || (edges_[e].a == b && edges_[e].b == a)) return static_cast<int>(e);
    return -1;
}

std::vector<int> RoadGraph::Neighbours(int node) const {
    std::vector<int> out;
    for (const GraphEdge& e : edges_) {
        if (e.a == node) out.push_back(e.b);
        if (e.b == node) out.push_back(e.a);
    }
    return out;
}

// Resolve appends one result per mark in the same order, so this index fits resolved_ too.
int RoadGraph::Mark(const RoadPlace& place, const std::string& name) {
    marked_.push_back({place, name});
    return static_cast<int>(marked_.size()) - 1;
}

// Every road that carries places gets them in order along it; then each place's neighbours
// are read from the finished chain.
void RoadGraph::Resolve() {
    struct OnRoad {
        double t;  // from the road's lower-numbered end
        int node;
    };
    std::map<std::pair<int, int>, std::vector<OnRoad>> roads;
    std::vector<std::pair<int, int>> roadOf;
    for (const Marked& m : marked_) {
        const int from = Find(m.place.from), to = Find(m.place.to);
        if (from < 0 || to < 0) throw std::runtime_error("place " + m.name + ": no corner " + (from < 0 ? m.place.from : m.place.to));
        if (EdgeBetween(from, to) < 0)
            throw std::runtime_error("place " + m.name + ": no road from " + m.place.from + " to " + m.place.to);
        // Lower index first, so places described from either end of a road share one list.
        const std::pair<int, int> key{std::min(from, to), std::max(from, to)};
        // Measures from the lower-numbered end: a place 0.25 of the way from node 7 to node 3 gets
        // key (3, 7) and t 0.75.
        const double t = from < to ? m.place.at : 1.0 - m.place.at;
        const GraphNode &a = nodes_[static_cast<size_t>(key.first)], &b = nodes_[static_cast<size_t>(key.second)];
        const int node = AddNode(m.name, a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t);
        roads[key].push_back({t, node});
        roadOf.push_back(key);
    }
    for (auto& [key, places] : roads) {
        std::sort(places.begin(), places.end(), [](const OnRoad& p, const OnRoad& q) { return p.t < q.t; });
        // Read before the edge is erased, so that each piece of the split road inherits it.
        const bool highway = edges_[static_cast<size_t>(EdgeBetween(key.first, key.second))].highway;
        // The whole road has to go, or a route could run past its places without meeting them.
        edges_.erase(edges_.begin() + EdgeBetween(key.first, key.second));
        int previous = key.first;
        for (const OnRoad& p : places) {
            AddEdge(previous, p.node, highway);
            previous = p.node;
        }
        AddEdge(previous, key.second, highway);
    }
    for (size_t i = 0; i < marked_.size(); ++i) {
        const int from = Find(marked_[i].place.from);
        const auto& chain = roads[roadOf[i]];
        const int node = Find(marked_[i].name);
        size_t at = 0;
        while (chain[at].node != node) ++at;
        // The first and last places on a road border its corners. With nodes 20 and 21 placed in
        // that order on road 3 to 7, node 20 gets low 3 and high 21, and node 21 gets low 20 and
        // high 7.
        const int low = at == 0 ? roadOf[i].first : chain[at - 1].node;
        const int high = at + 1 == chain.size() ? roadOf[i].second : chain[at + 1].node;
        PlaceNode p;
        p.node = node;
        // Behind is the side of the corner the place was measured from, so a place given from 7 to
        // 3 swaps low and high. Its yaw then faces the node ahead.
        p.behind = from == roadOf[i].first ? low : high;
        p.ahead = from == roadOf[i].first ? high : low;
        const GraphNode &n = nodes_[static_cast<size_t>(node)], &ahead = nodes_[static_cast<size_t>(p.ahead)];
        p.yaw = YawDegrees(ahead.x - n.x, ahead.z - n.z);
        resolved_.push_back(p);
    }
}

// Dijkstra's search over straight-line lengths. bannedNode is closed throughout, while bannedFirst
// is closed only as the first step out of start and may be passed later.
std::vector<int> RoadGraph::Shortest(int start, int bannedFirst, int goal, int bannedNode) const {
    const size_t n = nodes_.size();
    std::vector<double> best(n, std::numeric_limits<double>::infinity());
    std::vector<int> previous(n, -1);
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    best[static_cast<size_t>(start)] = 0;
    open.push({0, start});
    while (!open.empty()) {
        const auto [cost, node] = open.top();
        open.pop();
        // A node is queued again whenever a shorter way to it turns up, so older, dearer entries
        // are skipped here.
        if (cost > best[static_cast<size_t>(node)]) continue;
        // Lengths are never negative, so the goal's cost is final once it leaves the queue.
        if (node == goal) break;
        for (int next : Neighbours(node)) {
            if (next == bannedNode || (node == start && next == bannedFirst)) continue;
            const GraphNode &a = nodes_[static_cast<size_t>(node)], &b = nodes_[static_cast<size_t>(next)];
            const double through = cost + std::hypot(b.x - a.x, b.z - a.z);
            if (through < best[static_cast<size_t>(next)]) {
                best[static_cast<size_t>(next)] = through;
                previous[static_cast<size_t>(next)] = node;
                open.push({through, next});
            }
        }
    }
    // Still infinite means the goal is cut off, either by the network itself or by the two bans.
    if (!std::isfinite(best[static_cast<size_t>(goal)]))
        throw std::runtime_error("no road from " + nodes_[static_cast<size_t>(start)].name + " to " +
                                 nodes_[static_cast<size_t>(goal)].name);
    std::vector<int> path;
    // The start keeps previous at -1, as no way back to it can cost less than 0, and that ends the
    // walk.
    for (int at = goal; at != -1; at = previous[static_cast<size_t>(at)]) path.push_back(at);
    std::reverse(path.begin(), path.end());
    return path;
}

// Searches only as far as goalBehind and then adds goal, so the last step enters goal from its
// behind side. Goal is banned in the search, or the path could cross it from the other side first.
// When start is goalBehind itself no search is needed and the path is just the two nodes.
std::vector<int> RoadGraph::Drive(int start, int behind, int goal, int goalBehind) const {
    std::vector<int> path = start == goalBehind ? std::vector<int>{start} : Shortest(start, behind, goalBehind, goal);
    if (path.size() >= 2 && path[1] == behind) throw std::runtime_error("a drive that turns round");
    path.push_back(goal);
    return path;
}

// Uses the same straight-line measure as Shortest; a path of one node or none gives 0.
double RoadGraph::Length(const std::vector<int>& path) const {
    double length = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        const GraphNode &a = nodes_[static_cast<size_t>(path[i - 1])], &b = nodes_[static_cast<size_t>(path[i])];
        length += std::hypot(b.x - a.x, b.z - a.z);
    }
    return length;
}

}  // namespace citygen
