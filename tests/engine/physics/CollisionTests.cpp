// Collision callbacks: once per new contact pair, with points and normals, to both sides.
#include "EventRecorder.h"
#include "PhysicsFixture.h"

namespace eng::test {
namespace {

// Drops boxes onto a ground and reads what EventRecorder components logged. Recorders are attached
// before Simulate so that the first hit is caught. Each logged string names the object on the
// other side, and the stored Collision is told from the receiver's view, so normals and velocities
// have opposite signs on the two sides.
class CollisionTest : public PhysicsTest {};

TEST_F(CollisionTest, DroppedCrateReportsOneEnterOnEachSideAndNoneWhileResting) {
    GameObject* ground = MakeGround();
    auto* groundEvents = ground->AddComponent<EventRecorder>();
    Rigidbody* crate = MakeBody("Crate", {0.0f, 3.0f, 0.0f}, glm::vec3(1.0f), 50.0f);
    auto* crateEvents = crate->gameObject()->AddComponent<EventRecorder>();
    Simulate(3.0f);  // falls 2.5 m in about 0.7 s, then rests
    // The whole list is compared, so a second enter while the crate rests would fail here.
    ASSERT_EQ(crateEvents->events, std::vector<std::string>{"Collision Ground"});
    ASSERT_EQ(groundEvents->events, std::vector<std::string>{"Collision Crate"});

    const Collision& onCrate = crateEvents->collisions.front();
    EXPECT_EQ(onCrate.collider, ground->GetComponent<BoxCollider>());
    EXPECT_EQ(onCrate.rigidbody, nullptr) << "the ground is static";
    ASSERT_FALSE(onCrate.contacts.empty());
    for (const ContactPoint& p : onCrate.contacts) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "from the ground towards the crate";
        EXPECT_NEAR(p.point.y, 0.0f, 0.1f) << "a point of the first, deepest contact";
    }
    // The crate hit the ground at about sqrt(2 g h) = 7 m/s, moving down.
    EXPECT_LT(onCrate.relativeVelocity.y, -6.0f);

    const Collision& onGround = groundEvents->collisions.front();
    // Seen from the ground, the other side does have a body.
    EXPECT_EQ(onGround.rigidbody, crate);
    EXPECT_EQ(onGround.gameObject, crate->gameObject());
    EXPECT_NEAR(onGround.contacts.front().normal.y, -1.0f, 1e-3f);
    // Relative velocity is the receiver's own minus the other's: about -7 - 0 for the crate, 0 -
    // (-7) for the ground.
    EXPECT_GT(onGround.relativeVelocity.y, 6.0f);
}

TEST_F(CollisionTest, ChildColliderOfABodyReachesTheChildAndTheBody) {
    MakeGround();
    GameObject* truck = GameObject::Create("Truck");
    truck->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    truck->AddComponent<Rigidbody>()->SetMass(1000.0f);
    auto* truckEvents = truck->AddComponent<EventRecorder>();
    // The cab has the collider but no Rigidbody, the truck the reverse, yet both are told once.
    GameObject* cab = MakeBox("Cab", {0.0f, 2.0f, 0.0f}, glm::vec3(1.0f), truck->transform());
    auto* cabEvents = cab->AddComponent<EventRecorder>();
    Simulate(2.0f);
    EXPECT_EQ(truckEvents->events, std::vector<std::string>{"Collision Ground"});
    EXPECT_EQ(cabEvents->events, std::vector<std::string>{"Collision Ground"});
}

TEST_F(CollisionTest, EachNewPairEntersAgain) {
    MakeGround();
    // Its underside starts 0.1 m above the ground, so the first contact is a real landing.
    Rigidbody* crate = MakeBody("Crate", {0.0f, 0.6f, 0.0f}, glm::vec3(1.0f), 50.0f);
    auto* events = crate->gameObject()->AddComponent<EventRecorder>();
    Simulate(1.0f);
    // Lifted clear of the ground and dropped again: a new contact.
    crate->SetPosition({0.0f, 2.0f, 0.0f});
    // Clears any speed left over, so the second fall starts from rest.
    crate->SetVelocity(glm::vec3(0.0f));
    // The 1.5 m fall takes about 0.55 s, which leaves time to land and settle.
    Simulate(1.5f);
    EXPECT_EQ(events->Count("Collision Ground"), 2);
}

}  // namespace
}  // namespace eng::test
