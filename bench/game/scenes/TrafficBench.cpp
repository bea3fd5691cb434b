// The city of "PlayOne" headless at a 1/60 s frame step with N AI vehicles, every one active
// (AIManager's distance set out of reach) and the player's truck standing at its start:
//   BM_Traffic/N          a whole frame: fps is frames per second of wall time
//   BM_TrafficNoDriver/N  the same cars with their AI drivers off (controllers and physics only),
//                         so the difference is what the drivers cost
//   BM_AISensing/N        one sensing pass (seven rays) of every car; a car makes one every
//                         0.1 s, so per frame it costs this / 6
//   BM_AINavigation/N     one driving pass (navigation and pedals) of every car; one every
//                         0.4 s, so per frame this / 24
// The scene has 43 cars; for more, copies of them join their routes further along; for fewer,
// the rest are switched off.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "engine/app/EngineSetup.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"
#include "game/GameTypes.h"
#include "game/vehicle/AIManager.h"
#include "game/vehicle/DRVAICarController.h"
#include "game/vehicle/DRVAIWaypointsContainer.h"

namespace eng {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct City {
    std::unique_ptr<Engine> engine;
    std::vector<game::DRVAICarController*> drivers;
};

// A copy of `car` standing `ahead` waypoints further along its route.
game::DRVAICarController* CopyAlong(game::DRVAICarController& car, int ahead) {
    const game::DRVAIWaypointsContainer& route = *car.MywaypointsContainer;
    const int n = static_cast<int>(route.waypoints.size());
    const int at = (car.StartWaypoint + ahead) % n;
    const glm::vec3 here = route.waypoints[static_cast<size_t>(at)]->position();
    const glm::vec3 next = route.waypoints[static_cast<size_t>((at + 1) % n)]->position();
    const float yaw = glm::degrees(std::atan2(next.x - here.x, next.z - here.z));
    GameObject* copy =
        Instantiate(car.gameObject(), {here.x, 0.3f, here.z}, QuatFromEuler({0, yaw, 0}));
    auto* driver = copy->GetComponent<game::DRVAICarController>();
    driver->StartWaypoint = (at + 1) % n;
    return driver;
}

City TrafficCity(benchmark::State& state, int cars) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    RegisterEngineTypes(TypeRegistry::Get());
    game::RegisterGameTypes(TypeRegistry::Get());
    EngineOptions options;
    options.contentDir = CARGOHAUL_CONTENT_DIR;
    options.headless = true;
    std::string error;
    City city;
    city.engine = Engine::Create(options, error);
    Prefs::SetInt("Preview", 0);
    std::vector<std::string> errors;
    if (!city.engine || !city.engine->world().scenes().LoadNow("PlayOne", errors)) {
        state.SkipWithError("PlayOne does not load");
        return city;
    }
    std::vector<game::DRVAICarController*> scene = FindObjectsOfType<game::DRVAICarController>();
    for (size_t i = 0; i < scene.size(); ++i) {
        if (static_cast<int>(i) < cars)
            city.drivers.push_back(scene[i]);
        else
            scene[i]->gameObject()->SetActive(false);
    }
    for (int round = 1; static_cast<int>(city.drivers.size()) < cars; ++round)
        for (size_t i = 0; i < scene.size() && static_cast<int>(city.drivers.size()) < cars; ++i)
            city.drivers.push_back(CopyAlong(*scene[i], 3 * round));
    city.engine->world().Frame(kFrame);
    for (game::DRVAICarController* d : city.drivers)
        if (auto* manager = d->GetComponent<game::AIManager>()) manager->LimitDistance = 1e9f;
    for (int i = 0; i < 300; ++i)
        city.engine->world().Frame(kFrame);  // on their wheels and moving
    return city;
}

void Report(benchmark::State& state, const City& city) {
    state.counters["cars"] = static_cast<double>(city.drivers.size());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Traffic(benchmark::State& state) {
    City city = TrafficCity(state, static_cast<int>(state.range(0)));
    if (!city.engine) return;
    for (auto _ : state)
        city.engine->world().Frame(kFrame);
    Report(state, city);
}
BENCHMARK(BM_Traffic)
    ->Arg(0)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1200);

void BM_TrafficNoDriver(benchmark::State& state) {
    City city = TrafficCity(state, static_cast<int>(state.range(0)));
    if (!city.engine) return;
    for (game::DRVAICarController* d : city.drivers)
        d->SetEnabled(false);
    for (auto _ : state)
        city.engine->world().Frame(kFrame);
    Report(state, city);
}
BENCHMARK(BM_TrafficNoDriver)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1200);

void BM_AISensing(benchmark::State& state) {
    City city = TrafficCity(state, static_cast<int>(state.range(0)));
    if (!city.engine) return;
    for (auto _ : state)
        for (game::DRVAICarController* d : city.drivers)
            d->FixedRaycasts();
    state.counters["cars"] = static_cast<double>(city.drivers.size());
}
BENCHMARK(BM_AISensing)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_AINavigation(benchmark::State& state) {
    City city = TrafficCity(state, static_cast<int>(state.range(0)));
    if (!city.engine) return;
    for (auto _ : state)
        for (game::DRVAICarController* d : city.drivers) {
            d->Navigation();
            d->ApplyTorques();
        }
    state.counters["cars"] = static_cast<double>(city.drivers.size());
}
BENCHMARK(BM_AINavigation)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eng
