#pragma once
// Rect: an axis-aligned rectangle, x and y its minimum corner.
// Screen rectangles are in pixels with the origin at the top left and y growing down (as the
// immediate-mode GUI and the window use them); canvas rectangles are in canvas units with the
// origin at the bottom left and y growing up (as anchored positions use them).

#include <glm/glm.hpp>

namespace eng {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 size() const { return {width, height}; }
    bool Contains(glm::vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace eng
