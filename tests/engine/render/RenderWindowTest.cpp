// Opens a real window (run under xvfb-run with Mesa's software renderer), draws a small
// scene and checks the screenshot.

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "tests/support/Picture.h"

namespace eng {
namespace {

using test::Picture;
using test::ReadPng;

// Each windowed test builds a small scene of game objects, steps it with world.Frame and then
// checks pixels. The fixture owns a 320 x 180 window, a Renderer and a PresentSystem, and
// registers the last two with the World, so a frame both draws and presents. Most tests then save
// a screenshot to a temporary PNG, read it back and probe fixed or projected positions; one reads
// a texture through GL instead. Fields set on components show only after another frame. The last
// test uses no fixture and needs no display.
class RenderWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // The fixed size keeps the pixel positions probed below valid, and without vsync a frame
        // does not wait for the display.
        window =
            Window::Open({.width = 320, .height = 180, .vsync = false, .resizable = false}, error);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // window.
        ASSERT_TRUE(window) << error;
        renderer = std::make_unique<Renderer>(window.get());
        present = std::make_unique<PresentSystem>(*renderer);
        world.AddSystem(renderer.get());
        world.AddSystem(present.get());
    }
    // The process id keeps test runs that share the temp folder from overwriting each other's
    // files; the name does the same for tests within one process.
    std::string TempPng(const char* name) {
        return (std::filesystem::temp_directory_path() /
                Str("cargohaul_", name, "_", ::getpid(), ".png"))
            .string();
    }

    // Members are destroyed in reverse order: the present system before the renderer it refers to,
    // the renderer before the window whose raw pointer it was given, and the world last.
    World world;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<PresentSystem> present;
};

TEST_F(RenderWindowTest, ScreenshotShowsTheLitBoxOnTheBlackClear) {
    auto* camObject = GameObject::Create("Camera");
    auto* camera = camObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Black();
    // An unturned camera looks along +Z, so the box at the origin is ahead, its nearest face 4 m
    // away.
    camObject->transform()->SetPosition({0, 0, -5});

    auto* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    // The light travels partly towards +Z, so it reaches the -Z face the camera sees: the cosine
    // there is cos 50 * cos 30 = 0.56.
    sun->transform()->SetEulerAngles({50, 30, 0});

    auto* box = GameObject::Create("Box")->AddComponent<MeshRenderer>();
    box->color = Color::Red();
    box->size = {2, 2, 2};
    // Off to the left and behind the camera: culled, never drawn.
    auto* behind = GameObject::Create("Behind")->AddComponent<MeshRenderer>();
    behind->transform()->SetPosition({0, 0, -20});

    for (int i = 0; i < 3; ++i)
        world.Frame(1.0f / 60.0f);
    // The counts are for one frame and do not add up over the three.
    EXPECT_EQ(renderer->lastFrameStats().drawn, 1);
    EXPECT_EQ(renderer->lastFrameStats().culled, 1);

    const std::string path = TempPng("box");
    std::string error;
    ASSERT_TRUE(renderer->SaveScreenshot(path, error)) << error;
    const Picture picture = ReadPng(path);
    // Removed before the picture is checked, so a failing pixel check leaves no file behind.
    std::remove(path.c_str());
    // Fatal on a mismatch, because the positions probed below only make sense at this size.
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 180);

    // The corner shows the clear colour, the centre the box: red, lit, no green or blue.
    EXPECT_EQ(picture.At(2, 2), glm::ivec3(0, 0, 0));
    const glm::ivec3 centre = picture.At(160, 90);
    EXPECT_GT(centre.x, 60);
    EXPECT_EQ(centre.y, 0);
    EXPECT_EQ(centre.z, 0);
    std::set<uint32_t> colours;
    // Four bytes a pixel; alpha is left out, so a difference in alpha alone does not count as
    // another colour.
    for (size_t i = 0; i < picture.rgba.size(); i += 4)
        colours.insert(picture.rgba[i] | picture.rgba[i + 1] << 8 | picture.rgba[i + 2] << 16);
    EXPECT_GT(colours.size(), 1u) << "the picture is all one colour";
}

