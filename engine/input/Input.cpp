/*
 * Turns SDL events, queued key changes, a code-held pad or a replay source into one input state
 * per frame, and answers the game's queries from it. BeginFrame drives it: it clears the last
 * frame's transitions, merges the inputs, smooths the key axes and hands the result to the
 * observer. Key and pad button changes pass through SetKey and SetPadButton, which derive the
 * pressed and released flags by comparing with what was held. Queries only read this state, so
 * answers hold steady between two BeginFrame calls unless events are fed to HandleEvent directly.
 */
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace eng {
namespace {

// One row of the table that KeyFromScancode searches for keys outside the letter, digit and
// function key runs. Several scancodes may lead to the same Key.
struct ScancodeKey {
    SDL_Scancode scancode;
    Key key;
};

// Physical key positions, so WASD stays where it is on any keyboard layout.
constexpr ScancodeKey kScancodes[] = {
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_KP_ENTER, Key::Return},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_INSERT, Key::Insert},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl},
    {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_COMMA, Key::Comma},
    {SDL_SCANCODE_PERIOD, Key::Period},
    {SDL_SCANCODE_SLASH, Key::Slash},
};

// Letters, 1 to 9 and F1 to F12 are mapped by offset, so Key must keep each of these runs unbroken
// and in SDL's order. SDL_SCANCODE_D lies 3 after SDL_SCANCODE_A, for example, and gives Key::A +
// 3. Other keys go through the table, and an unmapped one gives Key::None, which HandleEvent
// drops.
Key KeyFromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    // SDL orders the digit row 1..9, 0.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (code - SDL_SCANCODE_1));
    // SDL places 0 after 9, so the offset used for 1 to 9 would not give Alpha0.
    if (code == SDL_SCANCODE_0) return Key::Alpha0;
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    for (const ScancodeKey& entry : kScancodes)
        if (entry.scancode == code) return entry.key;
    return Key::None;
}

// Maps by an explicit switch, so PadButton need not follow SDL's numbering. A button with no
// counterpart gives -1, which SetPadButton ignores, so callers can pass the result straight on.
int PadButtonFromSdl(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return static_cast<int>(PadButton::South);
        case SDL_CONTROLLER_BUTTON_B:
            return static_cast<int>(PadButton::East);
        case SDL_CONTROLLER_BUTTON_X:
            return static_cast<int>(PadButton::West);
        case SDL_CONTROLLER_BUTTON_Y:
            return static_cast<int>(PadButton::North);
        case SDL_CONTROLLER_BUTTON_BACK:
            return static_cast<int>(PadButton::Back);
        case SDL_CONTROLLER_BUTTON_START:
            return static_cast<int>(PadButton::Start);
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return static_cast<int>(PadButton::LeftStick);
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return static_cast<int>(PadButton::RightStick);
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return static_cast<int>(PadButton::LeftShoulder);
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return static_cast<int>(PadButton::RightShoulder);
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return static_cast<int>(PadButton::DPadUp);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return static_cast<int>(PadButton::DPadDown);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return static_cast<int>(PadButton::DPadLeft);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return static_cast<int>(PadButton::DPadRight);
        default:
            return -1;
    }
}

// The mouse's touch is told apart from SDL finger ids (which are never negative).
constexpr int64_t kMouseSource = -1;

}  // namespace

// Goes through SetMap rather than setting map_ directly, so that axisStates_ gets its matching
// size too.
InputSystem::InputSystem() {
    SetMap(InputMap::Default());
}

// The system owns both device handles. They must be closed while SDL is still running, so destroy
// the system before shutting SDL down.
InputSystem::~InputSystem() {
    if (pad_) SDL_GameControllerClose(pad_);
    if (sensor_) SDL_SensorClose(sensor_);
}

void InputSystem::SetMap(InputMap map) {
    map_ = std::move(map);
    // axisStates_ runs parallel to map_.axes(): UpdateAxes and GetAxis use one index for both, so
    // the two must keep the same length and order.
    axisStates_.assign(map_.axes().size(), AxisState{});
}

