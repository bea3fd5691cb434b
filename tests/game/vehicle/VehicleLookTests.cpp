// The vehicles' looks as the game loads them from content/: every garage truck shows its own
// model, a visible wheel for each of its axles bound to a wheel collider of its own, and a
// glowing lens for each lamp its controller and indicators light.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/DRVTruckTrailer.h"
#include "game/vehicle/LampGlow.h"
#include "game/vehicle/LightManager.h"
#include "game/vehicle/WheelVisual.h"
#include "tests/game/vehicle/TestGroundFixture.h"

namespace game::test {
namespace {

// The TestGround scene's world (content roots set), with the model files read from content/.
class VehicleLookTest : public TestGroundTest {
protected:
    // The texture root is set by a static call, so it belongs to no single test; the destructor
    // sets it again so that the content path does not carry over into the next test.
    VehicleLookTest() { eng::MeshRenderer::SetTextureRoot(CARGOHAUL_CONTENT_DIR); }
    ~VehicleLookTest() override { eng::MeshRenderer::SetTextureRoot(""); }

    // A prefab that fails to load is only recorded here, because gtest's ASSERT macros cannot be
    // used in a function that returns a value. Callers therefore assert on the returned pointer
    // before using it. The quaternion is written w first, so (1, 0, 0, 0) is no rotation.
    eng::GameObject* Make(const std::string& path) {
        eng::Prefab prefab;
        std::string error;
        EXPECT_TRUE(eng::PrefabFromText(prefab, path, error)) << error;
        return eng::Instantiate(prefab, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    }
};

// A renderer without a mesh counts as 0 vertices, so a model that did not load fails the callers'
// "more than" checks and no null mesh is read.
size_t Vertices(eng::MeshRenderer& renderer) {
    const std::shared_ptr<eng::Mesh>& mesh = renderer.sharedMesh();
    return mesh ? mesh->vertices().size() : 0;
}

// Every visible wheel is bound to a wheel collider of the same vehicle and drawn; every wheel
// collider has one at least. Returns the number of visible wheels.
size_t CheckWheels(eng::GameObject& vehicle) {
    std::vector<eng::WheelCollider*> colliders;
    vehicle.GetComponentsInChildren(colliders);
    std::vector<WheelVisual*> visuals;
    vehicle.GetComponentsInChildren(visuals);
    // A set, because several visible wheels may share one collider; it only has to answer whether
    // a collider was bound at all.
    std::set<const eng::WheelCollider*> bound;
    for (WheelVisual* visual : visuals) {
        const std::string where = visual->transform()->Path();
        eng::WheelCollider* wheel = visual->wheel.get();
        // Being bound is not enough: the collider must sit under this vehicle's transform, so a
        // wheel that follows another vehicle's collider fails too.
        EXPECT_TRUE(wheel && wheel->transform()->IsChildOf(vehicle.transform())) << where << " binds no wheel of its own";
        // A null wheel goes in as well, without effect: the last loop looks up only colliders
        // found on the vehicle.
        bound.insert(wheel);
        auto* renderer = visual->GetComponent<eng::MeshRenderer>();
        EXPECT_TRUE(renderer && renderer->mesh == eng::MeshKind::Model && Vertices(*renderer) > 0) << where << " draws no wheel";
    }
    for (const eng::WheelCollider* wheel : colliders)
        EXPECT_TRUE(bound.count(wheel)) << wheel->transform()->Path() << " has no visible wheel";
    // Wheels that failed a check above are counted too, so the caller's comparison tests the
    // number alone.
    return visuals.size();
}

// The ASSERT leaves only this function, so after a missing lamp the rest of its list is skipped
// while the caller goes on to the next list. An empty list passes, so a caller that needs lamps
// must count them itself.
void CheckLamps(const std::vector<eng::Ref<VehicleLamp>>& lamps, const std::string& list) {
    for (const eng::Ref<VehicleLamp>& ref : lamps) {
        const VehicleLamp* lamp = ref.get();
        ASSERT_TRUE(lamp) << list << " names a missing lamp";
        EXPECT_TRUE(lamp->GetComponent<LampGlow>() && lamp->GetComponent<eng::MeshRenderer>())
            << lamp->transform()->Path() << " has no lens to light";
    }
}

TEST_F(VehicleLookTest, EveryGarageTruckHasItsOwnModelAWheelOnEachAxleAndLitLamps) {
    // Visible wheels by truck: two axles, but the 8x4's four and the tandems' three.
    const size_t wheels[7] = {4, 4, 4, 4, 8, 6, 6};
    // Equal model names collapse into one entry, so the final size of 7 holds only if no two
    // trucks share a model.
    std::set<std::string> models;
    for (int i = 0; i < 7; ++i) {
        const std::string path = "prefabs/trucks/Truck" + std::to_string(i) + ".json";
        SCOPED_TRACE(path);
        eng::GameObject* truck = Make(path);
        ASSERT_TRUE(truck);
        // The path starts from the instance's own name, so the lookup does not depend on what the
        // prefab calls its root.
        eng::GameObject* look = eng::GameObject::Find(truck->name() + "/Chassis/Look");
        ASSERT_TRUE(look);
        auto* body = look->GetComponent<eng::MeshRenderer>();
        ASSERT_TRUE(body && body->mesh == eng::MeshKind::Model);
        EXPECT_GT(Vertices(*body), 500u) << body->model << " is missing or empty";
        models.insert(body->model);
        // The expected count goes by the truck's number: Truck4 must show 8 wheels, Truck5 and
        // Truck6 show 6, the others 4.
        EXPECT_EQ(CheckWheels(*truck), wheels[i]);
        const auto* car = truck->GetComponent<DRVCarControllerV2>();
        const auto* indicators = truck->GetComponent<LightManager>();
        ASSERT_TRUE(car && indicators);
        CheckLamps(car->headLights, "headLights");
        CheckLamps(car->brakeLights, "brakeLights");
        CheckLamps(car->reverseLights, "reverseLights");
        CheckLamps(indicators->LightLeft, "LightLeft");
        CheckLamps(indicators->LightRight, "LightRight");
        // The look is found by name, so the old truck is destroyed and a frame run before the next
        // one is made.
        eng::Destroy(truck);
        world.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(models.size(), 7u) << "each truck its own model";
}

TEST_F(VehicleLookTest, TrafficVehiclesAreModelsWithAPaintableBodyWheelsBoundAndBrakeLamps) {
    for (const char* kind : {"Car", "Van", "Bus", "Lorry"}) {
        SCOPED_TRACE(kind);
        eng::GameObject* vehicle = Make(std::string("prefabs/traffic/") + kind + ".json");
        ASSERT_TRUE(vehicle);
        // The body and the trim are separate objects with a renderer each, so both are looked up
        // and one cannot stand in for the other.
        for (const char* part : {"/Look/Body", "/Look/Trim"}) {
            eng::GameObject* look = eng::GameObject::Find(vehicle->name() + part);
            auto* renderer = look ? look->GetComponent<eng::MeshRenderer>() : nullptr;
            ASSERT_TRUE(renderer) << part;
            EXPECT_GT(Vertices(*renderer), 100u) << renderer->model;
        }
        EXPECT_EQ(CheckWheels(*vehicle), 4u);
        const auto* car = vehicle->GetComponent<DRVCarControllerV2>();
        ASSERT_TRUE(car);
        // Counted before CheckLamps, which would accept an empty list.
        EXPECT_EQ(car->brakeLights.size(), 2u) << "the drivers behind see it brake";
        CheckLamps(car->brakeLights, "brakeLights");
        eng::Destroy(vehicle);
        world.Frame(1.0f / 60.0f);
    }
}

TEST_F(VehicleLookTest, EveryTrailerLoadAndWheelModelIsDrawn) {
    eng::GameObject* trailer = Make("prefabs/trailer/Trailer.json");
    ASSERT_TRUE(trailer);
    for (int load = 0; load < 5; ++load) {
        // The loads are numbered from 0, so this asks for Load0 to Load4 under the trailer's look;
        // a missing one ends the test with its number.
        eng::GameObject* object = eng::GameObject::Find("Trailer/Look/Loads/Load" + std::to_string(load));
        auto* renderer = object ? object->GetComponent<eng::MeshRenderer>() : nullptr;
        ASSERT_TRUE(renderer) << "load " << load;
        EXPECT_GT(Vertices(*renderer), 100u) << renderer->model;
    }
    const auto* wheels = trailer->GetComponent<DRVTruckTrailer>();
    ASSERT_TRUE(wheels);
    // There must be one wheel model for each collider, so the two lists have to be of equal
    // length.
    ASSERT_EQ(wheels->wheelTransforms.size(), wheels->wheelColliders.size());
    for (const eng::Ref<eng::Transform>& model : wheels->wheelTransforms) {
        ASSERT_TRUE(model);
        // The renderer is searched for below the wheel's transform too, so the mesh may hang on a
        // child of the object that is moved.
        auto* renderer = model->gameObject()->GetComponentInChildren<eng::MeshRenderer>(true);
        EXPECT_TRUE(renderer && Vertices(*renderer) > 0) << model->Path() << " draws no wheel";
    }
}

}  // namespace
}  // namespace game::test
