#pragma once
// MapPanel: the UI rectangle the scene's map (MapView.h) is drawn into, on the map panel's
// drawing area. Tap() (bound to the panel's button, before the game's own handler) toggles
// MapView::isFullScreen and lays `panel` out for it: centred and the size of the screen less
// `fullScreenMargin`, or back to the corner layout it had. The game sets the anchors.
//
// Drawn, in order: blocks, roads, the route, the items, the target's arrow, the compass mark,
// and on the full-screen map the route's caption.

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPainter.h"

namespace eng {

template <class T>
class TypeBuilder;
class MapView;
struct MapFrame;

class MapPanel : public UIPainter {
    ENG_COMPONENT(MapPanel)

public:
    Ref<RectTransform> panel;        // the rectangle that fills the screen
    float fullScreenMargin = 16.0f;  // canvas units kept free round the full-screen map

    void Tap();
    void LateUpdate() override;
    void Paint(const UIPaint& paint) override;

    static void Reflect(TypeBuilder<MapPanel>& t);

private:
    struct CornerLayout {
        glm::vec2 pivot{0.5f}, position{0.0f}, size{0.0f};
    };
    void LayOut();
    glm::vec2 CanvasSize() const;

    CornerLayout corner_;
    bool laidOutFull_ = false;
};

}  // namespace eng
