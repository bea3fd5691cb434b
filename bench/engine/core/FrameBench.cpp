// The engine's own cost of a headless frame: objects that do nothing, some with an empty Update.
// Target: at most 100 microseconds a frame for 10,000 objects of which 1,000 have an Update.

#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

class Idle : public eng::Behaviour {
    ENG_COMPONENT(Idle)
public:
    void Update() override {}
};

class Inert : public eng::Component {
    ENG_COMPONENT(Inert)
};

// range(0) objects, range(1) of them with an empty Update; every object also has a component
// with no per-frame hook, as most scene objects do (colliders, renderers).
void BM_HeadlessFrame(benchmark::State& state) {
    eng::World world;
    const int objects = static_cast<int>(state.range(0));
    const int updaters = static_cast<int>(state.range(1));
    const int every = updaters > 0 ? objects / updaters : objects + 1;
    for (int i = 0; i < objects; ++i) {
        eng::GameObject* object = eng::GameObject::Create("object");
        object->AddComponent<Inert>();
        if (i % every == 0 && i / every < updaters) object->AddComponent<Idle>();
    }
    world.Frame(1.0f / 60.0f);  // the Starts
    for (auto _ : state)
        world.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_HeadlessFrame)
    ->Args({10000, 1000})
    ->Args({10000, 0})
    ->Args({1000, 100})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
