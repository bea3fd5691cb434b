#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// Adds the game core's component types to the registry.
void RegisterCoreTypes(eng::TypeRegistry& registry);

}  // namespace game
