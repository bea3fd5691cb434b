#pragma once

namespace eng {
class TypeRegistry;

// Registers the services' component types (the ad panel).
void RegisterServicesTypes(TypeRegistry& registry);
}  // namespace eng
