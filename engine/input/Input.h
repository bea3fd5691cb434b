#pragma once
// Input: touches, keys, named buttons and axes, tilt and the back key.
//
// InputSystem is the engine system that gathers the state; it is added to the world first so
// that everything in a frame sees the same input. In its BeginFrame it ends the previous
// frame's transitions (pressed/released flags, ended touches), applies queued key changes
// (the console's `key NAME down|up|tap`) and, with a window, drains SDL's event queue.
// Headless it never touches SDL: console commands feed the same key state.
//
// Input is the game's static view of the installed system: Input::GetKeyDown(Key::Escape),
// Input::GetAxis("Steer"), Input::GetButtonDown("DRVShiftUp"). With none installed it reads a
// system of its own that nothing feeds.
//
// Coordinates: touch and mouse positions are in pixels from the bottom-left corner of the
// screen, y upwards.

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/input/InputMap.h"
#include "engine/input/Keys.h"

union SDL_Event;
struct SDL_Window;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;               // small number, reused once the touch has ended
    glm::vec2 position{0.0f};       // pixels, from the bottom-left
    glm::vec2 deltaPosition{0.0f};  // movement this frame (pixels)
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyAction { Down, Up, Tap };

// What is held in one frame: the keys, the pad's buttons and axes. A recorded drive is a list of
// these; played back, they stand in for the devices.
struct InputFrame {
    std::bitset<kKeyCount> keys;
    std::bitset<kPadButtonCount> padButtons;
    std::array<float, kPadAxisCount> padAxes{};
    bool operator==(const InputFrame&) const = default;
};

// A game pad held by code (the autopilot): applied at the start of every frame as a connected
// pad's state, over whatever a real pad reports.
struct VirtualPad {
    std::array<float, kPadAxisCount> axes{};  // -1..1 (triggers 0..1)
    std::bitset<kPadButtonCount> buttons;
};

class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void BeginFrame() override;

    // With a window: read SDL's events (and open gamepads and the tilt sensor) from now on.
    // Needs SDL's video subsystem to be up; mouse and finger positions are taken relative to
    // this window and scaled to its drawable pixels.
    void EnableSdlEvents(SDL_Window* window);
    // Called with every SDL event before the input reads it (the UI's back end uses it).
    void AddEventListener(std::function<void(const SDL_Event&)> listener);
    // Applies one SDL event to the state. BeginFrame calls it; tests feed events directly.
    void HandleEvent(const SDL_Event& event);

    // Queues a key change for the start of the next frame. Tap holds the key for exactly one
    // frame: pressed in the next frame, released in the one after.
    void QueueKey(Key key, KeyAction action);
    // Keys and pad as held now.
    InputFrame Held() const;
    // From the next frame on, every frame's keys and pad come from `source` (a replay) instead
    // of the devices, the key queue and the virtual pad; the mouse and touches stay still. An
    // empty function goes back to the devices.
    void SetSource(std::function<InputFrame()> source);
    // Called at the end of every frame's input step with what is held (a recording).
    void SetObserver(std::function<void(const InputFrame&)> observer);
    // Holds a pad by code from the next frame on; nullopt lets go of it (its buttons go up).
    void SetVirtualPad(std::optional<VirtualPad> pad);
    // Screen size in pixels, to place touches (SDL gives them as fractions of the window) and
    // how many pixels one window unit of a mouse position is. Set from the window each frame.
    void SetScreenSize(int width, int height, float pixelsPerPoint = 1.0f);

    // Keys: held now; went down this frame; went up this frame.
    bool GetKey(Key key) const { return held_[Index(key)] && !Taken(key); }
    bool GetKeyDown(Key key) const { return pressed_[Index(key)] && !Taken(key); }
    bool GetKeyUp(Key key) const { return released_[Index(key)] && !Taken(key); }
    bool anyKey() const { return held_.any(); }
    bool anyKeyDown() const { return pressed_.any(); }

    // Named buttons and axes of the map; an unknown name reads false / 0.
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    // Keys smoothed by the binding's sensitivity and gravity, plus the gamepad, -1..1.
    float GetAxis(std::string_view name) const;
    // Keys as -1, 0 or 1, plus the gamepad, -1..1.
    float GetAxisRaw(std::string_view name) const;
    InputMap& map() { return map_; }
    // Replaces the map; smoothed axis values start again from 0.
    void SetMap(InputMap map);

    // Gamepad (the first one connected; all read 0 without one). PadButton::None reads false.
    bool GetPadButton(PadButton button) const {
        return button < PadButton::Count && padHeld_[static_cast<int>(button)] && !Taken(button);
    }
    bool GetPadButtonDown(PadButton button) const {
        return button < PadButton::Count && padPressed_[static_cast<int>(button)] && !Taken(button);
    }
    float GetPadAxis(PadAxis axis) const;

    // Touches: the mouse's left button is a touch; SDL finger events give several.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(index); }
    const std::vector<Touch>& touches() const { return touches_; }
    glm::vec2 mousePosition() const { return mousePosition_; }
    // 0 left, 1 right, 2 middle.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    // Tilt as an accelerometer reads it, in g: lying flat, screen up, is (0, 0, -1); tilting
    // the right edge down makes x positive. From the sensor where the device has one, else
    // from the TiltX and TiltY axes (keys or a gamepad stick).
    glm::vec3 acceleration() const;
    bool hasTiltSensor() const { return sensor_ != nullptr; }

    // While an overlay drawn over the game shows (an ad, the achievements list), it takes the
    // back key: Escape and the gamepad's Back read as neither held, pressed nor released until
    // every overlay that took it has given it back.
    void TakeBackKey() { ++backKeyTakers_; }
    void GiveBackKey() {
        if (backKeyTakers_ > 0) --backKeyTakers_;
    }
    bool backKeyTaken() const { return backKeyTakers_ > 0; }

    // The back key went down this frame: Escape, a phone's back key, a gamepad's Back.
    bool backPressed() const {
        return GetKeyDown(Key::Escape) || GetPadButtonDown(PadButton::Back);
    }
    // The window was closed (or the app asked to stop).
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

