// HitchJoint: a ball joint holding a point of one body to another body or to the world.
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

namespace eng::test {
namespace {

class JointTest : public PhysicsTest {};

TEST_F(JointTest, PendulumSwingsOnItsPointAndFallsWhenTheJointIsOff) {
    // A box hung 2 m below a point in the world, pushed sideways.
    Rigidbody* bob = MakeBody("Bob", {0.0f, 10.0f, 0.0f}, glm::vec3(0.5f), 20.0f);
    bob->SetUseGravity(true);
    auto* joint = bob->gameObject()->AddComponent<HitchJoint>();
    joint->anchor = {0.0f, 2.0f, 0.0f};
    bob->SetVelocity({3.0f, 0.0f, 0.0f});
    const glm::vec3 pivot{0.0f, 12.0f, 0.0f};
    float farthest = 0.0f, widest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        Step();
        farthest = std::max(farthest, std::fabs(glm::length(bob->position() - pivot) - 2.0f));
        widest = std::max(widest, std::fabs(bob->position().x));
    }
    EXPECT_LT(farthest, 0.05f) << "the string keeps its length";
    EXPECT_GT(widest, 0.5f) << "it swung";

    joint->SetEnabled(false);
    const float y = bob->position().y;
    Simulate(1.0f);
    EXPECT_LT(bob->position().y, y - 3.0f) << "let go, it falls";
}

TEST_F(JointTest, HeldPointDoesNotWanderWhenTheBodiesAreRebuiltUnderLoad) {
    // A trailer-like body hangs off a heavy body held still; its centre of mass is set again
    // every step, which rebuilds both bodies in Bullet and remakes the joint each time. The
    // joint must keep holding the same point of the heavy body, not the stretched one.
    Rigidbody* anchorBody = MakeBody("Truck", {0.0f, 10.0f, 0.0f}, {2.0f, 1.0f, 6.0f}, 8000.0f);
    anchorBody->SetIsKinematic(true);
    Rigidbody* hung = MakeBody("Trailer", {0.0f, 10.0f, -6.0f}, {2.0f, 1.0f, 6.0f}, 5000.0f);
    auto* joint = hung->gameObject()->AddComponent<HitchJoint>();
    joint->connectedBody = anchorBody;
    joint->anchor = {0.0f, 0.0f, 3.0f};
    const glm::vec3 seat = anchorBody->transform()->TransformPoint({0.0f, 0.0f, -3.0f});
    for (int i = 0; i < 300; ++i) {
        hung->SetCenterOfMass({0.0f, 0.0f, i % 2 ? -0.5f : -0.4f});
        Step();
    }
    const glm::vec3 pin = hung->transform()->TransformPoint(joint->anchor);
    EXPECT_LT(glm::length(pin - seat), 0.05f) << "as much as the joint gives under the load, no more";
}

TEST_F(JointTest, AngularLimitStopsTheTurnAboutThatAxisOnly) {
    // Two floating bodies joined end to end; the second is twisted about its up axis. A yaw
    // limit stops it there, where a plain ball joint lets it go round.
    struct Row {
        glm::vec3 limit;  // degrees about right, up, forward
        float most;       // the yaw reached, at most (degrees)
        float least;      // and at least
    } rows[] = {{{0, 0, 0}, 360, 120}, {{0, 30, 0}, 31.5f, 28}, {{10, 45, 10}, 46.5f, 43}};
    for (const Row& row : rows) {
        World rowWorld;
        auto rowPhysics = MakePhysics(rowWorld);
        Rigidbody* front = MakeBody("Front", {0, 10, 0}, {2, 1, 4}, 8000.0f);
        Rigidbody* back = MakeBody("Back", {0, 10, -5}, {2, 1, 4}, 5000.0f);
        front->SetUseGravity(false);
        back->SetUseGravity(false);
        auto* joint = back->gameObject()->AddComponent<HitchJoint>();
        joint->connectedBody = front;
        joint->anchor = {0, 0, 2.5f};
        joint->angularLimit = row.limit;
        float yaw = 0.0f;
        for (int i = 0; i < 150; ++i) {
            back->AddTorque({0, 10000, 0});
            rowWorld.Frame(kStep);
            const glm::vec3 f = glm::inverse(front->rotation()) * (back->rotation() * glm::vec3(0, 0, 1));
            yaw = std::max(yaw, glm::degrees(std::acos(std::clamp(f.z, -1.0f, 1.0f))));
        }
        SCOPED_TRACE(row.limit.y);
        EXPECT_LE(yaw, row.most);
        EXPECT_GE(yaw, row.least);
        const glm::vec3 pin = back->transform()->TransformPoint(joint->anchor);
        EXPECT_LT(glm::distance(pin, front->transform()->TransformPoint({0, 0, -2.5f})), 0.05f);
        rowPhysics.reset();
    }
}

}  // namespace
}  // namespace eng::test
