/*
 * Computes a child's rectangle from its parent's and its anchors, and forwards scale to the
 * Transform, which is the only place it is stored.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"

namespace eng {

glm::vec2 RectTransform::localScale() const {
    return glm::vec2(transform()->localScale());
}

void RectTransform::SetLocalScale(glm::vec2 scale) {
    // The present z is written back, since a 2D scale has none to give.
    transform()->SetLocalScale({scale.x, scale.y, transform()->localScale().z});
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Property<glm::vec2>("localScale", &RectTransform::localScale,
                             &RectTransform::SetLocalScale);
}

Rect LayoutInParent(const Rect& parent, const RectTransform& child) {
    return LayoutInParent(parent, child.anchorMin, child.anchorMax, child.pivot,
                          child.anchoredPosition, child.sizeDelta);
}

Rect LayoutInParent(const Rect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                    glm::vec2 anchoredPosition, glm::vec2 sizeDelta) {
    // Example: parent 1000 x 720 at (0, 0), anchors (0, 0) to (1, 0), pivot (0.5, 0), position (0,
    // 10), sizeDelta (-40, 100). The band spans 1000 x 0, the size is 960 x 100, the pivot point
    // (500, 10), and the result starts at (20, 10).
    const glm::vec2 bandMin = parent.min() + parent.size() * anchorMin;
    const glm::vec2 bandMax = parent.min() + parent.size() * anchorMax;
    const glm::vec2 size = (bandMax - bandMin) + sizeDelta;
    const glm::vec2 pivotPoint = bandMin + (bandMax - bandMin) * pivot + anchoredPosition;
    const glm::vec2 min = pivotPoint - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

}  // namespace eng