void InputSystem::BeginFrame() {
    // Has to come first: later steps set this frame's transition flags, and clearing them
    // afterwards would hide every press and release.
    EndPreviousFrame();
    if (source_) {
        if (sdlEvents_) PollWindowOnly();
        // Key changes queued during a replay are thrown away, so they don't all fire at once when
        // the devices take over again.
        queued_.clear();
        ApplyFrame(source_());
    } else {
        // The order decides who wins. Queued keys come first, then real events, and the virtual
        // pad last, so that it overwrites whatever a real pad reported in the same frame.
        ApplyQueuedKeys();
        if (sdlEvents_) PollSdl();
        ApplyVirtualPad();
    }
    // Runs after all key changes, so smoothing sees this frame's keys. Without a current world the
    // step is 0 and the values neither grow nor fall, though a snapping axis can still reset.
    UpdateAxes(World::HasCurrent() ? Time::unscaledDeltaTime() : 0.0f);
    // The observer gets the merged result, whether it came from devices, the virtual pad or a
    // source. Mouse and touches are not part of it.
    if (observer_) observer_(Held());
}

// The window is still read for its size and its close button; what it says of keys, pad,
// mouse and fingers is dropped.
void InputSystem::PollWindowOnly() {
    // PollSdl writes straight into the live state, so that state is copied first and put back
    // afterwards. Listeners still get the events, and the quit flag, screen size, tilt reading and
    // opened pad keep their updates, since they are not restored.
    const InputFrame held = Held();
    const std::vector<Touch> touches = touches_;
    const std::vector<int64_t> sources = touchSources_;
    const std::array<bool, 3> mouse = mouseHeld_;
    const glm::vec2 mousePosition = mousePosition_;
    PollSdl();
    held_ = held.keys;
    padHeld_ = held.padButtons;
    padAxes_ = held.padAxes;
    touches_ = touches;
    touchSources_ = sources;
    mouseHeld_ = mouse;
    mousePosition_ = mousePosition;
    // Events dropped above may have set transition flags. EndPreviousFrame had already emptied
    // them, so clearing loses nothing, and ApplyFrame then sets the ones the replay calls for.
    pressed_.reset();
    released_.reset();
    padPressed_.reset();
    padReleased_.reset();
    mousePressed_ = mouseReleased_ = {};
}

// Returns a copy of the raw state, without the Taken check: Escape shows as held here even while
// an overlay has the back key.
InputFrame InputSystem::Held() const {
    return {held_, padHeld_, padAxes_};
}

// A frame stores only what is held. Passing every key and button through the setters recovers the
// transitions: a key up in the last frame and down in this one counts as pressed. Axes have no
// transitions and are copied whole.
void InputSystem::ApplyFrame(const InputFrame& frame) {
    for (size_t k = 0; k < frame.keys.size(); ++k)
        SetKey(static_cast<Key>(k), frame.keys[k]);
    for (int b = 0; b < kPadButtonCount; ++b)
        SetPadButton(b, frame.padButtons[static_cast<size_t>(b)]);
    padAxes_ = frame.padAxes;
}

void InputSystem::SetSource(std::function<InputFrame()> source) {
    source_ = std::move(source);
}

void InputSystem::SetObserver(std::function<void(const InputFrame&)> observer) {
    observer_ = std::move(observer);
}

void InputSystem::EndPreviousFrame() {
    pressed_.reset();
    released_.reset();
    padPressed_.reset();
    padReleased_.reset();
    mousePressed_ = {};
    mouseReleased_ = {};
    // Walks backwards because erasing shifts later elements down; those have already been visited.
    // An ended touch thus stays readable for the rest of its last frame and goes at the start of
    // the next.
    for (size_t i = touches_.size(); i-- > 0;) {
        Touch& touch = touches_[i];
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            touches_.erase(touches_.begin() + static_cast<ptrdiff_t>(i));
            // Must be erased at the same index as the touch, or later entries would be matched to
            // the wrong finger.
            touchSources_.erase(touchSources_.begin() + static_cast<ptrdiff_t>(i));
            continue;
        }
        // Assumes no movement until an event says otherwise; TouchMove turns this back into Moved.
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
    }
}

