// The city of "PlayOne" through the whole headless engine: every job's drive can be driven
// with its trailer in tow inside its time limit; and the city is closed: a truck driven flat
// out off the road to the map's edge stops at the cliffs, one that still gets below the world
// comes back on the road nearest to where it left the ground, one on its roof is righted by
// the controller's flip recovery.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "game/core/PlayManager.h"
#include "game/jobs/NewGameManager.h"
#include "game/autopilot/RoadDriver.h"
#include "game/vehicle/TrailerManager.h"
#include "game/vehicle/DRVCarControllerV2.h"
#include "game/world/FallRecovery.h"
#include "game/world/RoadNetwork.h"
#include "tests/support/HeadlessGame.h"

namespace game::test {
namespace {

class CityEdgeTest : public HeadlessGameTest {
protected:
    DRVCarControllerV2* car = nullptr;
    eng::Rigidbody* body = nullptr;

    void SetUp() override {
        HeadlessGameTest::SetUp();
        eng::Prefs::SetInt("Preview", 0);  // no intro show
        ASSERT_NO_FATAL_FAILURE(LoadScene("PlayOne"));
        Seconds(3.0f);
        eng::GameObject* truck = eng::GameObject::Find("Truck");
        ASSERT_TRUE(truck);
        car = truck->GetComponent<DRVCarControllerV2>();
        body = truck->GetComponent<eng::Rigidbody>();
        ASSERT_TRUE(car && body);
    }
    void Place(glm::vec3 at, glm::vec3 euler) {
        body->SetRotation(eng::QuatFromEuler(euler));
        body->SetPosition(at);
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
};

// The road driver keeps to about 45 on the read-out and slows for every bend: a steady driver,
// not a fast one, so each limit (the drive at an average of 40, plus 90 %) leaves room.
TEST_F(CityEdgeTest, EveryJobCanBeDrivenWithItsTrailerInsideItsTimeLimit) {
    const RoadNetwork* roads = RoadNetwork::instance.get();
    RoadDriver* driver = eng::FindObjectOfType<RoadDriver>();
    ASSERT_TRUE(roads && driver && NewGameManager::instance && PlayManager::instance);
    // Each drive starts on a job point: without them the truck is not stopped for a job page.
    eng::GameObject::Find("City/Places/JobPoints")->SetActive(false);
    // The limits are for the truck alone on the roads.
    eng::GameObject::Find("Traffic/Cars")->SetActive(false);
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 5; ++k) {
            const Missions& job = NewGameManager::instance->_gmMissionsLevels[static_cast<size_t>(c)]._missions[static_cast<size_t>(k)];
            const std::string route = "job " + std::to_string(5 * c + k);
            const std::vector<glm::vec3> lane = roads->LaneLine(*roads->FindRoute(route));
            const glm::vec3 along = lane[1] - lane[0];
            Place(lane[0] + glm::vec3(0, 0.5f, 0), {0, glm::degrees(std::atan2(along.x, along.z)), 0});
            Seconds(1.0f);
            PlayManager::instance->TrailerSet(job._trailerIndex);
            Seconds(1.0f);
            ASSERT_TRUE(driver->DriveRoute(route));
            float taken = 0.0f;
            for (; taken < job._timers && !driver->arrived; taken += kFrame) world().Frame(kFrame);
            EXPECT_TRUE(driver->arrived) << route << " (" << job._shipMentTitle << "): " << driver->remaining
                                         << " m short after its " << job._timers << " s";
            EXPECT_LT(glm::length(glm::vec2(body->position().x - job._dropPoint.position.x, body->position().z - job._dropPoint.position.z)), 4.0f)
                << route << ": stopped on its drop place";
            driver->Stop();
            PlayManager::instance->TrailerM->TrailerOff();
        }
}

TEST_F(CityEdgeTest, FlatOutOverTheGrassTheTruckStopsAtTheCliffs) {
    Place({0, 0.5f, -760}, {0, 180, 0});  // south of Port Alder, facing the map's south edge
    Seconds(1.0f);
    car->gasInput = 1.0f;
    Seconds(25.0f);
    EXPECT_GT(body->position().z, -925.0f) << "inside the wall at z -920";
    EXPECT_LT(body->position().z, -890.0f) << "it got there";
    EXPECT_GT(body->position().y, -1.0f);
    EXPECT_LT(car->speed, 1.0f);
}

TEST_F(CityEdgeTest, ATruckBelowTheWorldIsPutBackOnTheNearestRoad) {
    Place({-47.5f, 0.5f, -700}, {0, 0, 0});
    Seconds(1.0f);
    Place({-47.5f, -40, -700}, {0, 0, 0});  // through the ground, as a glitch would
    Seconds(1.0f);
    const FallRecovery* recovery = eng::FindObjectOfType<FallRecovery>();
    ASSERT_TRUE(recovery);
    EXPECT_EQ(recovery->recoveries, 1);
    const glm::vec3 at = body->position();
    EXPECT_NEAR(at.x, -47.5f, 0.5f) << "in the north-bound lane of the street it stood on";
    EXPECT_NEAR(at.z, -700.0f, 1.0f);
    EXPECT_GT(at.y, -1.0f);
    EXPECT_GT(body->transform()->forward().z, 0.99f) << "facing the way it was going";
}

TEST_F(CityEdgeTest, ATruckOnItsRoofIsRightedByTheFlipRecovery) {
    Place({-47.5f, 3, -650}, {0, 0, 180});
    Seconds(8.0f);
    EXPECT_GT(body->transform()->up().y, 0.99f);
    EXPECT_GT(body->position().y, -1.0f);
}

}  // namespace
}  // namespace game::test
