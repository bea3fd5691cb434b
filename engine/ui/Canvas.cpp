/*
 * Keeps a shared list of enabled canvases, which each one joins in OnEnable and leaves in
 * OnDisable, and works out the pixel scale.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace eng {

namespace {
std::vector<Canvas*>& EnabledList() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

float Canvas::ScaleFor(float screenHeight) const {
    // A 1080 pixel screen with reference height 720 gives 1.5; a reference height of zero or less
    // gives 1.
    return referenceResolution.y > 0.0f ? screenHeight / referenceResolution.y : 1.0f;
}

void Canvas::OnEnable() {
    EnabledList().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(EnabledList(), this);
}

const std::vector<Canvas*>& Canvas::Enabled() {
    return EnabledList();
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace eng
