/*
 * Follows input from SDL events and queued keys through the input system to a UI button's click
 * binding. A feeder system hands over the queued events at the start of a frame, and the UI then
 * reads the input system in that same frame. Honk counts the calls that arrive, so a test arranges
 * the scene, runs frames and compares the count.
 */
#include <SDL2/SDL.h>

#include "UIFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/ButtonShortcut.h"

namespace eng::test {
namespace {

// Hands SDL events to the input system inside the frame, as its own polling would.
class EventFeeder : public EngineSystem {
public:
    explicit EventFeeder(InputSystem& input) : input_(input) {}
    void BeginFrame() override {
        for (const SDL_Event& e : queued)
            input_.HandleEvent(e);
        // Cleared after delivery, so an event reaches the input system in one frame only.
        queued.clear();
    }
    // Coordinates are window pixels from the top-left corner, while anchoredPosition counts
    // upwards.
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
    // The name given here is the one that onClick bindings use to find the method.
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
        // The feeder's place matters: its events arrive after the input system's own start of
        // frame and before the UI looks at them.
        world.AddSystem(&feeder);
        world.AddSystem(&ui);
        ui.SetInput(&input);
    }
    World world;
    InputSystem input;
    // Declared after input, because it keeps a reference to it.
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

    // 520 is 360 + 160, the mirror image of the button's centre at 360 - 160 = 200. A y axis taken
    // the wrong way round would honk here.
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

// A shortcut clicks its button exactly when a tap on the button would reach it.
TEST_F(InputTouchTest, AKeyOrPadShortcutClicksItsButtonOnlyWhenATapWouldReachIt) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* object = GameObject::Create("Horn", canvas->transform());
    object->AddComponent<RectTransform>()->sizeDelta = {100, 100};
    auto* honk = object->AddComponent<Honk>();
    auto* button = object->AddComponent<Button>();
    button->onClick = {{Ref<GameObject>(object), "Honk", "Sound", ""}};
    // Makes this input system the one behind the static Input calls. It belongs to the fixture, so
    // the pointer is taken back at the end of the test, before it can dangle.
    Input::Use(&input);
    auto* shortcut = object->AddComponent<ButtonShortcut>();
    shortcut->key = Key::H;
    shortcut->padButton = PadButton::West;
    // Created after the button under the same canvas, so it lies on top; at 300x300 it covers the
    // whole 100x100 button once active.
    GameObject* cover = GameObject::Create("Cover", canvas->transform());
    cover->AddComponent<RectTransform>()->sizeDelta = {300, 300};
    cover->AddComponent<Button>();
    cover->SetActive(false);

    struct Case {
        const char* what;
        void (*arrange)(GameObject* button, GameObject* cover);
        int honks;
    } cases[] = {
        {"reachable", [](GameObject*, GameObject*) {}, 1},
        {"not interactable", [](GameObject* b, GameObject*) { b->GetComponent<Button>()->interactable = false; }, 0},
        {"hidden", [](GameObject* b, GameObject*) { b->SetActive(false); }, 0},
        {"under another button", [](GameObject*, GameObject* c) { c->SetActive(true); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange(object, cover);
        // J goes through the same steps as a control: it must give 0 even where the button is
        // reachable.
        for (Key key : {Key::H, Key::J}) {  // J is no shortcut
            honk->honks = 0;
            input.QueueKey(key, KeyAction::Tap);
            world.Frame(kFrame);
            // One tap must give one click, so a second frame is run to catch a repeat.
            world.Frame(kFrame);
            EXPECT_EQ(honk->honks, key == Key::H ? c.honks : 0);
        }
        // Undoes whatever the case arranged, so the next one starts from a reachable button.
        object->SetActive(true);
        button->interactable = true;
        cover->SetActive(false);
    }

    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_X;
    // Queued directly, since Mouse builds mouse events only. SDL's X is the left face button, here
    // West. No release follows: the press alone has to click.
    feeder.queued.push_back(pad);
    honk->honks = 0;
    world.Frame(kFrame);
    EXPECT_EQ(honk->honks, 1) << "the pad's West button";
    Input::Use(nullptr);
}

}  // namespace
}  // namespace eng::test
