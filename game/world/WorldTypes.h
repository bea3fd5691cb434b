#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// The city's roads and what keeps the truck on them.
void RegisterWorldTypes(eng::TypeRegistry& registry);

}  // namespace game
