/*
 * Copies the hub's selected truck index, looks up that truck's three levels in a fixed table and
 * switches the first so many pips of each row on and the rest off, redoing this only when the
 * index changes.
 */
#include "game/ui/TruckConfig.h"

#include <array>

#include "engine/reflect/TypeRegistry.h"
#include "game/core/PlayManager.h"

namespace game {

namespace {

struct Pips {
    int speed, pickup, handling;
};
// By truck index.
constexpr std::array<Pips, 7> kTruckPips{{
    {2, 5, 3}, {3, 4, 3}, {4, 3, 4}, {5, 4, 5}, {5, 4, 5}, {4, 5, 5}, {6, 4, 5},
}};

// Truck 0 has speed 2, so pips 0 and 1 go on and the others off; a level above the row's length
// lights the whole row.
void Light(const std::vector<eng::Ref<eng::GameObject>>& pips, int lit) {
    for (size_t i = 0; i < pips.size(); ++i)
        if (eng::GameObject* pip = pips[i].get()) pip->SetActive(static_cast<int>(i) < lit);
}

// Without a hub the panel shows truck 0.
int SelectedTruck() {
    const PlayManager* hub = PlayManager::instance.get();
    return hub ? hub->CurrentTruck : 0;
}

}  // namespace

void TruckConfig::Start() {
    // Lights the pips once unconditionally, since Update acts only on a change from `truck`.
    truck = SelectedTruck();
    CurTruck();
}

void TruckConfig::Update() {
    const int selected = SelectedTruck();
    if (selected == truck) return;
    truck = selected;
    CurTruck();
}

void TruckConfig::CurTruck() {
    if (truck >= 0 && truck < static_cast<int>(kTruckPips.size())) {
        const Pips& pips = kTruckPips[static_cast<size_t>(truck)];
        SpeedL = pips.speed;
        PickupL = pips.pickup;
        HandlingL = pips.handling;
    }
    Light(speed, SpeedL);
    Light(pickup, PickupL);
    Light(handling, HandlingL);
}

void TruckConfig::Reflect(eng::TypeBuilder<TruckConfig>& t) {
    t.Field("speed", &TruckConfig::speed)
        .Field("pickup", &TruckConfig::pickup)
        .Field("handling", &TruckConfig::handling)
        .Field("SpeedL", &TruckConfig::SpeedL)
        .Field("PickupL", &TruckConfig::PickupL)
        .Field("HandlingL", &TruckConfig::HandlingL)
        .Field("truck", &TruckConfig::truck)
        .Action("CurTruck", &TruckConfig::CurTruck);
}

}  // namespace game
