// The Demo scene is the UI's manual: it must load, and its buttons must do what it says.

#include "UIFixture.h"

#include "engine/content/ContentSceneSource.h"
#include "engine/content/ContentTypes.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/UITween.h"
#include "engine/ui/HoldControl.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UICommands.h"

namespace eng::test {
namespace {

// Loads the Demo scene from the content directory into a world with a UI and a tween system, then
// works its controls by path as the console would. Show and Hide start a tween on the panel, and
// stepping frames carries it to its end, where the panel's position is read. A load that fails
// ends the test, since what follows looks objects up by path.
class DemoSceneTest : public ::testing::Test {
protected:
    // The types are registered before the scene is loaded, because the file names its components
    // and they are looked up in the registry.
    DemoSceneTest() {
        TypeRegistry& registry = TypeRegistry::Get();
        RegisterCoreTypes(registry);
        RegisterContentTypes(registry);
        RegisterRenderTypes(registry);
        RegisterUITypes(registry);
        RegisterTweenTypes(registry);
        world.AddSystem(&ui);
        world.AddSystem(&tweens);
        world.scenes().SetSource(&source);
        world.scenes().SetBuildList({"Demo"});
    }
    void Seconds(float seconds) {
        // The 1e-4 margin absorbs rounding in the summed steps: 0.5 s gives 30 frames, not a 31st
        // when t lands just under 0.5.
        for (float t = 0; t + 1e-4f < seconds; t += kFrame)
            world.Frame(kFrame);
    }

    World world;
    UISystem ui{world};
    TweenSystem tweens{world};
    ContentSceneSource source{CARGOHAUL_CONTENT_DIR};
};

TEST_F(DemoSceneTest, LoadsAndItsButtonsSlideThePanelInAndOut) {
    std::vector<std::string> errors;
    LogCapture log;
    ASSERT_TRUE(world.scenes().LoadNow("Demo", errors)) << (errors.empty() ? "" : errors[0]);
    world.Frame(kFrame);
    // The message after << is evaluated only on failure, so log.lines[0] is not read while the
    // list is empty.
    EXPECT_TRUE(log.lines.empty()) << log.lines[0];  // every button binding resolves

    auto* panel = world.FindByPath("Canvas/Panel")->GetComponent<RectTransform>();
    auto* slide = panel->GetComponent<UITween>();
    EXPECT_EQ(PressCommand(ui, "Canvas/Show").line, "pressed");
    Seconds(0.5f);
    EXPECT_TRUE(slide->isComplete());
    EXPECT_EQ(panel->anchoredPosition, glm::vec2(0, 0));
    EXPECT_FLOAT_EQ(world.FindByPath("Canvas/Panel/Volume")->GetComponent<Slider>()->value(), 6.0f);

    EXPECT_EQ(PressCommand(ui, "Canvas/Panel/Hide").line, "pressed");
    Seconds(0.5f);
    EXPECT_EQ(panel->anchoredPosition, glm::vec2(0, -600));

    auto runSeconds = [&](float s) { Seconds(s); };
    EXPECT_EQ(HoldCommand(ui, "Canvas/Gas 0.1", runSeconds).line, "held");
    EXPECT_NEAR(world.FindByPath("Canvas/Gas")->GetComponent<HoldControl>()->input(), 0.3f, 1e-4f);
}

}  // namespace
}  // namespace eng::test
