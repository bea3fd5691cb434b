// The job's route on the minimap: along the roads of a small grid town to the parked trailer,
// to the drop point once the trailer is coupled, kept up to date as the truck moves and found
// again when it leaves the route.

#include <gtest/gtest.h>

#include "JobsFixture.h"
#include "engine/services/MapView.h"
#include "game/map/MapRoute.h"
#include "game/world/RoadNetwork.h"
#include "tests/support/BlockCrossing.h"

namespace game::test {
namespace {

// A town of 3 x 3 corners 100 m apart, with a block in each of its four squares.
class MapRouteTest : public JobsTest {
protected:
    PlayManager* hub = nullptr;
    RoadNetwork* roads = nullptr;
    MapRoute* route = nullptr;

    void SetUp() override {
        hub = &City();
        roads = eng::GameObject::Create("Roads")->AddComponent<RoadNetwork>();
        for (int z = 0; z < 3; ++z)
            for (int x = 0; x < 3; ++x)
                roads->nodes.push_back({100.0f * static_cast<float>(x), 0.0f, 100.0f * static_cast<float>(z)});
        for (int z = 0; z < 3; ++z)
            for (int x = 0; x < 3; ++x) {
                const int n = 3 * z + x;
                if (x < 2) roads->edges.insert(roads->edges.end(), {n, n + 1});
                if (z < 2) roads->edges.insert(roads->edges.end(), {n, n + 3});
            }
        for (float x : {0.0f, 100.0f})
            for (float z : {0.0f, 100.0f})
                roads->blocks.push_back({{x + 10, z + 10}, {x + 90, z + 90}});
        route = eng::GameObject::Create("Route")->AddComponent<MapRoute>();
        hub->playerIns->transform()->SetPosition({0, 0, 150});
        // City 1's trailer waits on the east street; job 0's drop point is on the south one.
        hub->PlayerTrailer[1]->transform()->SetPosition({200, 0, 50});
        ArriveAt(1);
        JobButton(0).ClickFunction();
        NewAcceptButtonScript::instance->AcceptClickButton();
        Frame();
        route->Refresh();  // its loop's next pass, without waiting for it
    }
    void MoveTruck(glm::vec3 to) {
        hub->playerIns->transform()->SetPosition(to);
        route->Refresh();
    }
    void ExpectOnRoads() const {
        const std::vector<glm::vec2>& line = eng::MapView::instance->route();
        ASSERT_GE(line.size(), 2u);
        for (size_t i = 1; i < line.size(); ++i)
            for (const RoadBlock& block : roads->blocks)
                EXPECT_FALSE(Crosses(line[i - 1], line[i], block))
                    << "segment " << i << " crosses the block at " << block.min.x << ", " << block.min.y;
    }
};

TEST_F(MapRouteTest, TheRouteLeadsByRoadToTheTrailerThenToTheDropPointOnceCoupled) {
    ASSERT_EQ(route->target.get(), hub->PlayerTrailer[1]->gameObject());
    EXPECT_EQ(eng::MapView::instance->route().back(), glm::vec2(200, 50));
    EXPECT_NEAR(route->distanceLeft, 300.0f, 0.01f) << "north to the corner, east two blocks, south half of one";
    ExpectOnRoads();

    hub->PlayerTrailer[1]->gameObject()->SetActive(false);  // taken over by the truck
    hub->TrailerM->Trailer->SetActive(true);
    route->Refresh();
    ASSERT_NE(route->target.get(), nullptr);
    EXPECT_EQ(route->target->name(), "DropPoint");
    EXPECT_EQ(eng::MapView::instance->route().back(), glm::vec2(50, 0));
    EXPECT_NEAR(route->distanceLeft, 200.0f, 0.01f) << "south two blocks, then east half of one";
    EXPECT_NE(eng::MapView::instance->caption().find("DROP POINT"), std::string::npos);
    ExpectOnRoads();
}

TEST_F(MapRouteTest, DrivingAlongShortensTheRouteAndLeavingItFindsTheWayAgain) {
    const int searches = route->searches;
    MoveTruck({0, 0, 120});
    EXPECT_EQ(route->searches, searches) << "still on the route";
    EXPECT_NEAR(route->distanceLeft, 270.0f, 0.01f);
    EXPECT_EQ(eng::MapView::instance->route().front(), glm::vec2(0, 120)) << "it starts at the truck";

    MoveTruck({100, 0, 150});  // a street over, 100 m off the route
    EXPECT_EQ(route->searches, searches + 1);
    EXPECT_NEAR(route->distanceLeft, 200.0f, 0.01f) << "south half a block, then east and south";
    ExpectOnRoads();

    hub->MissionActive = false;
    route->Refresh();
    EXPECT_EQ(route->target.get(), nullptr);
    EXPECT_TRUE(eng::MapView::instance->route().empty()) << "no route outside a job";
}

}  // namespace
}  // namespace game::test
