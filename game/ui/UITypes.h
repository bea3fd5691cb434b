#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// Adds the menu and screen component types to the registry.
void RegisterUITypes(eng::TypeRegistry& registry);

}  // namespace game
