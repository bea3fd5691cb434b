/*
 * Draws immediate-mode controls into the draw list of the current frame and tests buttons against
 * that frame's clicks, both reached through the static frame_. BeginFrame must set it before a
 * control can do anything, and EndFrame empties it, so controls called outside a pass draw nothing
 * and buttons return false. Drawing and clicking depend on separate pointers: with a null list a
 * button can still report a click.
 */
#include "engine/ui/GUI.h"

#include <cmath>

#include <imgui.h>
#include <glm/gtc/constants.hpp>

#include "engine/ui/UIDrawing.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UISystem.h"

namespace eng {

namespace {

// Greyed-out controls are drawn at half strength.
float Strength() {
    return GUI::enabled ? 1.0f : 0.5f;
}

void DrawButtonFrame(ImDrawList& list, const Rect& r) {
    const float a = Strength();
    list.AddRectFilled({r.x, r.y}, {r.x + r.width, r.y + r.height},
                       ToImColor({0.15f, 0.15f, 0.15f, 0.8f}, a), 4.0f);
    list.AddRect({r.x, r.y}, {r.x + r.width, r.y + r.height},
                 ToImColor({0.8f, 0.8f, 0.8f, 1.0f}, a), 4.0f);
}

}  // namespace

void GUI::BeginFrame(const GUIFrame& frame) {
    frame_ = frame;
    enabled = true;
}

void GUI::EndFrame() {
    // The frame only borrows its pointers, so clearing them keeps a later call from reaching a
    // list or click vector that has gone.
    frame_ = GUIFrame{};
}

// The initialisers save the outer frame and enabled flag before the body overwrites them. The null
// click pointer is what makes a button drawn in this scope return false.
GUI::DrawingInto::DrawingInto(const UIPaint& paint) : saved_(frame_), savedEnabled_(enabled) {
    frame_ = GUIFrame{&paint.system, &paint.list, nullptr};
    enabled = true;
}

// Puts back what this scope replaced, so nested scopes must end in reverse order, as locals do.
GUI::DrawingInto::~DrawingInto() {
    frame_ = saved_;
    enabled = savedEnabled_;
}

bool GUI::Clicked(const Rect& rect) {
    if (!enabled || !frame_.clicks) return false;
    // Clicks are not used up: one that lands where two buttons overlap, or on an edge they share,
    // makes both return true.
    for (glm::vec2 p : *frame_.clicks)
        if (rect.Contains(p)) return true;
    return false;
}

bool GUI::Button(const Rect& rect, std::string_view label) {
    if (ImDrawList* list = frame_.drawList) {
        DrawButtonFrame(*list, rect);
        // Text is half the button's height, up to 32 pixels: a 40-pixel button gets 20, a
        // 100-pixel one gets 32.
        DrawTextIn(*list, *frame_.system->font(), label, std::min(rect.height * 0.5f, 32.0f), rect,
                   TextAnchor::MiddleCenter, ToImColor(Color::White(), Strength()));
    }
    return Clicked(rect);
}

bool GUI::Button(const Rect& rect, const Sprite& picture) {
    if (ImDrawList* list = frame_.drawList) {
        DrawButtonFrame(*list, rect);
        DrawPicture(*list, frame_.system->TextureOf(picture), rect,
                    ToImColor(Color::White(), Strength()));
    }
    return Clicked(rect);
}

void GUI::Label(const Rect& rect, std::string_view text, float fontPixels) {
    if (ImDrawList* list = frame_.drawList)
        DrawTextIn(*list, *frame_.system->font(), text, fontPixels, rect, TextAnchor::UpperLeft,
                   ToImColor(Color::White(), Strength()));
}

void GUI::DrawTexture(const Rect& rect, const Sprite& picture) {
    if (ImDrawList* list = frame_.drawList)
        DrawPicture(*list, frame_.system->TextureOf(picture), rect,
                    ToImColor(Color::White(), Strength()));
}

void GUI::DrawTextureRotated(const Rect& rect, const Sprite& picture, float angleDegrees,
                             glm::vec2 pivot, const Color& tint) {
    ImDrawList* list = frame_.drawList;
    if (!list) return;
    const float a = glm::radians(angleDegrees);
    const float c = std::cos(a), s = std::sin(a);
    // Screen y points down, so this turn is clockwise on screen for positive angles.
    auto turn = [&](glm::vec2 p) {
        const glm::vec2 d = p - pivot;
        // At 90 degrees, an offset of (10, 0) right of the pivot becomes (0, 10), straight below
        // it.
        return pivot + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    };
    // The corners go round the rectangle (top left, top right, bottom right, bottom left before
    // turning); swapping two would cross the quad's edges.
    const glm::vec2 corners[4] = {turn(rect.min()), turn({rect.x + rect.width, rect.y}),
                                  turn(rect.max()), turn({rect.x, rect.y + rect.height})};
    DrawPictureQuad(*list, frame_.system->TextureOf(picture), corners, ToImColor(tint, Strength()));
}

void GUI::LabelCentred(glm::vec2 centre, std::string_view text, float fontPixels,
                       const Color& color) {
    if (ImDrawList* list = frame_.drawList) {
        // The box is built around the centre for the anchor to find it again: centre (300, 200) at
        // 24 pixels gives x 200 to 400 and y 176 to 224.
        const Rect box{centre.x - 100.0f, centre.y - fontPixels, 200.0f, 2.0f * fontPixels};
        DrawTextIn(*list, *frame_.system->font(), text, fontPixels, box, TextAnchor::MiddleCenter,
                   ToImColor(color, Strength()));
    }
}

}  // namespace eng
