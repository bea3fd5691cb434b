// The city of "PlayOne" through the whole engine set-up with the game's types, the truck
// driving job 0's route under the road driver:
//   BM_CityHeadless        a headless frame (physics, the job flow, UI; no drawing)
//   BM_CityWindow/batched  a frame at 1280 x 720 with the scenery merged (StaticBatch)
//   BM_CityWindow/parts    the same with every part drawn on its own
//   BM_CityDrive           the player's view: the chase camera along job 0's route for 20 s
//                          of game time; "cpu" is the whole process's CPU time (the software
//                          renderer's threads too), so cpu / real shows the cores in use
// The window ones need a display: run under
// `xvfb-run -a -s "-screen 0 1280x720x24" bench/game/scenes/city_scene_bench`; the two-core
// figure is `LP_NUM_THREADS=2 taskset -c 0,1` before it (bench/game/scenes/city_drive does
// both).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "engine/app/EngineSetup.h"
#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatch.h"
#include "game/GameTypes.h"
#include "game/autopilot/RoadDriver.h"

namespace eng {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<Engine> CityEngine(benchmark::State& state, bool headless, bool batched) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card on a build machine
    RegisterEngineTypes(TypeRegistry::Get());
    game::RegisterGameTypes(TypeRegistry::Get());
    EngineOptions options;
    options.contentDir = CARGOHAUL_CONTENT_DIR;
    options.headless = headless;
    options.window.vsync = false;
    options.window.resizable = false;
    std::string error;
    std::unique_ptr<Engine> engine = Engine::Create(options, error);
    if (!engine) {
        state.SkipWithError(("no engine (run under xvfb-run): " + error).c_str());
        return nullptr;
    }
    Prefs::SetInt("Preview", 0);     // no intro show
    Prefs::SetInt("myconcent", 2);   // the ads question answered on an earlier run
    std::vector<std::string> errors;
    if (!engine->world().scenes().LoadNow("PlayOne", errors)) {
        state.SkipWithError(("PlayOne does not load: " + (errors.empty() ? "" : errors[0])).c_str());
        return nullptr;
    }
    if (!batched) {
        std::vector<StaticBatch*> batches;
        for (GameObject* root : engine->world().RootObjects()) root->GetComponentsInChildren(batches);
        for (StaticBatch* b : batches) b->SetEnabled(false);
    }
    for (int i = 0; i < 150; ++i) engine->world().Frame(kFrame);  // settled on its wheels
    auto* driver = FindObjectOfType<game::RoadDriver>();
    if (driver) driver->DriveRoute("job 0");
    return engine;
}

void BM_CityHeadless(benchmark::State& state) {
    std::unique_ptr<Engine> engine = CityEngine(state, true, true);
    if (!engine) return;
    for (auto _ : state) engine->world().Frame(kFrame);
    state.counters["renderers"] = static_cast<double>(MeshRenderer::all().size());
}
BENCHMARK(BM_CityHeadless)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_CityWindow(benchmark::State& state) {
    std::unique_ptr<Engine> engine = CityEngine(state, false, state.range(0) != 0);
    if (!engine) return;
    for (auto _ : state) engine->world().Frame(kFrame);
    const Renderer::Stats& stats = engine->renderer()->lastFrameStats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawn"] = stats.drawn;
    state.counters["culled"] = stats.culled;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["renderers"] = static_cast<double>(MeshRenderer::all().size());
}
BENCHMARK(BM_CityWindow)->ArgName("batched")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

void BM_CityDrive(benchmark::State& state) {
    std::unique_ptr<Engine> engine = CityEngine(state, false, true);
    if (!engine) return;
    double drawCalls = 0.0, triangles = 0.0;
    for (auto _ : state) {
        engine->world().Frame(kFrame);
        const Renderer::Stats& stats = engine->renderer()->lastFrameStats();
        drawCalls += stats.drawCalls;
        triangles += stats.triangles;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = drawCalls / frames;
    state.counters["triangles"] = triangles / frames;
}
BENCHMARK(BM_CityDrive)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1200);

}  // namespace
}  // namespace eng