void InputSystem::QueueKey(Key key, KeyAction action) {
    if (key == Key::None) return;
    switch (action) {
        case KeyAction::Down:
            queued_.push_back({key, true, 0});
            break;
        case KeyAction::Up:
            queued_.push_back({key, false, 0});
            break;
        case KeyAction::Tap:
            queued_.push_back({key, true, 0});
            // The release waits one frame longer. The next BeginFrame applies the press and counts
            // this entry from 1 to 0; the one after applies it, so the key is held for one frame.
            queued_.push_back({key, false, 1});
            break;
    }
}

// Applies entries whose wait is over and keeps the rest in their original order. A Down and an Up
// queued together both apply in one frame, leaving the key up with both its pressed and released
// flags set.
void InputSystem::ApplyQueuedKeys() {
    std::vector<QueuedKey> later;
    for (QueuedKey& change : queued_) {
        if (change.framesToWait > 0) {
            --change.framesToWait;
            later.push_back(change);
        } else {
            SetKey(change.key, change.down);
        }
    }
    queued_.swap(later);
}

void InputSystem::SetVirtualPad(std::optional<VirtualPad> pad) {
    // Looks at the old pad, so it has to run before virtualPad_ is replaced.
    releaseVirtualPad_ = virtualPad_.has_value() && !pad;
    virtualPad_ = std::move(pad);
}

// Letting go is done here rather than in SetVirtualPad, because release flags set between frames
// would be wiped by the next EndPreviousFrame.
void InputSystem::ApplyVirtualPad() {
    if (releaseVirtualPad_) {
        releaseVirtualPad_ = false;
        padAxes_ = {};
        for (int b = 0; b < kPadButtonCount; ++b)
            SetPadButton(b, false);
    }
    if (!virtualPad_) return;
    padAxes_ = virtualPad_->axes;
    for (int b = 0; b < kPadButtonCount; ++b)
        SetPadButton(b, virtualPad_->buttons[static_cast<size_t>(b)]);
}

// Only a real change sets a flag, so repeating the same state has no effect. A press and release
// within one frame set both flags, and the short tap is still seen as pressed.
void InputSystem::SetKey(Key key, bool down) {
    const size_t i = Index(key);
    if (held_[i] == down) return;
    held_[i] = down;
    (down ? pressed_ : released_)[i] = true;
}

void InputSystem::SetPadButton(int button, bool down) {
    // Negative numbers are the unmapped buttons of PadButtonFromSdl. There is no upper check, so
    // callers must stay below kPadButtonCount.
    if (button < 0 || padHeld_[button] == down) return;
    padHeld_[button] = down;
    (down ? padPressed_ : padReleased_)[button] = true;
}

void InputSystem::SetScreenSize(int width, int height, float pixelsPerPoint) {
    screenSize_ = {width, height};
    pixelsPerPoint_ = pixelsPerPoint;
}

// Listeners run in the order added and nothing here removes them, so what they capture must
// outlive their use. One must not add another while being called, since PollSdl is then looping
// over this list.
void InputSystem::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    listeners_.push_back(std::move(listener));
}

void InputSystem::EnableSdlEvents(SDL_Window* window) {
    sdlEvents_ = true;
    window_ = window;
    // A failure is only logged; keyboard, mouse and touch work without it. Pads already plugged in
    // need no search here, as SDL announces them with device-added events, which open the first
    // one.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(Str("Input: no gamepad support: ", SDL_GetError()));
    OpenTiltSensor();
}

// Takes the first accelerometer that opens. If there is none, sensor_ stays null and
// acceleration() falls back to the tilt axes.
void InputSystem::OpenTiltSensor() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        sensor_ = SDL_SensorOpen(i);
        if (sensor_) return;
    }
}

void InputSystem::OpenFirstGamepad() {
    // One pad at a time: while one is open, newly connected ones are left alone.
    if (pad_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // Joysticks that SDL has no controller mapping for are skipped, as their buttons would
        // have no standard meaning.
        if (!SDL_IsGameController(i)) continue;
        pad_ = SDL_GameControllerOpen(i);
        if (pad_) {
            Log::Info(Str("Input: gamepad ", SDL_GameControllerName(pad_)));
            return;
        }
    }
}

