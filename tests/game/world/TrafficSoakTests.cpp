// The city's AI traffic left to itself for ten minutes of game time, headless, with the player's
// truck standing at its start: every car keeps to the roads (a car off them for more than 20 s
// running has left them for good), no two cars stay locked together (nose to tail or side by
// side, both nearly still) for more than 10 s, and the cars get round their routes. Its line on
// standard output gives the worst cases seen (last run: 8.5 s off the road, a lorry swinging
// wide through the hairpin onto Stonegate's south highway; 5 s locked together).
//
// About 45 s in the ordinary build; labelled "soak" and left out of the sanitizer run, where it
// would take several minutes of CI's time for driving code the shorter traffic tests run too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"
#include "game/GameTypes.h"
#include "game/vehicle/AIManager.h"
#include "game/vehicle/DRVAICarController.h"
#include "game/vehicle/DRVCarControllerV2.h"
#include "game/world/RoadNetwork.h"

namespace game::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kOffRoadLimit = 20.0f;  // s
constexpr float kLockLimit = 10.0f;     // s
constexpr float kTouching = 7.0f;       // m between two cars' centres
constexpr float kStill = 3.0f;          // speed units (body speed x 3)

TEST(TrafficSoak, TenMinutesOfCityTrafficStayOnTheRoadsAndNeverLockUp) {
    eng::RegisterEngineTypes(eng::TypeRegistry::Get());
    RegisterGameTypes(eng::TypeRegistry::Get());
    std::string error;
    std::unique_ptr<eng::Engine> engine =
        eng::Engine::Create({.contentDir = CARGOHAUL_CONTENT_DIR}, error);
    ASSERT_TRUE(engine) << error;
    eng::Prefs::SetInt("Preview", 0);
    std::vector<std::string> errors;
    ASSERT_TRUE(engine->world().scenes().LoadNow("PlayOne", errors))
        << (errors.empty() ? "" : errors[0]);
    engine->world().Frame(kFrame);
    const RoadNetwork* roads = RoadNetwork::instance.get();
    ASSERT_TRUE(roads);
    std::vector<DRVAICarController*> cars = eng::FindObjectsOfType<DRVAICarController>();
    ASSERT_GE(cars.size(), 40u);
    // All of them drive, wherever the truck is.
    for (DRVAICarController* car : cars)
        car->GetComponent<AIManager>()->LimitDistance = 1e9f;

    std::vector<float> offRoad(cars.size(), 0.0f), worstOffRoad(cars.size(), 0.0f);
    std::map<std::pair<size_t, size_t>, float> locked;
    float worstLock = 0.0f;
    std::string worstLockWho = "none";
    const float step = 0.5f;
    for (float t = 0; t < 600.0f; t += step) {
        for (int i = 0; i < static_cast<int>(step / kFrame); ++i)
            engine->world().Frame(kFrame);
        for (size_t i = 0; i < cars.size(); ++i) {
            const glm::vec3 at = cars[i]->transform()->position();
            const bool on = roads->Nearest(at).distance <= roads->width / 2 + 1.5f;
            offRoad[i] = on ? 0.0f : offRoad[i] + step;
            worstOffRoad[i] = std::max(worstOffRoad[i], offRoad[i]);
        }
        for (size_t i = 0; i < cars.size(); ++i)
            for (size_t j = i + 1; j < cars.size(); ++j) {
                const bool stuck = glm::distance(cars[i]->transform()->position(),
                                                 cars[j]->transform()->position()) < kTouching &&
                                   cars[i]->carController->speed < kStill &&
                                   cars[j]->carController->speed < kStill;
                float& spell = locked[{i, j}];
                spell = stuck ? spell + step : 0.0f;
                if (spell > worstLock) {
                    worstLock = spell;
                    worstLockWho =
                        cars[i]->gameObject()->name() + " and " + cars[j]->gameObject()->name();
                }
            }
    }
    int laps = 0, passed = 0;
    for (size_t i = 0; i < cars.size(); ++i) {
        EXPECT_LE(worstOffRoad[i], kOffRoadLimit)
            << cars[i]->gameObject()->name() << " left the roads";
        EXPECT_GT(cars[i]->totalWaypointPassed, 20)
            << cars[i]->gameObject()->name() << " hardly moved";
        laps += cars[i]->lap;
        passed += cars[i]->totalWaypointPassed;
    }
    EXPECT_LE(worstLock, kLockLimit) << worstLockWho;
    const float worstOff = *std::max_element(worstOffRoad.begin(), worstOffRoad.end());
    std::printf(
        "traffic soak: %zu cars, %d laps, %d waypoints passed; longest off the road %.1f s; "
        "longest locked together %.1f s (%s)\n",
        cars.size(), laps, passed, worstOff, worstLock, worstLockWho.c_str());
}

}  // namespace
}  // namespace game::test
