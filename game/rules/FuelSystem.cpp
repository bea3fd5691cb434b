#include "game/rules/FuelSystem.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

eng::Ref<FuelSystem> FuelSystem::instance;

void FuelSystem::Awake() {
    instance = this;
}

void FuelSystem::NotiFiFuelFillCity(bool) {}

void FuelSystem::CheckAfterAd() {}

void FuelSystem::Reflect(eng::TypeBuilder<FuelSystem>& t) {
    t.Instance(&instance)
        .Field("fuelTank", &FuelSystem::fuelTank)
        .Action("NotiFiFuelFillCity", &FuelSystem::NotiFiFuelFillCity)
        .Action("CheckAfterAd", &FuelSystem::CheckAfterAd);
}

}  // namespace game