TEST_F(RenderWindowTest, TheBoxCastsItsShadowOnTheGround) {
    auto* camObject = GameObject::Create("Camera");
    auto* camera = camObject->AddComponent<Camera>();
    camObject->transform()->SetPosition({0, 30, 0});
    camObject->transform()->SetEulerAngles({90, 0, 0});  // looking straight down

    auto* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    // At 60 degrees the light moves 1 / tan 60 = 0.577 m along +Z for each metre it falls. The top
    // edge at y = 2, z = 1 therefore lands at z = 2.15, and the spot probed at z = 1.6 is in
    // shade.
    sun->transform()->SetEulerAngles({60, 0, 0});  // down and towards +Z

    auto* ground = GameObject::Create("Ground")->AddComponent<MeshRenderer>();
    ground->mesh = MeshKind::Plane;
    ground->size = {40, 1, 40};
    ground->color = {0.5f, 0.5f, 0.5f, 1.0f};  // grey, so sunlight does not saturate
    auto* box = GameObject::Create("Box")->AddComponent<MeshRenderer>();
    box->size = {2, 2, 2};
    box->transform()->SetPosition({0, 1, 0});
    world.Frame(1.0f / 60.0f);
    // The ground counts as well as the box, since neither has castShadows switched off.
    EXPECT_EQ(renderer->lastFrameStats().shadowCasters, 2);

    const std::string path = TempPng("shadow");
    std::string error;
    ASSERT_TRUE(renderer->SaveScreenshot(path, error)) << error;
    const Picture picture = ReadPng(path);
    std::remove(path.c_str());
    // Screen points count y from the bottom and picture rows from the top, hence the flip: y = 0
    // is row 179 of 180. The parameter hides the fixture's world inside the lambda.
    auto groundAt = [&](glm::vec3 world) {
        const glm::vec3 p = camera->WorldToScreenPoint(world);
        return picture.At(static_cast<int>(p.x), picture.height - 1 - static_cast<int>(p.y)).x;
    };
    // The box's top (2 m) throws its shadow 1.15 m past its +Z side; the -Z side is in the sun.
    const int shaded = groundAt({0, 0, 1.6f}), sunny = groundAt({0, 0, -4});
    // The margin of 40 levels leaves room for ambient light in the shade but not for mere
    // rounding.
    EXPECT_LT(shaded + 40, sunny) << "shaded " << shaded << ", sunny " << sunny;
    // Without the light's shadows the same spot is as bright as the rest.
    sun->GetComponent<Light>()->shadows = false;
    world.Frame(1.0f / 60.0f);
    ASSERT_TRUE(renderer->SaveScreenshot(path, error)) << error;
    const Picture unshadowed = ReadPng(path);
    std::remove(path.c_str());
    const glm::vec3 p = camera->WorldToScreenPoint({0, 0, 1.6f});
    // Exact equality is possible because the ground is flat and of one colour, so sunlight gives
    // both spots the same value.
    EXPECT_EQ(unshadowed.At(static_cast<int>(p.x), unshadowed.height - 1 - static_cast<int>(p.y)).x,
              sunny);
}

TEST_F(RenderWindowTest, AtNightLampsLightTheirPoolAndEmissivePartsGlow) {
    auto* camObject = GameObject::Create("Camera");
    auto* camera = camObject->AddComponent<Camera>();
    camObject->transform()->SetPosition({0, 30, 0});
    camObject->transform()->SetEulerAngles({90, 0, 0});
    auto* night = GameObject::Create("Night")->AddComponent<RenderSettings>();
    // With no ambient light, ground the lamp does not reach must come out black, which the limits
    // of 3 below rely on.
    night->ambientLight = Color::Black();  // no sun either: only the lamp lights
    auto* ground = GameObject::Create("Ground")->AddComponent<MeshRenderer>();
    ground->mesh = MeshKind::Plane;
    ground->size = {40, 1, 40};
    ground->color = {0.5f, 0.5f, 0.5f, 1.0f};
    auto* lamp = GameObject::Create("Lamp")->AddComponent<Light>();
    lamp->type = LightType::Point;
    lamp->range = 6.0f;
    // The lamp hangs 2 m up, so the probed ground lies at these distances: 2 m right below, 4.47 m
    // at z = 4, 7.28 m at z = -7 and 6.32 m at the origin. Only the first two are within the range
    // of 6.
    lamp->transform()->SetPosition({6, 2, 0});
    auto* bulb = GameObject::Create("Bulb")->AddComponent<MeshRenderer>();
    bulb->material = MaterialKind::Emissive;
    bulb->color = {1.0f, 0.8f, 0.2f, 1.0f};
    bulb->size = {2, 0.2f, 2};
    bulb->transform()->SetPosition({-6, 0.1f, 0});
    world.Frame(1.0f / 60.0f);

    const std::string path = TempPng("night");
    std::string error;
    ASSERT_TRUE(renderer->SaveScreenshot(path, error)) << error;
    const Picture picture = ReadPng(path);
    std::remove(path.c_str());
    auto at = [&](glm::vec3 world) {
        const glm::vec3 p = camera->WorldToScreenPoint(world);
        return picture.At(static_cast<int>(p.x), picture.height - 1 - static_cast<int>(p.y));
    };
    EXPECT_GT(at({6, 0, 0}).x, 40) << "under the lamp";
    EXPECT_GT(at({6, 0, 0}).x, at({6, 0, 4}).x + 20) << "the pool fades with distance";
    EXPECT_LT(at({6, 0, -7}).x, 3) << "beyond the lamp's range";
    EXPECT_LT(at({0, 0, 0}).x, 3);
    // The bulb's top is at y = 0.1 + 0.1 = 0.2. It is 12 m from the lamp, so its brightness is its
    // own: 1.0 and 0.8 of 255 are 255 and 204.
    EXPECT_NEAR(at({-6, 0.2f, 0}).x, 255, 2) << "the emissive part, unlit, at its own colour";
    EXPECT_NEAR(at({-6, 0.2f, 0}).y, 204, 2);
}

