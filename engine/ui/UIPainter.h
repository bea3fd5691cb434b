#pragma once
// UIPainter: a component that draws shapes of its own into its object's laid-out rectangle,
// in the UI's drawing order (after the object's Image, before its Text), for pictures that
// are no single image: the minimap's roads and icons. Drawing happens only with a window (or
// when draw lists are asked for); layout and presses do not involve it.
//
// A subclass overriding OnEnable or OnDisable calls this class's versions.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

struct ImDrawList;
struct ImFont;

namespace eng {

class UISystem;

struct UIPaint {
    ImDrawList& list;
    ImFont& font;
    UISystem& system;  // pictures and the font, for GUI calls drawn here (GUI::DrawingInto)
    Rect screen;   // the object's rectangle, pixels from the top left
    float scale;   // pixels per canvas unit
    float alpha;   // of the CanvasGroups above
};

class UIPainter : public Component {
public:
    virtual void Paint(const UIPaint& paint) = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled painter, in enabling order.
    static const std::vector<UIPainter*>& Enabled();
};

}  // namespace eng
