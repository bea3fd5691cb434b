// Drawing between physics steps: at 60 frames a second over 0.02 s steps a steadily moving
// body is drawn advancing by the same amount every frame, while scripts between frames keep
// reading the pose of the latest step.
#include <vector>

#include "PhysicsFixture.h"

namespace eng::test {
namespace {

// Records, while the frame is drawn, where a Transform is.
class DrawnRecorder : public EngineSystem {
public:
    explicit DrawnRecorder(const Transform* t) : watched(t) {}
    void Render() override { drawn.push_back(watched->position()); }
    const Transform* watched;
    std::vector<glm::vec3> drawn;
};

class DrawnPoseTest : public PhysicsTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kSpeed = 6.0f;  // m/s along x

    // A body gliding at kSpeed with no gravity, and a camera riding on it.
    Rigidbody* Glider() {
        Rigidbody* body = MakeBody("Glider", {0.0f, 5.0f, 0.0f}, glm::vec3(1.0f), 100.0f);
        body->SetUseGravity(false);
        body->SetVelocity({kSpeed, 0.0f, 0.0f});
        rider = GameObject::Create("Rider", body->transform())->transform();
        rider->SetLocalPosition({0.0f, 2.0f, -6.0f});
        return body;
    }
    Transform* rider = nullptr;
};

TEST_F(DrawnPoseTest, SteadyBodyAndWhatRidesOnItAdvanceEvenlyEveryFrame) {
    Rigidbody* body = Glider();
    DrawnRecorder bodyDrawn(body->transform()), riderDrawn(rider);
    world.AddSystem(&bodyDrawn);
    world.AddSystem(&riderDrawn);
    std::vector<float> truePositions;
    for (int frame = 0; frame < 60; ++frame) {
        world.Frame(kFrame);
        truePositions.push_back(body->transform()->position().x);
    }
    world.RemoveSystem(&bodyDrawn);
    world.RemoveSystem(&riderDrawn);

    // From the second frame (the first step) on, the drawn pose trails the true motion by one
    // step and moves kSpeed / 60 a frame; without interpolation every sixth frame would repeat.
    for (size_t i = 2; i < bodyDrawn.drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bodyDrawn.drawn[i].x - bodyDrawn.drawn[i - 1].x, kSpeed * kFrame, 1e-4f);
        EXPECT_NEAR(riderDrawn.drawn[i].x - riderDrawn.drawn[i - 1].x, kSpeed * kFrame, 1e-4f);
        EXPECT_NEAR(riderDrawn.drawn[i].z - bodyDrawn.drawn[i].z, -6.0f, 1e-4f);
    }
    // Between frames the Transform holds the true pose: a whole number of steps' travel.
    for (float x : truePositions) {
        const float steps = x / (kSpeed * kStep);
        EXPECT_NEAR(steps, std::round(steps), 1e-3f) << x;
    }
}

TEST_F(DrawnPoseTest, ABodyBelowAMovingBodyIsDrawnAtItsOwnPoseNotTwiceOffset) {
    Rigidbody* truck = Glider();
    // A trailer as the game keeps it: its own body, a child of the truck's object.
    GameObject* trailerObject = MakeBox("Trailer", {0.0f, 5.0f, -8.0f}, glm::vec3(1.0f), truck->transform());
    Rigidbody* trailer = trailerObject->AddComponent<Rigidbody>();
    trailer->SetUseGravity(false);
    trailer->SetVelocity({2.0f * kSpeed, 0.0f, 0.0f});  // pulling away: its own motion shows
    DrawnRecorder truckDrawn(truck->transform()), trailerDrawn(trailerObject->transform());
    world.AddSystem(&truckDrawn);
    world.AddSystem(&trailerDrawn);
    for (int frame = 0; frame < 30; ++frame)
        world.Frame(kFrame);
    world.RemoveSystem(&truckDrawn);
    world.RemoveSystem(&trailerDrawn);
    for (size_t i = 2; i < trailerDrawn.drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(trailerDrawn.drawn[i].x - trailerDrawn.drawn[i - 1].x, 2.0f * kSpeed * kFrame, 1e-4f);
        EXPECT_NEAR(truckDrawn.drawn[i].x - truckDrawn.drawn[i - 1].x, kSpeed * kFrame, 1e-4f);
    }
    const float steps = trailerObject->transform()->position().x / (2.0f * kSpeed * kStep);
    EXPECT_NEAR(steps, std::round(steps), 1e-3f) << "true poses back between frames";
}

TEST_F(DrawnPoseTest, MovedByAScriptItIsDrawnWhereItWasPut) {
    Rigidbody* body = Glider();
    for (int frame = 0; frame < 10; ++frame)
        world.Frame(kFrame);
    DrawnRecorder drawn(body->transform());
    world.AddSystem(&drawn);
    body->transform()->SetPosition({100.0f, 5.0f, 0.0f});  // the reset button
    world.Frame(0.001f);                                   // too short for a step
    body->SetPosition({-50.0f, 5.0f, 0.0f});               // a teleport through the body
    world.Frame(0.001f);
    world.RemoveSystem(&drawn);
    ASSERT_EQ(drawn.drawn.size(), 2u);
    EXPECT_NEAR(drawn.drawn[0].x, 100.0f, 1e-4f);
    EXPECT_NEAR(drawn.drawn[1].x, -50.0f, 1e-4f);
}

TEST_F(DrawnPoseTest, KinematicBodyIsDrawnAtItsTransform) {
    Rigidbody* body = Glider();
    body->SetIsKinematic(true);
    DrawnRecorder drawn(body->transform());
    world.AddSystem(&drawn);
    for (int frame = 1; frame <= 5; ++frame) {
        body->transform()->SetPosition({frame * 1.0f, 5.0f, 0.0f});
        world.Frame(kFrame);
    }
    world.RemoveSystem(&drawn);
    for (size_t i = 0; i < drawn.drawn.size(); ++i)
        EXPECT_NEAR(drawn.drawn[i].x, i + 1.0f, 1e-5f);
}

}  // namespace
}  // namespace eng::test
