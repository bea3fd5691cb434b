#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// Adds the offroad level component types to the registry.
void RegisterOffroadTypes(eng::TypeRegistry& registry);

}  // namespace game
