// UI cost per frame for 300 widgets: layout alone, and layout plus building the Dear ImGui
// draw lists (what a windowed frame does before the GPU draws them), headless.

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace eng {
namespace {

constexpr int kPanels = 30;
constexpr int kWidgetsPerPanel = 10;  // 300 widgets

// 30 panels in a grid, each with an image, a title, buttons with labels, a gauge and a slider.
struct UIScene {
    World world;
    UISystem ui{world};

    UIScene() {
        ui.SetBuildDrawLists(true);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        for (int p = 0; p < kPanels; ++p) {
            GameObject* panel = GameObject::Create("Panel", canvas->transform());
            auto* rt = panel->AddComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = {(p % 6 + 0.5f) / 6.0f, (p / 6 + 0.5f) / 5.0f};
            rt->sizeDelta = {200, 140};
            panel->AddComponent<CanvasGroup>()->alpha = 0.9f;
            for (int w = 0; w < kWidgetsPerPanel; ++w)
                AddWidget(*panel, w);
        }
    }

    static void AddWidget(GameObject& panel, int index) {
        GameObject* object = GameObject::Create("Widget", panel.transform());
        auto* rt = object->AddComponent<RectTransform>();
        rt->anchorMin = {0.1f * static_cast<float>(index), 0.0f};
        rt->anchorMax = {0.1f * static_cast<float>(index + 1), 1.0f};
        rt->sizeDelta = {-2, -2};
        switch (index % 5) {
            case 0:
                object->AddComponent<Image>()->color = {0.2f, 0.3f, 0.4f, 1.0f};
                break;
            case 1:
                object->AddComponent<Text>()->text = "Deliver 12 t";
                break;
            case 2: {
                object->AddComponent<Image>();
                object->AddComponent<Button>();
                object->AddComponent<Text>()->text = "Go";
                break;
            }
            case 3: {
                auto* gauge = object->AddComponent<Image>();
                gauge->imageType = ImageType::Filled;
                gauge->fillMethod = FillMethod::Radial360;
                gauge->SetFillAmount(0.6f);
                break;
            }
            case 4:
                object->AddComponent<Slider>()->SetValue(0.4f);
                break;
        }
    }
};

void BM_Layout300(benchmark::State& state) {
    UIScene scene;
    for (auto _ : state) {
        scene.ui.Layout();
        benchmark::DoNotOptimize(scene.ui.nodes().data());
    }
    state.counters["nodes"] = static_cast<double>(scene.ui.nodes().size());
}
BENCHMARK(BM_Layout300)->Unit(benchmark::kMicrosecond);

void BM_LayoutAndDrawLists300(benchmark::State& state) {
    UIScene scene;
    for (auto _ : state) {
        scene.ui.Render();    // layout, then the canvases into the draw lists
        scene.ui.EndFrame();  // the ImGui frame finished: its draw data ready for a GPU
    }
}
BENCHMARK(BM_LayoutAndDrawLists300)->Unit(benchmark::kMicrosecond);

void BM_HitTest300(benchmark::State& state) {
    UIScene scene;
    scene.ui.Layout();
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 1280.0f ? 0.0f : x + 7.0f;
        benchmark::DoNotOptimize(scene.ui.TargetAt({x, 360.0f}));
    }
}
BENCHMARK(BM_HitTest300)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace eng
