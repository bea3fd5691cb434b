#include "engine/render/Light.h"

#include "engine/render/EnabledList.h"

namespace eng {
namespace {
EnabledList<Light>& Lights() {
    return EnabledList<Light>::Of();
}
}  // namespace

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
    return Lights().items().empty() ? nullptr : Lights().items().front();
}

void Light::Reflect(TypeBuilder<Light>& t) {
    t.Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows);
}

}  // namespace eng
