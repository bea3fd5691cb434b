// PlayManager: camera-view and minimap hooks.

#include "engine/ui/RectTransform.h"
#include "game/core/PlayManager.h"
#include "engine/services/MapView.h"
#include "game/rules/ManagerOnTruck.h"
#include "game/ui/TweenGroup.h"

namespace game {

namespace {

// The camera count of the inside view.
constexpr int kInsideView = 6;

}  // namespace

// The dashboard and the driver model suit the view: inside the cab both go; in the other
// views they come back while the game runs with the play panel up.
void PlayManager::CheckCamView() {
    const eng::Ref<eng::GameObject>* meters[] = {&Meter1, &Meter2, &Meter3, &Meter4, &Meter5};
    ManagerOnTruck* cab = PlayerManager.get();
    if (CameraCount == kInsideView) {
        for (const auto* meter : meters)
            SetShown(*meter, false);
        if (cab) SetShown(cab->Driver, false);
        return;
    }
    if (PauseGame || !IsShown(PlayPanel)) return;
    SetShown(MiniMap, true);
    for (const auto* meter : meters)
        SetShown(*meter, true);
    if (cab) SetShown(cab->Driver, true);
}

void PlayManager::StartCameraUI() {
    PanelSettings(CameraCount == 1 ? 25 : 1);
}

void PlayManager::MapClick() {
    auto* rect = MiniMap->GetComponent<eng::RectTransform>();
    if (!rect) return;
    if (eng::MapView::isFullScreen) {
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
