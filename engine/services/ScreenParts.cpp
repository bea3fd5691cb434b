#include "engine/services/ScreenParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng {

GameObject* Child(GameObject* parent, const char* name, const Place& place) {
    GameObject* object = GameObject::Create(name, parent->transform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = place.anchorMin;
    rect->anchorMax = place.anchorMax;
    rect->anchoredPosition = place.position;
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

}  // namespace eng
