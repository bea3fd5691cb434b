// The road graph: nearest road point, the right-hand lane's line and route checks.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/world/RoadNetwork.h"

namespace game {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(a[axis], b[axis], 1e-3f) << what << " axis " << axis;
}

// An L: west to east along z = 0, then north at x = 100.
class RoadNetworkTest : public ::testing::Test {
protected:
    // Declared before the roads, whose object is created in the next initialiser and needs a world
    // to live in.
    eng::World world;
    RoadNetwork* roads = eng::GameObject::Create("Roads")->AddComponent<RoadNetwork>();
    void SetUp() override {
        roads->nodes = {{0, 0, 0}, {100, 0, 0}, {100, 0, 80}};
        // A flat list of node index pairs: 0-1 is the road east, 1-2 the road north.
        roads->edges = {0, 1, 1, 2};
        roads->laneOffset = 2.5f;
    }
};

TEST_F(RoadNetworkTest, NearestPointIsOnTheClosestRoadWithItsDirection) {
    struct Case {
        const char* where;
        glm::vec3 p, position, direction;
        float distance;
    };
    // The first point is 3 m up and 7 m to the side, yet its distance is 7, not 7.6: height does
    // not count. The last would project to x -30, so it is held at the road's end, and the
    // direction stays that of the road.
    const Case cases[] = {
        {"beside the first road", {40, 3, 7}, {40, 0, 0}, {1, 0, 0}, 7},
        {"beside the second road", {92, 0, 50}, {100, 0, 50}, {0, 0, 1}, 8},
        {"past the end: the end", {-30, 0, 0}, {0, 0, 0}, {1, 0, 0}, 30},
    };
    for (const Case& c : cases) {
        const RoadPoint r = roads->Nearest(c.p);
        ExpectNear(r.position, c.position, c.where);
        ExpectNear(r.direction, c.direction, c.where);
        EXPECT_NEAR(r.distance, c.distance, 1e-3f) << c.where;
    }
}

TEST_F(RoadNetworkTest, TheLaneLineKeepsRightOfTheRoadThroughABend) {
    const RoadRoute east{"east then north", {0, 1, 2}, 180};
    // Heading east the right is south (-z); heading north it is east (+x); they meet at the corner.
    const std::vector<glm::vec3> line = roads->LaneLine(east);
    // The corner is where the two lanes cross: z -2.5 from the eastward one, x 102.5 from the
    // northward one. The ends are shifted only sideways.
    ASSERT_EQ(line.size(), 3u);
    ExpectNear(line[0], {0, 0, -2.5f}, "start");
    ExpectNear(line[1], {102.5f, 0, -2.5f}, "corner");
    ExpectNear(line[2], {102.5f, 0, 80}, "end");
    EXPECT_TRUE(roads->Connected(east));
    // Measured from node to node, 100 + 80, not along the lane, which is longer on this outer side
    // of the bend.
    EXPECT_FLOAT_EQ(roads->Length(east), 180.0f);

    const RoadRoute back{"north then west", {2, 1, 0}, 180};
    // Heading south the right is west, giving x 97.5; heading west it is north, giving z 2.5.
    ExpectNear(roads->LaneLine(back)[1], {97.5f, 0, 2.5f}, "the other lane's corner");
    EXPECT_FALSE(roads->Connected({"a jump", {0, 2}, 0}));
    // Node 7 does not exist, so an index out of range must give false, as a pair of nodes without
    // an edge does.
    EXPECT_FALSE(roads->Connected({"off the map", {0, 1, 7}, 0}));
}

TEST_F(RoadNetworkTest, TheShortestPathJoinsTheRoadsAtTheirNearestPointsAndGoesByTheNodes) {
    roads->nodes.push_back({300, 0, 300});  // a road of its own, joined to nothing
    roads->nodes.push_back({400, 0, 300});
    // The new nodes take indices 3 and 4, after the fixture's three.
    roads->edges.insert(roads->edges.end(), {3, 4});
    struct Case {
        const char* what;
        glm::vec3 from, to;
        std::vector<glm::vec3> points;  // empty: no way
        float length;
    };
    // A path runs from the start to its nearest road point, by any nodes between, to the road
    // point nearest the goal, then to the goal. The lengths include the stretches off the road: 4
    // + 50 + 3 = 57 and 2 + 50 + 40 + 2 = 94.
    const Case cases[] = {
        {"along one road", {20, 0, 4}, {70, 0, -3}, {{20, 0, 4}, {20, 0, 0}, {70, 0, 0}, {70, 0, -3}}, 57},
        {"round the corner", {50, 0, 2}, {98, 0, 40}, {{50, 0, 2}, {50, 0, 0}, {100, 0, 0}, {100, 0, 40}, {98, 0, 40}}, 94},
        {"onto a road joined to nothing", {50, 0, 0}, {350, 0, 305}, {}, 0},
    };
    for (const Case& c : cases) {
        const RoadPath path = roads->ShortestPath(c.from, c.to);
        // Asserted before the loop, which indexes both lists by the expected size.
        ASSERT_EQ(path.points.size(), c.points.size()) << c.what;
        for (size_t i = 0; i < c.points.size(); ++i) ExpectNear(path.points[i], c.points[i], c.what);
        EXPECT_NEAR(path.length, c.length, 1e-3f) << c.what;
    }
}

}  // namespace
}  // namespace game