TEST_F(RenderWindowTest, SeeThroughBoxesBlendFarthestFirst) {
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Black();
    // Made near first, so only the sorting can put the far one first.
    auto* nearBox = GameObject::Create("Near")->AddComponent<MeshRenderer>();
    nearBox->color = {1, 0, 0, 0.5f};
    nearBox->size = {2, 2, 2};
    nearBox->transform()->SetPosition({0, 0, 5});
    auto* farBox = GameObject::Create("Far")->AddComponent<MeshRenderer>();
    farBox->color = {0, 0, 1, 0.5f};
    farBox->size = {4, 4, 4};
    // The front faces, 2 m wide at 4 m and 4 m wide at 8 m, look equally large, so both boxes
    // cover the centre pixel.
    farBox->transform()->SetPosition({0, 0, 10});
    world.Frame(1.0f / 60.0f);

    const std::string path = TempPng("blend");
    std::string error;
    ASSERT_TRUE(renderer->SaveScreenshot(path, error)) << error;
    const Picture picture = ReadPng(path);
    std::remove(path.c_str());
    // Far blue first, then near red over it: red weighs twice as much as blue in the middle.
    const glm::ivec3 centre = picture.At(160, 90);
    // At alpha 0.5 the right order weighs red 0.5 and blue 0.25. The wrong order swaps them, and
    // this check fails.
    EXPECT_GT(centre.x, centre.z + 10) << centre.x << " red, " << centre.z << " blue";
    // Some blue must remain: the near box may not hide the far one through the depth test.
    EXPECT_GT(centre.z, 0);
}

TEST_F(RenderWindowTest, OverlaysDrawAfterTheWorldAndShowInTheScreenshot) {
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Black();
    int overlayCalls = 0;
    // The callback holds a reference to a local of this test, so no frame may be drawn after the
    // body returns.
    renderer->AddOverlay([&] {
        ++overlayCalls;
        // Stands in for the UI: paints a green square over the bottom-left corner.
        glEnable(GL_SCISSOR_TEST);
        // glClear obeys the scissor box, whose origin is the bottom-left. The square covers
        // picture rows 160 to 179, so the probe at row 175 falls inside it.
        glScissor(0, 0, 20, 20);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Left enabled, the scissor would confine later clears and draws in this context to the
        // square.
        glDisable(GL_SCISSOR_TEST);
    });
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(overlayCalls, 1);

    const std::string path = TempPng("overlay");
    std::string error;
    ASSERT_TRUE(renderer->SaveScreenshot(path, error)) << error;
    const Picture picture = ReadPng(path);
    std::remove(path.c_str());
    ASSERT_EQ(picture.height, 180);
    EXPECT_EQ(picture.At(5, 175), glm::ivec3(0, 255, 0));  // bottom-left, the overlay
    EXPECT_EQ(picture.At(300, 5), glm::ivec3(0, 0, 0));    // top-right, the clear
}

TEST_F(RenderWindowTest, CameraDrawsIntoItsTargetTexture) {
    auto* camObject = GameObject::Create("Overhead");
    auto* camera = camObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color{0, 0, 1, 1};
    camera->targetTexture = std::make_shared<RenderTexture>(64, 64);
    camObject->transform()->SetPosition({0, 10, 0});
    camObject->transform()->SetEulerAngles({90, 0, 0});  // looking down
    world.Frame(1.0f / 60.0f);

    // Must be fatal: binding id 0 would make the read below use the default texture instead of the
    // camera's target.
    ASSERT_NE(camera->targetTexture->glId(), 0u);
    // glGetTexImage does not know the buffer's size, so it must hold the whole image: 64 * 64
    // pixels of 4 bytes, 16384 in all.
    std::vector<uint8_t> pixels(64 * 64 * 4);
    glBindTexture(GL_TEXTURE_2D, camera->targetTexture->glId());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The scene has no renderers, so the first pixel is the clear colour; bytes 0 and 2 are its
    // red and blue.
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[2], 255);
}

TEST(RenderHeadlessTest, ScreenshotWithoutAWindowSaysSo) {
    // A null window makes the renderer headless; it must report that through the return value and
    // the error text.
    Renderer renderer(nullptr);
    std::string error;
    EXPECT_FALSE(renderer.SaveScreenshot("never.png", error));
    EXPECT_NE(error.find("headless"), std::string::npos) << error;
}

}  // namespace
}  // namespace eng
