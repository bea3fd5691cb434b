#pragma once
// UISystem: lays out every canvas, turns touches and clicks into button presses, slider
// drags and held controls, and draws the UI and the immediate-mode GUI through Dear ImGui.
//
// Its place in the frame:
//  - BeginFrame: lay out; handle the pointer events queued since the last frame (a press goes
//    to the topmost active, interactable target under it: Button, Slider or HoldControl);
//    count down console holds. Clicks run their buttons' actions here, before Update.
//  - Render (after the world): lay out again (Update may have moved things), start the ImGui
//    frame and draw the canvases into its background list; then OnGUI draws on top (GUI.h).
//  - EndFrame: finish the ImGui frame. Present (the renderer's overlay, after the world and
//    before the swap) hands its draw data to the back end.
// Without a back end (headless) nothing is drawn unless SetBuildDrawLists(true) asks for the
// draw lists anyway (benchmarks); layout, presses and holds behave the same.
//
// Screen coordinates are pixels from the top left, y down. The screen is 1280 x 720 unless
// SetScreenSize says otherwise or followScreen takes the renderer's Screen size each frame.
// With an InputSystem set, its touches (the mouse is one) are fed in at BeginFrame, so the
// UI system must be added to the world after the input system.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIBackend.h"

struct ImGuiContext;
struct ImFont;
struct ImDrawList;

namespace eng {

class World;
class GameObject;
class Component;
class Canvas;
class RectTransform;
class Image;
class Text;
class Button;
class Slider;
class HoldControl;
class CanvasGroup;
class UIPainter;
class InputSystem;

// One laid-out UI object that draws or takes presses, in drawing order.
struct UINode {
    RectTransform* rect = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;
    Slider* slider = nullptr;
    HoldControl* hold = nullptr;
    UIPainter* painter = nullptr;
    Rect screen;                 // pixels, top-left origin
    float scale = 1.0f;          // pixels per canvas unit, with every localScale (y)
    float alpha = 1.0f;          // product of the CanvasGroups above
    bool interactable = true;    // no CanvasGroup above is locked
    bool blocksRaycasts = true;  // no CanvasGroup above lets touches through
};

struct UIOptions {
    std::string contentDir;     // where Sprite paths start
    std::string fontPath;       // a TrueType font; the system's DejaVu Sans when empty
    bool followScreen = false;  // take the screen size from Screen every frame
};

class UISystem : public EngineSystem {
public:
    static constexpr int kClickPointer = -1;  // the pointer id of Click() and the console

    explicit UISystem(World& world, UIOptions options = {});
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The system of the world the frame runs in (the newest made), or null.
    static UISystem* Current();

    void SetScreenSize(glm::vec2 pixels) { screen_ = pixels; }
    glm::vec2 screenSize() const { return screen_; }

    // Pointer input, handled at the next BeginFrame in the order given. `id` tells touches
    // apart (the mouse is 0).
    void PointerDown(int id, glm::vec2 pixel);
    void PointerMove(int id, glm::vec2 pixel);
    void PointerUp(int id, glm::vec2 pixel);
    // A press and release at one point: a tap, also seen by GUI::Button.
    void Click(glm::vec2 pixel);
    // Reads this input system's touches every frame (null: only the calls above).
    void SetInput(const InputSystem* input) { input_ = input; }

    // The console's `press PATH`: a click on the Button at PATH, run at once.
    enum class PressResult { Pressed, Ignored, Failed };
    PressResult Press(std::string_view path, std::string& error);
    // The console's `hold PATH SECONDS`: the HoldControl or Button at PATH is held from the
    // next frame on for `seconds` of frame time, then released (a held button then clicks).
    PressResult Hold(std::string_view path, float seconds, std::string& error);

    // Lays out every canvas now (BeginFrame and Render do it each frame).
    void Layout();
    const std::vector<UINode>& nodes() const { return nodes_; }
    // The topmost interactable Button, Slider or HoldControl at a pixel, from the last layout.
    Component* TargetAt(glm::vec2 pixel) const;
    // A tap on the centre of `target` would reach it: it was laid out, is interactable and is
    // the topmost target there.
    bool IsReachable(const Component& target) const;

    // The back end that draws (null: headless). The system does not own it.
    void SetBackend(UIBackend* backend);
    void SetBuildDrawLists(bool build) { buildDrawLists_ = build; }
    // Draws the frame's UI with the back end; the renderer calls it as an overlay.
    void Present();

    // A picture's texture for drawing (null: draw the white square).
    ImTextureID TextureOf(const Sprite& sprite);
    ImFont* font() const { return font_; }

    void BeginFrame() override;
    void Render() override;
    void EndFrame() override;

private:
    struct PointerEvent {
        enum Kind { Down, Move, Up } kind;
        int id;
        glm::vec2 pixel;
    };
    struct Capture {
        int id;
        Ref<Component> target;
    };
    struct ConsoleHold {
        Ref<Component> target;
        float seconds;
        float elapsed = 0.0f;
    };

    void LayoutCanvas(Canvas& canvas);
    void Visit(GameObject& object, const Rect& parent, glm::vec2 offset, glm::vec2 scale,
               UINode inherited);
    void FollowScreen();
    void QueueTouches(const InputSystem& input);
    void HandlePointer(const PointerEvent& event);
    void FinishFrame();
    void AdvanceConsoleHolds();
    void RefreshPressedStates();
    void ReleaseTextures();
    bool Drawing() const { return backend_ || buildDrawLists_; }

    World& world_;
    UIOptions options_;
    glm::vec2 screen_{1280.0f, 720.0f};
    float canvasScale_ = 1.0f;  // of the canvas being laid out
    std::vector<UINode> nodes_;
    std::vector<Canvas*> canvases_;
    std::vector<PointerEvent> events_;
    std::vector<Capture> captures_;
    std::vector<ConsoleHold> holds_;
    std::vector<Ref<Component>> pressed_;
    std::vector<glm::vec2> clicks_;  // this frame's pointer releases, for GUI::Button
    UIBackend* backend_ = nullptr;
    bool buildDrawLists_ = false;
    bool frameOpen_ = false;    // an ImGui frame is being drawn into
    bool drawPending_ = false;  // a finished frame waits for Present
    const InputSystem* input_ = nullptr;
    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
    std::unordered_map<std::string, ImTextureID> textures_;  // null: unreadable, said once
    UISystem* previous_ = nullptr;
};

}  // namespace eng
