#pragma once

namespace eng {

class TypeRegistry;

// Registers the UI widgets (Canvas, RectTransform, Image, Text, Slider, Button, CanvasGroup,
// HoldControl), their enums, the UIAction record and the Sprite value.
void RegisterUITypes(TypeRegistry& registry);

}  // namespace eng
