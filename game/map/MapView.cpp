/*
 * Publishes the scene's map object through `instance` when it wakes and registers its target for
 * reflection.
 */
#include "game/map/MapView.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

eng::Ref<MapView> MapView::instance;
bool MapView::isFullScreen = false;

void MapView::Awake() {
    instance = this;
}

void MapView::Reflect(eng::TypeBuilder<MapView>& t) {
    t.Instance(&instance).Field("m_Target", &MapView::m_Target);
}

}  // namespace game
