// PlayManager: the truck panel of the garage. Prices, purchase and truck stepping are
// filled in with the garage.

#include "game/core/PlayManager.h"

namespace game {

void PlayManager::TruckPanelC() {
    if (TruckPanel->activeSelf()) {
        PanelSettings(1);
        return;
    }
    TruckPanel->SetActive(true);
    if (!InScene(kSceneHome)) SpawnOnStart();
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
