// Input without a window: keys from the console queue and from SDL events fed by hand, the
// named buttons and axes on top, touches from the mouse and from fingers.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace eng {
namespace {

// Tests feed input in two ways with different timing. QueueKey takes effect in the next Frame, so
// the checks follow that call. HandleEvent changes the state at once, so tests call Frame first to
// leave the previous frame's presses behind, then feed the event and check without another Frame.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.AddSystem(&input);
        // The size behind the expected positions: y is flipped against 720, and finger coordinates
        // are scaled by 1280 and 720.
        input.SetScreenSize(1280, 720);
    }
    void Frame(float dt = 0.1f) { world.Frame(dt); }
    // Feeds an event as if SDL had delivered it during the next frame's poll.
    static SDL_Event KeyEvent(SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    // The which field names the source of the click. Passing SDL_TOUCH_MOUSEID makes it one that
    // SDL synthesises from a finger.
    static SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // Window pixels with y counted downwards, as SDL reports them.
    static SDL_Event MouseMove(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // Finger coordinates are fractions of the window from 0 to 1, with y downwards, not pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    World world;
    InputSystem input;
};

TEST_F(InputTest, ConsoleKeysArePressedHeldAndReleasedFrameByFrame) {
    // The rows form one sequence on the same input system, so each depends on the state the
    // earlier ones left. Moving or removing a row changes what the following rows should expect.
    struct Step {
        const char* what;
        std::vector<std::pair<Key, KeyAction>> queued;  // before the frame
        bool held, pressed, released;
    } steps[] = {
        {"nothing yet", {}, false, false, false},
        {"down", {{Key::W, KeyAction::Down}}, true, true, false},
        {"still held, no new press", {}, true, false, false},
        {"down again while held is no press", {{Key::W, KeyAction::Down}}, true, false, false},
        {"up", {{Key::W, KeyAction::Up}}, false, false, true},
        {"released only for one frame", {}, false, false, false},
        {"tap: pressed and held", {{Key::W, KeyAction::Tap}}, true, true, false},
        {"tap: released the frame after", {}, false, false, true},
        {"tap over", {}, false, false, false},
    };
    for (const Step& step : steps) {
        for (const auto& [key, action] : step.queued)
            input.QueueKey(key, action);
        Frame();
        EXPECT_EQ(input.GetKey(Key::W), step.held) << step.what;
        EXPECT_EQ(input.GetKeyDown(Key::W), step.pressed) << step.what;
        EXPECT_EQ(input.GetKeyUp(Key::W), step.released) << step.what;
        // A key that is never queued must stay up throughout.
        EXPECT_FALSE(input.GetKey(Key::S)) << step.what;
    }
}

TEST_F(InputTest, KeyNamesReadBackAndIgnoreCase) {
    // Starts at 1, so the key with value 0 is left out of the round trip.
    for (int i = 1; i < kKeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyFromName("escape"), Key::Escape);
    // An alias: this name is accepted on reading although the key is called Return. The digit
    // below is likewise a short form for Alpha7.
    EXPECT_EQ(KeyFromName("Enter"), Key::Return);
    EXPECT_EQ(KeyFromName("7"), Key::Alpha7);
    EXPECT_EQ(KeyFromName("Bogus"), std::nullopt);
    EXPECT_EQ(KeyFromName(""), std::nullopt);
}

TEST_F(InputTest, NamedButtonsFollowAnyOfTheirKeys) {
    // E and PageUp both drive this button. Its edges come from the combined state, so there is one
    // press when the first key goes down and one release when the last goes up.
    input.QueueKey(Key::E, KeyAction::Down);
    Frame();
    EXPECT_TRUE(input.GetButtonDown("DRVShiftUp"));
    EXPECT_TRUE(input.GetButton("DRVShiftUp"));
    EXPECT_FALSE(input.GetButton("DRVShiftDown"));

    // The second key of the same button going down while the first is held: no new press.
    input.QueueKey(Key::PageUp, KeyAction::Down);
    Frame();
    EXPECT_FALSE(input.GetButtonDown("DRVShiftUp"));
    // Letting go of one of two held keys: still held, not released.
    input.QueueKey(Key::E, KeyAction::Up);
    Frame();
    EXPECT_TRUE(input.GetButton("DRVShiftUp"));
    EXPECT_FALSE(input.GetButtonUp("DRVShiftUp"));
    input.QueueKey(Key::PageUp, KeyAction::Up);
    Frame();
    EXPECT_TRUE(input.GetButtonUp("DRVShiftUp"));

    // Unknown names read as not held and as zero; they are not errors.
    EXPECT_FALSE(input.GetButton("NoSuchButton"));
    EXPECT_EQ(input.GetAxis("NoSuchAxis"), 0.0f);
}

TEST_F(InputTest, AxesSmoothKeysAndReadRawAtOnce) {
    // Sensitivity and gravity 3 a second: 0.1 s frames move the value 0.3 each.
    input.QueueKey(Key::Right, KeyAction::Down);
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Steer"), 1.0f);
    EXPECT_NEAR(input.GetAxis("Steer"), 0.3f, 1e-5f);
    // Five more frames would bring 0.3 to 1.8, so this also shows that the value is clamped at 1.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Steer"), 1.0f) << "held long enough: full";
    // Reversing snaps through zero, then builds up the other way.
    input.QueueKey(Key::Right, KeyAction::Up);
    // Both changes land in the same frame. The value drops from 1 to 0 and then takes one step of
    // 0.3 the other way, giving -0.3 instead of easing down through 0.7.
    input.QueueKey(Key::A, KeyAction::Down);
    Frame();
    EXPECT_NEAR(input.GetAxis("Steer"), -0.3f, 1e-5f);
    // Both directions at once cancel out; letting go falls back to zero by gravity.
    input.QueueKey(Key::D, KeyAction::Down);
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Steer"), 0.0f);
    EXPECT_NEAR(input.GetAxis("Steer"), -0.0f, 1e-5f);
    input.QueueKey(Key::A, KeyAction::Up);
    input.QueueKey(Key::D, KeyAction::Up);
    // Up drives Throttle alone: that axis takes its first step of 0.3, while Brake stays at 0 even
    // when read raw.
    input.QueueKey(Key::Up, KeyAction::Down);
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Steer"), 0.0f);
    EXPECT_NEAR(input.GetAxis("Throttle"), 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Brake"), 0.0f);
}

TEST_F(InputTest, GamepadDrivesTheSameButtonsAndAxes) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    input.HandleEvent(e);
    e = {};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's stick y grows downwards, so the sign is flipped to make up read as +1.
    e.caxis.value = -32767;  // stick fully up
    input.HandleEvent(e);
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = 3000;  // inside the dead zone
    input.HandleEvent(e);
    // No Frame has run, yet the button and the full stick value are already there: unlike keys,
    // the stick is not smoothed.
    EXPECT_TRUE(input.GetButtonDown("DRVShiftDown"));
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Steer"), 0.0f);
    // No sensor here: tilt comes from the TiltY axis, which the stick drives.
    const glm::vec3 tilt = input.acceleration();
    // Full tilt uses up the whole unit length, which leaves nothing for z.
    EXPECT_FLOAT_EQ(tilt.y, 1.0f);
    EXPECT_NEAR(tilt.z, 0.0f, 1e-6f);
}

TEST_F(InputTest, TiltFromKeysKeepsOneG) {
    EXPECT_EQ(input.acceleration(), glm::vec3(0, 0, -1)) << "lying flat";
    input.QueueKey(Key::Right, KeyAction::Down);
    Frame();
    const glm::vec3 tilt = input.acceleration();
    // The tilt follows the smoothed axis, so one frame gives 0.3. For a length of 1, z must shrink
    // to a magnitude of about 0.954, the root of 1 - 0.09.
    EXPECT_NEAR(tilt.x, 0.3f, 1e-5f);
    EXPECT_NEAR(glm::length(tilt), 1.0f, 1e-5f);
    EXPECT_FALSE(input.hasTiltSensor());
}

TEST_F(InputTest, BackKeyIsEscapeOrTheGamepadsBack) {
    input.QueueKey(Key::Escape, KeyAction::Tap);
    Frame();
    EXPECT_TRUE(input.backPressed());
    Frame();
    EXPECT_FALSE(input.backPressed());
    // A phone's back key arrives as its own scancode.
    Frame();
    input.HandleEvent(KeyEvent(SDL_SCANCODE_AC_BACK, true));
    EXPECT_TRUE(input.backPressed());
    // Moves past the frame in which the phone key went down, so the gamepad button is tested on
    // its own.
    Frame();
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_BACK;
    input.HandleEvent(e);
    EXPECT_TRUE(input.backPressed());
}

TEST_F(InputTest, SdlKeyEventsIgnoreRepeatsAndFollowPhysicalKeys) {
    Frame();
    input.HandleEvent(KeyEvent(SDL_SCANCODE_W, true));
    EXPECT_TRUE(input.GetKeyDown(Key::W));
    Frame();
    // The repeat must not count as a new press, but it must not drop the held state either.
    input.HandleEvent(KeyEvent(SDL_SCANCODE_W, true, true));  // auto-repeat
    EXPECT_FALSE(input.GetKeyDown(Key::W));
    EXPECT_TRUE(input.GetKey(Key::W));
    input.HandleEvent(KeyEvent(SDL_SCANCODE_0, true));
    input.HandleEvent(KeyEvent(SDL_SCANCODE_F12, true));
    EXPECT_TRUE(input.GetKey(Key::Alpha0));
    EXPECT_TRUE(input.GetKey(Key::F12));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Checked before the event as well, so the flag is known to come from SDL_QUIT.
    EXPECT_FALSE(input.quitRequested());
    input.HandleEvent(quit);
    EXPECT_TRUE(input.quitRequested());
}

TEST_F(InputTest, MouseIsATouchWithPositionsFromTheBottomLeft) {
    Frame();
    input.HandleEvent(MouseButton(true, 100, 20));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // Window y 20 becomes 720 - 20 = 700.
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(100, 700));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.HandleEvent(MouseMove(130, 60));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // The pointer went from (100, 700) to (130, 660), so moving down the window gives a negative
    // y.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(30, -40));
    Frame();
    input.HandleEvent(MouseButton(false, 130, 60));
    // The ended touch can still be read until the next Frame, which gives callers one frame to see
    // the release.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(input.touchCount(), 0) << "an ended touch is gone the next frame";
    // Moving with no button down moves the pointer and makes no touch.
    input.HandleEvent(MouseMove(5, 5));
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.mousePosition(), glm::vec2(5, 715));
}

