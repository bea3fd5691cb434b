#pragma once
// RenderSettings: a scene's ambient light, sky colour, fog and shadow reach. A scene carries one on
// any object; the last one enabled is in force, and without one the defaults are.

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

class Texture;

class RenderSettings : public Component {
    ENG_COMPONENT(RenderSettings)

public:
    ~RenderSettings() override;

    Color ambientLight{0.45f, 0.45f, 0.5f, 1.0f};
    Color skyColor{0.53f, 0.70f, 0.88f, 1.0f};  // what cameras with Skybox clear to
    bool fog = false;
    Color fogColor{0.7f, 0.75f, 0.8f, 1.0f};
    float fogStartDistance = 50.0f;  // m: fog begins
    float fogEndDistance = 400.0f;   // m: nothing but fog
    float shadowDistance = 80.0f;    // m in front of the camera that get the sun's shadows; 0: none
    // A tiling picture of cloud (white; alpha: how thick) laid over the sky, relative to the
    // content folder; "" for a clear sky.
    std::string clouds;

    // The clouds' picture, loaded on first use (null when none or unreadable).
    const std::shared_ptr<Texture>& cloudTexture() const;

    // The settings in force (a default-made object when no scene has one).
    static const RenderSettings& Current();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<RenderSettings>& t);

private:
    mutable std::shared_ptr<Texture> cloudTexture_;
    mutable bool cloudsLoaded_ = false;
};

}  // namespace eng
