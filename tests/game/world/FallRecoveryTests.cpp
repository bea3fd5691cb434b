// A body that falls off the world comes back on the nearest road, in its lane, at rest.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/FallRecovery.h"
#include "game/world/RoadNetwork.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A 100 m square of ground with one road along x from -40 to 40, and a box "truck".
class FallWorld {
public:
    eng::World world;
    // Declared after the world because it is created from it, and members are initialised in the
    // order of their declaration.
    std::unique_ptr<eng::PhysicsWorld> physics = eng::PhysicsWorld::Create(world);
    eng::Rigidbody* truck = nullptr;
    FallRecovery* recovery = nullptr;

    // The ground box is 1 m thick and centred at y -0.5, so its top is at y 0 and its edges at x
    // and z ±50. The truck's box is 2 m high: started at y 1.1, it drops 0.1 m before it stands.
    FallWorld(glm::vec3 start, float heading) {
        world.AddSystem(physics.get());
        eng::GameObject* ground = eng::GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<eng::BoxCollider>()->size = {100, 1, 100};
        eng::GameObject* rig = eng::GameObject::Create("City");
        auto* roads = rig->AddComponent<RoadNetwork>();
        roads->nodes = {{-40, 0, 0}, {40, 0, 0}};
        roads->edges = {0, 1};
        recovery = rig->AddComponent<FallRecovery>();

        eng::GameObject* t = eng::GameObject::Create("Truck");
        t->transform()->SetPosition(start);
        t->transform()->SetRotation(eng::QuatFromEuler({0, heading, 0}));
        truck = t->AddComponent<eng::Rigidbody>();
        truck->SetMass(1000);
        t->AddComponent<eng::BoxCollider>()->size = {2, 2, 4};
        recovery->body = truck;
    }
    ~FallWorld() { physics.reset(); }
    void Seconds(float s) {
        // Rounded, since the division in floats may come out just under a whole number and a plain
        // cast would then lose a frame: 0.5 s is 30 frames.
        for (int i = 0, n = static_cast<int>(std::lround(s / kFrame)); i < n; ++i) world.Frame(kFrame);
    }
};

TEST(FallRecovery, PutsAFallenTruckBackOnTheNearestRoadFacingItsWayInTheRightLane) {
    struct Case {
        const char* what;
        glm::vec3 start;
        float heading;  // degrees: 90 = +x
        glm::vec3 back;  // where it must come back (right lane, lifted)
        float backHeading;
    };
    // Both starts lie beyond the road's ends at x ±40, so the nearest road point is the end itself
    // however far the truck slides before it falls. The lane is 2.5 m to the right of travel: z
    // -2.5 heading east, z +2.5 heading west, against the road's node order.
    const Case cases[] = {
        {"off the east edge, heading east", {45, 1.1f, 30}, 90, {40, 0.6f, -2.5f}, 90},
        {"off the west edge, heading west", {-45, 1.1f, 30}, -90, {-40, 0.6f, 2.5f}, -90},
    };
    for (const Case& c : cases) {
        FallWorld w(c.start, c.heading);
        w.Seconds(0.5f);
        EXPECT_EQ(w.recovery->recoveries, 0) << c.what << ": standing on the ground";
        w.truck->SetVelocity(w.truck->transform()->forward() * 10.0f);
        // Stops at the first recovery, so the pose below is read before the truck moves on; 600
        // frames allow 10 s for the fall.
        for (int i = 0; i < 600 && w.recovery->recoveries == 0; ++i) w.world.Frame(kFrame);
        ASSERT_EQ(w.recovery->recoveries, 1) << c.what;

        const glm::vec3 at = w.truck->position();
        EXPECT_NEAR(at.x, c.back.x, 0.2f) << c.what;
        EXPECT_NEAR(at.y, c.back.y, 0.2f) << c.what;
        EXPECT_NEAR(at.z, c.back.z, 0.2f) << c.what;
        EXPECT_LT(glm::length(w.truck->velocity()), 0.5f) << c.what;
        const glm::vec3 forward = w.truck->transform()->forward();
        // Heading is measured from +z towards +x, so a forward of (1, 0, 0) gives 90 degrees and
        // (-1, 0, 0) gives -90.
        EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), c.backHeading, 1.0f) << c.what;

        w.Seconds(1.0f);
        // A count above 1 would mean that it was put back somewhere it fell from again.
        EXPECT_EQ(w.recovery->recoveries, 1) << c.what << ": it stays on the road";
    }
}

}  // namespace
}  // namespace game
