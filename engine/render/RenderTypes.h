#pragma once
// The render module's component types for the registry: Camera, Light, MeshRenderer,
// RenderSettings, and the enums of their fields.

namespace eng {

class TypeRegistry;
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace eng
