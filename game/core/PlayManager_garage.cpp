// PlayManager: the truck panel of the garage. Prices, purchase and truck stepping are
// filled in with the garage.

#include "game/core/PlayManager.h"
#include "game/ui/TweenGroup.h"

namespace game {

void PlayManager::TruckPanelC() {
    if (TruckPanel->activeSelf()) {
        PanelSettings(1);
        return;
    }
    // Back on the start marker first: in "PlayOne" that restores the driving layout, which
    // would close the panel again if it were already open.
    if (!InScene(kSceneHome)) SpawnOnStart();
    TruckPanel->SetActive(true);
}

void PlayManager::TruckPanelDone() {
    TruckPanel->SetActive(false);
    PlayPanel->SetActive(true);
    MiniMap->SetActive(true);
    TrailerPanel->SetActive(false);
    PlayerUpdate();
}

void PlayManager::TruckNext() {}

void PlayManager::TruckPrev() {}

void PlayManager::CheckTruckPrice() {}

void PlayManager::CheckTruckPrefs(bool) {}

void PlayManager::BuyTruck() {}

}  // namespace game
