#pragma once
// A world with physics, a flat ground and an 8-tonne rear-wheel-drive truck built in code,
// for the vehicle controller's tests. Times are simulated at 60 frames a second.

#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/TargetFrameRate.h"
#include "game/vehicle/DRVCarControllerV2.h"

namespace game::test {

constexpr float kFrame = 1.0f / 60.0f;

// Six gears; each gear's torque fades past its top speed so the next gear takes over.
inline void SetTruckGearbox(DRVCarControllerV2& car) {
    car.gearSpeed = {20, 35, 50, 65, 80, 95};
    const float peak[] = {1.0f, 0.85f, 0.7f, 0.6f, 0.5f, 0.42f};
    car.engineTorqueCurve.clear();
    for (int g = 0; g < 6; ++g) {
        const float top = car.gearSpeed[g];
        car.engineTorqueCurve.push_back({{{0, peak[g] * 0.6f}, {top * 0.5f, peak[g]}, {top * 1.2f, peak[g]}, {top * 1.6f, 0}}});
    }
}

class TruckWorld {
public:
    eng::World world;
    std::unique_ptr<eng::PhysicsWorld> physics = eng::PhysicsWorld::Create(world);
    eng::BoxCollider* ground = nullptr;
    eng::GameObject* truck = nullptr;
    eng::Rigidbody* body = nullptr;
    DRVCarControllerV2* car = nullptr;
    eng::WheelCollider* wheels[4] = {};  // front left, front right, rear left, rear right

    explicit TruckWorld(glm::vec3 at = {0, 0, 0}) {
        world.AddSystem(physics.get());
        eng::GameObject::Create("Pacing")->AddComponent<TargetFrameRate>();
        eng::GameObject* ground = eng::GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        this->ground = ground->AddComponent<eng::BoxCollider>();
        this->ground->size = {400, 1, 2000};
        MakeTruck(at);
    }
    ~TruckWorld() { physics.reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
    // Runs frames until `done` holds or `limit` seconds pass; true when it held.
    template <class Done>
    bool RunUntil(Done done, float limit) {
        for (int i = 0, n = static_cast<int>(limit / kFrame); i < n; ++i) {
            if (done()) return true;
            world.Frame(kFrame);
        }
        return done();
    }
    float ForwardVelocity() const {
        return truck->transform()->InverseTransformDirection(body->velocity()).z;
    }

private:
    void MakeTruck(glm::vec3 at) {
        eng::World::ConstructionScope scope(world);
        truck = eng::GameObject::Create("Truck");
        truck->transform()->SetPosition(at + glm::vec3(0, 0.05f, 0));
        body = truck->AddComponent<eng::Rigidbody>();
        body->SetMass(8000.0f);
        auto* box = truck->AddComponent<eng::BoxCollider>();
        box->center = {0, 1.5f, 0};
        box->size = {2.4f, 1.4f, 7.5f};
        const glm::vec3 mounts[4] = {{-1.0f, 0.8f, 2.6f}, {1.0f, 0.8f, 2.6f}, {-1.0f, 0.8f, -2.4f}, {1.0f, 0.8f, -2.4f}};
        const char* names[4] = {"FL", "FR", "RL", "RR"};
        for (int i = 0; i < 4; ++i) {
            eng::GameObject* w = eng::GameObject::Create(names[i], truck->transform());
            w->transform()->SetLocalPosition(mounts[i]);
            w->SetTag("WheelObj");
            wheels[i] = w->AddComponent<eng::WheelCollider>();
            wheels[i]->radius = 0.5f;
            wheels[i]->mass = 100.0f;
            wheels[i]->suspensionDistance = 0.3f;
            wheels[i]->suspensionSpring = {250000.0f, 25000.0f, 0.5f};
            // The peak at 0.2 slip keeps a gripping tyre below the 0.35 that ASR and ABS act on.
            wheels[i]->forwardFriction = {0.2f, 1.0f, 0.6f, 0.6f, 1.0f};
        }
        car = truck->AddComponent<DRVCarControllerV2>();
        car->FrontLeftWheelCollider = wheels[0];
        car->FrontRightWheelCollider = wheels[1];
        car->RearLeftWheelCollider = wheels[2];
        car->RearRightWheelCollider = wheels[3];
        car->engineTorque = 4000.0f;
        car->brake = 6000.0f;
        car->maxspeed = 100.0f;
        car->antiRoll = 20000.0f;
        SetTruckGearbox(*car);
    }
};

}  // namespace game::test
