// Cost of one physics step per vehicle: N trucks of 8 t on flat ground, four wheel colliders
// each, constant motor torque on the rear axle and a little steering so that they drive in
// circles, each in its own 80 m square. Printed: seconds per vehicle-step ("per_vehicle_step")
// and, for the wheeled runs, the ratio against a bare Bullet world stepping the same bodies
// resting on the same ground with no wheels ("vs_bare_bullet").
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace {

// Weighs the engine's wheeled vehicles against plain Bullet, with the same step length, truck mass
// and box size on both sides. CellCentre and GroundSize lay out both scenes, so the two must keep
// agreeing on the grid. Each scene runs 100 steps in its constructor, before any clock starts.
// BM_WheeledTrucks first times a bare scene of the same truck count, then its own steps, and
// reports the ratio; BM_BareBullet runs the bare scene as a benchmark in its own right.
constexpr float kStep = 0.02f;
constexpr float kCell = 80.0f;  // m between trucks
constexpr float kTruckMass = 8000.0f;
const glm::vec3 kBodySize{2.4f, 1.2f, 7.0f};

// Fills the smallest square grid that holds all the trucks, row by row along x. With 10 trucks the
// side is 4, so truck 5 is in column 1, row 1, at (80, 0, 80).
glm::vec3 CellCentre(int i, int trucks) {
    int side = 1;
    while (side * side < trucks)
        ++side;
    return {kCell * static_cast<float>(i % side), 0.0f, kCell * static_cast<float>(i / side)};
}

// Uses the same side as CellCentre plus two spare cells: 10 trucks give 4 * 80 + 160 = 480 m.
float GroundSize(int trucks) {
    int side = 1;
    while (side * side < trucks)
        ++side;
    return kCell * static_cast<float>(side) + 2.0f * kCell;
}

void MakeTruck(const glm::vec3& at) {
    eng::GameObject* truck = eng::GameObject::Create("Truck");
    truck->transform()->SetPosition(at + glm::vec3(-30.0f, 1.0f, 0.0f));
    truck->AddComponent<eng::BoxCollider>()->size = kBodySize;
    auto* body = truck->AddComponent<eng::Rigidbody>();
    body->SetMass(kTruckMass);
    body->drag = 0.05f;  // bounds the speed at about 8 m/s
    // The order matters: the loop below treats mounts 0 and 1 (z = 2.6) as the steered front pair
    // and 2 and 3 as the driven rear pair.
    const glm::vec3 mounts[4] = {
        {-1.1f, -0.4f, 2.6f}, {1.1f, -0.4f, 2.6f}, {-1.1f, -0.4f, -2.6f}, {1.1f, -0.4f, -2.6f}};
    for (int w = 0; w < 4; ++w) {
        eng::GameObject* wheelObject = eng::GameObject::Create("Wheel", truck->transform());
        wheelObject->SetTag("WheelObj");
        wheelObject->transform()->SetLocalPosition(mounts[w]);
        auto* wheel = wheelObject->AddComponent<eng::WheelCollider>();
        wheel->radius = 0.5f;
        wheel->mass = 100.0f;
        wheel->suspensionSpring = {300000.0f, 30000.0f, 0.5f};
        wheel->motorTorque = w >= 2 ? 800.0f : 0.0f;
        wheel->steerAngle = w < 2 ? 8.0f : 0.0f;
    }
}

// The physics member is declared after the world because its initialiser takes the world.
struct WheeledScene {
    eng::World world;
    std::unique_ptr<eng::PhysicsWorld> physics = eng::PhysicsWorld::Create(world);

    explicit WheeledScene(int trucks) {
        world.AddSystem(physics.get());
        const float size = GroundSize(trucks);
        eng::GameObject* ground = eng::GameObject::Create("Ground");
        // The box is 1 m thick and centred at y = -0.5, so its top is at 0. For 10 trucks the
        // centre is at 240 - 80 = 160 and the ground spans -80 to 400, around cell centres from 0
        // to 240.
        ground->transform()->SetPosition({0.5f * size - kCell, -0.5f, 0.5f * size - kCell});
        ground->AddComponent<eng::BoxCollider>()->size = {size, 1.0f, size};
        for (int i = 0; i < trucks; ++i)
            MakeTruck(CellCentre(i, trucks));
        // Steps the physics directly, not through World::Frame, for 100 * 0.02 = 2 simulated
        // seconds.
        for (int i = 0; i < 100; ++i)
            physics->PhysicsStep(kStep);  // settle and get going
    }
    ~WheeledScene() { physics.reset(); }
};

// The same bodies straight on Bullet: boxes resting on a static box, kept awake as the wheeled
// trucks are, nothing of ours.
struct BareScene {
    // Bullet's world keeps pointers to the four objects declared before it, so they must be built
    // earlier and destroyed later than the world; member order does both.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape groundShape;
    // Bullet takes half extents, so these figures are half of kBodySize and must change with it.
    btBoxShape truckShape{btVector3(1.2f, 0.6f, 3.5f)};
    btCollisionObject ground;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit BareScene(int trucks)
        : groundShape(btVector3(0.5f * GroundSize(trucks), 0.5f, 0.5f * GroundSize(trucks))) {
        const float size = GroundSize(trucks);
        ground.setCollisionShape(&groundShape);
        ground.setWorldTransform(
            btTransform(btQuaternion::getIdentity(),
                        btVector3(0.5f * size - kCell, -0.5f, 0.5f * size - kCell)));
        // The ground is in the static group and its mask leaves that group out, so it is paired
        // with the trucks but not with other static objects.
        world.addCollisionObject(&ground, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        btVector3 inertia;
        // One inertia serves every truck, as all share a shape and a mass. Left at zero, it would
        // stop the boxes from rotating.
        truckShape.calculateLocalInertia(kTruckMass, inertia);
        for (int i = 0; i < trucks; ++i) {
            const glm::vec3 c = CellCentre(i, trucks);
            btRigidBody::btRigidBodyConstructionInfo info(kTruckMass, nullptr, &truckShape,
                                                          inertia);
            // With no motion state, the body takes its pose from this transform. A height of 0.6
            // is half the box's, so it starts resting on the ground at y = 0.
            info.m_startWorldTransform.setOrigin(btVector3(c.x, 0.6f, c.z));
            bodies.push_back(std::make_unique<btRigidBody>(info));
            // Bullet would otherwise put resting boxes to sleep, and the baseline would shrink to
            // almost nothing.
            bodies.back()->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(bodies.back().get());
        }
        // Zero substeps makes Bullet advance by exactly the time passed in, so one call is one
        // step, with no accumulated remainder.
        for (int i = 0; i < 100; ++i)
            world.stepSimulation(kStep, 0, kStep);
    }
    // Runs before the members are destroyed, so the world lets go of each body and the ground
    // while they still exist.
    ~BareScene() {
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
        world.removeCollisionObject(&ground);
    }
};

// Building and settling the scene stay outside the clock; the result is the mean of 300 steps.
double SecondsPerBareStep(int trucks) {
    BareScene bare(trucks);
    constexpr int kSteps = 300;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i)
        bare.world.stepSimulation(kStep, 0, kStep);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kSteps;
}

void PerVehicleCounters(benchmark::State& state, int trucks) {
    // The rate flag divides by elapsed time and the invert flag turns the result over, giving
    // seconds per vehicle-step: 50 trucks over 1000 steps in 0.5 s come to 10 microseconds.
    state.counters["per_vehicle_step"] =
        benchmark::Counter(static_cast<double>(trucks) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WheeledTrucks(benchmark::State& state) {
    const int trucks = static_cast<int>(state.range(0));
    // The bare scene is gone before the wheeled one is built, so the two are not in memory
    // together.
    const double bare = SecondsPerBareStep(trucks);
    WheeledScene scene(trucks);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        scene.physics->PhysicsStep(kStep);
    const double step =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
    PerVehicleCounters(state, trucks);
    state.counters["vs_bare_bullet"] = step / bare;
}
BENCHMARK(BM_WheeledTrucks)->Arg(1)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_BareBullet(benchmark::State& state) {
    const int trucks = static_cast<int>(state.range(0));
    BareScene bare(trucks);
    for (auto _ : state)
        bare.world.stepSimulation(kStep, 0, kStep);
    PerVehicleCounters(state, trucks);
}
BENCHMARK(BM_BareBullet)->Arg(1)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
