#include <SDL2/SDL.h>

#include "UIFixture.h"
#include "engine/input/Input.h"

namespace eng::test {
namespace {

// Hands SDL events to the input system inside the frame, as its own polling would.
class EventFeeder : public EngineSystem {
public:
    explicit EventFeeder(InputSystem& input) : input_(input) {}
    void BeginFrame() override {
        for (const SDL_Event& e : queued)
            input_.HandleEvent(e);
        queued.clear();
    }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        queued.push_back(e);
    }
    std::vector<SDL_Event> queued;

private:
    InputSystem& input_;
};

class Honk : public Behaviour {
    ENG_COMPONENT(Honk)
public:
    int honks = 0;
    void Sound() { ++honks; }
    static void Reflect(TypeBuilder<Honk>& t) { t.Action("Sound", &Honk::Sound); }
};

// A fixture whose systems run input, then the feeder, then the UI.
class InputTouchTest : public ::testing::Test {
protected:
    InputTouchTest() {
        RegisterUITypes(TypeRegistry::Get());
        TypeRegistry::Get().Add<Honk>();
        input.SetScreenSize(1280, 720);
        world.AddSystem(&input);
        world.AddSystem(&feeder);
        world.AddSystem(&ui);
        ui.SetInput(&input);
    }
    World world;
    InputSystem input;
    EventFeeder feeder{input};
    UISystem ui{world};
};

TEST_F(InputTouchTest, AMouseClickFromTheInputSystemPressesTheButtonUnderIt) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* object = GameObject::Create("Horn", canvas->transform());
    auto* rt = object->AddComponent<RectTransform>();
    rt->anchoredPosition = {0, 160};  // upper half: 200 px from the top of the window
    auto* honk = object->AddComponent<Honk>();
    object->AddComponent<Button>()->onClick = {{Ref<GameObject>(object), "Honk", "Sound", ""}};

    feeder.Mouse(SDL_MOUSEBUTTONDOWN, 640, 520);  // the lower half: nothing there
    world.Frame(kFrame);
    feeder.Mouse(SDL_MOUSEBUTTONUP, 640, 520);
    world.Frame(kFrame);
    EXPECT_EQ(honk->honks, 0);

    feeder.Mouse(SDL_MOUSEBUTTONDOWN, 640, 200);
    world.Frame(kFrame);
    feeder.Mouse(SDL_MOUSEBUTTONUP, 640, 200);
    world.Frame(kFrame);
    EXPECT_EQ(honk->honks, 1);
}

}  // namespace
}  // namespace eng::test
