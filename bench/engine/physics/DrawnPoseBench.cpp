// Cost of drawing moving bodies between physics steps: N gliding boxes (no gravity, so the
// step itself stays cheap), each with four child objects riding on it as a truck's parts do.
// Printed: the time of one frame's drawn-pose pass and its undoing (the physics world's Render
// and EndFrame), per body ("per_body").
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

void BM_DrawnPoses(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    eng::World world;
    auto physics = eng::PhysicsWorld::Create(world);
    world.AddSystem(physics.get());
    for (int i = 0; i < bodies; ++i) {
        eng::GameObject* box = eng::GameObject::Create("Box");
        box->transform()->SetPosition({10.0f * static_cast<float>(i), 1.0f, 0.0f});
        box->AddComponent<eng::BoxCollider>()->size = {2.0f, 2.0f, 6.0f};
        auto* body = box->AddComponent<eng::Rigidbody>();
        body->SetUseGravity(false);
        body->SetVelocity({0.0f, 0.0f, 20.0f});
        for (int part = 0; part < 4; ++part)
            eng::GameObject::Create("Part", box->transform());
    }
    for (int frame = 0; frame < 5; ++frame)
        world.Frame(1.0f / 60.0f);
    for (auto _ : state) {
        physics->Render();
        physics->EndFrame();
    }
    state.counters["per_body"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * bodies,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    physics.reset();
}
BENCHMARK(BM_DrawnPoses)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
