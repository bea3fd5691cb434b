// Frames per second of a city of boxes drawn at 1280 x 720: a street-level camera (most of
// the city culled) and an overhead one (all of it in view). Needs a display: run under
// `xvfb-run -a -s "-screen 0 1280x720x24" bench/engine/render/render_bench` for the software
// renderer figure.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace eng {
namespace {

// A square grid of blocks, 12 m apart, of random height and colour, on a ground plane.
void BuildCity(int boxes, bool shadows) {
    // The smallest side whose square holds every box: 1000 boxes give 32, as 31 * 31 is only 961.
    // The last row may be part empty.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(boxes))));
    auto* ground = GameObject::Create("Ground")->AddComponent<MeshRenderer>();
    ground->mesh = MeshKind::Plane;
    ground->size = {side * 12.0f + 40.0f, 1.0f, side * 12.0f + 40.0f};
    ground->color = {0.3f, 0.35f, 0.3f, 1.0f};
    // The fixed seed gives the same city on every run. The generator relies on 32-bit wrap-around;
    // dropping the low 8 bits leaves 24, which a float holds exactly, so results are from 0 up to
    // but not including 1.
    uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < boxes; ++i) {
        auto* box = GameObject::Create("Block")->AddComponent<MeshRenderer>();
        // Each block draws its height first, then red, green and blue, as braced values are
        // evaluated left to right. An extra draw here would change every later block.
        const float height = 4.0f + next() * 30.0f;
        box->size = {8.0f, height, 8.0f};
        box->color = {0.5f + 0.5f * next(), 0.5f + 0.4f * next(), 0.5f + 0.3f * next(), 1.0f};
        const float x = static_cast<float>(i % side) - side * 0.5f,
                    z = static_cast<float>(i / side) - side * 0.5f;
        // Half the height puts the block's base on the ground plane at y = 0.
        box->transform()->SetPosition({x * 12.0f, height * 0.5f, z * 12.0f});
    }
    auto* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    sun->transform()->SetEulerAngles({50, -30, 0});
    auto* settings = GameObject::Create("Settings")->AddComponent<RenderSettings>();
    settings->fog = true;
    settings->fogStartDistance = 80.0f;
    settings->fogEndDistance = 400.0f;
    settings->shadowDistance = shadows ? 80.0f : 0.0f;
}

void CityFrames(benchmark::State& state, bool overhead) {
    std::string error;
    auto window =
        Window::Open({.width = 1280, .height = 720, .vsync = false, .resizable = false}, error);
    if (!window) {
        state.SkipWithError(("no window (run under xvfb-run): " + error).c_str());
        return;
    }
    World world;
    // The renderer uses the window and the present system uses the renderer, so each is declared
    // after what it depends on.
    Renderer renderer(window.get());
    PresentSystem present(renderer);
    world.AddSystem(&renderer);
    world.AddSystem(&present);
    const int boxes = static_cast<int>(state.range(0));
    BuildCity(boxes, state.range(1) != 0);
    auto* camObject = GameObject::Create("Camera");
    auto* camera = camObject->AddComponent<Camera>();
    camera->farClipPlane = 600.0f;
    if (overhead) {
        camObject->transform()->SetPosition({0, 500, -380});
        camObject->transform()->SetEulerAngles({55, 0, 0});
        // The overhead camera is about 628 m from the origin, so the street-level limit of 600 m
        // would cut off the city's centre.
        camera->farClipPlane = 2000.0f;
    } else {
        // This spot is clear of the 8 m blocks for any grid. With an even side, blocks are centred
        // on multiples of 12 and x = 6 is between two of them; with an odd side the centres shift
        // by 6 and z = 0 is in the gap.
        camObject->transform()->SetPosition({6, 2, 0});
    }

    float heading = 0.0f;
    for (auto _ : state) {
        if (!overhead)
            camObject->transform()->SetEulerAngles({0, heading += 1.0f, 0});  // looking round
        world.Frame(1.0f / 60.0f);
    }
    // These figures come from the last frame alone, so at street level they depend on the heading
    // the loop ended at.
    const auto& stats = renderer.lastFrameStats();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawn"] = stats.drawn;
    state.counters["culled"] = stats.culled;
    state.counters["drawCalls"] = stats.drawCalls;
    // Both systems are destroyed before the world, so they are taken out first, in the reverse of
    // the order they were added.
    world.RemoveSystem(&present);
    world.RemoveSystem(&renderer);
}

void BM_CityStreetLevel(benchmark::State& state) {
    CityFrames(state, false);
}
void BM_CityOverhead(benchmark::State& state) {
    CityFrames(state, true);
}
// Arguments: boxes, shadows (0 or 1).
BENCHMARK(BM_CityStreetLevel)
    ->ArgsProduct({{1000, 3000, 5000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_CityOverhead)
    ->ArgsProduct({{1000, 3000, 5000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace eng
