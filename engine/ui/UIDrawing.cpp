/*
 * Draws laid-out nodes into an ImGui draw list without keeping state between calls.
 * UIDrawing::Draw takes one node and layers its parts from back to front, asking UISystem for the
 * texture behind an image's sprite. The free functions do the geometry: a null texture means a
 * plain tinted shape, positions are pixels with y growing downwards, and partial fills cut the
 * texture coordinates along with the shape, so the picture is cropped and not squeezed.
 */
#include "engine/ui/UIDrawing.h"

#include <algorithm>
#include <cmath>

#include <imgui_internal.h>
#include <glm/gtc/constants.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/HoldControl.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UISystem.h"

namespace eng {

namespace {

ImVec2 Im(glm::vec2 v) {
    return {v.x, v.y};
}

// A triangle fan from `center` through `rim`; texture coordinates follow the position in `r`.
void DrawFan(ImDrawList& list, ImTextureID texture, const Rect& r, glm::vec2 center,
             const glm::vec2* rim, int rimCount, ImU32 tint) {
    if (rimCount < 2) return;
    const ImVec2 white = list._Data->TexUvWhitePixel;
    auto uv = [&](glm::vec2 p) {
        if (!texture) return white;
        return ImVec2(r.width > 0 ? (p.x - r.x) / r.width : 0.0f,
                      r.height > 0 ? (p.y - r.y) / r.height : 0.0f);
    };
    // The texture is pushed before reserving, because a texture change can start a new draw
    // command and PrimReserve counts the indices into the current one.
    if (texture) list.PushTextureID(texture);
    const int triangles = rimCount - 1;
    list.PrimReserve(triangles * 3, rimCount + 1);
    // Read after PrimReserve, which may restart the vertex numbering, and before the writes, which
    // advance the counter.
    const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    list.PrimWriteVtx(Im(center), uv(center), tint);
    for (int i = 0; i < rimCount; ++i)
        list.PrimWriteVtx(Im(rim[i]), uv(rim[i]), tint);
    for (int i = 0; i < triangles; ++i) {
        list.PrimWriteIdx(base);
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
    }
    if (texture) list.PopTextureID();
}

// The sweep of a radial fill: from the top, clockwise on screen (or mirrored), `amount` of a
// full turn. The rim runs along the rectangle's border: its corners, then where the sweep ends.
void DrawRadial(ImDrawList& list, ImTextureID texture, const Rect& r, float amount, bool clockwise,
                ImU32 tint) {
    const float turn = glm::two_pi<float>();
    const float end = amount * turn;
    const glm::vec2 c = r.center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const float side = clockwise ? 1.0f : -1.0f;
    // Walks from the centre until the nearer of the side edge and the top or bottom edge is met.
    // INFINITY stands in where the direction has no part along an axis: at angle 0 it is (0, -1),
    // so ty = hh decides and the point is the middle of the top edge.
    auto onBorder = [&](float angle) {
        const glm::vec2 dir{side * std::sin(angle), -std::cos(angle)};
        const float tx = dir.x != 0.0f ? hw / std::abs(dir.x) : INFINITY;
        const float ty = dir.y != 0.0f ? hh / std::abs(dir.y) : INFINITY;
        return c + dir * std::min(tx, ty);
    };
    // Corners in sweep order with the angle at which the sweep reaches each.
    const float cornerAngles[4] = {std::atan2(hw, hh), std::atan2(hw, -hh),
                                   std::atan2(-hw, -hh) + turn, std::atan2(-hw, hh) + turn};
    const glm::vec2 corners[4] = {{c.x + side * hw, c.y - hh},
                                  {c.x + side * hw, c.y + hh},
                                  {c.x - side * hw, c.y + hh},
                                  {c.x - side * hw, c.y - hh}};
    // Room for the largest sweep: the start, four corners and the end.
    glm::vec2 rim[6];
    int count = 0;
    rim[count++] = onBorder(0.0f);
    // Only corners already passed join the rim. For a square at amount 0.3 clockwise the end is
    // 108 degrees, past the corner at 45 but not the one at 135, so the rim is the top middle, the
    // top right corner and a point on the right side below its middle.
    for (int i = 0; i < 4; ++i)
        if (cornerAngles[i] < end) rim[count++] = corners[i];
    rim[count++] = onBorder(end);
    DrawFan(list, texture, r, c, rim, count, tint);
}

}  // namespace

ImU32 ToImColor(const Color& color, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(color.r, color.g, color.b, std::clamp(color.a * alpha, 0.0f, 1.0f)));
}

void DrawPicture(ImDrawList& list, ImTextureID texture, const Rect& r, ImU32 tint) {
    if (texture)
        list.AddImage(texture, Im(r.min()), Im(r.max()), ImVec2(0, 0), ImVec2(1, 1), tint);
    else
        list.AddRectFilled(Im(r.min()), Im(r.max()), tint);
}

void DrawPictureQuad(ImDrawList& list, ImTextureID texture, const glm::vec2 corners[4],
                     ImU32 tint) {
    if (texture) {
        list.AddImageQuad(texture, Im(corners[0]), Im(corners[1]), Im(corners[2]), Im(corners[3]),
                          ImVec2(0, 0), ImVec2(1, 0), ImVec2(1, 1), ImVec2(0, 1), tint);
    } else {
        list.AddQuadFilled(Im(corners[0]), Im(corners[1]), Im(corners[2]), Im(corners[3]), tint);
    }
}

