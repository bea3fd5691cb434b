#pragma once
// RectTransform: where a UI object sits inside its parent's rectangle.
//
// The anchors (0..1 of the parent's size, per axis) pick a part of the parent: a point when
// min and max are equal, a band when they differ. The object's size is that band's span
// plus sizeDelta; its pivot (0..1 of its own size) is placed at the anchors' pivot point
// plus anchoredPosition. The object's Transform localScale (x, y) scales it and its children
// about the pivot. Units are canvas units: the canvas is 720 high, y up.
//
// The UI system's layout pass fills rect() and screenRect() every frame.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Rect.h"

namespace eng {

class RectTransform : public Component {
    ENG_COMPONENT(RectTransform)

public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};  // pivot offset from the anchors (canvas units)
    glm::vec2 sizeDelta{100.0f, 100.0f};     // size beyond the anchors' span (canvas units)

    // The Transform's local scale in x and y.
    glm::vec2 localScale() const;
    void SetLocalScale(glm::vec2 scale);

    // From the last layout: the rectangle in the parent's frame, before this object's scale
    // (canvas units), and on the screen after every scale (pixels, top-left origin).
    const Rect& rect() const { return rect_; }
    const Rect& screenRect() const { return screenRect_; }
    void SetLayout(const Rect& local, const Rect& screen) {
        rect_ = local;
        screenRect_ = screen;
    }

    static void Reflect(TypeBuilder<RectTransform>& t);

private:
    Rect rect_;
    Rect screenRect_;
};

// The rectangle of a child laid out in `parent` (both in the same frame, canvas units).
Rect LayoutInParent(const Rect& parent, const RectTransform& child);
Rect LayoutInParent(const Rect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                    glm::vec2 anchoredPosition, glm::vec2 sizeDelta);

}  // namespace eng
