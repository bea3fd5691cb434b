#pragma once
// UIDrawing: turns laid-out UI nodes into Dear ImGui draw-list shapes, and the few drawing
// helpers the immediate-mode GUI shares with them. Every rectangle is in screen pixels.

#include <string_view>

#include <imgui.h>
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace eng {

class UISystem;
struct UINode;

ImU32 ToImColor(const Color& color, float alpha = 1.0f);

// The picture (or, with a null texture, the white square) over `r`, tinted.
void DrawPicture(ImDrawList& list, ImTextureID texture, const Rect& r, ImU32 tint);
// The same over four corners in order top-left, top-right, bottom-right, bottom-left.
void DrawPictureQuad(ImDrawList& list, ImTextureID texture, const glm::vec2 corners[4], ImU32 tint);
// A Filled image's visible part.
void DrawFilledPicture(ImDrawList& list, ImTextureID texture, const Rect& r, FillMethod method,
                       float amount, bool clockwise, ImU32 tint);
// Lines of text split at '\n', placed in `r` by alignment; `pixels` is the font size.
void DrawTextIn(ImDrawList& list, ImFont& font, std::string_view text, float pixels, const Rect& r,
                TextAnchor alignment, ImU32 color);

class UIDrawing {
public:
    UIDrawing(ImDrawList& list, ImFont& font, UISystem& system)
        : list_(list), font_(font), system_(system) {}
    void Draw(const UINode& node);

private:
    void DrawImage(const UINode& node);
    void DrawSlider(const UINode& node);

    ImDrawList& list_;
    ImFont& font_;
    UISystem& system_;
};

}  // namespace eng
