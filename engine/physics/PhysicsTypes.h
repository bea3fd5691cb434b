#pragma once
// Registers the physics components and their fields with the type registry.

namespace eng {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace eng
