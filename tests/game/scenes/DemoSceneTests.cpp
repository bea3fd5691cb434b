// The Demo scene is the UI's manual: it must load, and its buttons must do what it says.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/EngineSetup.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/UITween.h"
#include "engine/ui/HoldControl.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UICommands.h"
#include "engine/ui/UISystem.h"
#include "game/GameTypes.h"
#include "tests/support/LogCapture.h"

namespace game::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Runs the Demo scene in an engine built on the content directory, pressing and holding controls
// by their scene paths as a player would.
class DemoSceneTest : public ::testing::Test {
protected:
    DemoSceneTest() {
        eng::RegisterEngineTypes(eng::TypeRegistry::Get());
        RegisterGameTypes(eng::TypeRegistry::Get());
        std::string error;
        engine = eng::Engine::Create({.contentDir = CARGOHAUL_CONTENT_DIR}, error);
        // A constructor cannot use the ASSERT macros, which return from the function. It records
        // the failure here, and the test stops on its own check of the pointer.
        if (!engine) ADD_FAILURE() << error;
    }
    void Seconds(float seconds) {
        // The small tolerance absorbs rounding in the summed steps, so 0.5 s gives 30 frames and
        // not 31.
        for (float t = 0; t + 1e-4f < seconds; t += kFrame)
            world().Frame(kFrame);
    }
    eng::World& world() { return engine->world(); }

    std::unique_ptr<eng::Engine> engine;
};

TEST_F(DemoSceneTest, LoadsAndItsButtonsSlideThePanelInAndOut) {
    ASSERT_TRUE(engine);
    std::vector<std::string> errors;
    {
        // The capture covers just the load and the first frame, so later messages do not count
        // against the scene.
        eng::test::LogCapture log;
        ASSERT_TRUE(world().scenes().LoadNow("Demo", errors)) << (errors.empty() ? "" : errors[0]);
        world().Frame(kFrame);
        // The streamed text is evaluated only when the check fails, so the first element is not
        // read from an empty list.
        EXPECT_TRUE(log.lines.empty()) << log.lines[0];  // every binding and component resolves
    }

    eng::UISystem& ui = *eng::UISystem::Current();
    auto* panel = world().FindByPath("Canvas/Panel")->GetComponent<eng::RectTransform>();
    auto* slide = panel->GetComponent<eng::UITween>();
    EXPECT_EQ(eng::PressCommand(ui, "Canvas/Show").line, "pressed");
    Seconds(0.5f);
    EXPECT_TRUE(slide->isComplete());
    EXPECT_EQ(panel->anchoredPosition, glm::vec2(0, 0));
    EXPECT_FLOAT_EQ(
        world().FindByPath("Canvas/Panel/Volume")->GetComponent<eng::Slider>()->value(), 6.0f);

    EXPECT_EQ(eng::PressCommand(ui, "Canvas/Panel/Hide").line, "pressed");
    Seconds(0.5f);
    // Hidden, the panel rests at y = -600, against 0 when shown.
    EXPECT_EQ(panel->anchoredPosition, glm::vec2(0, -600));

    // The hold command receives the test's clock as a callback, so frames pass while the control
    // is still pressed.
    auto runSeconds = [&](float s) { Seconds(s); };
    EXPECT_EQ(eng::HoldCommand(ui, "Canvas/Gas 0.1", 60.0, runSeconds).line, "held");
    EXPECT_NEAR(world().FindByPath("Canvas/Gas")->GetComponent<eng::HoldControl>()->input(), 0.3f,
                1e-4f);
}

}  // namespace
}  // namespace game::test
