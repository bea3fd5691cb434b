// Draws the UI into a real window (run under xvfb-run with Mesa's software renderer) and
// checks the screenshot: a tinted rectangle, a picture from a PNG file and a picture the GUI
// turns about a point.

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GLUIBackend.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/support/Picture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

using test::Picture;
using test::ReadPng;

// A green bar turned a quarter turn clockwise about its left end: it then points down.
class Needle : public Behaviour {
    ENG_COMPONENT(Needle)
public:
    void OnGUI() override {
        GUI::DrawTextureRotated({240, 40, 60, 10}, Sprite{"green.png"}, 90.0f, {240, 45});
    }
};

TEST(UIWindowTest, CanvasAndGUIDrawOverTheWorld) {
    const fs::path dir = fs::temp_directory_path() / Str("cargohaul_ui_", ::getpid());
    fs::create_directories(dir);
    const unsigned char blue[4 * 4] = {0, 0, 255, 255, 0, 0, 255, 255,
                                       0, 0, 255, 255, 0, 0, 255, 255};
    const unsigned char green[4 * 4] = {0, 255, 0, 255, 0, 255, 0, 255,
                                        0, 255, 0, 255, 0, 255, 0, 255};
    ASSERT_TRUE(stbi_write_png((dir / "blue.png").c_str(), 2, 2, 4, blue, 8));
    ASSERT_TRUE(stbi_write_png((dir / "green.png").c_str(), 2, 2, 4, green, 8));

    std::string error;
    auto window =
        Window::Open({.width = 320, .height = 180, .vsync = false, .resizable = false}, error);
    ASSERT_TRUE(window) << error;
    World world;
    Renderer renderer(window.get());
    UISystem ui(world, {.contentDir = dir.string()});
    GLUIBackend backend;
    PresentSystem present(renderer);
    world.AddSystem(&renderer);
    world.AddSystem(&ui);
    world.AddSystem(&present);
    ui.SetScreenSize({320, 180});  // a quarter of the reference: 0.25 pixels per unit
    ui.SetBackend(&backend);
    renderer.AddOverlay([&ui] { ui.Present(); });

    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Black();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto add = [&](const char* name, glm::vec2 min, glm::vec2 max) {
        GameObject* object = GameObject::Create(name, canvas->transform());
        auto* rt = object->AddComponent<RectTransform>();
        rt->anchorMin = min;
        rt->anchorMax = max;
        rt->sizeDelta = {0, 0};
        return object->AddComponent<Image>();
    };
    add("Red", {0, 0}, {0.5f, 1})->color = Color::Red();                 // the left half
    add("Blue", {0.5f, 0}, {0.75f, 0.5f})->sprite = Sprite{"blue.png"};  // lower, third quarter
    GameObject::Create("Needle")->AddComponent<Needle>();
    Text* label =
        add("Label", {0, 0.5f}, {0.5f, 1})->gameObject()->AddComponent<Text>();  // top-left
    label->gameObject()->GetComponent<Image>()->SetEnabled(false);
    label->text = "HH";
    label->fontSize = 200;  // 50 pixels
    label->color = Color::Green();

    // A picture that cannot be read is said once and drawn as the white square.
    add("Missing", {0.75f, 0}, {1, 0.25f})->sprite = Sprite{"missing.png"};
    std::vector<std::string> errors;
    auto sink = Log::SetSink([&](LogLevel, std::string_view line) { errors.emplace_back(line); });
    world.Frame(1.0f / 60.0f);
    world.Frame(1.0f / 60.0f);
    Log::SetSink(sink);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("missing.png could not be read"), std::string::npos) << errors[0];
    const std::string shot = (dir / "shot.png").string();
    ASSERT_TRUE(renderer.SaveScreenshot(shot, error)) << error;
    const Picture p = ReadPng(shot);
    ASSERT_EQ(p.width, 320);
    EXPECT_EQ(p.At(40, 90), glm::ivec3(255, 0, 0));        // the red half
    EXPECT_EQ(p.At(200, 150), glm::ivec3(0, 0, 255));      // the picture from the file
    EXPECT_EQ(p.At(200, 40), glm::ivec3(0, 0, 0));         // nothing drawn there
    EXPECT_EQ(p.At(300, 170), glm::ivec3(255, 255, 255));  // the unreadable picture
    EXPECT_EQ(p.At(240, 80), glm::ivec3(0, 255, 0));       // the turned bar points down...
    EXPECT_EQ(p.At(280, 45), glm::ivec3(0, 0, 0));         // ...not along its unturned length
    int textPixels = 0;                                    // green glyph strokes over the red half
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 160; ++x)
            textPixels += p.At(x, y).y > 200 ? 1 : 0;
    EXPECT_GT(textPixels, 100);
    ui.SetBackend(nullptr);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace eng
