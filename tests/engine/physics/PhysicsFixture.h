#pragma once
// The smallest physics world a test needs: an eng::World with its PhysicsWorld, ground and
// bodies made in one line, and time advanced by whole 0.02 s steps.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HitchJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace eng::test {

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    World world;
    std::unique_ptr<PhysicsWorld> physics = MakePhysics(world);

    ~PhysicsTest() override { physics.reset(); }

    // The physics world of `w`, stepping with it.
    static std::unique_ptr<PhysicsWorld> MakePhysics(World& w) {
        auto made = PhysicsWorld::Create(w);
        w.AddSystem(made.get());
        return made;
    }

    // One frame of exactly one physics step.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            world.Frame(kStep);
    }
    void Simulate(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }

    GameObject* MakeBox(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                        Transform* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        object->transform()->SetPosition(position);
        object->AddComponent<BoxCollider>()->size = size;
        return object;
    }
    // A static floor whose top is at y = 0.
    GameObject* MakeGround(float halfSize = 200.0f) {
        return MakeBox("Ground", {0.0f, -0.5f, 0.0f}, {2 * halfSize, 1.0f, 2 * halfSize});
    }
    Rigidbody* MakeBody(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                        float mass) {
        GameObject* object = MakeBox(name, position, size);
        Rigidbody* body = object->AddComponent<Rigidbody>();
        body->SetMass(mass);
        return body;
    }
};

// An 8 t truck: a box body, four wheels tagged "WheelObj" on child objects.
struct Truck {
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;  // front left, front right, rear left, rear right
};

struct TruckShape {
    float mass = 8000.0f;  // kg
    glm::vec3 bodySize{2.4f, 1.2f, 7.0f};
    float wheelRadius = 0.5f;    // m
    float halfTrack = 1.1f;      // m, centre line to wheel
    float halfWheelbase = 2.6f;  // m
    float mountHeight = -0.4f;   // m, wheel mount below the body's centre
    float spring = 300000.0f;    // N/m
    float damper = 30000.0f;     // N s/m
    float dampingRate = 0.0f;    // N m s/rad
};

inline WheelCollider* AddWheel(Transform* body, const char* name, const glm::vec3& mount,
                               const TruckShape& shape) {
    GameObject* w = GameObject::Create(name, body);
    w->transform()->SetLocalPosition(mount);
    auto* wheel = w->AddComponent<WheelCollider>();
    wheel->radius = shape.wheelRadius;
    wheel->suspensionDistance = 0.3f;
    wheel->mass = 100.0f;
    wheel->suspensionSpring = {shape.spring, shape.damper, 0.5f};
    wheel->wheelDampingRate = shape.dampingRate;
    return wheel;
}

inline Truck MakeTruck(const glm::vec3& position, const TruckShape& shape = {},
                       const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
    Truck truck;
    GameObject* object = GameObject::Create("Truck");
    object->SetTag("mainTruck");
    object->transform()->SetPositionAndRotation(position, rotation);
    object->AddComponent<BoxCollider>()->size = shape.bodySize;
    truck.body = object->AddComponent<Rigidbody>();
    truck.body->SetMass(shape.mass);
    const glm::vec3 mounts[4] = {{-shape.halfTrack, shape.mountHeight, shape.halfWheelbase},
                                 {shape.halfTrack, shape.mountHeight, shape.halfWheelbase},
                                 {-shape.halfTrack, shape.mountHeight, -shape.halfWheelbase},
                                 {shape.halfTrack, shape.mountHeight, -shape.halfWheelbase}};
    const char* names[4] = {"FL", "FR", "RL", "RR"};
    for (int i = 0; i < 4; ++i) {
        WheelCollider* wheel = AddWheel(object->transform(), names[i], mounts[i], shape);
        wheel->gameObject()->SetTag("WheelObj");
        truck.wheels.push_back(wheel);
    }
    return truck;
}

// A 6 t trailer on two axles, a child of the truck's object as the game keeps it, hitched by a
// ball joint over the truck's rear axle.
struct Trailer {
    Rigidbody* body = nullptr;
    HitchJoint* hitch = nullptr;
    std::vector<WheelCollider*> wheels;
};

inline Trailer AttachTrailer(const Truck& truck, const TruckShape& shape = {}) {
    Trailer trailer;
    GameObject* object = GameObject::Create("Trailer", truck.body->transform());
    object->transform()->SetLocalPosition({0.0f, 0.0f, -7.0f});
    object->AddComponent<BoxCollider>()->size = {2.4f, 1.2f, 10.0f};
    trailer.body = object->AddComponent<Rigidbody>();
    trailer.body->SetMass(6000.0f);
    trailer.hitch = object->AddComponent<HitchJoint>();
    trailer.hitch->connectedBody = truck.body;
    trailer.hitch->anchor = {0.0f, 0.0f, 4.5f};
    const glm::vec3 mounts[4] = {{-1.1f, shape.mountHeight, -2.0f},
                                 {1.1f, shape.mountHeight, -2.0f},
                                 {-1.1f, shape.mountHeight, -3.4f},
                                 {1.1f, shape.mountHeight, -3.4f}};
    for (const glm::vec3& mount : mounts)
        trailer.wheels.push_back(AddWheel(object->transform(), "TrailerWheel", mount, shape));
    return trailer;
}

}  // namespace eng::test
