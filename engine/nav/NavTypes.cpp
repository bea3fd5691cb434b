/*
 * Adds both navigation component types to the registry the caller passes in, surface first.
 */
#include "engine/nav/NavTypes.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

void RegisterNavTypes(TypeRegistry& registry) {
    registry.Add<NavMeshSurface>();
    registry.Add<NavMeshAgent>();
}

}  // namespace eng
