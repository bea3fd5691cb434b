#pragma once
// Light: the sun. It shines along its object's forward axis (+Z); the renderer lights the
// world with the first enabled one, plus the ambient light of RenderSettings.

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

class Light : public Component {
    ENG_COMPONENT(Light)

public:
    ~Light() override;

    Color color = Color::White();
    float intensity = 1.0f;  // multiplies colour
    bool shadows = true;     // casts shadows (over RenderSettings::shadowDistance)

    // The light the world is lit by: the first one enabled, or null.
    static Light* sun();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Light>& t);
};

}  // namespace eng
