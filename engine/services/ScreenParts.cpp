/*
 * Builds overlay panels in code from a few small helpers. Child makes an object with its
 * rectangle, Fill and Label add one component each, and the larger builders combine them. A caller
 * makes an OverlayRoot, hands it to BuildOverlayShell, adds content to the returned parts and
 * activates the panel to show it.
 */
#include "engine/services/ScreenParts.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng {

GameObject* Child(GameObject* parent, const char* name, const Place& place) {
    GameObject* object = GameObject::Create(name, parent->transform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = place.anchorMin;
    rect->anchorMax = place.anchorMax;
    rect->anchoredPosition = place.position;
    // With equal anchors this is the size itself; with anchors apart it is added to the stretch
    // between them, so the zeros of kWholeScreen fill the parent.
    rect->sizeDelta = place.size;
    return object;
}

Image* Fill(GameObject* object, Color color) {
    auto* image = object->AddComponent<Image>();
    image->color = color;
    return image;
}

Text* Label(GameObject* object, std::string text, int size, Color color, TextAnchor alignment) {
    auto* label = object->AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    return label;
}

GameObject* OverlayRoot(const char* name, int sortingOrder) {
    GameObject* root = GameObject::Create(name);
    DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return root;
}

OverlayShell BuildOverlayShell(GameObject* root, float veilAlpha, glm::vec2 cardSize, float headerHeight) {
    GameObject* panel = Child(root, "Panel", kWholeScreen);
    Fill(panel, Color{0.02f, 0.03f, 0.05f, veilAlpha});
    panel->AddComponent<Button>();
    GameObject* card = Child(panel, "Card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, cardSize});
    Fill(card, Color{0.12f, 0.16f, 0.22f, 1.0f});
    // Anchored along the card's top edge, with its centre half its height below: a height of 80
    // gives -40, so the band covers the top 80.
    GameObject* header = Child(card, "Header", {{0, 1}, {1, 1}, {0, -headerHeight / 2}, {0, headerHeight}});
    Fill(header, Color{0.95f, 0.63f, 0.03f, 1.0f});
    // The card and header sit under the panel, so this one switch hides them too.
    panel->SetActive(false);
    return {panel, card, header};
}

LabelledButton ActionButton(GameObject* parent, const char* name, const Place& place, Color color,
                            UIAction onClick, std::string label, int fontSize) {
    GameObject* object = Child(parent, name, place);
    Fill(object, color);
    auto* button = object->AddComponent<Button>();
    button->onClick.push_back(std::move(onClick));
    // The text gets a child object of its own, stretched over the button's fill.
    return {button, Label(Child(object, "Label", kWholeScreen), std::move(label), fontSize, Color::White())};
}

bool OverlayConfirmDown() {
    return Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Space) ||
           Input::Current().GetPadButtonDown(PadButton::South);
}

}  // namespace eng
