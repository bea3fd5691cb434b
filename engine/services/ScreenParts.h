#pragma once
// The pieces the services' own full-screen panels (AdScreen, AchievementsScreen) are built
// from in code: a child with a rectangle, a flat fill and a label; and the overlay shell both
// share: a root kept across scenes with its own canvas, a veil, a card with a header band, and
// a button that calls one of the overlay's actions.

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAction.h"

namespace eng {

class Button;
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

// An overlay's root object: kept across scene loads, with a canvas drawn at `sortingOrder`
// (higher is drawn over lower).
GameObject* OverlayRoot(const char* name, int sortingOrder);

// The parts of an overlay's shell that its content is added to.
struct OverlayShell {
    GameObject* panel;   // the veil, hidden until the overlay shows
    GameObject* card;    // centred on the veil
    GameObject* header;  // the gold band across the card's top
};

// The veil (a button without actions, so a touch anywhere reaches nothing under the overlay,
// `veilAlpha` opaque), the card of `cardSize` (px) and its header band `headerHeight` (px) high.
OverlayShell BuildOverlayShell(GameObject* root, float veilAlpha, glm::vec2 cardSize, float headerHeight);

struct LabelledButton {
    Button* button;
    Text* label;
};

// A filled button named `name` whose click calls `onClick`, with a centred label.
LabelledButton ActionButton(GameObject* parent, const char* name, const Place& place, Color color,
                            UIAction onClick, std::string label, int fontSize);

// Return, Space or the pad's South button went down this frame: what closes an overlay.
bool OverlayConfirmDown();

}  // namespace eng
