/*
 * Keeps the enabled lights in a shared list, in the order they were enabled, and picks the sun and
 * the lamps out of it.
 */
#include "engine/render/Light.h"

#include "engine/render/EnabledList.h"

namespace eng {
namespace {
EnabledList<Light>& Lights() {
    return EnabledList<Light>::Of();
}
}  // namespace

// Leaves no dangling pointer in the list, even if OnDisable did not run first.
Light::~Light() {
    Lights().Remove(this);
}
void Light::OnEnable() {
    Lights().Add(this);
}
void Light::OnDisable() {
    Lights().Remove(this);
}

Light* Light::sun() {
    // Type is read on each call, so changing it needs no re-enabling.
    for (Light* light : Lights().items())
        if (light->type == LightType::Directional) return light;
    return nullptr;
}

std::vector<Light*> Light::lamps() {
    std::vector<Light*> found;
    for (Light* light : Lights().items())
        if (light->type == LightType::Point) found.push_back(light);
    return found;
}

void Light::Reflect(TypeBuilder<Light>& t) {
    t.Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("range", &Light::range);
}

}  // namespace eng