void InputSystem::PollSdl() {
    // The size is refreshed before any event is handled, because mouse and finger positions are
    // converted with it. A window 1280 units wide with 2560 drawable pixels gives 2 pixels per
    // unit; a width of 0 falls back to 1 to avoid dividing by zero.
    if (window_) {
        int points = 0, pixels = 0, height = 0;
        SDL_GetWindowSize(window_, &points, nullptr);
        SDL_GL_GetDrawableSize(window_, &pixels, &height);
        SetScreenSize(pixels, height,
                      points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        for (const auto& listener : listeners_)
            listener(event);
        HandleEvent(event);
    }
}

// Scales to pixels, then flips y. With 2 pixels per unit and a screen 1440 pixels high, (50, 100)
// becomes (100, 1340 - 100) = (100, 1240).
glm::vec2 InputSystem::FromWindow(float x, float y) const {
    return {x * pixelsPerPoint_, static_cast<float>(screenSize_.y) - y * pixelsPerPoint_};
}

void InputSystem::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat sends further key-down events for a held key; they are no new presses.
            if (event.key.repeat) break;
            if (Key key = KeyFromScancode(event.key.keysym.scancode); key != Key::None)
                SetKey(key, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger, seen below
            mousePosition_ =
                FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            // A mouse touch exists only while the left button is down, so plain hovering moves the
            // pointer but no touch.
            if (mouseHeld_[0]) TouchMove(kMouseSource, mousePosition_);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            // These indices are the ones GetMouseButton takes. Extra buttons give -1 and are
            // ignored.
            const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                               : event.button.button == SDL_BUTTON_RIGHT  ? 1
                               : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                          : -1;
            if (button < 0) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            mousePosition_ =
                FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            // Ignoring repeats also keeps the touch list right: a second down without an up would
            // add a second mouse touch.
            if (mouseHeld_[button] == down) break;
            mouseHeld_[button] = down;
            (down ? mousePressed_ : mouseReleased_)[button] = true;
            if (button == 0) {
                if (down)
                    TouchDown(kMouseSource, mousePosition_);
                else
                    TouchUp(kMouseSource, mousePosition_, false);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers come as fractions of the window, y downwards.
            const glm::vec2 position(event.tfinger.x * static_cast<float>(screenSize_.x),
                                     (1.0f - event.tfinger.y) * static_cast<float>(screenSize_.y));
            const int64_t source = event.tfinger.fingerId;
            if (event.type == SDL_FINGERDOWN)
                TouchDown(source, position);
            else if (event.type == SDL_FINGERMOTION)
                TouchMove(source, position);
            else
                TouchUp(source, position, false);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenFirstGamepad();
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // For a removal, SDL's which is an instance id, not a device index, so it is compared
            // with the open pad's instance id. Losing some other pad changes nothing.
            if (pad_ && SDL_GameControllerGetJoystick(pad_) &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) ==
                    event.cdevice.which) {
                SDL_GameControllerClose(pad_);
                pad_ = nullptr;
                // No further events will come from this pad, so its axes and buttons are let go
                // here; otherwise they would stay held.
                padAxes_ = {};
                for (int b = 0; b < kPadButtonCount; ++b)
                    SetPadButton(b, false);
                // Works only because pad_ is null by now. If another pad is connected, it takes
                // over.
                OpenFirstGamepad();
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            SetPadButton(PadButtonFromSdl(event.cbutton.button),
                         event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // The SDL axis number is used as the index directly, so PadAxis must be numbered the
            // same way. Values run from -32768 to 32767; the lowest would give slightly less than
            // -1 and is cut to -1.
            if (event.caxis.axis < kPadAxisCount)
                padAxes_[event.caxis.axis] =
                    std::max(-1.0f, static_cast<float>(event.caxis.value) / 32767.0f);
            break;
        case SDL_SENSORUPDATE:
            // SDL reports m/s², with about +9.81 on z when the device lies flat with its screen
            // up. Dividing by negative gravity gives g with the sign turned round, so that reading
            // becomes (0, 0, -1).
            if (sensor_ && event.sensor.which == SDL_SensorGetInstanceID(sensor_))
                sensorAcceleration_ =
                    glm::vec3(event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]) /
                    -SDL_STANDARD_GRAVITY;
            break;
        default:
            break;
    }
}

void InputSystem::TouchDown(int64_t source, glm::vec2 position) {
    // The lowest finger id not in use, as a phone numbers its touches.
    int id = 0;
    // With touches 0 and 1 active, the next gets 2; once 0 has been removed, the next gets 0
    // again. An ended touch keeps its number until the next frame starts.
    while (std::any_of(touches_.begin(), touches_.end(),
                       [id](const Touch& t) { return t.fingerId == id; }))
        ++id;
    touches_.push_back({id, position, glm::vec2(0.0f), TouchPhase::Began});
    touchSources_.push_back(source);
}

void InputSystem::TouchMove(int64_t source, glm::vec2 position) {
    for (size_t i = 0; i < touches_.size(); ++i) {
        Touch& touch = touches_[i];
        // An ended touch stays listed until the next frame, and the same source may already have
        // started a new one. Skipping the ended entry keeps its final state intact.
        if (touchSources_[i] != source || touch.phase == TouchPhase::Ended) continue;
        // Adds up, since several motion events can arrive in one frame: moving x from 100 to 110
        // and then to 125 gives a delta of 25.
        touch.deltaPosition += position - touch.position;
        touch.position = position;
        // A touch that moves in its first frame stays Began, so the game doesn't miss its start.
        if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
    }
}

void InputSystem::TouchUp(int64_t source, glm::vec2 position, bool canceled) {
    for (size_t i = 0; i < touches_.size(); ++i) {
        Touch& touch = touches_[i];
        if (touchSources_[i] != source || touch.phase == TouchPhase::Ended) continue;
        touch.deltaPosition += position - touch.position;
        touch.position = position;
        touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    }
}

// An index outside 0 to 2 reads false instead of reaching past the array.
bool InputSystem::GetMouseButton(int button) const {
    return button >= 0 && button < 3 && mouseHeld_[button];
}
bool InputSystem::GetMouseButtonDown(int button) const {
    return button >= 0 && button < 3 && mousePressed_[button];
}
bool InputSystem::GetMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && mouseReleased_[button];
}

