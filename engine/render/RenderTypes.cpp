/*
 * Tells the reflection system the names and numbers of the render enums, then adds the render
 * component types to the registry it is given.
 */
#include "engine/render/RenderTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatch.h"

namespace eng {

void RegisterRenderTypes(TypeRegistry& registry) {
    RegisterEnum<CameraClearFlags>(
        "CameraClearFlags", {{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}});
    // The numbers must match the order of MeshKind in MeshRenderer.h, where Custom is 5 and Model
    // 6; a kind added there needs its line here with the same number.
    RegisterEnum<MeshKind>("MeshKind", {{"Box", 0},
                                        {"Cylinder", 1},
                                        {"Plane", 2},
                                        {"RoadStrip", 3},
                                        {"Heightfield", 4},
                                        {"Custom", 5},
                                        {"Model", 6}});
    RegisterEnum<MaterialKind>(
        "MaterialKind", {{"LitColor", 0}, {"LitTexture", 1}, {"Emissive", 2}, {"Glass", 3}});
    RegisterEnum<LightType>("LightType", {{"Directional", 0}, {"Point", 1}});
    registry.Add<Camera>();
    registry.Add<Light>();
    registry.Add<MeshRenderer>();
    registry.Add<RenderSettings>();
    registry.Add<StaticBatch>();
}

}  // namespace eng
