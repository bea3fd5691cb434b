// The Animator's rig eases to the pose of the state its parameter picks, in frame time, and
// stays put when no state has the parameter's value.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Animator.h"

namespace eng {
namespace {

TEST(AnimatorTest, TheRigEasesToThePickedStatesPoseAndStaysWithoutOne) {
    World world;
    Time::SetTimeScale(0.0f);  // a menu's stopped game time does not hold the rig
    GameObject* near = GameObject::Create("Near");
    near->transform()->SetPosition({0, 0, 0});
    GameObject* far = GameObject::Create("Far");
    far->transform()->SetPositionAndRotation({10, 4, -6}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    auto* rig = GameObject::Create("Rig")->AddComponent<Animator>();
    rig->states = {{0, near->transform()}, {1, far->transform()}};
    rig->blendSeconds = 0.25f;

    rig->SetInteger("AnimeNum", 1);
    world.Frame(1.0f / 60.0f);
    const float firstStep = glm::length(rig->transform()->position());
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(firstStep, glm::length(far->transform()->position()));
    for (int i = 0; i < 120; ++i) world.Frame(1.0f / 60.0f);
    EXPECT_LT(glm::length(rig->transform()->position() - far->transform()->position()), 0.01f);
    EXPECT_GT(glm::dot(rig->transform()->rotation(), far->transform()->rotation()), 0.999f);

    rig->SetInteger("AnimeNum", 5);  // no such state
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60.0f);
    EXPECT_LT(glm::length(rig->transform()->position() - far->transform()->position()), 0.01f);
    EXPECT_EQ(rig->GetInteger("AnimeNum"), 5);
    EXPECT_EQ(rig->GetInteger("Other"), 0);
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace eng
