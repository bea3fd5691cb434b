#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// Adds the cargo job component and record types to the registry.
void RegisterJobsTypes(eng::TypeRegistry& registry);

}  // namespace game
