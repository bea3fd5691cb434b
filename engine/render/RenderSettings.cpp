/*
 * Keeps the enabled RenderSettings components in a shared list, maintained by OnEnable and
 * OnDisable, and answers with the last one as the settings in force. Current is the way in for
 * other code and falls back to a static default object.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {
EnabledList<RenderSettings>& Settings() {
    return EnabledList<RenderSettings>::Of();
}
}  // namespace

RenderSettings::~RenderSettings() {
    Settings().Remove(this);
}
void RenderSettings::OnEnable() {
    Settings().Add(this);
}
void RenderSettings::OnDisable() {
    Settings().Remove(this);
}

const RenderSettings& RenderSettings::Current() {
    const auto& enabled = Settings().items();  // made first, so it outlives the defaults
    // Its destructor calls Settings().Remove at exit, so the list must still exist then; statics
    // are destroyed in reverse order of construction.
    static const RenderSettings defaults;
    return enabled.empty() ? defaults : *enabled.back();
}

const std::shared_ptr<Texture>& RenderSettings::cloudTexture() const {
    if (!cloudsLoaded_ && !clouds.empty()) {
        // Set before the load, so a picture that fails to load is not tried again every frame.
        cloudsLoaded_ = true;
        cloudTexture_ = Texture::LoadContent(clouds, Str("RenderSettings on ", transform()->Path()));
    }
    return cloudTexture_;
}

void RenderSettings::Reflect(TypeBuilder<RenderSettings>& t) {
    t.Field("ambientLight", &RenderSettings::ambientLight)
        .Field("skyColor", &RenderSettings::skyColor)
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStartDistance", &RenderSettings::fogStartDistance)
        .Field("fogEndDistance", &RenderSettings::fogEndDistance)
        .Field("shadowDistance", &RenderSettings::shadowDistance)
        .Field("clouds", &RenderSettings::clouds)
        .ContentPath();
}

}  // namespace eng
