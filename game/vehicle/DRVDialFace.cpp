/*
 * Passes a dial's paint call to the dashboard on the parent object, along with its own object to
 * say which dial is meant; without a parent or dashboard nothing is drawn.
 */
#include "game/vehicle/DRVDialFace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/GUI.h"
#include "game/vehicle/DRVDashboard.h"

namespace game {

void DRVDialFace::Paint(const eng::UIPaint& paint) {
    const eng::Transform* parent = transform()->parent();
    const DRVDashboard* dashboard = parent ? parent->gameObject()->GetComponent<DRVDashboard>() : nullptr;
    if (!dashboard) return;
    const eng::GUI::DrawingInto into(paint);
    dashboard->PaintDial(*gameObject(), paint.screen, paint.alpha);
}

}  // namespace game