float InputSystem::GetPadAxis(PadAxis axis) const {
    // None is answered before the cast, so it is never used as an array index.
    return axis == PadAxis::None ? 0.0f : padAxes_[static_cast<int>(axis)];
}

namespace {
// True when `test` holds for one of the binding's keys or gamepad buttons.
template <class KeyTest, class PadTest>
bool AnyControl(const ButtonBinding& binding, KeyTest keyTest, PadTest padTest) {
    return std::any_of(binding.keys.begin(), binding.keys.end(), keyTest) ||
           std::any_of(binding.padButtons.begin(), binding.padButtons.end(), padTest);
}
}  // namespace

// An unknown name gives nullptr, which the three button queries turn into false.
const ButtonBinding* InputSystem::FindButton(std::string_view name) const {
    const int index = map_.FindButton(name);
    return index < 0 ? nullptr : &map_.buttons()[index];
}

bool InputSystem::GetButton(std::string_view name) const {
    const ButtonBinding* b = FindButton(name);
    return b && AnyControl(
                    *b, [&](Key k) { return held_[Index(k)]; },
                    [&](PadButton p) { return padHeld_[static_cast<size_t>(p)]; });
}

bool InputSystem::GetButtonDown(std::string_view name) const {
    const ButtonBinding* b = FindButton(name);
    if (!b) return false;
    // A second control of the same button going down while another is held is no new press.
    const bool heldBefore = AnyControl(
        *b, [&](Key k) { return held_[Index(k)] && !pressed_[Index(k)]; },
        [&](PadButton p) {
            // Held but not pressed this frame means it was already down. If one key of a binding
            // is held from before and a second goes down, the button was never up, so there is no
            // new press.
            return padHeld_[static_cast<size_t>(p)] && !padPressed_[static_cast<size_t>(p)];
        });
    return !heldBefore && AnyControl(
                              *b, [&](Key k) { return pressed_[Index(k)]; },
                              [&](PadButton p) { return padPressed_[static_cast<size_t>(p)]; });
}

