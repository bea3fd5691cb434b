// Frames per second of the Demo scene (a town block, the test truck and the UI panel) at
// 1280 x 720 through the whole engine set-up with the game's types: input, physics, renderer
// with shadows, UI, tweens, sound (none here), present. Needs a display: run under
// `xvfb-run -a -s "-screen 0 1280x720x24" bench/game/scenes/demo_scene_bench`.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/app/EngineSetup.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "game/GameTypes.h"

namespace eng {
namespace {

void BM_DemoScene(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card on a build machine
    RegisterEngineTypes(TypeRegistry::Get());
    game::RegisterGameTypes(TypeRegistry::Get());
    EngineOptions options;
    options.contentDir = CARGOHAUL_CONTENT_DIR;
    options.headless = false;
    options.window.vsync = false;
    options.window.resizable = false;
    std::string error;
    std::unique_ptr<Engine> engine = Engine::Create(options, error);
    if (!engine) {
        state.SkipWithError(("no window (run under xvfb-run): " + error).c_str());
        return;
    }
    std::vector<std::string> errors;
    if (!engine->world().scenes().LoadNow("Demo", errors)) {
        state.SkipWithError(
            ("the Demo scene does not load: " + (errors.empty() ? "" : errors[0])).c_str());
        return;
    }
    for (auto _ : state)
        engine->world().Frame(1.0f / 60.0f);
    const Renderer::Stats& stats = engine->renderer()->lastFrameStats();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawn"] = stats.drawn;
    state.counters["drawCalls"] = stats.drawCalls;
}
BENCHMARK(BM_DemoScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace eng
