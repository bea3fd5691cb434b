#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// Adds the road rules, damage and fuel component types to the registry.
void RegisterRulesTypes(eng::TypeRegistry& registry);

}  // namespace game
