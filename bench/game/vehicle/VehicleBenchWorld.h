#pragma once
// The world the vehicle benchmarks drive in: physics, the pacing source, a flat ground and
// test trucks made from content/prefabs/TestTruck.json, with or without their trailer.

#include <memory>
#include <string>

#include "engine/app/EngineSetup.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/core/TargetFrameRate.h"
#include "game/vehicle/DRVCarControllerV2.h"

namespace bench {

inline void RegisterVehicleBenchTypes() {
    static const bool registered = [] {
        eng::RegisterEngineTypes(eng::TypeRegistry::Get());
        game::RegisterGameTypes(eng::TypeRegistry::Get());
        eng::SetContentRoot(CARGOHAUL_CONTENT_DIR);
        return true;
    }();
    (void)registered;
}

class VehicleBenchWorld {
public:
    eng::World world;
    std::unique_ptr<eng::PhysicsWorld> physics = eng::PhysicsWorld::Create(world);

    // A ground of `width` x `length` m whose top is at y = 0, starting at z = `fromZ`.
    VehicleBenchWorld(float width, float length, float fromZ) {
        RegisterVehicleBenchTypes();
        world.AddSystem(physics.get());
        eng::GameObject::Create("Pacing")->AddComponent<game::TargetFrameRate>();
        eng::GameObject* ground = eng::GameObject::Create("Ground");
        ground->transform()->SetPosition({0.0f, -0.5f, fromZ + 0.5f * length});
        ground->AddComponent<eng::BoxCollider>()->size = {width, 1.0f, length};
    }
    ~VehicleBenchWorld() { physics.reset(); }

    // A truck of `prefabPath` (the test truck unless told) standing at `at`, facing +z; null
    // (with `error` set) when the prefab fails.
    game::DRVCarControllerV2* AddTruck(glm::vec3 at, std::string& error,
                                       const std::string& prefabPath = "prefabs/TestTruck.json") {
        eng::Prefab prefab;
        if (!eng::PrefabFromText(prefab, prefabPath, error)) return nullptr;
        eng::GameObject* truck = eng::Instantiate(prefab, at + glm::vec3(0, 0.05f, 0), glm::quat(1, 0, 0, 0));
        auto* car = truck ? truck->GetComponent<game::DRVCarControllerV2>() : nullptr;
        // No driving screen here: the garage trucks' on-screen controls and dashboard stay off.
        if (car) car->mobileController = car->dashBoard = false;
        return car;
    }

    // Hitches the truck's trailer (content/prefabs/trailer/Trailer.json) behind `car`, at the
    // place the scenes give it; false (with `error` set) when the prefab fails.
    bool AddTrailer(game::DRVCarControllerV2& car, std::string& error) {
        eng::Prefab prefab;
        if (!eng::PrefabFromText(prefab, "prefabs/trailer/Trailer.json", error)) return false;
        eng::Transform* truck = car.transform();
        return eng::Instantiate(prefab, truck->TransformPoint({0.0f, 0.0f, -6.5f}), truck->rotation(), truck);
    }

    void Run(float seconds, float frame) {
        for (int i = 0, n = static_cast<int>(seconds / frame + 0.5f); i < n; ++i) world.Frame(frame);
    }
};

}  // namespace bench
