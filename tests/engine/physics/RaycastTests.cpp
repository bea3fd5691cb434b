// Ray casts: nearest hit, layers, triggers, what a hit reports, meshes and heightfields.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace eng::test {
namespace {

// Casts rays into small scenes and checks which object is met first, and at what distance, point
// and normal. The base fixture gives each test a fresh world, SetUp stacks three shapes at x = z =
// 0, and some tests add their own shapes off to the side so that their rays miss the stack. The
// wide floor lies under nearly all of it, so a new shape has to stand above the floor to be met
// first. No test here steps the world: objects are made, moved and queried at once, so a cast must
// see those changes without a frame in between.
class RaycastTest : public PhysicsTest {
protected:
    // Down the Y axis from 10 m: a floor at 0, a crate on layer 8 whose top is at 2 and a
    // trigger volume from 3 to 5.
    void SetUp() override {
        MakeGround();
        MakeBox("Crate", {0.0f, 1.5f, 0.0f}, glm::vec3(1.0f))->SetLayer(8);
        GameObject* zone = MakeBox("Zone", {0.0f, 4.0f, 0.0f}, glm::vec3(2.0f));
        // As a trigger the zone can sit above the crate without hiding it from casts that do not
        // ask for triggers.
        zone->GetComponent<BoxCollider>()->isTrigger = true;
    }
};

// The same ray goes down the stack in each row, so only reach, mask or the trigger flag can change
// the answer. A shape that is filtered out does not block: with the crate masked the ray goes on
// to the floor. A reach of 7.9 m ends 0.1 m above the crate's top.
TEST_F(RaycastTest, NearestHitByMaskTriggersAndReach) {
    const glm::vec3 from{0.0f, 10.0f, 0.0f};
    const glm::vec3 down{0.0f, -1.0f, 0.0f};
    struct Row {
        const char* what;
        float maxDistance;
        // Bit n selects layer n: ~0 takes all layers, 1 << 8 layer 8 alone, and 0 nothing, not
        // even a trigger that was asked for.
        int mask;
        bool triggers;
        const char* hit;  // nullptr: no hit
        float distance;
    } rows[] = {
        {"nearest solid: the crate's top", 100.0f, ~0, false, "Crate", 8.0f},
        {"triggers when asked", 100.0f, ~0, true, "Zone", 5.0f},
        {"crate's layer masked out: the floor", 100.0f, ~(1 << 8), false, "Ground", 10.0f},
        {"only the crate's layer", 100.0f, 1 << 8, false, "Crate", 8.0f},
        {"too short to reach anything", 7.9f, ~0, false, nullptr, 0.0f},
        {"infinite reach", Physics::kInfinity, ~(1 << 8), false, "Ground", 10.0f},
        {"no layer at all", 100.0f, 0, true, nullptr, 0.0f},
    };
    for (const Row& row : rows) {
        RaycastHit hit;
        const bool found =
            Physics::Raycast(from, down, row.maxDistance, hit, row.mask, row.triggers);
        // A wrong answer ends the test here, because the checks below read the hit's object and
        // compare it with a name that may be null.
        ASSERT_EQ(found, row.hit != nullptr) << row.what;
        if (!found) continue;
        EXPECT_EQ(hit.gameObject->name(), row.hit) << row.what;
        EXPECT_NEAR(hit.distance, row.distance, 1e-4f) << row.what;
        // The ray is vertical, so the point follows from the distance: 10 - 8 = 2 for the crate.
        EXPECT_NEAR(hit.point.y, 10.0f - row.distance, 1e-4f) << row.what;
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f) << row.what;
    }
}

TEST_F(RaycastTest, DirectionNeedNotBeUnitAndAZeroOneHitsNothing) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -5.0f, 0.0f}, 100.0f, hit));
    // Distance is in metres, not in multiples of the vector passed in: from 10 down to 2 is 8,
    // where multiples of 5 would give 1.6. The short call also shows the defaults: layer 8 is
    // included and the zone is skipped.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({0.0f, 10.0f, 0.0f}, glm::vec3(0.0f), 100.0f, hit));
}

TEST_F(RaycastTest, HitOnAChildOfABodyNamesTheChildItsBodyAndTheRoot) {
    GameObject* truck = GameObject::Create("Truck");
    truck->transform()->SetPosition({20.0f, 1.0f, 0.0f});
    Rigidbody* body = truck->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    // MakeBox sets world positions even under a parent, so the cab covers z 1 to 3 and the bed -3
    // to -1, both with their tops at y = 2.
    GameObject* cab = MakeBox("Cab", {20.0f, 1.0f, 2.0f}, glm::vec3(2.0f), truck->transform());
    GameObject* bed = MakeBox("Bed", {20.0f, 1.0f, -2.0f}, glm::vec3(2.0f), truck->transform());
    for (auto [z, expected] : {std::pair{2.0f, cab}, std::pair{-2.0f, bed}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({20.0f, 10.0f, z}, {0.0f, -1.0f, 0.0f}, 100.0f, hit));
        EXPECT_EQ(hit.gameObject, expected);
        EXPECT_EQ(hit.collider, expected->GetComponent<BoxCollider>());
        // The body sits on the parent, yet the hit still tells which child's collider was struck.
        EXPECT_EQ(hit.rigidbody, body);
        EXPECT_EQ(hit.root, truck->transform());
        EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    }
}

