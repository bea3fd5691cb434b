#pragma once
// The pieces the services' own full-screen panels (AdScreen, AchievementsScreen) are built
// from in code: a child with a rectangle, a flat fill and a label.

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/ui/Text.h"

namespace eng {

class GameObject;
class Image;

struct Place {
    glm::vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    glm::vec2 position{0.0f, 0.0f}, size{100.0f, 100.0f};
};

inline constexpr Place kWholeScreen{{0, 0}, {1, 1}, {0, 0}, {0, 0}};

GameObject* Child(GameObject* parent, const char* name, const Place& place);
Image* Fill(GameObject* object, Color color);
Text* Label(GameObject* object, std::string text, int size, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter);

}  // namespace eng
