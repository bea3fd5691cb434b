// The driving sanity table of the test truck (content/prefabs/TestTruck.json) and of the
// garage's seven trucks (content/prefabs/trucks/Truck0..6.json) on flat ground, one row a
// truck, headless at 60 frames a second, speeds in the controller's speed units (shown as km/h):
// time to 50 and to 80 from rest at full gas, top speed, and the stopping distance and time
// from 80 on the full brake (until it rolls at less than 1 m/s, where the held brake would
// start reversing). One run; the figures are the counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "VehicleBenchWorld.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kGroundLength = 8000.0f;  // m: room for minutes at top speed

// Frames until done() or the limit; the seconds it took, or -1 when it never held.
template <class Done>
float SecondsUntil(eng::World& world, Done done, float limit) {
    for (int i = 0; i * kFrame < limit; ++i) {
        if (done()) return static_cast<float>(i) * kFrame;
        world.Frame(kFrame);
    }
    return -1.0f;
}

float ForwardVelocity(const game::DRVCarControllerV2& car) {
    return car.transform()->InverseTransformDirection(car.body()->velocity()).z;
}

const char* const kTrucks[] = {"prefabs/TestTruck.json",      "prefabs/trucks/Truck0.json",
                               "prefabs/trucks/Truck1.json", "prefabs/trucks/Truck2.json",
                               "prefabs/trucks/Truck3.json", "prefabs/trucks/Truck4.json",
                               "prefabs/trucks/Truck5.json", "prefabs/trucks/Truck6.json"};

void BM_DrivingSanityTable(benchmark::State& state) {
    const std::string truck = kTrucks[state.range(0)];
    state.SetLabel(truck);
    for (auto _ : state) {
        bench::VehicleBenchWorld ground(40.0f, kGroundLength, -100.0f);
        std::string error;
        game::DRVCarControllerV2* car = ground.AddTruck({0, 0, 0}, error, truck);
        if (!car) {
            state.SkipWithError((truck + ": " + error).c_str());
            return;
        }
        ground.Run(2.5f, kFrame);  // settle on the wheels, engine started

        car->gasInput = 1.0f;
        const float to50 = SecondsUntil(ground.world, [&] { return car->speed >= 50.0f; }, 120.0f);
        const float from50To80 = SecondsUntil(ground.world, [&] { return car->speed >= 80.0f; }, 120.0f);
        const float to80 = to50 < 0.0f || from50To80 < 0.0f ? -1.0f : to50 + from50To80;
        // Top speed: full gas until a further 10 s add less than 0.5.
        float top = car->speed;
        for (float before = -1.0f; top - before >= 0.5f;) {
            before = top;
            SecondsUntil(ground.world, [&] { top = std::max(top, car->speed); return false; }, 10.0f);
        }
        const int topGear = car->currentGear;

        // Down to 80 on the engine, then the full brake.
        car->gasInput = 0.0f;
        SecondsUntil(ground.world, [&] { return car->speed <= 80.0f; }, 120.0f);
        car->brakeInput = 1.0f;
        const glm::vec3 from = car->body()->position();
        const float stopTime = SecondsUntil(ground.world, [&] { return ForwardVelocity(*car) < 1.0f; }, 60.0f);
        const float stopDistance = glm::length(car->body()->position() - from);

        state.counters["to50_s"] = to50;
        state.counters["to80_s"] = to80;
        state.counters["top_speed"] = top;
        state.counters["gear_at_top"] = topGear;
        state.counters["stop_from80_m"] = stopDistance;
        state.counters["stop_from80_s"] = stopTime;
    }
}
BENCHMARK(BM_DrivingSanityTable)
    ->DenseRange(0, static_cast<int>(std::size(kTrucks)) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
