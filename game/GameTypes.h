#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// Adds every game component, record and enum type to the registry: one line per folder.
void RegisterGameTypes(eng::TypeRegistry& registry);

}  // namespace game
