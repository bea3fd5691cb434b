// A headless frame through the program's whole engine set-up (every system the app adds), with
// 10,000 objects of which 1,000 have an empty Update: the core's frame plus the systems' own
// cost when they have nothing to do. Compare with core_frame_bench.

#include <benchmark/benchmark.h>

#include "engine/app/EngineSetup.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/PrefsStore.h"

namespace {

class Idle : public eng::Behaviour {
    ENG_COMPONENT(Idle)
public:
    void Update() override {}
};

void BM_EngineHeadlessFrame(benchmark::State& state) {
    eng::RegisterEngineTypes(eng::TypeRegistry::Get());
    std::unique_ptr<eng::PrefsStore> store = eng::PrefsStore::InMemory();
    eng::EngineOptions options;
    options.contentDir = CARGOHAUL_FIXTURE_CONTENT;
    options.store = store.get();
    std::string error;
    std::unique_ptr<eng::Engine> engine = eng::Engine::Create(options, error);
    if (!engine) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int objects = static_cast<int>(state.range(0));
    const int updaters = static_cast<int>(state.range(1));
    for (int i = 0; i < objects; ++i) {
        eng::GameObject* object = eng::GameObject::Create("object");
        if (updaters > 0 && i % (objects / updaters) == 0) object->AddComponent<Idle>();
    }
    eng::World& world = engine->world();
    world.Frame(1.0f / 60.0f);
    for (auto _ : state)
        world.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_EngineHeadlessFrame)->Args({0, 0})->Args({10000, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace
