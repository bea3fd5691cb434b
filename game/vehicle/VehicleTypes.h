#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// Adds the vehicle components, their enums and records to the registry.
void RegisterVehicleTypes(eng::TypeRegistry& registry);

}  // namespace game
