// The road driver takes the test truck round a right-angle bend in its lane and stops at the
// end of the route, by the truck's inputs alone.

#include <gtest/gtest.h>

#include <algorithm>

#include "../vehicle/TruckFixture.h"
#include "game/autopilot/RoadDriver.h"
#include "game/world/RoadNetwork.h"

namespace game::test {
namespace {

TEST(RoadDriver, FollowsTheLaneRoundABendAndStopsAtTheEnd) {
    TruckWorld w({2.5f, 0, 0});
    RoadNetwork* roads = eng::GameObject::Create("Roads")->AddComponent<RoadNetwork>();
    roads->nodes = {{0, 0, 0}, {0, 0, 250}, {80, 0, 250}};
    roads->edges = {0, 1, 1, 2};
    roads->routes = {{"north then east", {0, 1, 2}, 330}};
    RoadDriver* driver = eng::GameObject::Create("Driver")->AddComponent<RoadDriver>();
    driver->car = w.car;
    w.Seconds(2.5f);  // settled, engine running
    ASSERT_TRUE(driver->DriveRoute("north then east"));
    EXPECT_FALSE(driver->DriveRoute("nowhere")) << "an unknown route is refused";
    ASSERT_TRUE(driver->DriveRoute("north then east"));

    // The lane runs 2.5 m right of the centre line: x = 2.5 going north, z = 247.5 going east.
    float worst = 0.0f, fastest = 0.0f;
    const bool done = w.RunUntil([&] {
        const glm::vec3 p = w.body->position();
        const float off = p.z < 240.0f ? std::abs(p.x - 2.5f) : p.x > 12.0f ? std::abs(p.z - 247.5f) : 0.0f;
        worst = std::max(worst, off);
        fastest = std::max(fastest, w.car->speed);
        return driver->arrived;
    }, 90.0f);
    ASSERT_TRUE(done) << "still " << driver->remaining << " m to go";
    EXPECT_LT(worst, 2.5f) << "it keeps to its lane: off by 2.5 m it would be on the centre line";
    EXPECT_LE(fastest, driver->cruiseSpeed + 3.0f);
    EXPECT_GT(fastest, driver->cruiseSpeed - 5.0f) << "it gets up to its cruising speed on the straight";
    const glm::vec3 end = w.body->position();
    EXPECT_NEAR(end.x, 80.0f, 2.0f);
    EXPECT_NEAR(end.z, 247.5f, 1.0f);
    EXPECT_LE(std::abs(w.car->speed), 0.5f) << "standing, as the stop zones count it";
    EXPECT_FLOAT_EQ(w.car->handbrakeInput, 1.0f);
    w.Seconds(3.0f);
    EXPECT_LT(glm::length(w.body->position() - end), 0.2f) << "and it stays there";
}

}  // namespace
}  // namespace game::test
