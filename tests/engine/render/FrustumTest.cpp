// Frustum culling: what a camera can see stays, what it cannot goes.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"

namespace eng {
namespace {

TEST(FrustumTest, BoxesAgainstACameraAtTheOriginLookingAlongZ) {
    // The screen's shape sets the camera's aspect ratio and so the side planes; it has to be in
    // place before the frustum is taken.
    Screen::SetSize(1280, 720);
    World world;
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->fieldOfView = 60.0f;
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 200.0f;
    const Frustum frustum = camera->frustum();

    // At distance 20 the view reaches 20 * tan(30°) = 11.5 m up and, times 16/9, 20.5 m sideways.
    // The box centred at x = -22 is 10 wide and reaches in to -17, so it shows; the one at -50
    // ends at -49. The wall's corners lie at x = ±500, all outside the view, so checking corners
    // alone would lose it.
    struct Case {
        const char* what;
        glm::vec3 centre, size;
        bool visible;
    } cases[] = {
        {"straight ahead", {0, 0, 20}, {2, 2, 2}, true},
        {"behind the camera", {0, 0, -20}, {2, 2, 2}, false},
        {"beyond the far plane", {0, 0, 210}, {2, 2, 2}, false},
        {"straddling the far plane", {0, 0, 200}, {2, 2, 2}, true},
        {"around the camera itself", {0, 0, 0}, {4, 4, 4}, true},
        {"far to the left", {-50, 0, 20}, {2, 2, 2}, false},
        {"poking in from the left", {-22, 0, 20}, {10, 2, 2}, true},  // half-width there ~20.5
        {"above the view", {0, 30, 20}, {2, 2, 2}, false},
        {"a long wall across the view", {0, 0, 50}, {1000, 5, 1}, true},
        {"between the camera and the near plane", {0, 0, 0.2f}, {0.1f, 0.1f, 0.1f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frustum.Intersects(Bounds::FromCenterSize(c.centre, c.size)), c.visible)
            << c.what;
    EXPECT_FALSE(frustum.Intersects(Bounds{})) << "an empty box";
}

TEST(FrustumTest, PlanesFollowTheCameraPose) {
    Screen::SetSize(1280, 720);
    World world;
    auto* object = GameObject::Create("Camera");
    auto* camera = object->AddComponent<Camera>();
    object->transform()->SetPosition({100, 0, 0});
    object->transform()->SetEulerAngles({0, -90, 0});  // facing -X
    const Frustum frustum = camera->frustum();
    EXPECT_TRUE(frustum.Intersects(Bounds::FromCenterSize({50, 0, 0}, {1, 1, 1})));
    EXPECT_FALSE(frustum.Intersects(Bounds::FromCenterSize({150, 0, 0}, {1, 1, 1})));
    // The field of view is left at its default here. This box is 50 m ahead, so the check holds
    // while the view reaches less than about 79 m sideways at that distance.
    EXPECT_FALSE(
        frustum.Intersects(Bounds::FromCenterSize({50, 0, 80}, {1, 1, 1})));  // off to the side
}

TEST(FrustumTest, WorldBoundsOfARendererFollowItsPoseAndSize) {
    World world;
    auto* object = GameObject::Create("Box");
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->size = {4, 2, 10};
    object->transform()->SetPosition({5, 1, 0});
    object->transform()->SetEulerAngles({0, 90, 0});  // the long side now along X
    // Turned by 90°, the size of 4 x 2 x 10 spans 10 along X and 4 along Z. Around (5, 1, 0) that
    // gives x from 0 to 10, y from 0 to 2 and z from -2 to 2.
    const Bounds b = renderer->worldBounds();
    EXPECT_NEAR(b.min.x, 0.0f, 1e-4f);
    EXPECT_NEAR(b.max.x, 10.0f, 1e-4f);
    EXPECT_NEAR(b.min.z, -2.0f, 1e-4f);
    EXPECT_NEAR(b.max.y, 2.0f, 1e-4f);
    // A child of a scaled parent: scale carries through.
    auto* child = GameObject::Create("Child", object->transform());
    child->transform()->SetLocalPosition({0, 0, 0});
    object->transform()->SetLocalScale({2, 2, 2});
    auto* small = child->AddComponent<MeshRenderer>();
    // The child keeps its default size, 1 m high, and the parent's scale of 2 doubles it. The
    // scale was set after the child was attached, so the bounds must follow the parent's current
    // pose.
    EXPECT_NEAR(small->worldBounds().size().y, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace eng
