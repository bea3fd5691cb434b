/*
 * Presses buttons by a direct Click(), by console path and by pointer events, and checks which
 * bound actions run. A binding names a target object, a component type, an action and an argument
 * as text; most of them here lead to a Garage, which appends each call to a list, so order and
 * converted arguments can be compared. Pointer events are followed by Frames(1) before their
 * results are read. Other tests lock, cover or misspell something and expect no call, or a log
 * line that names the broken binding.
 */
#include "UIFixture.h"

#include "engine/ui/UICommands.h"

namespace eng::test {
namespace {

// The far end of a binding: records what each action received.
class Garage : public Behaviour {
    ENG_COMPONENT(Garage)
public:
    std::vector<std::string> calls;
    void Open() { calls.push_back("Open"); }
    void PanelSettings(int panel) { calls.push_back(Str("PanelSettings ", panel)); }
    void SetVolume(float volume) { calls.push_back(Str("SetVolume ", volume)); }
    void SetSound(bool on) { calls.push_back(Str("SetSound ", on ? "true" : "false")); }
    void Buy(std::string item) { calls.push_back("Buy " + item); }
    // Throws so that a test can show that a failing action does not stop those after it.
    void Fail() { throw std::runtime_error("no money"); }

    static void Reflect(TypeBuilder<Garage>& t) {
        // Bindings find the methods by these texts. The parameter type of each method decides how
        // the argument text is read: "4" becomes an int for PanelSettings but would stay text for
        // Buy.
        t.Action("Open", &Garage::Open)
            .Action("PanelSettings", &Garage::PanelSettings)
            .Action("SetVolume", &Garage::SetVolume)
            .Action("SetSound", &Garage::SetSound)
            .Action("Buy", &Garage::Buy)
            .Action("Fail", &Garage::Fail);
    }
};

class ButtonTest : public UIFixture {
protected:
    ButtonTest() {
        TypeRegistry::Get().Add<Garage>();
        // Sits on an object of its own, so switching off a button or its panel leaves the target
        // working.
        garage = GameObject::Create("Manager")->AddComponent<Garage>();
    }
    // The defaults give a binding that works without an argument; a test passes another component
    // name only to break it.
    UIAction Bind(std::string action, std::string argument = "", std::string component = "Garage") {
        return {Ref<GameObject>(garage->gameObject()), std::move(component), std::move(action),
                std::move(argument)};
    }
    Garage* garage;
};

TEST_F(ButtonTest, ActionsRunInOrderWithTheirArgumentReadAsTheActionsKind) {
    Button* button = MakeButton("Settings");
    // Covers each kind of argument: none, int, float, bool, and text with a space in it. "False"
    // is accepted with its capital letter, and text given to an action without a parameter is
    // dropped.
    button->onClick = {Bind("Open"),
                       Bind("PanelSettings", "4"),
                       Bind("SetVolume", "0.5"),
                       Bind("SetSound", "False"),
                       Bind("Buy", "red paint"),
                       Bind("Open", "ignored text")};
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(garage->calls, (std::vector<std::string>{"Open", "PanelSettings 4", "SetVolume 0.5",
                                                       "SetSound false", "Buy red paint", "Open"}));
}

TEST_F(ButtonTest, SetActiveOnTheTargetObjectIsAnAction) {
    GameObject* panel = GameObject::Create("Panel", canvas->transform());
    Button* close = MakeButton("Close");
    // "GameObject" stands where a component type would, so the action is run on the target object
    // itself.
    close->onClick = {{Ref<GameObject>(panel), "GameObject", "SetActive", "false"}};
    close->Click();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ButtonTest, BrokenBindingsAreLoggedWithTheButtonsPathAndTheRestStillRun) {
    Button* button =
        MakeButton("Buy", {0, 0}, {200, 100}, GameObject::Create("Shop", canvas->transform()));
    GameObject* bare = GameObject::Create("Bare");
    // Entries 0 to 4 are broken in five different ways, 5 throws when it runs, and 6 is good. The
    // good one comes last, so it runs only if none of the others ends the list.
    button->onClick = {Bind("Teleport"),
                       Bind("Open", "", "Garrage"),
                       Bind("PanelSettings", "four"),
                       {Ref<GameObject>(bare), "Garage", "Open", ""},
                       {Ref<GameObject>(), "Garage", "Open", ""},
                       Bind("Fail"),
                       Bind("PanelSettings", "2")};
    // Capturing has to start before the frame, because the check made in Start logs its lines
    // there.
    LogCapture log;
    Frames(1);  // Start checks the bindings
    // Read before the click, so lines logged by the click itself are not counted.
    const size_t checked = log.lines.size();
    button->Click();

    EXPECT_EQ(checked, 5u);  // all but the throwing one and the good one are caught before a click
    EXPECT_TRUE(
        log.Contains("Button Canvas/Shop/Buy: onClick[0]: Garage has no action 'Teleport'"));
    EXPECT_TRUE(log.Contains("onClick[1]: unknown component type 'Garrage'"));
    EXPECT_TRUE(log.Contains("onClick[2]: argument 'four' is not an int"));
    EXPECT_TRUE(log.Contains("onClick[3]: target Bare has no Garage"));
    EXPECT_TRUE(log.Contains("onClick[4]: no target object"));
    EXPECT_TRUE(log.Contains("no money"));
    // Only entry 6 leaves a call. In particular "four" does not turn into a call with 0.
    EXPECT_EQ(garage->calls, std::vector<std::string>{"PanelSettings 2"});
}

TEST_F(ButtonTest, APressIsIgnoredUnlessTheButtonIsActiveAndInteractable) {
    struct Case {
        const char* what;
        // Puts one obstacle in the way, on the button itself or on the panel above it.
        void (*lock)(Button&, GameObject& panel);
    };
    const Case cases[] = {
        {"object inactive", [](Button& b, GameObject&) { b.gameObject()->SetActive(false); }},
        {"parent inactive", [](Button&, GameObject& panel) { panel.SetActive(false); }},
        {"not interactable", [](Button& b, GameObject&) { b.interactable = false; }},
        {"component disabled", [](Button& b, GameObject&) { b.SetEnabled(false); }},
        {"group above locked",
         [](Button&, GameObject& panel) {
             panel.AddComponent<CanvasGroup>()->interactable = false;
         }},
    };
    for (const Case& c : cases) {
        // Named after the case, which gives each button a path of its own, such as "Canvas/parent
        // inactive/Go".
        GameObject* panel = GameObject::Create(c.what, canvas->transform());
        Button* button = MakeButton("Go", {0, 0}, {200, 100}, panel);
        button->onClick = {Bind("Open")};
        c.lock(*button, *panel);
        // One Garage serves all the cases, so calls from an earlier one must not count here.
        garage->calls.clear();

        const std::string path = Str("Canvas/", c.what, "/Go");
        // Tried both ways, since the console finds the button by path and a touch finds it by
        // position. "ignored" tells a locked button from a path that leads nowhere.
        EXPECT_EQ(PressCommand(ui, path).line, "ignored") << c.what;
        ui.Click(kCentre);
        Frames(1);
        EXPECT_TRUE(garage->calls.empty()) << c.what;
        panel->SetActive(false);  // out of the next case's way
    }
}

TEST_F(ButtonTest, ConsolePressByPath) {
    Button* button =
        MakeButton("Play", {0, 0}, {200, 100}, GameObject::Create("Menu", canvas->transform()));
    button->onClick = {Bind("PanelSettings", "1")};
    // Spaces around the path are dropped before the lookup.
    EXPECT_EQ(PressCommand(ui, " Canvas/Menu/Play ").line, "pressed");
    EXPECT_EQ(garage->calls, std::vector<std::string>{"PanelSettings 1"});

    const CommandAnswer missing = PressCommand(ui, "Canvas/Menu/Quit");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.line, "no object at Canvas/Menu/Quit");
    // The object exists but has no Button, so the answer differs from the one for a missing
    // object.
    EXPECT_EQ(PressCommand(ui, "Canvas/Menu").line, "no Button on Canvas/Menu");
    EXPECT_FALSE(PressCommand(ui, "").ok);
}

TEST_F(ButtonTest, TouchesGoToTheTopmostActiveInteractableButton) {
    Button* below = MakeButton("Below");
    below->onClick = {Bind("PanelSettings", "1")};
    Button* above = MakeButton("Above");  // later sibling: drawn on top
    above->onClick = {Bind("PanelSettings", "2")};

    ui.Click(kCentre);
    Frames(1);
    // A button that is not interactable does not swallow the touch; it falls through to the one
    // below, which records "PanelSettings 1".
    above->interactable = false;
    ui.Click(kCentre);
    Frames(1);
    // Switched on again so that only blocksRaycasts can explain why the third touch goes to the
    // lower button.
    above->interactable = true;
    above->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    ui.Click(kCentre);
    Frames(1);
    ui.Click({10, 10});  // on nothing
    Frames(1);
    // Four touches give three calls, as the last one hit no button. The first reached the upper
    // button, the next two the lower one.
    EXPECT_EQ(garage->calls,
              (std::vector<std::string>{"PanelSettings 2", "PanelSettings 1", "PanelSettings 1"}));
}

TEST_F(ButtonTest, AClickNeedsTheTouchToEndOnTheButtonItStartedOn) {
    Button* button = MakeButton("Play");
    button->onClick = {Bind("Open")};
    ui.PointerDown(3, kCentre);
    Frames(1);
    // The button counts as pressed after the frame that takes in the touch, but its action waits
    // for the lift.
    EXPECT_TRUE(button->isPressed());
    ui.PointerUp(3, {10, 10});  // slid off before lifting
    Frames(1);
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(garage->calls.empty());

    ui.PointerDown(4, kCentre);
    // Moving while still on the button does not cancel the click, so the lift 50 units from the
    // centre runs the action once.
    ui.PointerMove(4, kCentre + glm::vec2(50, 0));
    ui.PointerUp(4, kCentre + glm::vec2(50, 0));
    Frames(1);
    EXPECT_EQ(garage->calls, std::vector<std::string>{"Open"});
}

}  // namespace
}  // namespace eng::test
