#pragma once
// GUI: the immediate-mode GUI for components' OnGUI, drawn on top of the canvases.
//
//   void OnGUI() override {
//       eng::GUI::enabled = !paused;
//       if (eng::GUI::Button({20, 20, 160, 60}, "Horn")) Honk();
//       eng::GUI::DrawTextureRotated({40, 500, 200, 200}, wheel, steerAngle, {140, 600});
//   }
//
// Rectangles are screen pixels from the top left. GUI::enabled is set back to true at the
// start of every frame's GUI pass; while false, controls are drawn greyed out and do not
// react. A button returns true in the frame a touch or click is released inside it (in
// headless runs only an injected UISystem::Click can do that).

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"

struct ImDrawList;

namespace eng {

class UISystem;
struct UIPaint;

// What one frame's GUI pass draws into and reacts to; set by the UI system.
struct GUIFrame {
    UISystem* system = nullptr;
    ImDrawList* drawList = nullptr;  // null when nothing is drawn (headless)
    const std::vector<glm::vec2>* clicks = nullptr;
};

class GUI {
public:
    static inline bool enabled = true;

    static bool Button(const Rect& rect, std::string_view label);
    static bool Button(const Rect& rect, const Sprite& picture);
    static void Label(const Rect& rect, std::string_view text, float fontPixels = 24.0f);
    static void DrawTexture(const Rect& rect, const Sprite& picture);
    // The picture over `rect`, turned by `angleDegrees` (clockwise on screen) about `pivot`,
    // tinted by `tint` (an empty picture draws a square of that colour).
    static void DrawTextureRotated(const Rect& rect, const Sprite& picture, float angleDegrees,
                                   glm::vec2 pivot, const Color& tint = Color::White());
    // Text in `color`, centred on `centre`.
    static void LabelCentred(glm::vec2 centre, std::string_view text, float fontPixels,
                             const Color& color = Color::White());

    // While it lives, the drawing calls above draw into a UIPainter's list, so that they take
    // the UI's drawing order (a page above covers them) instead of going over every canvas as
    // OnGUI's do; they are drawn at full strength and react to nothing.
    class DrawingInto {
    public:
        explicit DrawingInto(const UIPaint& paint);
        ~DrawingInto();
        DrawingInto(const DrawingInto&) = delete;
        DrawingInto& operator=(const DrawingInto&) = delete;

    private:
        GUIFrame saved_;
        bool savedEnabled_;
    };

    // The UI system's side.
    static void BeginFrame(const GUIFrame& frame);
    static void EndFrame();

private:
    static bool Clicked(const Rect& rect);
    static inline GUIFrame frame_;
};

}  // namespace eng
