// A routine's wait and resume. Target: at most 100 ns each, and no allocation per wait (the
// routine's frame is allocated once, when it starts). Allocations are counted by the operator
// new of this program.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/World.h"

namespace {

enum class WaitOn { NextFrame, Seconds, Until };

class Waiter : public eng::Behaviour {
    ENG_COMPONENT(Waiter)
public:
    WaitOn on = WaitOn::NextFrame;
    long long resumes = 0;
    void Start() override { StartRoutine(Loop()); }

private:
    eng::Routine Loop() {
        for (;;) {
            ++resumes;
            switch (on) {
                case WaitOn::NextFrame:
                    co_await eng::NextFrame{};
                    break;
                case WaitOn::Seconds:
                    co_await eng::Seconds{0.0f};
                    break;
                case WaitOn::Until:
                    co_await eng::Until{[this] { return resumes >= 0; }};
                    break;
            }
        }
    }
};

// range(0) routines each waiting once a frame; the frame's own cost is measured apart (the
// same objects without routines) and taken off, so the figure is one wait and one resume.
void RunWaits(benchmark::State& state, WaitOn on) {
    const int routines = static_cast<int>(state.range(0));
    double frameOnly = 0;
    {
        eng::World bare;
        for (int i = 0; i < routines; ++i)
            eng::GameObject::Create("waiter");
        bare.Frame(1.0f / 60.0f);
        const auto start = std::chrono::steady_clock::now();
        constexpr int kFrames = 200;
        for (int f = 0; f < kFrames; ++f)
            bare.Frame(1.0f / 60.0f);
        frameOnly =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
            kFrames;
    }
    eng::World world;
    std::vector<Waiter*> waiters;
    for (int i = 0; i < routines; ++i) {
        waiters.push_back(eng::GameObject::Create("waiter")->AddComponent<Waiter>());
        waiters.back()->on = on;
    }
    world.Frame(1.0f / 60.0f);  // Start: each routine runs to its first wait
    world.Frame(1.0f / 60.0f);
    const long long resumesBefore = waiters[0]->resumes;
    const long long before = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        world.Frame(1.0f / 60.0f);
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_wait"] =
        static_cast<double>(bench::AllocationCount() - before) / (frames * routines);
    // 1 when every routine resumed once a frame, as the figure per wait assumes.
    state.counters["resumes_per_frame"] =
        static_cast<double>(waiters[0]->resumes - resumesBefore) / frames;
    state.counters["frame_without_routines_us"] = frameOnly * 1e6;
    state.counters["ns_per_wait"] = (elapsed / frames - frameOnly) / routines * 1e9;
}

void BM_WaitNextFrame(benchmark::State& state) {
    RunWaits(state, WaitOn::NextFrame);
}
void BM_WaitSeconds(benchmark::State& state) {
    RunWaits(state, WaitOn::Seconds);
}
void BM_WaitUntil(benchmark::State& state) {
    RunWaits(state, WaitOn::Until);
}
BENCHMARK(BM_WaitNextFrame)->Arg(1000)->Arg(10000);
BENCHMARK(BM_WaitSeconds)->Arg(1000);
BENCHMARK(BM_WaitUntil)->Arg(1000);

}  // namespace