void DrawFilledPicture(ImDrawList& list, ImTextureID texture, const Rect& r, FillMethod method,
                       float amount, bool clockwise, ImU32 tint) {
    if (amount <= 0.0f) return;
    switch (method) {
        case FillMethod::Horizontal: {
            // A width of 200 at 0.25 gives the left 50 pixels, with u running from 0 to 0.25. The
            // amount is not capped here or in the vertical case, so it must arrive as at most 1.
            const Rect part{r.x, r.y, r.width * amount, r.height};
            if (texture)
                list.AddImage(texture, Im(part.min()), Im(part.max()), ImVec2(0, 0),
                              ImVec2(amount, 1), tint);
            else
                DrawPicture(list, nullptr, part, tint);
            return;
        }
        case FillMethod::Vertical: {
            // Fills from the bottom up: with height 100 and amount 0.3 the part starts 70 down and
            // shows v from 0.7 to 1.
            const Rect part{r.x, r.y + r.height * (1.0f - amount), r.width, r.height * amount};
            if (texture)
                list.AddImage(texture, Im(part.min()), Im(part.max()), ImVec2(0, 1 - amount),
                              ImVec2(1, 1), tint);
            else
                DrawPicture(list, nullptr, part, tint);
            return;
        }
        case FillMethod::Radial360:
            if (amount >= 1.0f)
                DrawPicture(list, texture, r, tint);
            else
                DrawRadial(list, texture, r, amount, clockwise, tint);
            return;
    }
}

void DrawTextIn(ImDrawList& list, ImFont& font, std::string_view text, float pixels, const Rect& r,
                TextAnchor alignment, ImU32 color) {
    if (text.empty() || pixels <= 0.0f) return;
    const int anchor = static_cast<int>(alignment);
    // Relies on TextAnchor being numbered row by row from the upper left: 5 gives column 2 and row
    // 1, the middle right.
    const int column = anchor % 3,
              row = anchor / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const float block = pixels * static_cast<float>(lines);
    // Half the free height per row step: two lines of 20 pixels in a height of 100 leave 60, so
    // the middle row starts 30 down.
    float y = r.y + (r.height - block) * 0.5f * static_cast<float>(row);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const char* b = text.data() + start;
        const char* e = text.data() + end;
        // Measured line by line, so each is aligned on its own; nothing wraps, and a centred line
        // wider than `r` sticks out equally on both sides.
        const float width = font.CalcTextSizeA(pixels, FLT_MAX, 0.0f, b, e).x;
        const float x = r.x + (r.width - width) * 0.5f * static_cast<float>(column);
        list.AddText(&font, pixels, ImVec2(x, y), color, b, e);
        y += pixels;
        start = end + 1;
    }
}

void UIDrawing::Draw(const UINode& node) {
    // A fully faded node is skipped whole. Below, the order of the ifs is the stacking order
    // within one node, so text ends up over painter, slider and image.
    if (node.alpha <= 0.0f) return;
    if (node.image) DrawImage(node);
    if (node.slider) DrawSlider(node);
    if (node.painter) node.painter->Paint({list_, font_, system_, node.screen, node.scale, node.alpha});
    if (node.text) {
        DrawTextIn(list_, font_, node.text->text,
                   static_cast<float>(node.text->fontSize) * node.scale, node.screen,
                   node.text->alignment, ToImColor(node.text->color, node.alpha));
    }
}

void UIDrawing::DrawImage(const UINode& node) {
    const Image& image = *node.image;
    Color color = image.color;
    // A button tints its own picture: darker while pressed, faded while it cannot be pressed;
    // a press-and-hold control is darker while held. The layout found the groups above; an
    // enabled button on an active object is in the node.
    const bool usable = node.button && node.interactable && node.button->interactable;
    // Held is tested first, so an object with both a HoldControl and a Button is darkened only
    // once.
    if (node.hold && node.hold->pressing()) {
        color.r *= 0.78f;
        color.g *= 0.78f;
        color.b *= 0.78f;
    } else if (node.button && (node.button->isPressed() || !usable)) {
        color.r *= 0.78f;
        color.g *= 0.78f;
        color.b *= 0.78f;
        if (!usable) color.a *= 0.5f;
    }
    const ImU32 tint = ToImColor(color, node.alpha);
    const ImTextureID texture = system_.TextureOf(image.sprite);
    if (image.imageType == ImageType::Filled)
        DrawFilledPicture(list_, texture, node.screen, image.fillMethod, image.fillAmount(),
                          image.fillClockwise, tint);
    else
        DrawPicture(list_, texture, node.screen, tint);
}

void UIDrawing::DrawSlider(const UINode& node) {
    const Slider& slider = *node.slider;
    const float alpha = node.alpha * (node.interactable && slider.interactable ? 1.0f : 0.5f);
    const Rect& r = node.screen;
    const float t = slider.normalizedValue();
    // The bar takes the middle 30% of the height: at height 40 it runs from 14 to 26, rounded by
    // 6.
    const Rect bar{r.x, r.y + r.height * 0.35f, r.width, r.height * 0.3f};
    const float rounding = bar.height * 0.5f;
    list_.AddRectFilled(Im(bar.min()), Im(bar.max()), ToImColor(slider.backgroundColor, alpha),
                        rounding);
    if (t > 0.0f) {
        list_.AddRectFilled(Im(bar.min()), ImVec2(bar.x + bar.width * t, bar.y + bar.height),
                            ToImColor(slider.fillColor, alpha), rounding);
    }
    // A fixed segment count: smooth enough for a handle, and no cost that grows with its size.
    constexpr int kHandleSegments = 20;
    // The handle's centre travels the full width, matching how DragSlider turns a pixel into a
    // value, so at either end half of the handle lies outside the rectangle.
    list_.AddCircleFilled(ImVec2(r.x + r.width * t, r.y + r.height * 0.5f), r.height * 0.5f,
                          ToImColor(slider.handleColor, alpha), kHandleSegments);
}

}  // namespace eng
