// Camera matrices: +Z forward, screen points from the bottom-left, rays back through them.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_access.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        object = GameObject::Create("Camera");
        camera = object->AddComponent<Camera>();
    }
    World world;
    GameObject* object = nullptr;
    Camera* camera = nullptr;
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, PointAheadLandsInTheMiddleAtItsDistance) {
    object->transform()->SetPosition({10, 2, -3});
    object->transform()->SetEulerAngles({0, 90, 0});  // facing +X
    const glm::vec3 p = camera->WorldToScreenPoint({20, 2, -3});
    ExpectNear(p, {640, 360, 10});
    // Right of the camera (towards -Z when facing +X) shows right of centre; up shows up.
    EXPECT_GT(camera->WorldToScreenPoint({20, 2, -4}).x, 640.0f);
    EXPECT_GT(camera->WorldToScreenPoint({20, 3, -3}).y, 360.0f);
    // Behind the camera: negative distance.
    EXPECT_LT(camera->WorldToScreenPoint({0, 2, -3}).z, 0.0f);
}

TEST_F(CameraTest, VerticalFieldOfViewSpansTheScreenHeight) {
    camera->fieldOfView = 90.0f;
    // At distance 5, a 90 degree vertical view reaches 5 m up: the top edge of the screen.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 5, 5}).y, 720.0f, 0.01f);
    // Horizontally the aspect ratio widens it: 5 m * 16/9 reaches the right edge.
    EXPECT_NEAR(camera->WorldToScreenPoint({5.0f * 16.0f / 9.0f, 0, 5}).x, 1280.0f, 0.01f);
}

TEST_F(CameraTest, OrthographicShowsItsSizeAboveAndBelowAtAnyDistance) {
    camera->orthographic = true;
    camera->orthographicSize = 50.0f;
    for (float distance : {1.0f, 100.0f, 900.0f}) {
        EXPECT_NEAR(camera->WorldToScreenPoint({0, 50, distance}).y, 720.0f, 0.01f);
        EXPECT_NEAR(camera->WorldToScreenPoint({0, -25, distance}).y, 180.0f, 0.01f);
    }
}

TEST_F(CameraTest, ScreenPointToRayGoesBackThroughTheWorldPoint) {
    object->transform()->SetPosition({1, 8, -20});
    object->transform()->SetEulerAngles({25, -40, 0});
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        const glm::vec3 target(-6, 1, 4);
        const glm::vec3 screen = camera->WorldToScreenPoint(target);
        const Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
        // The target lies on the ray, screen.z metres along the view axis.
        const glm::vec3 toTarget = target - ray.origin;
        const glm::vec3 closest = ray.origin + ray.direction * glm::dot(toTarget, ray.direction);
        ExpectNear(closest, target, 2e-3f);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    }
}

TEST_F(CameraTest, AspectFollowsTheTargetTextureOrTheRect) {
    EXPECT_FLOAT_EQ(camera->aspect(), 1280.0f / 720.0f);
    camera->rect = {0.0f, 0.0f, 0.25f, 1.0f};
    EXPECT_EQ(camera->pixelWidth(), 320);
    EXPECT_FLOAT_EQ(camera->aspect(), 320.0f / 720.0f);
    camera->targetTexture = std::make_shared<RenderTexture>(256, 128);  // made on the CPU side only
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    EXPECT_EQ(camera->targetTexture->glId(), 0u);  // no context: no GL object
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    object->SetTag("MainCamera");
    auto* other = GameObject::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_EQ(Camera::allCameras().size(), 2u);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{other});
    other->gameObject()->SetActive(false);
    EXPECT_TRUE(Camera::allCameras().empty());
}

}  // namespace
}  // namespace eng
