#pragma once
// The navigation module's component types for the registry: NavMeshSurface, NavMeshAgent.

#include <string>

namespace eng {

class TypeRegistry;
void RegisterNavTypes(TypeRegistry& registry);

}  // namespace eng
