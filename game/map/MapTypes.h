#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// Adds the minimap component types to the registry.
void RegisterMapTypes(eng::TypeRegistry& registry);

}  // namespace game
