// Cost of one physics step per vehicle with the vehicle controller running: N test trucks
// (four wheel colliders each, their controllers' per-frame step and paced routines) driving
// side by side at half gas on flat ground, one 0.02 s physics step a frame. Printed:
// "per_vehicle_step" (seconds of one frame's work divided by N) and "vs_bare_bullet", the
// ratio against Bullet alone stepping N resting boxes of the truck's size and mass. The second
// argument hitches each truck's trailer (its own body, hitch joint and four wheel colliders).

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "VehicleBenchWorld.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kColumns = 10;
constexpr float kColumnGap = 8.0f;  // m between trucks side by side
constexpr float kRowGap = 40.0f;    // m between rows
constexpr int kSteps = 500;         // measured steps: 10 s of driving

int Rows(int trucks) { return (trucks + kColumns - 1) / kColumns; }

// Bullet on its own: boxes of the truck's size resting on a static box, kept awake as driving
// trucks are.
struct BareBullet {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape groundShape{btVector3(0.5f * kColumns * kColumnGap, 0.5f, 2000.0f)};
    btBoxShape truckShape{btVector3(1.2f, 0.7f, 3.75f)};
    btCollisionObject ground;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit BareBullet(int trucks) {
        ground.setCollisionShape(&groundShape);
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world.addCollisionObject(&ground, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        btVector3 inertia;
        truckShape.calculateLocalInertia(8000.0f, inertia);
        for (int i = 0; i < trucks; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(8000.0f, nullptr, &truckShape, inertia);
            info.m_startWorldTransform.setOrigin(
                btVector3(static_cast<float>(i % kColumns) * kColumnGap, 0.7f, static_cast<float>(i / kColumns) * kRowGap));
            bodies.push_back(std::make_unique<btRigidBody>(info));
            bodies.back()->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(bodies.back().get());
        }
        for (int i = 0; i < 100; ++i) world.stepSimulation(kStep, 0, kStep);
    }
    ~BareBullet() {
        for (auto& body : bodies) world.removeRigidBody(body.get());
        world.removeCollisionObject(&ground);
    }

    double SecondsPerStep() {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) world.stepSimulation(kStep, 0, kStep);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kSteps;
    }
};

void BM_ControlledTrucksStep(benchmark::State& state) {
    const int trucks = static_cast<int>(state.range(0));
    const bool trailers = state.range(1) != 0;
    const double bare = BareBullet(trucks).SecondsPerStep();

    const float width = kColumns * kColumnGap + 40.0f;
    bench::VehicleBenchWorld ground(width, Rows(trucks) * kRowGap + 1000.0f, -100.0f);
    std::vector<game::DRVCarControllerV2*> cars;
    std::string error;
    for (int i = 0; i < trucks; ++i) {
        const glm::vec3 at{static_cast<float>(i % kColumns) * kColumnGap - 0.5f * width + 20.0f, 0.0f,
                           static_cast<float>(i / kColumns) * kRowGap};
        game::DRVCarControllerV2* car = ground.AddTruck(at, error);
        if (!car) {
            state.SkipWithError(("prefabs/TestTruck.json: " + error).c_str());
            return;
        }
        if (trailers && !ground.AddTrailer(*car, error)) {
            state.SkipWithError(("prefabs/trailer/Trailer.json: " + error).c_str());
            return;
        }
        cars.push_back(car);
    }
    ground.Run(2.5f, kStep);  // settle, engines started
    for (game::DRVCarControllerV2* car : cars) car->gasInput = 0.5f;

    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ground.world.Frame(kStep);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perStep = seconds / static_cast<double>(state.iterations());
    state.counters["per_vehicle_step"] =
        benchmark::Counter(static_cast<double>(trucks) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["vs_bare_bullet"] = perStep / bare;
    state.counters["speed_at_end"] = cars.front()->speed;
}
BENCHMARK(BM_ControlledTrucksStep)
    ->ArgsProduct({{1, 10, 50, 100}, {0, 1}})
    ->ArgNames({"trucks", "trailer"})
    ->Iterations(kSteps)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
