#pragma once

namespace eng {
class TypeRegistry;

// Registers the services' component types (the ad and achievements panels, the minimap).
void RegisterServicesTypes(TypeRegistry& registry);
}  // namespace eng
