// The offroad scene caps the program at 60 frames a second, and the cap outlives the scene.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "game/offroad/OffroadManager.h"

namespace game {
namespace {

// Starts an OffroadManager in a bare world and reads the frame rate target it leaves behind. The
// target is static and outlives the world, so it is set to -1 before and after each test to keep
// one test's 60 out of the next.
class FrameCapTest : public ::testing::Test {
protected:
    FrameCapTest() { eng::Application::SetTargetFrameRate(-1); }
    ~FrameCapTest() override { eng::Application::SetTargetFrameRate(-1); }
    eng::World world;
};

TEST_F(FrameCapTest, StartCapsAtSixtyOnlyWhenUseFrameCapIsSet) {
    for (const bool useFrameCap : {true, false}) {
        eng::Application::SetTargetFrameRate(-1);
        eng::GameObject* object = eng::GameObject::Create("Offroad");
        object->AddComponent<OffroadManager>()->UseFrameCap = useFrameCap;
        // The cap is applied during this frame, so UseFrameCap has to be set before it.
        world.Frame(1.0f / 60.0f);
        EXPECT_EQ(eng::Application::targetFrameRate(), useFrameCap ? 60 : -1) << useFrameCap;
        eng::Destroy(object);
        world.Frame(1.0f / 60.0f);
    }
}

TEST_F(FrameCapTest, TheCapStaysAfterTheManagerIsGone) {
    eng::GameObject* object = eng::GameObject::Create("Offroad");
    // UseFrameCap is left alone here, so the expected 60 also relies on it being on by default.
    object->AddComponent<OffroadManager>();
    world.Frame(1.0f / 60.0f);
    eng::Destroy(object);
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(eng::Application::targetFrameRate(), 60);
}

}  // namespace
}  // namespace game
