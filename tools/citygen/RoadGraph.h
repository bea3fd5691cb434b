#pragma once
// RoadGraph: the roads as nodes (centre-line points) and straight edges, with places (start,
// job point, pick-up, drop places) inserted into the roads they lie on, and the shortest
// drives between them that never turn round on the spot.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CityDescription.h"

namespace citygen {

struct GraphNode {
    std::string name;
    double x = 0, z = 0;
};

struct GraphEdge {
    int a = 0, b = 0;
    bool highway = false;
};

// A place once inserted: its node, and its neighbours behind it (towards the place's `from`
// corner) and ahead of it.
struct PlaceNode {
    int node = -1, behind = -1, ahead = -1;
    double yaw = 0;  // degrees, facing ahead
};

class RoadGraph {
public:
    int AddNode(const std::string& name, double x, double z);
    int Find(const std::string& name) const;  // -1 when there is none
    void AddEdge(int a, int b, bool highway);

    // Marks a place for insertion; Resolve inserts every marked place, then Place(i) is its node.
    int Mark(const RoadPlace& place, const std::string& name);
    void Resolve();
    const PlaceNode& Place(int index) const { return resolved_.at(static_cast<size_t>(index)); }

    // The shortest drive from `start` leaving it away from `behind` and reaching `goal` from its
    // `goalBehind` side (the goal's last step comes from goalBehind). Throws when there is none.
    std::vector<int> Drive(int start, int behind, int goal, int goalBehind) const;
    double Length(const std::vector<int>& path) const;
    // The shortest way from `start` to `goal` whose first step is not to `bannedFirst`.
    std::vector<int> Way(int start, int bannedFirst, int goal) const { return Shortest(start, bannedFirst, goal, -1); }

    const std::vector<GraphNode>& nodes() const { return nodes_; }
    const std::vector<GraphEdge>& edges() const { return edges_; }
    std::vector<int> Neighbours(int node) const;

private:
    struct Marked {
        RoadPlace place;
        std::string name;
    };
    std::vector<int> Shortest(int start, int bannedFirst, int goal, int bannedNode) const;
    int EdgeBetween(int a, int b) const;

    std::vector<GraphNode> nodes_;
    std::vector<GraphEdge> edges_;
    std::map<std::string, int> byName_;
    std::vector<Marked> marked_;
    std::vector<PlaceNode> resolved_;
};

double YawDegrees(double dx, double dz);

}  // namespace citygen
