/*
 * Registers the cargo-damage and fuel components with whatever type registry the caller passes in.
 */
#include "game/rules/RulesTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/rules/FuelSystem.h"
#include "game/rules/ManagerOnTruck.h"

namespace game {

void RegisterRulesTypes(eng::TypeRegistry& registry) {
    registry.Add<ManagerOnTruck>();
    registry.Add<FuelSystem>();
}

}  // namespace game
