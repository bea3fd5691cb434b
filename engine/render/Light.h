#pragma once
// Light: the sun or a lamp.
//
// Directional: the sun. It shines along its object's forward axis (+Z); the renderer lights
// the world with the first enabled one (with its shadows), plus the ambient and sky light of
// RenderSettings.
// Point: a lamp (a street lamp, a tunnel light, a headlamp's pool) at its object's position,
// fading to nothing at `range` metres. The renderer lights with the lamps nearest the camera
// that reach what it sees (kMaxLamps); lamps cast no shadows.

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

enum class LightType { Directional, Point };

class Light : public Component {
    ENG_COMPONENT(Light)

public:
    ~Light() override;

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;  // multiplies colour
    bool shadows = true;     // the sun casts shadows (over RenderSettings::shadowDistance)
    float range = 12.0f;     // m, a lamp's reach

    // Lamps lighting one frame, at most.
    static constexpr int kMaxLamps = 8;

    // The light the world is lit by: the first directional one enabled, or null.
    static Light* sun();
    // The enabled lamps, in the order enabled.
    static std::vector<Light*> lamps();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Light>& t);
};

}  // namespace eng
