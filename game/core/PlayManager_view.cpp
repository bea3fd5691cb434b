// PlayManager: camera-view and minimap hooks.

#include "engine/ui/RectTransform.h"
#include "game/core/PlayManager.h"
#include "game/map/MapView.h"

namespace game {

void PlayManager::CheckCamView() {}

void PlayManager::StartCameraUI() {
    PanelSettings(CameraCount == 1 ? 25 : 1);
}

void PlayManager::MapClick() {
    auto* rect = MiniMap->GetComponent<eng::RectTransform>();
    if (!rect) return;
    if (MapView::isFullScreen) {
        rect->anchorMin = rect->anchorMax = glm::vec2{0.5f, 0.5f};
    } else {
        rect->anchorMin = MapMin;
        rect->anchorMax = MapMax;
    }
}

void PlayManager::MiniMapCall() {
    MapClick();
}

}  // namespace game