// Mirrors GetButtonDown: the button goes up only when its last held control is released.
bool InputSystem::GetButtonUp(std::string_view name) const {
    const ButtonBinding* b = FindButton(name);
    return b && !GetButton(name) &&
           AnyControl(
               *b, [&](Key k) { return released_[Index(k)]; },
               [&](PadButton p) { return padReleased_[static_cast<size_t>(p)]; });
}

// Opposite keys held together cancel out to 0, and several keys for one direction still count as
// 1.
float InputSystem::KeyDirection(const AxisBinding& axis) const {
    auto any = [&](const std::vector<Key>& keys) {
        return std::any_of(keys.begin(), keys.end(), [&](Key k) { return held_[Index(k)]; });
    };
    return (any(axis.positiveKeys) ? 1.0f : 0.0f) - (any(axis.negativeKeys) ? 1.0f : 0.0f);
}

float InputSystem::PadValue(const AxisBinding& axis) const {
    float v = GetPadAxis(axis.padAxis);
    // The dead zone cuts without rescaling: at 0.2, a stick at 0.19 reads 0 and one at 0.25 reads
    // 0.25.
    if (std::abs(v) < axis.deadZone) return 0.0f;
    return axis.invertPad ? -v : v;
}

// Smooths the key part only; GetAxis adds the pad unsmoothed.
void InputSystem::UpdateAxes(float dt) {
    for (size_t i = 0; i < axisStates_.size(); ++i) {
        const AxisBinding& axis = map_.axes()[i];
        float& value = axisStates_[i].smoothed;
        const float target = KeyDirection(axis);
        if (target == 0.0f) {
            // Falls towards 0 and stops there instead of swinging past. With gravity 3 and a step
            // of 0.1 the fall is 0.3, so 0.5 goes to 0.2 and then to 0.
            const float fall = axis.gravity * dt;
            value = std::abs(value) <= fall ? 0.0f : value - std::copysign(fall, value);
        } else {
            // A negative product means the value still leans against the pressed direction. Snap
            // drops it to 0 first, so the axis turns round at once rather than working its way
            // back.
            if (axis.snap && value * target < 0.0f) value = 0.0f;
            value = std::clamp(value + target * axis.sensitivity * dt, -1.0f, 1.0f);
        }
    }
}

float InputSystem::GetAxis(std::string_view name) const {
    const int index = map_.FindAxis(name);
    if (index < 0) return 0.0f;
    // Keys and stick add up, so the sum is clamped: 0.8 from keys and 0.5 from the pad read as 1.
    return std::clamp(axisStates_[index].smoothed + PadValue(map_.axes()[index]), -1.0f, 1.0f);
}

float InputSystem::GetAxisRaw(std::string_view name) const {
    const int index = map_.FindAxis(name);
    if (index < 0) return 0.0f;
    const AxisBinding& axis = map_.axes()[index];
    // Reads the held keys directly, so unlike GetAxis it doesn't depend on UpdateAxes having run.
    return std::clamp(KeyDirection(axis) + PadValue(axis), -1.0f, 1.0f);
}

glm::vec3 InputSystem::acceleration() const {
    if (sensor_) return sensorAcceleration_;
    // Tilting by the axes: x and y as the axes say, z what is left of 1 g.
    const float x = GetAxis("TiltX"), y = GetAxis("TiltY");
    // Keeps the vector 1 g long where possible: x = 0.6 and y = 0 give z = -0.8. With both axes at
    // 1 the remainder would be -1, so it is raised to 0 before the root. Axes missing from the map
    // read 0, which means lying flat.
    return {x, y, -std::sqrt(std::max(0.0f, 1.0f - x * x - y * y))};
}

namespace {
// Not owned. Whoever installs a system must call Use(nullptr), or install another, before
// destroying it.
InputSystem* installed = nullptr;
}  // namespace

void Input::Use(InputSystem* system) {
    installed = system;
}

InputSystem& Input::Current() {
    // Built on the first call, even if a system is installed, and kept until the program ends. It
    // gives queries something valid to read when none is installed.
    static InputSystem own;
    return installed ? *installed : own;
}

}  // namespace eng
