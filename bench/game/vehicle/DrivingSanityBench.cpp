// The test truck (content/prefabs/TestTruck.json) on flat ground, headless at 60 frames a
// second: the driving sanity table (time to 50 and 80 from rest, top speed, stopping distance
// from 80; speeds in the controller's speed units) and the cost of a frame with N trucks.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentTypes.h"
#include "engine/content/Instantiate.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "game/core/CoreTypes.h"
#include "game/core/TargetFrameRate.h"
#include "game/vehicle/DRVCarControllerV2.h"
#include "game/vehicle/VehicleTypes.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void RegisterTypes() {
    eng::TypeRegistry& registry = eng::TypeRegistry::Get();
    eng::RegisterCoreTypes(registry);
    eng::RegisterPhysicsTypes(registry);
    eng::RegisterRenderTypes(registry);
    eng::RegisterContentTypes(registry);
    game::RegisterCoreTypes(registry);
    game::RegisterVehicleTypes(registry);
    eng::SetContentRoot(CARGOHAUL_CONTENT_DIR);
}

class Ground {
public:
    eng::World world;
    std::unique_ptr<eng::PhysicsWorld> physics = eng::PhysicsWorld::Create(world);

    Ground() {
        world.AddSystem(physics.get());
        RegisterTypes();
        eng::GameObject::Create("Pacing")->AddComponent<game::TargetFrameRate>();
        eng::GameObject* ground = eng::GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 1000});
        ground->AddComponent<eng::BoxCollider>()->size = {2000, 1, 4000};
    }
    ~Ground() { physics.reset(); }

    game::DRVCarControllerV2* AddTruck(glm::vec3 at) {
        std::string error;
        eng::Prefab prefab;
        if (!eng::PrefabFromText(prefab, "prefabs/TestTruck.json", error)) return nullptr;
        eng::GameObject* truck = eng::Instantiate(prefab, at + glm::vec3(0, 0.05f, 0), glm::quat(1, 0, 0, 0));
        return truck ? truck->GetComponent<game::DRVCarControllerV2>() : nullptr;
    }
    // Frames until done() or the limit; the seconds it took, or -1 when it never held.
    template <class Done>
    float SecondsUntil(Done done, float limit) {
        for (int i = 0; i * kFrame < limit; ++i) {
            if (done()) return i * kFrame;
            world.Frame(kFrame);
        }
        return -1.0f;
    }
};

void BM_DrivingSanityTable(benchmark::State& state) {
    for (auto _ : state) {
        Ground ground;
        game::DRVCarControllerV2* car = ground.AddTruck({0, 0, 0});
        if (!car) {
            state.SkipWithError("prefabs/TestTruck.json did not load");
            return;
        }
        ground.SecondsUntil([] { return false; }, 2.5f);  // settle, engine started

        car->gasInput = 1.0f;
        const float to50 = ground.SecondsUntil([&] { return car->speed >= 50.0f; }, 120.0f);
        const float to80 = ground.SecondsUntil([&] { return car->speed >= 80.0f; }, 120.0f);
        float top = car->speed;
        ground.SecondsUntil([&] { top = std::max(top, car->speed); return false; }, 60.0f);

        // Back down to 80, then the full brake until the truck is nearly stopped.
        car->gasInput = 0.0f;
        ground.SecondsUntil([&] { return car->speed <= 80.0f; }, 120.0f);
        car->brakeInput = 1.0f;
        eng::Rigidbody* body = car->body();
        const glm::vec3 from = body->position();
        const float stopTime = ground.SecondsUntil(
            [&] { return car->transform()->InverseTransformDirection(body->velocity()).z < 0.3f; }, 60.0f);
        const float stopDistance = glm::length(body->position() - from);

        state.counters["to50_s"] = to50;
        state.counters["to80_s"] = to80;
        state.counters["top_speed"] = top;
        state.counters["stop_from80_m"] = stopDistance;
        state.counters["stop_from80_s"] = stopTime;
        state.counters["gear_at_top"] = car->currentGear;
    }
}
BENCHMARK(BM_DrivingSanityTable)->Iterations(1)->Unit(benchmark::kMillisecond);

// One frame with N trucks driving side by side at full throttle.
void BM_FrameWithTrucks(benchmark::State& state) {
    Ground ground;
    std::vector<game::DRVCarControllerV2*> cars;
    for (int i = 0; i < state.range(0); ++i) cars.push_back(ground.AddTruck({i * 6.0f, 0, 0}));
    ground.SecondsUntil([] { return false; }, 2.5f);
    for (auto* car : cars)
        if (car) car->gasInput = 1.0f;
    for (auto _ : state) ground.world.Frame(kFrame);
    state.counters["trucks"] = static_cast<double>(cars.size());
}
BENCHMARK(BM_FrameWithTrucks)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
