// PlayManager: the truck panel of the garage — stepping through the trucks, the panel's
// refresh, the prices kept in the saved-progress store and the purchase.

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementsService.h"
#include "game/core/PlayManager.h"
#include "game/core/SaturatingSum.h"
#include "game/ui/TweenGroup.h"
#include "game/ui/UIAnimation.h"
#include "game/vehicle/DRVCarControllerV2.h"

namespace game {

namespace {

// The store key of each truck's remaining price, by truck index.
constexpr std::array<const char*, 7> kTruckPriceKeys{"Truck4", "Truck3", "Truck0", "Truck1",
                                                      "Truck2", "Truck5", "Truck6"};
// The last truck index the step buttons know.
constexpr int kLastTruck = 6;

// Trucks past the seventh have no key of their own and share the empty one.
const char* TruckPriceKey(size_t truck) {
    return truck < kTruckPriceKeys.size() ? kTruckPriceKeys[truck] : "";
}

template <class T>
const T* EntryAt(const std::vector<T>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<size_t>(index)];
}

// Makes the button on `object` react or not; a scene without that button has nothing to change.
void SetInteractable(const eng::Ref<eng::GameObject>& object, bool interactable) {
    eng::GameObject* target = object.get();
    if (!target) return;
    if (auto* button = target->GetComponent<eng::Button>()) button->interactable = interactable;
}

}  // namespace

void PlayManager::TruckPanelC() {
    if (IsShown(TruckPanel)) {
        PanelSettings(1);
        RebindChangedTruck();
        return;
    }
    // Back on the start marker first: in "PlayOne" that restores the driving layout, which
    // would close the panel again if it were already open.
    if (!InScene(kSceneHome)) SpawnOnStart();
    SetShown(TruckPanel, true);
}

void PlayManager::TruckPanelDone() {
    SetShown(TruckPanel, false);
    SetShown(PlayPanel, true);
    SetShown(MiniMap, true);
    SetShown(TrailerPanel, false);
    RebindChangedTruck();
    PlayerUpdate();
}

// A truck chosen while the panel was open in the city is bound when the panel closes: its
// controls, body, trailer set and lights, and the cameras, so the player never drives a truck
// whose controls belong to another.
void PlayManager::RebindChangedTruck() {
    if (!InScene(kScenePlayOne) || !playerIns) return;
    if (Controls && playerIns->GetComponentInChildren<DRVCarControllerV2>(true) == Controls.get())
        return;
    PlayerReference();
    PlayGame();
}

void PlayManager::TruckNext() {
    if (CurrentTruck >= static_cast<int>(playerTruck.size()) - 1) CurrentTruck = -1;
    ++CurrentTruck;
    CurrentSelectTruck();
}

void PlayManager::TruckPrev() {
    if (CurrentTruck <= 0) CurrentTruck = static_cast<int>(playerTruck.size());
    --CurrentTruck;
    CurrentSelectTruck();
}

// Runs every frame while the truck panel is open.
void PlayManager::CheckTruckPrice() {
    GetGold();
    CheckTruckPrefs(false);

    if (const std::string* name = EntryAt(TruckName, CurrentTruck)) SetLabel(NameText, *name);
    if (const std::string* price = EntryAt(TruckPriceString, CurrentTruck))
        SetLabel(PriceText, *price);

    // A truck the scene gives no price is free.
    const int* remaining = EntryAt(TruckPrice, CurrentTruck);
    const bool owned = !remaining || *remaining == 0;
    SetShown(BuyInGarage, !owned);
    SetShown(PriceTextButton, !owned);
    SetInteractable(DriveButton, owned);
    SetShown(DriveHint, owned);

    UIAnimation* ui = UIAnimation::instance.get();
    if (!ui) return;
    if (CurrentTruck <= 0) {
        SetInteractable(ui->Prev, false);
    } else if (CurrentTruck >= kLastTruck) {
        SetInteractable(ui->Next, false);
    } else {
        SetInteractable(ui->Prev, true);
        SetInteractable(ui->Next, true);
    }
}

void PlayManager::CheckTruckPrefs(bool CheckOn) {
    for (size_t i = 0; i < TruckPrice.size(); ++i) {
        const char* key = TruckPriceKey(i);
        if (!CheckOn && eng::Prefs::HasKey(key))
            TruckPrice[i] = SavedTruckPrice(i, key);
        else
            eng::Prefs::SetInt(key, TruckPrice[i]);
    }
    CheckFirstPurchase();
}

// A saved price below 0 cannot be right (buying would add money): it is reported and replaced,
// in the store too, by the scene's price, so the report comes once.
int PlayManager::SavedTruckPrice(size_t truck, const char* key) {
    const int saved = eng::Prefs::GetInt(key);
    if (saved >= 0) return saved;
    const int configured = truck < configuredTruckPrice_.size() ? configuredTruckPrice_[truck] : 0;
    eng::Log::Warning(eng::Str("PlayManager: the saved price of truck ", truck, " (\"", key,
                               "\" = ", saved, ") cannot be right; using the scene's price ",
                               configured));
    eng::Prefs::SetInt(key, configured);
    return configured;
}

// A truck counts as bought when the scene prices it but its stored price is 0. The
// achievement needs a signed-in player; until one is, every refresh tries again.
void PlayManager::CheckFirstPurchase() {
    if (AchievementRecorded("FirstBuy") || !AchievementsService::Current().IsSignedIn()) return;
    for (size_t i = 0; i < TruckPrice.size() && i < configuredTruckPrice_.size(); ++i) {
        if (configuredTruckPrice_[i] > 0 && TruckPrice[i] == 0) {
            ReportAchievement("achievement_big_shot", "FirstBuy");
            return;
        }
    }
}

void PlayManager::BuyTruck() {
    const int* price = EntryAt(TruckPrice, CurrentTruck);
    if (!price) return;
    if (Gold < *price) {
        SetShown(NoCoinPromptPanel, true);
        return;
    }
    Gold = SaturatingSum(Gold, -static_cast<long long>(*price));
    TruckPrice[static_cast<size_t>(CurrentTruck)] = 0;
    SetGold();
    CheckTruckPrefs(true);
}

}  // namespace game
