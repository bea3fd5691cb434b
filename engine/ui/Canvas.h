#pragma once
// Canvas: the root of a UI tree. It fills the screen; its size in canvas units is the
// reference height (720) by the screen's aspect, so one canvas unit is screen height / 720
// pixels. Canvases draw in sortingOrder (then creation) order, the last on top.
// A Canvas below another canvas's object is laid out as part of that canvas.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

class Canvas : public Component {
    ENG_COMPONENT(Canvas)

public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    int sortingOrder = 0;

    // Pixels per canvas unit on a screen `screenHeight` pixels high.
    float ScaleFor(float screenHeight) const;

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled canvas on an active object, in enabling order.
    static const std::vector<Canvas*>& Enabled();

    static void Reflect(TypeBuilder<Canvas>& t);
};

}  // namespace eng