TEST_F(InputTest, FingersAreSeparateTouchesAndTheirMouseEchoIsIgnored) {
    Frame();
    input.HandleEvent(Finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f));
    // Same spot as the finger: 0.25 * 1280 = 320 and 0.5 * 720 = 360. If it were counted, there
    // would be three touches below instead of two.
    input.HandleEvent(MouseButton(true, 320, 360, SDL_TOUCH_MOUSEID));  // SDL's echo of it
    input.HandleEvent(Finger(SDL_FINGERDOWN, 502, 0.75f, 0.25f));
    ASSERT_EQ(input.touchCount(), 2);
    // SDL's ids 501 and 502 are replaced by small ids counted from zero.
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    // 0.75 * 1280 = 960, and with y flipped (1 - 0.25) * 720 = 540.
    EXPECT_EQ(input.GetTouch(1).position, glm::vec2(960, 540));
    Frame();
    input.HandleEvent(Finger(SDL_FINGERUP, 501, 0.25f, 0.5f));
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    // The index passed to GetTouch is not the finger id: once the first touch is gone, the finger
    // with id 1 moves to index 0. Follow a finger by its fingerId.
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    // A new finger takes the lowest id free again.
    input.HandleEvent(Finger(SDL_FINGERDOWN, 503, 0.5f, 0.5f));
    // The new touch is added at the end of the list although it reuses id 0.
    EXPECT_EQ(input.GetTouch(1).fingerId, 0);
    input.HandleEvent(Finger(SDL_FINGERMOTION, 502, 0.75f, 0.0f));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // The finger rose by a quarter of the window, 0.25 * 720 = 180.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0, 180));
}

TEST_F(InputTest, StaticFacadeReadsTheInstalledSystem) {
    input.QueueKey(Key::Space, KeyAction::Down);
    Frame();
    EXPECT_FALSE(Input::GetKey(Key::Space)) << "the facade's own system is fed by nobody";
    Input::Use(&input);
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::GetButton("Handbrake"));
    // The facade must not keep pointing at input, which dies with the fixture. The EXPECT checks
    // above do not leave the test on failure, so this line is still reached.
    Input::Use(nullptr);
}

}  // namespace
}  // namespace eng