TEST_F(RaycastTest, SlantedRayOnARotatedBoxAndASphere) {
    GameObject* ramp = MakeBox("Ramp", {-20.0f, 0.0f, 0.0f}, {10.0f, 1.0f, 10.0f});
    ramp->transform()->SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
    RaycastHit hit;
    // At x = -20 the tilted top is about 0.577 m up, above the floor, so the ramp is met first.
    ASSERT_TRUE(Physics::Raycast({-20.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 100.0f, hit));
    EXPECT_EQ(hit.gameObject, ramp);
    // The top face through the centre at 0.5 m along its normal, tilted 30 degrees.
    EXPECT_NEAR(hit.point.y, 0.5f / std::cos(glm::radians(30.0f)), 1e-4f);
    // Turning up (0, 1, 0) by 30 degrees about Z gives (-sin 30, cos 30, 0), hence -0.5.
    EXPECT_NEAR(hit.normal.x, -0.5f, 1e-4f);

    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0.0f, 0.0f, 20.0f});
    ball->AddComponent<SphereCollider>()->radius = 2.0f;
    ASSERT_TRUE(Physics::Raycast({-10.0f, 0.0f, 20.0f}, {1.0f, 0.0f, 0.0f}, 100.0f, hit));
    EXPECT_EQ(hit.gameObject, ball);
    // The near side of the sphere is at x = -2, 8 m from the start at -10, and its normal points
    // back along the ray.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
}

TEST_F(RaycastTest, MeshAndHeightfieldSurfaces) {
    // A mesh ramp rising 1 m over 4 m along +X, at x 30..34.
    GameObject* ramp = GameObject::Create("MeshRamp");
    ramp->transform()->SetPosition({30.0f, 0.0f, 0.0f});
    // Two triangles share the diagonal from corner 0 to corner 2. The ray below lands exactly on
    // it, at local x 2, z 0, so a gap at the seam would let it through to the floor.
    ramp->AddComponent<MeshCollider>()->SetMesh({{0, 0, -2}, {4, 1, -2}, {4, 1, 2}, {0, 0, 2}},
                                                {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({32.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 100.0f, hit));
    EXPECT_EQ(hit.gameObject, ramp);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    EXPECT_GT(hit.normal.y, 0.9f) << "facing the ray";

    // A heightfield at x, z 40..50 whose height is 0.1 m per metre along X.
    GameObject* course = GameObject::Create("Course");
    // The object's position is the grid's low corner, not its centre: 11 samples 1 m apart span 10
    // m from there.
    course->transform()->SetPosition({40.0f, 0.0f, 40.0f});
    std::vector<float> heights;
    // Heights go row by row with the X column changing fastest. Swapping the two would make the
    // slope rise along Z instead.
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 11; ++c)
            heights.push_back(0.1f * static_cast<float>(c));
    course->AddComponent<HeightfieldCollider>()->SetHeights(11, 11, 1.0f, heights);
    // 0.5 and 3.25 fall between samples, so the height must be interpolated: 3.25 gives 0.325.
    for (float x : {0.5f, 3.25f, 9.0f}) {
        ASSERT_TRUE(Physics::Raycast({40.0f + x, 10.0f, 45.3f}, {0.0f, -1.0f, 0.0f}, 100.0f, hit))
            << x;
        EXPECT_EQ(hit.gameObject, course);
        EXPECT_NEAR(hit.point.y, 0.1f * x, 1e-3f) << "at x " << x;
    }
}

TEST_F(RaycastTest, BadMeshAndGridAreReportedAndHitNothing) {
    std::vector<std::string> errors;
    // The sink writes to a local vector by reference, so it must be taken out before this test
    // returns.
    auto previous = Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    GameObject* mesh = GameObject::Create("BadMesh");
    mesh->transform()->SetPosition({60.0f, 0.0f, 0.0f});
    // Three vertices allow indices 0 to 2, so 7 is out of range.
    mesh->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
    GameObject* grid = GameObject::Create("BadGrid");
    grid->transform()->SetPosition({70.0f, 0.0f, 0.0f});
    // A 3 by 3 grid needs nine heights and gets three.
    grid->AddComponent<HeightfieldCollider>()->SetHeights(3, 3, 1.0f, {0, 0, 0});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({60.2f, 10.0f, 0.2f}, {0, -1, 0}, 9.0f, hit));
    EXPECT_FALSE(Physics::Raycast({71.0f, 10.0f, 1.0f}, {0, -1, 0}, 9.0f, hit));
    // Restored before the ASSERT below, which would otherwise return early and leave a sink
    // pointing at a dead vector.
    Log::SetSink(previous);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("BadMesh"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("index 7"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("BadGrid"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace eng::test
