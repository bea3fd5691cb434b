/*
 * Keeps a shared list of enabled items and runs a routine per item that samples its transform.
 * OnEnable and OnDisable maintain the list, which holds plain pointers, so an item must leave it
 * before it is destroyed.
 */
#include "engine/services/MapItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/MapView.h"

namespace eng {

namespace {
std::vector<MapItem*>& Items() {
    static std::vector<MapItem*> items;
    return items;
}
}  // namespace

const std::vector<MapItem*>& MapItem::OnMap() {
    return Items();
}

void MapItem::Start() {
    StartRoutine(Follow());
}

// An item switched off and on again (a pick-up pad between jobs) takes up its loop again.
void MapItem::OnEnable() {
    // Keeps an item already taken off the map from rejoining it if it is enabled again before its
    // destruction.
    if (removed_) return;
    Items().push_back(this);
    // On the first enable Start launches the loop; without this test two would run.
    if (state().started) StartRoutine(Follow());
}

void MapItem::OnDisable() {
    Leave();
}

void MapItem::Leave() {
    std::erase(Items(), this);
}

Routine MapItem::Follow() {
    for (;;) {
        PlaceIcon();
        co_await Seconds{MapView::IconInterval()};
    }
}

void MapItem::PlaceIcon() {
    const Transform& t = *transform();
    const glm::vec3 p = t.position();
    // Height is dropped: world z becomes the map's second coordinate.
    position = {p.x, p.z};
    heading = HeadingOf(t.forward());
    ++passes;
}

void MapItem::ShowIcon() {
    shown = true;
    PlaceIcon();
}

void MapItem::HideIcon() {
    shown = false;
}

void MapItem::DestroyItem() {
    shown = false;
    removed_ = true;
    // Leaving again from OnDisable is harmless, as erasing an absent pointer does nothing.
    Leave();
    Destroy(this);
}

void MapItem::Reflect(TypeBuilder<MapItem>& t) {
    t.Field("color", &MapItem::color)
        .Field("label", &MapItem::label)
        .Field("size", &MapItem::size)
        .Field("turnsWithObject", &MapItem::turnsWithObject)
        .Field("shown", &MapItem::shown)
        .Field("position", &MapItem::position)
        .Field("heading", &MapItem::heading)
        .Field("passes", &MapItem::passes)
        .Action("ShowIcon", &MapItem::ShowIcon)
        .Action("HideIcon", &MapItem::HideIcon)
        .Action("DestroyItem", &MapItem::DestroyItem);
}

}  // namespace eng
