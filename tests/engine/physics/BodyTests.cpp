// Rigidbody: gravity, constraints, kinematic bodies, teleports, drag, centre of mass, and the
// fields the console reaches through the type registry.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng::test {
namespace {

// Advances single bodies by fixed steps and compares their motion with values worked out by hand.
// A test sets state on the Rigidbody or its Transform, calls Step, then reads either side, since
// the Transform follows a dynamic body and a Transform moved by hand carries the body along. The
// last two tests do without the fixture and check access by field name and the naming of material
// instances.
class BodyTest : public PhysicsTest {
protected:
    // Starts at y = 10, and its users make no ground, so only gravity and what the test applies
    // should move it.
    Rigidbody* FloatingBox() {
        Rigidbody* body = MakeBody("Box", {0.0f, 10.0f, 0.0f}, glm::vec3(1.0f), 10.0f);
        return body;
    }
};

TEST_F(BodyTest, FallsUnderGravityAndItsTransformFollows) {
    Rigidbody* body = FloatingBox();
    Step(50);
    // Semi-implicit Euler: after n steps of dt the drop is g dt^2 n (n + 1) / 2.
    const float drop = 9.81f * kStep * kStep * 50.0f * 51.0f / 2.0f;
    // With steps of 0.02 s the drop is 9.81 * 0.0004 * 1275 = 5.003 m, so y ends near 4.997. The
    // exact curve would give 4.905 m, far outside the tolerance.
    EXPECT_NEAR(body->transform()->position().y, 10.0f - drop, 1e-3f);
    EXPECT_NEAR(body->velocity().y, -9.81f, 1e-3f);
}

TEST_F(BodyTest, HandbrakeFreezesPositionAndLeavesRotationFree) {
    Rigidbody* body = FloatingBox();
    body->SetVelocity({3.0f, 0.0f, 0.0f});
    body->SetConstraints(kFreezePosition);
    // Read before any step: setting the constraint itself clears the velocity.
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f)) << "a frozen axis stops at once";
    body->AddTorque({0.0f, 50.0f, 0.0f}, ForceMode::Impulse);
    body->AddForce({500.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    Step(25);
    EXPECT_NEAR(glm::length(body->position() - glm::vec3(0.0f, 10.0f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_GT(std::fabs(body->angularVelocity().y), 1.0f);
    // w is the cosine of half the angle, so below 0.999 means a turn of more than about 5 degrees.
    // The absolute value is taken because q and -q are the same rotation.
    EXPECT_LT(std::fabs(body->rotation().w), 0.999f) << "it turned";
    body->SetConstraints(kConstraintsNone);
    Step(5);
    // Five steps drop it by 9.81 * 0.0004 * 15 = 0.059 m, to about 9.94.
    EXPECT_LT(body->position().y, 9.99f) << "free again, it falls";
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndIgnoresForces) {
    Rigidbody* body = FloatingBox();
    body->SetIsKinematic(true);
    body->AddForce({0.0f, 1000.0f, 0.0f});
    Step(10);
    // Exact equality is possible because neither gravity nor the force is integrated into a
    // kinematic body.
    EXPECT_EQ(body->position(), glm::vec3(0.0f, 10.0f, 0.0f));
    body->transform()->SetPosition({5.0f, 10.0f, 0.0f});
    Step();
    EXPECT_NEAR(body->position().x, 5.0f, 1e-5f);
    // Made dynamic again, it falls from where the Transform put it.
    body->SetIsKinematic(false);
    // Ten steps drop it by about 0.216 m, to 9.78, well under the limit checked below.
    Step(10);
    EXPECT_NEAR(body->position().x, 5.0f, 1e-4f);
    EXPECT_LT(body->position().y, 9.9f);
}

TEST_F(BodyTest, MovingTheTransformTeleportsAndKeepsTheVelocity) {
    Rigidbody* body = FloatingBox();
    body->SetUseGravity(false);
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    Step();
    body->transform()->SetPosition({100.0f, 3.0f, 0.0f});  // a script's reset
    Step();
    // The move is taken over before the step integrates, so one step at 1 m/s is added on top:
    // 100.02, not 100.
    EXPECT_NEAR(body->position().x, 100.0f + kStep, 1e-4f);
    EXPECT_NEAR(body->position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-5f);
}

TEST_F(BodyTest, DragSlowsByOnePlusDragTimesStepEachStep) {
    Rigidbody* body = FloatingBox();
    body->SetUseGravity(false);
    body->drag = 2.0f;
    body->angularDrag = 1.0f;
    body->SetVelocity({10.0f, 0.0f, 0.0f});
    body->SetAngularVelocity({0.0f, 5.0f, 0.0f});
    Step(50);
    // Each step divides the speed by 1.04, so 10 m/s falls to about 1.41 after 50 steps; the spin
    // is divided by 1.02 and falls from 5 to about 1.86.
    EXPECT_NEAR(body->velocity().x, 10.0f / std::pow(1.0f + 2.0f * kStep, 50.0f), 1e-3f);
    EXPECT_NEAR(body->angularVelocity().y, 5.0f / std::pow(1.0f + kStep, 50.0f), 1e-3f);
}

TEST_F(BodyTest, AngularVelocityIsCappedAtTheMaximum) {
    Rigidbody* body = FloatingBox();
    body->SetUseGravity(false);
    body->maxAngularVelocity = 5.0f;
    body->SetAngularVelocity({0.0f, 40.0f, 0.0f});
    Step();
    // Only the magnitude is compared: 40 rad/s has come down to 5 after one step.
    EXPECT_NEAR(glm::length(body->angularVelocity()), 5.0f, 1e-4f);
}

TEST_F(BodyTest, CentreOfMassDefaultsToTheCollidersAndMovesWithoutMovingTheBody) {
    GameObject* truck = GameObject::Create("Truck");
    truck->transform()->SetPosition({0.0f, 5.0f, 0.0f});
    Rigidbody* body = truck->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    // A cab of 2 m cubed ahead of a bed of the same size: the centre lies between them.
    MakeBox("Cab", {0.0f, 5.0f, 2.0f}, glm::vec3(2.0f), truck->transform());
    MakeBox("Bed", {0.0f, 5.0f, -2.0f}, glm::vec3(2.0f), truck->transform());
    Step();
    EXPECT_NEAR(glm::length(body->centerOfMass()), 0.0f, 1e-4f);
    body->SetCenterOfMass({0.0f, -0.5f, 1.0f});
    // The centre is set in the body's own space: (0, 5, 0) plus (0, -0.5, 1) gives (0, 4.5, 1).
    EXPECT_NEAR(glm::length(body->worldCenterOfMass() - glm::vec3(0.0f, 4.5f, 1.0f)), 0.0f, 1e-4f);
    Step(5);
    EXPECT_NEAR(glm::length(truck->transform()->position() - glm::vec3(0.0f, 5.0f, 0.0f)), 0.0f,
                1e-4f);
    // A push at the new centre moves the body without turning it.
    body->AddForceAtPosition({0.0f, 0.0f, 1000.0f}, body->worldCenterOfMass(), ForceMode::Impulse);
    Step(5);
    EXPECT_NEAR(glm::length(body->angularVelocity()), 0.0f, 1e-4f);
}

TEST(PhysicsTypes, ConsoleReachesTheBodysFieldsAndTheTransform) {
    World world;
    auto physics = PhysicsWorld::Create(world);
    world.AddSystem(physics.get());
    TypeRegistry& registry = TypeRegistry::Get();
    RegisterCoreTypes(registry);
    RegisterPhysicsTypes(registry);
    GameObject* object = GameObject::Create("Truck");
    Rigidbody* body = object->AddComponent<Rigidbody>();

    const TypeInfo* type = registry.Find("Rigidbody");
    ASSERT_NE(type, nullptr);
    // These must be ASSERTs, since the pointers are dereferenced just below.
    for (const char* name : {"velocity", "angularVelocity", "isKinematic", "mass"})
        ASSERT_NE(type->FindField(name), nullptr) << name;
    type->FindField("velocity")->set(body, Value(glm::vec3(1.0f, 2.0f, 3.0f)));
    type->FindField("angularVelocity")->set(body, Value(glm::vec3(0.0f, 0.5f, 0.0f)));
    type->FindField("mass")->set(body, Value(8000.0f));
    type->FindField("isKinematic")->set(body, Value(true));
    // Still set although isKinematic was written last: turning kinematic does not clear the stored
    // velocity.
    EXPECT_EQ(body->velocity(), glm::vec3(1.0f, 2.0f, 3.0f));
    // std::get throws if the Value holds another type, so this checks the field's type as well as
    // its number.
    EXPECT_EQ(std::get<glm::vec3>(type->FindField("angularVelocity")->get(body)),
              glm::vec3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(std::get<float>(type->FindField("mass")->get(body)), 8000.0f);
    EXPECT_TRUE(body->isKinematic());

    const FieldDesc* position = registry.Find("Transform")->FindField("position");
    ASSERT_NE(position, nullptr);
    position->set(object->transform(), Value(glm::vec3(4.0f, 5.0f, 6.0f)));
    // One step long, so the position written through the registry reaches the body within this
    // frame.
    world.Frame(0.02f);
    EXPECT_EQ(body->position(), glm::vec3(4.0f, 5.0f, 6.0f)) << "the kinematic body follows";

    for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider",
                             "HeightfieldCollider", "WheelCollider"})
        EXPECT_NE(registry.Find(name), nullptr) << name;
    const TypeInfo* wheel = registry.Find("WheelCollider");
    for (const char* name :
         {"radius", "suspensionDistance", "suspensionSpring", "forwardFriction", "sidewaysFriction",
          "motorTorque", "brakeTorque", "steerAngle", "wheelDampingRate", "rpm", "isGrounded"})
        EXPECT_NE(wheel->FindField(name), nullptr) << name;
    physics.reset();
}

TEST(PhysicMaterial, TheInstanceIsNamedAfterTheSharedMaterial) {
    World world;
    GameObject* ground = GameObject::Create("Grass");
    auto* box = ground->AddComponent<BoxCollider>();
    box->sharedMaterial.name = "DRVGrassPhysics";
    EXPECT_EQ(box->material().name, "DRVGrassPhysics (Instance)");
    // material() has already been called once, so a name kept from that first call would fail the
    // next check.
    box->sharedMaterial.name = "DRVSandPhysics";
    EXPECT_EQ(box->material().name, "DRVSandPhysics (Instance)") << "follows a new shared material";
}

}  // namespace
}  // namespace eng::test