private:
    struct QueuedKey {
        Key key;
        bool down;
        int framesToWait;  // 0: apply at the next BeginFrame
    };
    struct AxisState {
        float smoothed = 0.0f;
    };
    static size_t Index(Key key) { return static_cast<size_t>(key); }

    void EndPreviousFrame();
    void ApplyQueuedKeys();
    void ApplyVirtualPad();
    void ApplyFrame(const InputFrame& frame);
    void PollWindowOnly();
    void PollSdl();
    void UpdateAxes(float dt);
    void SetKey(Key key, bool down);
    void SetPadButton(int button, bool down);
    const ButtonBinding* FindButton(std::string_view name) const;
    float KeyDirection(const AxisBinding& axis) const;
    float PadValue(const AxisBinding& axis) const;
    void TouchDown(int64_t source, glm::vec2 position);
    void TouchMove(int64_t source, glm::vec2 position);
    void TouchUp(int64_t source, glm::vec2 position, bool canceled);
    glm::vec2 FromWindow(float x, float y) const;  // window units (y down) -> pixels (y up)
    bool Taken(Key key) const { return backKeyTaken() && key == Key::Escape; }
    bool Taken(PadButton button) const { return backKeyTaken() && button == PadButton::Back; }
    void OpenFirstGamepad();
    void OpenTiltSensor();

    InputMap map_;
    std::vector<AxisState> axisStates_;
    std::bitset<kKeyCount> held_, pressed_, released_;
    std::bitset<kPadButtonCount> padHeld_, padPressed_, padReleased_;
    std::array<float, kPadAxisCount> padAxes_{};
    int backKeyTakers_ = 0;  // overlays showing that took the back key
    std::vector<QueuedKey> queued_;
    std::optional<VirtualPad> virtualPad_;
    std::function<InputFrame()> source_;
    std::function<void(const InputFrame&)> observer_;
    bool releaseVirtualPad_ = false;

    std::vector<Touch> touches_;
    std::vector<int64_t> touchSources_;  // parallel to touches_: SDL finger id, or the mouse
    std::array<bool, 3> mouseHeld_{}, mousePressed_{}, mouseReleased_{};
    glm::vec2 mousePosition_{0.0f};
    glm::ivec2 screenSize_{1280, 720};
    float pixelsPerPoint_ = 1.0f;
    SDL_Window* window_ = nullptr;

    glm::vec3 sensorAcceleration_{0.0f, 0.0f, -1.0f};
    _SDL_GameController* pad_ = nullptr;
    _SDL_Sensor* sensor_ = nullptr;
    bool sdlEvents_ = false;
    bool quitRequested_ = false;
    std::vector<std::function<void(const SDL_Event&)>> listeners_;
};

class Input {
public:
    // Installs the system the calls read; nullptr goes back to the facade's own.
    static void Use(InputSystem* system);
    static InputSystem& Current();

    static bool GetKey(Key key) { return Current().GetKey(key); }
    static bool GetKeyDown(Key key) { return Current().GetKeyDown(key); }
    static bool GetKeyUp(Key key) { return Current().GetKeyUp(key); }
    static bool anyKey() { return Current().anyKey(); }
    static bool anyKeyDown() { return Current().anyKeyDown(); }
    static bool GetButton(std::string_view name) { return Current().GetButton(name); }
    static bool GetButtonDown(std::string_view name) { return Current().GetButtonDown(name); }
    static bool GetButtonUp(std::string_view name) { return Current().GetButtonUp(name); }
    static float GetAxis(std::string_view name) { return Current().GetAxis(name); }
    static float GetAxisRaw(std::string_view name) { return Current().GetAxisRaw(name); }
    static int touchCount() { return Current().touchCount(); }
    static const Touch& GetTouch(int index) { return Current().GetTouch(index); }
    static glm::vec2 mousePosition() { return Current().mousePosition(); }
    static bool GetMouseButton(int button) { return Current().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return Current().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return Current().GetMouseButtonUp(button); }
    static glm::vec3 acceleration() { return Current().acceleration(); }
    static bool backPressed() { return Current().backPressed(); }
};

}  // namespace eng
