// The city of "PlayOne" headless at a 1/60 s frame step with N AI vehicles, every one active
// (AIManager's distance set out of reach) and the player's truck standing at its start:
//   BM_Traffic/N          a whole frame: fps is frames per second of wall time, and each stage's
//                         column the microseconds a frame spends in it (FrameStages: physics,
//                         wheels, triggers, controllers, AI sensing, AI navigation, UI, store;
//                         "other" is the rest of the frame)
//   BM_TrafficNoDriver/N  the same cars with their AI drivers off (controllers and physics only),
//                         so the difference is what the drivers cost
//   BM_AISensing/N        one sensing pass (seven rays) of every car; a car makes one every
//                         0.1 s, so per frame it costs this / 6
//   BM_AINavigation/N     one driving pass (navigation and pedals) of every car; one every
//                         0.4 s, so per frame this / 24
// The scene has 43 cars; for more, copies of them join their routes further along; for fewer,
// the rest are switched off. The cases of one count share one city, loaded once, in the order
// above (the drivers go off last). The table is meant for one quiet core:
// `bash bench/game/scenes/traffic` runs it on core 2 with the counters as columns.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineSetup.h"
#include "engine/content/Instantiate.h"
#include "engine/core/FrameStages.h"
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
constexpr int kCounts[] = {0, 25, 50, 100, 200};
constexpr int kPassCount = 100;  // the count the single passes are timed at
constexpr int kFrames = 1200;

struct City {
    int cars = -1;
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

bool LoadCity(City& city, int cars) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    RegisterEngineTypes(TypeRegistry::Get());
    game::RegisterGameTypes(TypeRegistry::Get());
    EngineOptions options;
    options.contentDir = CARGOHAUL_CONTENT_DIR;
    options.headless = true;
    std::string error;
    city.cars = cars;
    city.engine = Engine::Create(options, error);
    Prefs::SetInt("Preview", 0);
    std::vector<std::string> errors;
    if (!city.engine || !city.engine->world().scenes().LoadNow("PlayOne", errors)) return false;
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
    return true;
}

// The city with `cars` AI vehicles: the one the previous case used when it had as many.
City* TrafficCity(benchmark::State& state, int cars) {
    // Left standing at exit: an engine torn down among the statics' destructors could outlive
    // what it uses.
    static City& city = *new City;
    if (city.cars != cars) {
        city = City{};  // one engine at a time
        if (!LoadCity(city, cars)) city.engine.reset();
    }
    if (!city.engine) {
        state.SkipWithError("PlayOne does not load");
        return nullptr;
    }
    return &city;
}

// Frames of the city, timed; fps and every stage's microseconds a frame as counters.
void RunFrames(benchmark::State& state, City& city) {
    FrameStages::Enable(true);
    FrameStages::Reset();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        city.engine->world().Frame(kFrame);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    const std::vector<FrameStages::Total> stages = FrameStages::Totals();
    FrameStages::Enable(false);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["cars"] = static_cast<double>(city.drivers.size());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    // Per frame, in microseconds; "other" comes out of the wall time afterwards.
    double staged = 0.0;
    for (const FrameStages::Total& stage : stages) {
        std::string name = stage.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        state.counters[name] = stage.seconds * 1e6 / frames;
        staged += stage.seconds;
    }
    state.counters["other"] = (wall.count() - staged) * 1e6 / frames;
}

void BM_Traffic(benchmark::State& state) {
    City* city = TrafficCity(state, static_cast<int>(state.range(0)));
    if (city) RunFrames(state, *city);
}

void BM_TrafficNoDriver(benchmark::State& state) {
    City* city = TrafficCity(state, static_cast<int>(state.range(0)));
    if (!city) return;
    for (game::DRVAICarController* d : city->drivers) {
        // Its AIManager would switch the driver on again at its next distance check.
        if (auto* manager = d->GetComponent<game::AIManager>()) city->engine->world().DestroyNow(manager);
        d->SetEnabled(false);
    }
    RunFrames(state, *city);
}

void BM_AISensing(benchmark::State& state) {
    City* city = TrafficCity(state, static_cast<int>(state.range(0)));
    if (!city) return;
    for (auto _ : state)
        for (game::DRVAICarController* d : city->drivers)
            d->FixedRaycasts();
    state.counters["cars"] = static_cast<double>(city->drivers.size());
}

void BM_AINavigation(benchmark::State& state) {
    City* city = TrafficCity(state, static_cast<int>(state.range(0)));
    if (!city) return;
    for (auto _ : state)
        for (game::DRVAICarController* d : city->drivers) {
            d->Navigation();
            d->ApplyTorques();
        }
    state.counters["cars"] = static_cast<double>(city->drivers.size());
}

// Registered count by count, so that each count's city is loaded once.
const bool kRegistered = [] {
    for (int cars : kCounts) {
        benchmark::RegisterBenchmark("BM_Traffic", BM_Traffic)
            ->Arg(cars)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(kFrames);
        if (cars == kPassCount) {
            benchmark::RegisterBenchmark("BM_AISensing", BM_AISensing)
                ->Arg(cars)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark("BM_AINavigation", BM_AINavigation)
                ->Arg(cars)
                ->Unit(benchmark::kMicrosecond);
        }
        if (cars > 0)
            benchmark::RegisterBenchmark("BM_TrafficNoDriver", BM_TrafficNoDriver)
                ->Arg(cars)
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(kFrames);
    }
    return true;
}();

}  // namespace
}  // namespace eng
